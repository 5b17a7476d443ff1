// Values of the constraint evaluation: loading and reading typed values,
// the comparison operators, writing a value into the settings, action
// placeholders, the conflict code priority and the value texts of the pages.
#include <cstdio>
#include <cstring>

#include "constraints_internal.h"
#include "core/ddd_model.h"
#include "win/heap.h"

namespace cst {

// Bytes a number of this type takes up. 0 marks the types that are not numbers, and the callers
// use it as that test.
uint32_t NumberWidth(DM_VALUE_TYPE type) {
  switch (type) {
    case 1:
    case 4:
    case 5:
    case 7:
    case 10:
      return 4;
    case 2:
    case 3:
      return 2;
    case 8:
      return 1;
    default:
      return 0;
  }
}

bool IsPointerType(DM_VALUE_TYPE type) { return type == DMT_TEXT || type == DMT_BLOCK; }

// Brings a value into a zeroed slot. For texts and blocks `value` is the address of a pointer, and
// that pointer is taken over without copying what it leads to. memcpy is used because `value` need
// not be aligned.
bool LoadValue(DM_VALUE_TYPE type, const void* value, DM_VALUE_SLOT* slot) {
  if (!value || !slot) return false;
  slot->u = 0;
  if (IsPointerType(type)) {
    const void* p = nullptr;
    std::memcpy(&p, value, sizeof(p));
    slot->p = p;
    return true;
  }
  const uint32_t width = NumberWidth(type);
  if (width == 0) return false;
  std::memcpy(slot->b, value, width);
  return true;
}

// Widens to 64 bits so that signed and unsigned values compare correctly. The bytes FF FF give -1
// as type 2 and 65535 as type 3.
int64_t SlotNumber(DM_VALUE_TYPE type, const DM_VALUE_SLOT& slot) {
  switch (type) {
    case 2: {
      int16_t v;
      std::memcpy(&v, slot.b, 2);
      return v;
    }
    case 3: {
      uint16_t v;
      std::memcpy(&v, slot.b, 2);
      return v;
    }
    case 4:
    case 10: {
      int32_t v;
      std::memcpy(&v, slot.b, 4);
      return v;
    }
    case 1:
    case 5: {
      uint32_t v;
      std::memcpy(&v, slot.b, 4);
      return v;
    }
    case 8:
      return slot.b[0];
    default:
      return 0;
  }
}

// 0 is returned for a missing or unreadable value as well as for a real 0, so callers that must
// tell them apart need ReadNumberOrChange.
int64_t ChangeNumber(const CST_CHANGE* change) {
  DM_VALUE_SLOT slot{};
  if (!change || !LoadValue(change->valueType, change->value, &slot)) return 0;
  return SlotNumber(change->valueType, slot);
}

// Gives the caller the raw DMRESULT, because CST_EvaluateCondition treats DMR_NO_RANGE differently
// from other failures.
DMRESULT ReadSetting(const CST_CONTEXT* context, DM_FEATURE_ID id, Value* value) {
  if (!context || !value) return DMR_FAILED;
  *value = Value{};
  return DM_GetValue(id, context->devmode, context->second, &value->type, &value->length, value->slot.b);
}

bool ReadNumber(const CST_CONTEXT* context, DM_FEATURE_ID id, int64_t* number) {
  Value v;
  // Texts, blocks and types without a width are refused, and *number then keeps its old value.
  if (ReadSetting(context, id, &v) != DMR_OK || IsPointerType(v.type) || NumberWidth(v.type) == 0) return false;
  *number = SlotNumber(v.type, v.slot);
  return true;
}

// Hands out the pointer found in the slot; the text is not copied.
bool ReadText(const CST_CONTEXT* context, DM_FEATURE_ID id, LPCWSTR* text) {
  Value v;
  if (ReadSetting(context, id, &v) != DMR_OK || v.type != DMT_TEXT || !v.slot.p) return false;
  *text = static_cast<LPCWSTR>(v.slot.p);
  return true;
}

// The pending change takes the place of the setting for its own feature, so rules see the settings
// as they would be after the change. If the change's value is no number the result is false; the
// old setting is not used instead.
bool ReadNumberOrChange(const CST_CONTEXT* context, const CST_CHANGE* change, DM_FEATURE_ID id, int64_t* number) {
  if (change && change->featureId == id && change->value) {
    DM_VALUE_SLOT slot{};
    if (!LoadValue(change->valueType, change->value, &slot) || IsPointerType(change->valueType)) return false;
    *number = SlotNumber(change->valueType, slot);
    return true;
  }
  return ReadNumber(context, id, number);
}

// Reads one element of a value array. With 2-byte elements, index 3 starts at byte 6. Elements
// longer than a slot are cut to 8 bytes.
bool ElementSlot(const DDD_VALUE& value, WORD index, DM_VALUE_SLOT* slot) {
  if (!slot || index >= value.count || !value.data) return false;
  slot->u = 0;
  if (value.type == DDD_VT_TEXT) {
    // A plain text value: its data is the decoded wide text.
    if (index != 0) return false;
    slot->p = value.data;
    return true;
  }
  if (value.size == 0) return false;
  const BYTE* e = static_cast<const BYTE*>(value.data) + static_cast<size_t>(index) * value.size;
  std::memcpy(slot->b, e, value.size < 8 ? value.size : 8);
  return true;
}

// Guards against a count left in an item that has no value.
WORD ElementCount(const DDD_ITEM& item) { return item.hasValue ? item.value.count : 0; }

// Only a resolved array belongs to this object. A plain value is borrowed from the record and must
// not be freed here, but it also must not be used after the record is gone.
ResolvedValue::~ResolvedValue() {
  if (resolved_) DDD_FreeValue(&value_);
}

// Makes the item's values readable through ElementSlot, whether they sit in the record or behind
// an array reference. May be called again; an earlier array is freed first.
bool ResolvedValue::Resolve(DDD_READER* mainReader, const DDD_ITEM& item) {
  if (resolved_) DDD_FreeValue(&value_);
  resolved_ = false;
  value_ = item.value;
  hasValue_ = item.hasValue != 0 && item.value.count != 0;
  if (value_.type != DDD_VT_ARRAY_REF) {
    // Borrowed from the record, which frees what it owns.
    value_.owned = 0;
    return true;
  }
  // A reference without elements is a success with no values, which the callers handle as an empty
  // set.
  if (!hasValue_) return true;
  value_.owned = 0;  // a reference points into the file buffer
  if (DDD_ResolveValueArray(mainReader, &value_) != DDD_OK) {
    value_ = DDD_VALUE{};
    hasValue_ = false;
    return false;
  }
  // Set before the text check below, so that a text array is still freed by the destructor
  // although the call reports false.
  resolved_ = true;
  hasValue_ = value_.count != 0;
  // Text elements of an array stay encoded in the file: they cannot be
  // compared with a setting.
  return value_.type != DDD_VT_TEXT;
}

// Says whether a record takes part in the given mode. Records flagged CST_FLAGS_MODE3_ONLY are
// left out of the defaults and actions modes and are the only ones used in CST_MODE_ONLY_4000.
// Modes not named here take them all.
bool PassesModeFilter(int mode, WORD flags) {
  switch (mode) {
    case CST_MODE_DEFAULTS:
      return (flags & (CST_FLAGS_SKIP_MODE1 | CST_FLAGS_MODE3_ONLY)) == 0;
    case CST_MODE_ACTIONS:
      return (flags & (CST_FLAGS_SKIP_MODE2 | CST_FLAGS_MODE3_ONLY)) == 0;
    case CST_MODE_ONLY_4000:
      return (flags & CST_FLAGS_MODE3_ONLY) != 0;
    default:
      return true;
  }
}

namespace {

// Conflict codes and their rank, highest first.
struct CodeRank {
  SHORT code;
  // Only compared with other priorities, never stored or returned as a conflict code.
  int priority;
};
// The numeric order of the codes says nothing about their weight: 6 outranks 1, and 1 outranks 7.
// A code added here needs a priority above 0, as 0 means "not in the table".
constexpr CodeRank kCodeRanks[] = {
    {6, 900},  {1, 800},  {7, 700},  {8, 600}, {15, 590}, {14, 580}, {12, 555}, {10, 550},
    {13, 545}, {11, 540}, {2, 500},  {5, 400}, {3, 300},  {9, 270},  {4, 200},  {0, 100},
};

bool IsComparableType(DM_VALUE_TYPE type) { return (type >= 1 && type <= 6) || type == 8 || type == 10; }

// -1, 0, 1 for two texts compared character by character.
int CompareTexts(LPCWSTR a, LPCWSTR b) {
  // Compares code units, so case matters and no locale plays a part. A text that is the start of a
  // longer one sorts first, because its 0 is below the next character.
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (*a == 0) return 0;
  }
}

// Formats a number into out (outChars with the NUL); false when it does not fit.
bool PutText(LPWSTR out, DWORD outChars, const char* text) {
  const size_t n = std::strlen(text);
  // A number is never cut short, since its first digits alone would read as another number; the
  // buffer gets an empty text instead.
  if (n + 1 > outChars) {
    if (outChars > 0) out[0] = 0;
    return false;
  }
  // Runs up to and including n to copy the terminator.
  for (size_t i = 0; i <= n; ++i) out[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
  return true;
}

}  // namespace

}  // namespace cst

using namespace cst;

extern "C" {

int CST_CodePriority(SHORT code) {
  for (const CodeRank& r : kCodeRanks) {
    if (r.code == code) return r.priority;
  }
  return 0;
}

void CST_KeepHigherPriority(SHORT* code, SHORT newCode) {
  if (!code) return;
  // A code outside the table (0 among them, which ranks lowest of all)
  // never replaces anything.
  if (newCode == 0) return;
  const int incoming = CST_CodePriority(newCode);
  if (incoming == 0) return;
  // On equal rank the present code stays. Starting from 0, code 2 (500) is taken, then 1 (800)
  // replaces it, and a later 7 (700) changes nothing.
  if (incoming > CST_CodePriority(*code)) *code = newCode;
}

// Compares a setting with a rule value. Besides holds and fails it has codes for a test that could
// not be made, so callers must check for both outcomes and not take "not holds" as "fails".
WORD CST_TestOperator(BYTE op, DM_VALUE_TYPE ruleType, const void* ruleValue, DM_VALUE_TYPE settingType,
                      const void* settingValue) {
  if (!ruleValue || !settingValue) return CST_TEST_NO_POINTER;
  // There is no conversion: a signed and an unsigned 16-bit 5 are a mismatch, not equal.
  if (ruleType != settingType) return CST_TEST_TYPE_MISMATCH;
  if (!IsComparableType(ruleType)) return CST_TEST_NOT_COMPARABLE;
  if (op == CST_OP_SIZE_262 || op >= CST_OP_SIZE_8) return CST_TEST_UNSUPPORTED;
  const bool ordering = op >= CST_OP_LESS && op <= CST_OP_GREATER_EQUAL;
  // Less and greater are not offered for these two types; equality and inequality are.
  if (ordering && (ruleType == DMT_INT32 || ruleType == DMT_TEXT)) return CST_TEST_UNSUPPORTED;

  int order = 0;  // the setting against the rule
  if (ruleType == DMT_TEXT) {
    LPCWSTR r = nullptr;
    LPCWSTR s = nullptr;
    // Both sides hold the address of a text pointer, as LoadValue expects, so the pointers have to
    // be fetched first and can be null themselves.
    std::memcpy(&r, ruleValue, sizeof(r));
    std::memcpy(&s, settingValue, sizeof(s));
    if (!r || !s) return CST_TEST_NO_POINTER;
    order = CompareTexts(s, r);
  } else {
    DM_VALUE_SLOT rs{};
    DM_VALUE_SLOT ss{};
    LoadValue(ruleType, ruleValue, &rs);
    LoadValue(settingType, settingValue, &ss);
    const int64_t r = SlotNumber(ruleType, rs);
    const int64_t s = SlotNumber(settingType, ss);
    // The setting stands on the left: a setting of 80 against a rule of 100 gives -1, so "less"
    // holds and "greater" fails.
    order = s < r ? -1 : (s > r ? 1 : 0);
  }

  bool holds = false;
  switch (op) {
    case CST_OP_NOT_EQUAL:
      holds = order != 0;
      break;
    case CST_OP_LESS:
      holds = order < 0;
      break;
    case CST_OP_LESS_EQUAL:
      holds = order <= 0;
      break;
    case CST_OP_GREATER:
      holds = order > 0;
      break;
    case CST_OP_GREATER_EQUAL:
      holds = order >= 0;
      break;
    default:  // 0, 1, 7, 8, 10, 11, 12: equality
      holds = order == 0;
      break;
  }
  return holds ? CST_TEST_HOLDS : CST_TEST_FAILS;
}

// Tests whether the feature is set to exactly this value. A missing argument or an unreadable
// setting gives 1; otherwise the code comes from CST_TestOperator.
WORD CST_TestValueCondition(const CST_CONTEXT* context, const CST_CHANGE* featureValue) {
  if (!context || !featureValue || !featureValue->value) return 1;
  Value setting;
  if (ReadSetting(context, featureValue->featureId, &setting) != DMR_OK) return 1;
  return CST_TestOperator(CST_OP_EQUAL, featureValue->valueType, featureValue->value, setting.type,
                          setting.slot.b);
}

CST_STATUS CST_SetFeatureValue(const CST_CONTEXT* context, const CST_CHANGE* featureValue) {
  if (!context || !featureValue || !featureValue->value) return CST_ERR_ARGUMENT;
  DM_VALUE_SLOT slot{};
  uint32_t length = 0;
  if (featureValue->valueType == DMT_TEXT) {
    if (!LoadValue(DMT_TEXT, featureValue->value, &slot) || !slot.p) return CST_ERR_ARGUMENT;
    const WCHAR* text = static_cast<const WCHAR*>(slot.p);
    size_t n = 0;
    while (text[n] != 0) ++n;
    // The length is in bytes and includes the terminator: "A4" counts three characters, 6 bytes.
    length = static_cast<uint32_t>((n + 1) * sizeof(WCHAR));
  } else {
    const DM_VALUE_TYPE t = featureValue->valueType;
    // Checked before LoadValue, so its result need not be tested below.
    if (t != 1 && t != 2 && t != 3 && t != 4 && t != 5 && t != 8 && t != 10) return CST_ERR_ARGUMENT;
    length = NumberWidth(t);
    LoadValue(t, featureValue->value, &slot);
  }
  const DMRESULT r = DM_SetValue(featureValue->featureId, context->devmode, context->second,
                                 featureValue->valueType, length, slot.b);
  return r == DMR_OK ? CST_OK : CST_ERR_ARGUMENT;
}

// Replaces a 16-bit placeholder in place by the default of the feature itself or of feature 8.
// Other values and types are left alone and count as success, so it can be called for any action
// value. `value` must be writable.
CST_STATUS CST_ResolveDefaultPlaceholder(const CST_CONTEXT* context, DM_FEATURE_ID featureId,
                                         DM_VALUE_TYPE valueType, void* value) {
  if (!context || !value) return CST_ERR_ARGUMENT;
  if (valueType != DMT_INT16 && valueType != DMT_UINT16) return CST_OK;
  WORD v = 0;
  std::memcpy(&v, value, sizeof(v));
  DM_FEATURE_ID source = 0;
  if (v == CST_PLACEHOLDER_DEFAULT) {
    source = featureId;
  } else if (v == CST_PLACEHOLDER_PAPER_DEFAULT) {
    source = 8;
  } else {
    return CST_OK;
  }
  if (!context->model) return CST_ERR_ARGUMENT;
  DDD_VALUE def{};
  if (DDD_ReadFeatureDefault(context->model->mainReader, context->model->linkedReader, source, &def) != DDD_OK)
    return CST_ERR_ARGUMENT;
  // A missing or text default cannot fill a 16-bit value; the placeholder then stays and the call
  // fails.
  bool ok = def.data && def.size > 0 && def.type != DDD_VT_TEXT;
  if (ok) {
    WORD d = 0;
    // `d` starts at 0, so a one-byte default is extended with a zero byte.
    std::memcpy(&d, def.data, def.size < 2 ? def.size : 2);
    std::memcpy(value, &d, sizeof(d));
  }
  // Freed on both paths, after its bytes were copied.
  DDD_FreeValue(&def);
  return ok ? CST_OK : CST_ERR_ARGUMENT;
}

// Writes a value as text, divided by `scale`: 2159 with scale 10 gives "215.9", or "215" with
// `wholeUnits`. Returns 1 on success and 0 on bad arguments, an unsupported type or a number that
// does not fit.
WORD CST_FormatValueText(BOOL wholeUnits, LPWSTR out, DWORD outChars, DWORD scale, DM_VALUE_TYPE valueType,
                         const void* value) {
  if (!out || outChars == 0 || !value || scale == 0) return 0;
  char text[64];
  if (valueType == DMT_TEXT) {
    LPCWSTR s = nullptr;
    std::memcpy(&s, value, sizeof(s));
    if (!s) return 0;
    // Copied as far as it fits; the text is always terminated.
    DWORD i = 0;
    // The test on i + 1 keeps one place for the terminator, so a buffer of one character receives
    // an empty text.
    for (; i + 1 < outChars && s[i] != 0; ++i) out[i] = s[i];
    out[i] = 0;
    return 1;
  }
  DM_VALUE_SLOT slot{};
  // Type 7 has a width, but SlotNumber would give 0 for it, so it is refused here.
  if (NumberWidth(valueType) == 0 || valueType == DMT_INT32 || valueType == 7) return 0;
  LoadValue(valueType, value, &slot);
  const int64_t n = SlotNumber(valueType, slot);
  if (scale == 1) {
    std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(n));
  } else if (valueType == DMT_UINT16 || valueType == DMT_UINT32) {
    const unsigned long long u = static_cast<unsigned long long>(n);
    if (wholeUnits) {
      std::snprintf(text, sizeof(text), "%llu", u / scale);
    } else {
      std::snprintf(text, sizeof(text), "%llu.%llu", u / scale, u % scale);
    }
  } else {
    // The sign is kept apart from the division: -5 with scale 10 gives "-0.5", while -5 / 10 as an
    // integer would be 0 and lose the minus.
    const unsigned long long magnitude = static_cast<unsigned long long>(n < 0 ? -n : n);
    const char* sign = n < 0 ? "-" : "";
    if (wholeUnits) {
      std::snprintf(text, sizeof(text), "%s%llu", sign, magnitude / scale);
    } else {
      std::snprintf(text, sizeof(text), "%s%llu.%llu", sign, magnitude / scale, magnitude % scale);
    }
  }
  return PutText(out, outChars, text) ? 1 : 0;
}

}  // extern "C"
