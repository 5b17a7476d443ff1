// Value texts: what a feature's value looks like on a page and in the
// messages of the item logic.
#include <cstdarg>
#include <cstring>

#include "core/constraints.h"
#include "core/dm_rules.h"
#include "core/form_table.h"
#include "core/paper_constraints.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/itemlogic/item_texts.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"

namespace {

// Also the room that callers must provide: the functions taking `out` without a size write up to
// this many characters.
constexpr int kChars = UI_VALUE_TEXT_CHARS;

HMODULE Module(HMODULE module) { return module != nullptr ? module : UTIL_GetResourceModule(); }

// A null text has length 0, which lets callers measure optional texts directly.
size_t Length(LPCWSTR text) {
  size_t n = 0;
  while (text != nullptr && text[n] != 0) ++n;
  return n;
}

// Copies at most `chars` - 1 characters and ends the text.
void CopyInto(LPWSTR out, LPCWSTR text, size_t chars) {
  // `chars` must be at least 1, because the terminator is written in any case. With 4, "Letter"
  // becomes "Let"; a null text gives an empty one.
  size_t n = 0;
  for (; text != nullptr && text[n] != 0 && n + 1 < chars; ++n) out[n] = text[n];
  out[n] = 0;
}

bool LoadText(HMODULE module, int32_t id, LPWSTR out, int chars) {
  out[0] = 0;
  return LoadStringW(Module(module), static_cast<UINT>(id), out, chars) > 0;
}

// Reads a number of `type` from `value` as a 64-bit signed number; false
// for a type that is not a number.
bool ReadNumber(uint16_t type, const void* value, int64_t* number, bool* isSigned) {
  // The bytes are copied out, so the value need not be aligned. The 64-bit result keeps an
  // unsigned 4000000000 positive. For an unknown type the outputs stay untouched.
  switch (type) {
    case 2: { int16_t v; std::memcpy(&v, value, 2); *number = v; *isSigned = true; return true; }
    case 3: { uint16_t v; std::memcpy(&v, value, 2); *number = v; *isSigned = false; return true; }
    case 4:
    case 10: { int32_t v; std::memcpy(&v, value, 4); *number = v; *isSigned = true; return true; }
    case 5: { uint32_t v; std::memcpy(&v, value, 4); *number = v; *isSigned = false; return true; }
    case 8: { uint8_t v; std::memcpy(&v, value, 1); *number = v; *isSigned = false; return true; }
    default: return false;
  }
}

// Zero counts as one digit, which UI_FractionZeros relies on for a remainder of 0.
int Digits(uint64_t number) {
  int digits = 1;
  while (number >= 10) {
    number /= 10;
    ++digits;
  }
  return digits;
}

DM_VALUE_TYPE FeatureType(uint16_t featureId) {
  DM_VALUE_TYPE stored = 0, reported = 0;
  // Only the descriptor is wanted; without buffers the lookup still names it.
  DM_LookupFeature(featureId, &stored, &reported, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The reported type goes first; the stored one is used when none is reported.
  return reported != 0 ? reported : stored;
}

// The caption of a feature (its own record's name) or the name of the
// option holding `value`, as a new text of the reader.
LPWSTR OptionName(const EVAL_CTX* ctx, uint16_t featureId, const void* value, uint16_t type) {
  // Null means that no name was found. Any other result belongs to the caller, who frees it with
  // GlobalFree.
  if (ctx == nullptr || ctx->model == nullptr) return nullptr;
  LPWSTR name = nullptr;
  if (value == nullptr) {
    DDD_OPTION_COPY* copy = nullptr;
    LPCWSTR caption = nullptr;
    // The caption comes from the option copy, so it is duplicated before that copy is released
    // below.
    if (DDD_GetOption(ctx->model, featureId, 0, &copy, nullptr) &&
        DDD_GetOptionFields(copy, nullptr, &caption, nullptr, nullptr) && caption != nullptr) {
      const size_t length = Length(caption);
      name = static_cast<LPWSTR>(GlobalAlloc(GPTR, sizeof(WCHAR) * (length + 1)));
      // The terminator is not copied; the zero-filled block already holds it.
      if (name != nullptr) std::memcpy(name, caption, sizeof(WCHAR) * length);
    }
    DDD_FreeOption(&copy);
    return name;
  }
  // The description compares numbers through a 32-bit slot and texts by
  // their characters.
  uint32_t slot = 0;
  const void* key = value;
  // A text is passed on as it is. Numbers are widened to 32 bits, so a 16-bit -1 becomes
  // 0xFFFFFFFF, and type 1 is read as four unsigned bytes like type 5.
  if (type != 6) {
    int64_t number = 0;
    bool isSigned = false;
    if (!ReadNumber(type == 1 ? 5 : type, value, &number, &isSigned)) return nullptr;
    slot = static_cast<uint32_t>(number);
    key = &slot;
  }
  DDD_GetOptionName(ctx->model->mainReader, ctx->model->linkedReader, featureId, key, &name);
  return name;
}

// UI_BuildValueText writes the values of these features as digits and looks up no option name for
// them.
bool IsPlainNumberFeature(uint16_t id) {
  return id == 12 || id == 263 || id == 268 || id == 269 || (id >= 274 && id <= 285) || id == 323;
}

// Cuts the name at its first line break.
void CutAtLineBreak(LPWSTR text) {
  for (size_t n = 0; text[n] != 0; ++n) {
    if (text[n] == u'\n' || text[n] == u'\r') {
      text[n] = 0;
      return;
    }
  }
}

// Name and suffix into out; the name gives way so that the suffix stays.
void Compose(LPWSTR out, LPCWSTR name, LPCWSTR suffix) {
  // Works on a copy because the name is shortened at its line break, while the caller's text stays
  // as it is.
  WCHAR first[kChars];
  CopyInto(first, name, kChars);
  CutAtLineBreak(first);
  const size_t suffixLength = Length(suffix);
  // If the room were 64 and the suffix 10 characters long, 54 would be left for the name: 53
  // characters and a terminator that the suffix then overwrites. A suffix filling the whole room
  // leaves no name at all.
  const size_t room = suffixLength + 1 < static_cast<size_t>(kChars) ? kChars - suffixLength : 1;
  CopyInto(out, first, room);
  const size_t at = Length(out);
  CopyInto(out + at, suffix, kChars - at);
}

// The text of a paper code of feature 8 (or 262, without the form table).
bool PaperName(HMODULE module, const EVAL_CTX* ctx, uint16_t featureId, uint16_t code, bool useFormTable,
               const UI_TEXT_OPTIONS* options, LPWSTR name, LPWSTR suffix) {
  // With a form table its answer is final: a code that is not found there fails and does not fall
  // back to the option names. The suffix is not written, so the caller must have emptied it.
  if (useFormTable && POL_HasFormTable(ctx->model)) {
    WCHAR formName[POL_FORM_NAME_UNITS] = {};
    const DWORD key = code;
    if (POL_FindForm(ctx->model, POL_KEY_PAPER_CODE, &key, POL_RESULT_NAME, formName) != POL_OK) return false;
    // Ends the name within its array however long the form's name was.
    formName[POL_FORM_NAME_UNITS - 1] = 0;
    CopyInto(name, formName, kChars);
    return true;
  }
  if (DM_IsCustomPaperCode(code)) {
    const WORD slot = DM_CustomPaperSlotOfCode(code);
    if (slot == DM_CUSTOM_SLOT_NONE) return false;
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t text = 0;
    // Each custom slot has its own name feature, counted from 5929: slot 2 is feature 5931.
    const auto feature = static_cast<DM_FEATURE_ID>(5929 + slot);
    // A name that is stored and not empty is used as it stands; otherwise one is made from the
    // slot number.
    if (DM_GetValue(feature, ctx->devmode, ctx->second, &type, &length, &text) == 0 && type == 6 && text != 0 &&
        reinterpret_cast<LPCWSTR>(text)[0] != 0) {
      CopyInto(name, reinterpret_cast<LPCWSTR>(text), kChars);
    } else if (!UTIL_MakeCustomName(slot, name, kChars)) {
      return false;
    }
    // The result is not tested, since the size is only an addition: on failure the suffix stays
    // empty and the name is still good.
    UI_FormatPaperSizeText(module, ctx, code, suffix, options);
    return true;
  }
  // The code is stored in 32 bits but read as type 3, which takes the first two bytes, the low
  // half on Windows.
  const uint32_t slot = code;
  LPWSTR option = OptionName(ctx, featureId, &slot, 3);
  if (option == nullptr) return false;
  CopyInto(name, option, kChars);
  GlobalFree(option);
  // Besides the custom papers, 256 is the one code that UI_FormatPaperSizeText gives a size for.
  if (code == 256) UI_FormatPaperSizeText(module, ctx, code, suffix, options);
  return true;
}

}  // namespace

extern "C" {

// UI_BuildValueText masks exactly the features listed here. A new secret feature has to be added,
// or its value would be looked up and shown like any other.
int UI_IsSecretFeature(uint16_t featureId) {
  switch (featureId) {
    // Pass codes and passwords, plain and in their scrambled forms (the job
    // types' 5159, the account sets' 5181 and 5182), and the user ID.
    case 436: case 1858: case 5129: case 5130: case 5159: case 5181: case 5182: case 8212: return 1;
    default: return 0;
  }
}

// On success the caller owns the text and frees it with GlobalFree; on failure *out is null. A
// `chars` of 0 or less selects UI_MESSAGE_CHARS. The arguments must match the placeholders of the
// string, as nothing here checks them.
int UI_FormatResourceAlloc(HMODULE module, LPWSTR* out, int32_t chars, int32_t stringId, ...) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (chars <= 0) chars = UI_MESSAGE_CHARS;
  // The format gets as much room as the result, so `chars` limits the resource string as well as
  // the finished text.
  auto* format = static_cast<LPWSTR>(GlobalAlloc(GPTR, sizeof(WCHAR) * static_cast<size_t>(chars)));
  auto* result = static_cast<LPWSTR>(GlobalAlloc(GPTR, sizeof(WCHAR) * static_cast<size_t>(chars)));
  bool ok = false;
  if (format != nullptr && result != nullptr && LoadText(module, stringId, format, chars)) {
    va_list args;
    va_start(args, stringId);
    UTIL_FormatPositionalV(result, static_cast<DWORD>(chars), format, args);
    va_end(args);
    // A piece that did not fit is left out by the formatter, so a result
    // that reaches the end of the buffer may have lost text.
    ok = static_cast<int32_t>(Length(result)) < chars - 1;
  }
  if (format != nullptr) GlobalFree(format);
  if (ok) {
    *out = result;
  } else if (result != nullptr) {
    GlobalFree(result);
  }
  return ok ? 1 : 0;
}

// Gives the zeros that belong between the separator and the remainder when the divisor is a power
// of ten. For 5 of 100 the count is 3 - 1 - 1 = 1, which makes "05"; for 25 it is 0 and the text
// is empty but still allocated. The caller frees it.
LPWSTR UI_FractionZeros(uint32_t remainder, uint32_t divisor) {
  const int count = Digits(divisor) - Digits(remainder) - 1;
  auto* text = static_cast<LPWSTR>(GlobalAlloc(GPTR, sizeof(WCHAR) * static_cast<size_t>((count > 0 ? count : 0) + 1)));
  if (text == nullptr) return nullptr;
  for (int n = 0; n < count; ++n) text[n] = u'0';
  return text;
}

int UI_FormatScaledValue(int whole, LPWSTR out, uint32_t divisor, uint16_t valueType, const void* value) {
  if (out == nullptr) return 0;
  out[0] = 0;
  if (value == nullptr || divisor == 0) return 0;
  // A text passes through unscaled, whatever the divisor.
  if (valueType == 6) {
    CopyInto(out, static_cast<LPCWSTR>(value), kChars);
    return 1;
  }
  int64_t number = 0;
  bool isSigned = false;
  if (!ReadNumber(valueType, value, &number, &isSigned)) return 0;
  if (divisor == 1) {
    // The cast keeps the 32 bits as they are, so %u prints a large unsigned number correctly.
    wsprintfW(out, isSigned ? u"%d" : u"%u", static_cast<int32_t>(number));
    return 1;
  }
  // Division drops the fraction toward zero, so -125 by 100 gives -1 and the whole form does not
  // round.
  const int64_t quotient = number / static_cast<int64_t>(divisor);
  if (whole) {
    wsprintfW(out, u"%I64d", quotient);
    return 1;
  }
  // Taken from the magnitude, so -125 by 100 leaves 25 and not a negative rest.
  const uint32_t remainder = static_cast<uint32_t>((number < 0 ? -number : number) % divisor);
  WCHAR separator[4] = {};
  // A missing separator string falls back to a point, and a longer one is cut to its first
  // character.
  if (LoadStringW(UTIL_GetResourceModule(), 9241, separator, 4) <= 0) separator[0] = u'.';
  separator[1] = 0;
  LPWSTR zeros = UI_FractionZeros(remainder, divisor);
  if (zeros == nullptr) return 0;
  // The sign belongs to the whole value, also when the whole part is 0.
  const uint64_t magnitude = static_cast<uint64_t>(quotient < 0 ? -quotient : quotient);
  // The sign is written separately because a quotient of 0 has none: -5 by 10 comes out as "-0.5".
  wsprintfW(out, u"%s%I64u%s%s%u", number < 0 ? u"-" : u"", magnitude, separator, zeros, remainder);
  GlobalFree(zeros);
  return 1;
}

// Writes a separator and the size, ready to follow a name. Other paper codes give 0 and an empty
// text, which UI_BuildValueText turns into a name without a size.
int UI_FormatPaperSizeText(HMODULE module, const EVAL_CTX* ctx, uint16_t paperCode, LPWSTR out,
                           const UI_TEXT_OPTIONS* options) {
  if (out == nullptr) return 0;
  out[0] = 0;
  if (ctx == nullptr || (paperCode != 256 && !DM_IsCustomPaperCode(paperCode))) return 0;
  const CST_CONTEXT context{ctx->model, ctx->devmode, ctx->second};
  LONG width = 0, length = 0;
  if (!CST_GetPaperSize(&context, paperCode, &width, &length)) return 0;
  WCHAR w[kChars], l[kChars];
  int32_t stringId = 703;
  if (options != nullptr && options->secondUnit) {
    stringId = 9247;
    // With rounding set, the hundredths are cut to tenths: 827 becomes 82 and prints as "8.2".
    const bool tenths = options->rounding != 0;
    int32_t inchW = UTIL_TenthMmToHundredthInch(width), inchL = UTIL_TenthMmToHundredthInch(length);
    if (tenths) {
      inchW /= 10;
      inchL /= 10;
    }
    UI_FormatScaledValue(0, w, tenths ? 10 : 100, 4, &inchW);
    UI_FormatScaledValue(0, l, tenths ? 10 : 100, 4, &inchL);
  } else {
    // Tenths of a millimetre become whole ones by cutting: 2159 is shown as 215.
    const int32_t mmW = width / 10, mmL = length / 10;
    UI_FormatScaledValue(0, w, 1, 4, &mmW);
    UI_FormatScaledValue(0, l, 1, 4, &mmL);
  }
  WCHAR separator[8];
  if (!LoadText(module, 2009, separator, 8)) CopyInto(separator, u" ", 8);
  LPWSTR size = nullptr;
  // `out` is written after this step, so a failure leaves it empty and not with a lone separator.
  if (!UI_FormatResourceAlloc(module, &size, kChars, stringId, w, l)) return 0;
  CopyInto(out, separator, kChars);
  CopyInto(out + Length(out), size, kChars - Length(out));
  GlobalFree(size);
  return 1;
}

// Handles the list types 5 and 6 only; for others the text stays empty and the answer is 0.
int UI_FormatTrayLimitsText(HMODULE module, DDD_MODEL* model, uint16_t listType, uint16_t option, LPWSTR out) {
  if (out == nullptr) return 0;
  out[0] = 0;
  if (model == nullptr || (listType != 5 && listType != 6)) return 0;
  LONG minW = 0, minL = 0, maxW = 0, maxL = 0;
  // Success is 0 here, unlike CST_GetPaperSize above, where it is non-zero.
  if (CST_GetCustomSizeLimits(model, listType, option, &minW, &minL, &maxW, &maxL) != 0) return 0;
  LPWSTR text = nullptr;
  // The string receives the smallest and largest width, then the smallest and largest length, so
  // its placeholders must follow this order.
  if (!UI_FormatResourceAlloc(module, &text, kChars, 704, static_cast<int32_t>(minW / 10),
                              static_cast<int32_t>(maxW / 10), static_cast<int32_t>(minL / 10),
                              static_cast<int32_t>(maxL / 10))) {
    return 0;
  }
  CopyInto(out, text, kChars);
  GlobalFree(text);
  return 1;
}

// A null value asks for the feature's caption, any other for the text of that value; a text value
// is passed as its characters, not as the address of a pointer. The special features have to come
// before the general null branch, or their own captions would not be reached.
int UI_BuildValueText(int withLimits, HMODULE module, const EVAL_CTX* ctx, LPWSTR out, uint16_t featureId,
                      const void* value, const UI_TEXT_OPTIONS* options) {
  if (out == nullptr) return 0;
  out[0] = 0;
  if (ctx == nullptr) return 0;
  WCHAR name[kChars] = {};
  WCHAR suffix[kChars] = {};
  bool made = false;
  const uint16_t type = FeatureType(featureId);
  if (featureId >= 1296 && featureId <= 1301) {
    // The value is read as a single byte: 1 takes string 2002, anything else 2003, and the caption
    // is 2001.
    const int32_t id = value == nullptr ? 2001 : *static_cast<const uint8_t*>(value) == 1 ? 2002 : 2003;
    made = LoadText(module, id, name, kChars);
  } else if (featureId == 286 && value == nullptr) {
    made = LoadText(module, 2004, name, kChars);
  } else if (featureId == 298) {
    if (value == nullptr) {
      made = LoadText(module, 302, name, kChars);
    } else {
      // The value of this feature is itself the name to show, so no option is looked up.
      CopyInto(name, static_cast<LPCWSTR>(value), kChars);
      made = true;
    }
  } else if (value == nullptr) {
    LPWSTR caption = OptionName(ctx, featureId, nullptr, type);
    if (caption != nullptr) {
      CopyInto(name, caption, kChars);
      GlobalFree(caption);
      made = true;
    }
  } else if (featureId == 8 || featureId == 262) {
    uint16_t code = 0;
    std::memcpy(&code, value, 2);
    // 267 stands for the input's paper and not for a size, so its option name is used directly and
    // PaperName is left out.
    if (featureId == 262 && code == 267) {
      LPWSTR option = OptionName(ctx, featureId, value, 3);
      if (option != nullptr) {
        CopyInto(name, option, kChars);
        GlobalFree(option);
        made = true;
      }
    } else {
      // Only feature 8 goes through the form table; 262 uses custom and option names.
      made = PaperName(module, ctx, featureId, code, featureId == 8, options, name, suffix);
    }
  } else if (IsPlainNumberFeature(featureId)) {
    // Features 268 and 269 are held in tenths, so 15 is shown as "1.5"; the others are shown
    // undivided.
    made = UI_FormatScaledValue(0, name, featureId == 268 || featureId == 269 ? 10 : 1, type, value) != 0;
  } else if (UI_IsSecretFeature(featureId)) {
    // Pass codes and the like never appear in a message or list: a set
    // one is masked with a run that does not tell its length.
    const auto* text = static_cast<LPCWSTR>(value);
    // Only a text can be empty. A secret of another type counts as set and is masked.
    const bool empty = type == 6 ? text[0] == 0 : false;
    if (empty) {
      made = LoadText(module, 306, name, kChars);
    } else {
      CopyInto(name, u"********", kChars);
      made = true;
    }
  } else {
    LPWSTR option = OptionName(ctx, featureId, value, type);
    if (option != nullptr) {
      CopyInto(name, option, kChars);
      GlobalFree(option);
      made = true;
    }
    // Trays and bins name their custom-size limits when asked.
    uint16_t code = 0;
    // One byte is copied for type 8, whose value is no larger; the code starts at 0, so its upper
    // half stays 0.
    std::memcpy(&code, value, type == 8 ? 1 : 2);
    if (made && withLimits) {
      // Option 15 of feature 13 and option 258 of feature 265 get no limits. The result of the
      // call is not tested, because a missing limit just leaves the suffix empty.
      if ((featureId == 13 && code != 15) || (featureId == 265 && code != 258) || featureId == 389) {
        UI_FormatTrayLimitsText(module, ctx->model, 5, code, suffix);
      } else if (featureId == 266) {
        UI_FormatTrayLimitsText(module, ctx->model, 6, code, suffix);
      }
    }
  }
  if (!made) {
    out[0] = 0;
    return 0;
  }
  // Only the captions of features 327 and 328 get this suffix; with a value the suffix stays as
  // the branches above left it.
  if (value == nullptr && (featureId == 327 || featureId == 328)) LoadText(module, 305, suffix, kChars);
  // Name and suffix are joined last, so `out` holds either the complete text or, after a failure,
  // an empty one.
  Compose(out, name, suffix);
  return 1;
}

}  // extern "C"
