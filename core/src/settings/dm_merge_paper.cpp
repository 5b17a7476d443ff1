// Papers of the device mode: custom paper slots, the longer side of the
// output paper, and the match of the public paper fields (code, size, form
// name) against the spooler's forms and the model's papers.
#include <cstring>

#include "core/capabilities.h"
#include "core/dm_merge.h"
#include "core/dm_defaults.h"
#include "core/dm_rules.h"
#include "core/form_table.h"
#include "core/forms.h"
#include "core/item_lists.h"
#include "core/util.h"
#include "dm_rules_access.h"
#include "win/winspool.h"

using dm_settings::GetNumber;
using dm_settings::PutNumber;

namespace {

constexpr DM_FEATURE_ID kFields = 6;
constexpr DM_FEATURE_ID kPaperSize = 8;
constexpr DM_FEATURE_ID kPaperLength = 9;
constexpr DM_FEATURE_ID kPaperWidth = 10;
constexpr DM_FEATURE_ID kFormName = 19;
constexpr DM_FEATURE_ID kOutputPaper = 262;
constexpr DM_FEATURE_ID kSideOffset = 478;
constexpr DM_FEATURE_ID kSizeFirstSwitch = 1353;
constexpr DM_FEATURE_ID kPaperDimSwitch = 1331;

// The output paper value that stands for the document's paper.
constexpr DWORD kSameAsPaper = 267;
constexpr DWORD kA4 = 9;
// The paper whose limits bound the user-defined sizes.
constexpr WORD kLimitsPaper = 262;

// Copies at most count - 1 characters and fills the rest of the buffer with zeros, so the result
// is terminated whenever count is at least 1. With a count of 5, "Letter" becomes "Lett". A null
// text gives an empty name, and a count of 0 writes nothing.
void CopyName(WCHAR* target, size_t count, LPCWSTR text) {
  size_t i = 0;
  if (text)
    for (; i + 1 < count && text[i]; ++i) target[i] = text[i];
  for (; i < count; ++i) target[i] = 0;
}

// Lowers A to Z and the Latin-1 capitals by adding 32, so 0xC4 becomes 0xE4. 0xD7 lies within the
// capitals' range but is the multiplication sign, so it is left out. Other characters are compared
// as they are.
WCHAR Fold(WCHAR c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<WCHAR>(c + 32);
  return c;
}

// A null name matches nothing, not even another null, while two empty names do match.
bool SameName(LPCWSTR a, LPCWSTR b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (Fold(*a) != Fold(*b)) return false;
  // The loop ends at the first terminator, so this is true only when both names end together: "A4"
  // and "A4 Plus" differ here.
  return *a == *b;
}

// Clamps instead of cutting off the high bits: -5 gives 0 and 70000 gives 65535, so an oversized
// form does not wrap round to a small size.
WORD ToWord(LONG v) { return v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : static_cast<WORD>(v); }

// The forms of the spooler, released at the end.
struct Forms {
  FORM_INFO_1W* list = nullptr;
  DWORD count = 0;
  Forms() = default;
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;
  ~Forms() {
    if (list) GlobalFree(list);
  }
  // The list belongs to this object from here on and is freed by the destructor. Call it once per
  // object, since a second call would overwrite the pointer to the first list.
  bool Load(HANDLE printer) { return DM_EnumForms(printer, &list, nullptr, &count) == DM_FORM_OK; }
};

// A form of the list as a key: its number, size in tenths of a millimetre
// and name.
DM_PAPER_KEY KeyOfForm(const FORM_INFO_1W& form, DWORD index) {
  DM_PAPER_KEY key{};
  // The form number is the list position plus one, so the entry at index 8 gets code 9.
  // DM_FindForm does the reverse when it looks a form up by code.
  key.paperCode = ToWord(static_cast<LONG>(index + 1));
  // The spooler gives sizes in thousandths of a millimetre: a width of 210000 becomes 2100.
  key.width = ToWord(DM_ThousandthMmToTenthMm(form.Size.cx));
  key.length = ToWord(DM_ThousandthMmToTenthMm(form.Size.cy));
  CopyName(key.name, DM_PAPER_KEY_NAME_CHARS + 1, form.pName);
  return key;
}

// The user-defined size of that size, when the size lies within the
// custom-size limits of the model.
bool UserSizeWithinLimits(DDD_MODEL* model, WORD width, WORD length, DM_PAPER_KEY* match) {
  // Width is held only against the width limits and length against the length limits, so a sheet
  // that would fit when turned is refused. The limits themselves are accepted. On failure the
  // match is left untouched.
  LONG minW = 0, minL = 0, maxW = 0, maxL = 0;
  if (!DDD_GetPaperSizeLimits(model, kLimitsPaper, &minW, &minL, &maxW, &maxL)) return false;
  if (width < minW || width > maxW || length < minL || length > maxL) return false;
  // The cleared key leaves the name empty: a user-defined size carries no form name.
  memset(match, 0, sizeof(*match));
  match->paperCode = DM_PAPER_USER_SIZE;
  match->width = width;
  match->length = length;
  return true;
}

bool FormDbMode(DDD_MODEL* model, const void* second) { return POL_GetFormDbMode(model, second) != 0; }

// A model paper of feature 8 by name.
bool ModelHasPaperNamed(DDD_MODEL* model, LPCWSTR name) {
  // An empty name is turned away here, so a form without a name never counts as a paper of the
  // model.
  if (!name || !name[0]) return false;
  PAPER_MATCH key{};
  key.name = const_cast<LPWSTR>(name);
  PAPER_MATCH found{};
  const BOOL ok = DDD_FindPaper(model, kPaperSize, DDD_FIND_BY_NAME, &key, &found, nullptr);
  // The result is freed whether or not the search succeeded. It starts out zeroed, so its fields
  // are defined even if the search fills in nothing.
  DDD_FreePaperMatch(&found);
  return ok != FALSE;
}

// Reads the four public paper fields as a key.
bool ReadKey(const void* devmode, DM_PAPER_KEY* key) {
  // All four fields are read before the key is touched, so a failed read leaves the caller's key
  // as it was.
  int64_t code = 0, width = 0, length = 0;
  LPCWSTR name = nullptr;
  if (!GetNumber(kPaperSize, devmode, nullptr, &code) || !GetNumber(kPaperWidth, devmode, nullptr, &width) ||
      !GetNumber(kPaperLength, devmode, nullptr, &length) || !dm_settings::GetText(kFormName, devmode, nullptr, &name)) {
    return false;
  }
  memset(key, 0, sizeof(*key));
  // The casts keep the low 16 bits, so a field read as -1 becomes 65535 in the key.
  key->paperCode = static_cast<WORD>(code);
  key->width = static_cast<WORD>(width);
  key->length = static_cast<WORD>(length);
  // The form name field need not be terminated: never read past it.
  size_t i = 0;
  // At most DM_PAPER_KEY_NAME_CHARS characters are taken. The terminator comes from the memset
  // above, as the loop writes none.
  for (; i < DM_PAPER_KEY_NAME_CHARS && name[i]; ++i) key->name[i] = name[i];
  return true;
}

bool WriteKey(void* devmode, const DM_PAPER_KEY& key) {
  // Stops at the first field that cannot be written, and those already written stay changed. The
  // field mask is not touched here: DM_SyncPaperFromInput updates it after its calls for a match
  // or a custom slot.
  return PutNumber(kPaperLength, devmode, nullptr, key.length) && PutNumber(kPaperWidth, devmode, nullptr, key.width) &&
         PutNumber(kPaperSize, devmode, nullptr, key.paperCode) &&
         dm_settings::PutTextCut(kFormName, devmode, nullptr, key.name);
}

bool SwitchOn(DM_FEATURE_ID id, const void* devmode, const void* second) {
  int64_t v = 0;
  // A switch that cannot be read counts as off.
  return GetNumber(id, devmode, second, &v) && v != 0;
}

// The paper fields of the printer's own device mode (its level-2 printer
// information), as a key. Only the bytes that the spooler's copy holds are
// read.
bool PrinterKey(HANDLE printer, DM_PAPER_KEY* key) {
  if (!printer) return false;
  DWORD needed = 0;
  // This first call passes no buffer and serves only to learn the size needed, so its return value
  // is ignored and the size is checked instead.
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2W)) return false;
  dm_settings::HeapBlock info(GlobalAlloc(GPTR, needed));
  if (!info.p || !GetPrinterW(printer, 2, static_cast<LPBYTE>(info.p), needed, &needed)) return false;
  const PRINTER_INFO_2W* p2 = static_cast<const PRINTER_INFO_2W*>(info.p);
  const BYTE* begin = static_cast<const BYTE*>(info.p);
  const BYTE* dm = reinterpret_cast<const BYTE*>(p2->pDevMode);
  // The device mode is expected inside the block that GetPrinterW filled. A null pointer or one
  // outside the block means that there is no key.
  if (!dm || dm < begin || dm >= begin + needed) return false;
  const size_t room = static_cast<size_t>(begin + needed - dm);
  if (room < DM_PUBLIC_SIZE) return false;
  WORD size = 0;
  memcpy(&size, dm + 68, sizeof(size));
  if (size < DM_MERGE_MIN_SIZE) return false;
  dm_settings::HeapBlock copy(GlobalAlloc(GPTR, DM_FULL_SIZE));
  if (!copy.p) return false;
  memcpy(copy.p, dm, size < room ? size : room);
  return ReadKey(copy.p, key);
}

}  // namespace

extern "C" {

// Turns a paper code into the feature IDs of its custom slot. The three IDs share one slot number,
// each added to its own base. Every output is optional.
int DM_FindCustomPaperSlot(DWORD paperCode, DM_VALUE_TYPE type, DM_FEATURE_ID* widthId, DM_FEATURE_ID* lengthId,
                           DM_FEATURE_ID* nameId, LPWSTR defaultName, DWORD defaultNameChars) {
  // Cuts the code to the width of its stored type first, so that a sign-extended value still finds
  // its slot: 0xFFFF8001 read from a 16-bit field becomes 0x8001.
  if (type == DMT_INT16 || type == DMT_UINT16) paperCode &= 0xFFFF;
  if (type == DMT_UINT8) paperCode &= 0xFF;
  const WORD slot = DM_CustomPaperSlotOfCode(paperCode);
  if (slot == DM_CUSTOM_SLOT_NONE) return 0;
  if (widthId) *widthId = static_cast<DM_FEATURE_ID>(DM_CUSTOM_WIDTH_FIRST + slot);
  if (lengthId) *lengthId = static_cast<DM_FEATURE_ID>(DM_CUSTOM_LENGTH_FIRST + slot);
  if (nameId) *nameId = static_cast<DM_FEATURE_ID>(DM_CUSTOM_NAME_FIRST + slot);
  // The IDs are already written at this point, so a caller that gets 0 because of the default name
  // may still find them changed.
  if (defaultName && defaultNameChars && !UTIL_MakeCustomName(slot, defaultName, defaultNameChars)) return 0;
  return 1;
}

// Reads size and name of a custom slot from the device mode. A code without a slot or a field that
// cannot be read gives 0 and leaves the paper unchanged.
int DM_GetCustomPaperSize(const void* devmode, const void* second, DWORD paperCode, DM_VALUE_TYPE type,
                          DM_CUSTOM_PAPER* paper, LPWSTR name, DWORD nameChars) {
  DM_FEATURE_ID widthId = 0, lengthId = 0, nameId = 0;
  if (!paper || !DM_FindCustomPaperSlot(paperCode, type, &widthId, &lengthId, &nameId, nullptr, 0)) return 0;
  int64_t width = 0, length = 0;
  LPCWSTR text = nullptr;
  if (!GetNumber(widthId, devmode, second, &width) || !GetNumber(lengthId, devmode, second, &length) ||
      !dm_settings::GetText(nameId, devmode, second, &text)) {
    return 0;
  }
  // If the field size cannot be found it stays 0, and the name comes out empty rather than being
  // read without a bound.
  uint32_t fieldSize = 0;
  dm_settings::TextFieldSize(nameId, &fieldSize);
  const size_t fieldChars = fieldSize / sizeof(WCHAR);
  memset(paper, 0, sizeof(*paper));
  paper->width = static_cast<DWORD>(width);
  paper->length = static_cast<DWORD>(length);
  // Three limits end the copy: the target's room less one for the terminator, the size of the
  // source field, and the end of the text.
  for (size_t i = 0; i + 1 < DM_CUSTOM_NAME_CHARS && i < fieldChars && text[i]; ++i) paper->name[i] = text[i];
  if (name && nameChars) CopyName(name, nameChars, paper->name);
  return 1;
}

// Finds the longer side of the output paper, halves it and subtracts less. A longer side of 2970
// with less at 100 gives 2970 / 2 - 100 = 1385. An odd length loses its half unit in the division.
// The result is written only on success.
int DM_GetPaperHalfLongSide(const void* devmode, const void* second, DDD_MODEL* model, DDD_READER* reader,
                            LONG less, LONG* result) {
  if (!result) return 0;
  int64_t code = 0;
  if (!GetNumber(kOutputPaper, devmode, second, &code)) return 0;
  if (code == kSameAsPaper) code = kA4;
  LONG longer = 0;
  // The size comes from one of three places: the user-defined size and the custom slots are stored
  // in the device mode itself, and other codes are looked up in the model.
  if (code == DM_PAPER_USER_SIZE) {
    DWORD width = 0, length = 0;
    if (!DM_GetCustomSize(devmode, second, &width, &length)) return 0;
    longer = static_cast<LONG>(width > length ? width : length);
  } else if (DM_IsCustomPaperCode(static_cast<DWORD>(code))) {
    DM_CUSTOM_PAPER paper{};
    if (!DM_GetCustomPaperSize(devmode, second, static_cast<DWORD>(code), DMT_UINT16, &paper, nullptr, 0)) return 0;
    longer = static_cast<LONG>(paper.width > paper.length ? paper.width : paper.length);
  } else {
    // Without a model the reader alone answers (its papers' sizes must then
    // be in the main file).
    DDD_MODEL readerOnly{};
    // The temporary model lives until the end of this branch, which covers the lookup below that
    // uses it through the model pointer.
    if (!model) {
      if (!reader) return 0;
      readerOnly.mainReader = reader;
      model = &readerOnly;
    }
    WORD width = 0, length = 0;
    if (!DDD_GetPaperSizeOfValue(model, DDD_FEATURE_PAPER, static_cast<DWORD>(code), &width, &length, nullptr,
                                 nullptr, nullptr)) {
      return 0;
    }
    longer = width > length ? width : length;
  }
  *result = longer / 2 - less;
  return 1;
}

// Same calculation, with the amount to subtract read from the device mode instead of passed in.
int DM_GetHalfLongSideLessOffset(const void* devmode, const void* second, DDD_MODEL* model, DDD_READER* reader,
                                 LONG* result) {
  int64_t offset = 0;
  if (!GetNumber(kSideOffset, devmode, second, &offset)) return 0;
  return DM_GetPaperHalfLongSide(devmode, second, model, reader, static_cast<LONG>(offset), result);
}

// Looks one form up by number or name, then decides whether it may be used. Only the code or the
// name of the key takes part, according to the method; its size is ignored. When nothing is found
// the match is left untouched.
int DM_FindForm(DDD_MODEL* model, const void* devmode, const void* second, HANDLE printer, int method,
                const DM_PAPER_KEY* key, DM_PAPER_KEY* match) {
  if (!key || !match || (method != DM_MATCH_BY_CODE && method != DM_MATCH_BY_NAME)) return 0;
  Forms forms;
  const bool loaded = forms.Load(printer);
  // An index equal to the count means not found. It stays so when the forms cannot be loaded, when
  // the code is out of range or when the name is empty.
  DWORD index = forms.count;
  if (loaded) {
    if (method == DM_MATCH_BY_CODE) {
      // Codes count from 1 and the list from 0: code 9 is entry 8. Code 0 must be excluded, or the
      // subtraction would wrap.
      if (key->paperCode >= 1 && key->paperCode <= forms.count) index = key->paperCode - 1u;
    } else if (key->name[0]) {
      for (DWORD i = 0; i < forms.count; ++i) {
        if (SameName(forms.list[i].pName, key->name)) {
          index = i;
          break;
        }
      }
    }
  }
  if (index >= forms.count) {
    // A user size that the code does not find stands as it is once the
    // user size has been taken from the public fields.
    if (method == DM_MATCH_BY_CODE && key->paperCode == DM_PAPER_USER_SIZE &&
        DM_GetValue5200(devmode, second) != 0) {
      *match = *key;
      return 1;
    }
    return 0;
  }
  DM_PAPER_KEY found = KeyOfForm(forms.list[index], index);
  // The size is kept aside because DM_IsFormUsable gets a pointer to the key, and the fallback
  // below needs the form's own size.
  const WORD width = found.width, length = found.length;
  // In form database mode the form is accepted without asking whether the model can use it.
  if (FormDbMode(model, second) || DM_IsFormUsable(model, devmode, second, printer, &found)) {
    *match = found;
    return 1;
  }
  // A form that is not usable can still be printed on as a user-defined size if the model's limits
  // allow it. The match then loses the form's number and name.
  return UserSizeWithinLimits(model, width, length, match) ? 1 : 0;
}

// Collects the forms that fit the key's size and chooses among them with the help of the model. If
// none is chosen, the size itself may pass as a user-defined one.
int DM_FindFormBySize(DDD_MODEL* model, const void* devmode, const void* second, HANDLE printer,
                      const DM_PAPER_KEY* key, DM_PAPER_KEY* match) {
  if (!key || !match) return 0;
  Forms forms;
  if (forms.Load(printer) && forms.count) {
    // One slot per form, so the list of candidates cannot overflow even if every form fits.
    dm_settings::HeapBlock block(GlobalAlloc(GPTR, sizeof(DWORD) * forms.count));
    DWORD* candidates = static_cast<DWORD*>(block.p);
    if (!candidates) return 0;
    DWORD count = 0;
    for (DWORD i = 0; i < forms.count; ++i) {
      const DM_PAPER_KEY form = KeyOfForm(forms.list[i], i);
      if (DDD_SizesMatch(form.width, form.length, key->width, key->length)) candidates[count++] = i;
    }
    if (count) {
      // The model's paper of the key's code, then of its name; else the
      // first candidate that is a paper of the model.
      if (DM_MatchFormCandidate(model, devmode, second, forms.list, forms.count, candidates, count, DM_MATCH_BY_CODE,
                                key, match) ||
          DM_MatchFormCandidate(model, devmode, second, forms.list, forms.count, candidates, count, DM_MATCH_BY_NAME,
                                key, match)) {
        return 1;
      }
      // Candidates are in list order, so of several papers that the model knows by name the one
      // with the lowest form number wins.
      for (DWORD c = 0; c < count; ++c) {
        const FORM_INFO_1W& form = forms.list[candidates[c]];
        if (ModelHasPaperNamed(model, form.pName)) {
          *match = KeyOfForm(form, candidates[c]);
          return 1;
        }
      }
    }
  }
  // Also reached when the forms could not be loaded or no fitting form belongs to the model.
  return UserSizeWithinLimits(model, key->width, key->length, match) ? 1 : 0;
}

// Tries the ways to find a paper that the field bits allow and stops at the first that succeeds.
// Without any paper bit in fields nothing is tried.
int DM_MatchPaper(DDD_MODEL* model, const void* devmode, const void* second, HANDLE printer, DWORD fields,
                  BOOL sizeFirst, const DM_PAPER_KEY* key, DM_PAPER_KEY* match) {
  if (!key || !match || !(fields & DM_PAPER_FIELDS)) return 0;
  // Both sides must be nonzero. One given side alone is not enough to search by size.
  const bool hasSize = key->width != 0 && key->length != 0;
  const bool sizeGiven = (fields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) != 0 && hasSize;
  const bool codeGiven = (fields & DM_PAPERSIZE) != 0;
  const bool nameGiven = (fields & DM_FORMNAME) != 0;
  if (key->paperCode == DM_PAPER_USER_SIZE) {
    if (DM_GetValue5200(devmode, second) == 0) {
      // The result of this search is final: code and name are not tried after it fails. A user
      // size without both sides goes on to the loop below instead, where the search by size is
      // skipped too.
      if (hasSize) return DM_FindFormBySize(model, devmode, second, printer, key, match);
    } else {
      // Both size bits are needed to take the key as it stands. With only one of them the code
      // decides.
      if ((fields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH)) {
        *match = *key;
        return 1;
      }
      return DM_FindForm(model, devmode, second, printer, DM_MATCH_BY_CODE, key, match);
    }
  }
  enum Method { kSize, kCode, kName };
  static const Method kDefaultOrder[] = {kSize, kCode, kName};
  static const Method kSizeFirstOrder[] = {kCode, kName, kSize};
  const Method* order = sizeFirst ? kSizeFirstOrder : kDefaultOrder;
  // A method whose field bit is missing leaves found at 0, so the loop moves on to the next one.
  for (int i = 0; i < 3; ++i) {
    int found = 0;
    switch (order[i]) {
      case kSize:
        found = sizeGiven && DM_FindFormBySize(model, devmode, second, printer, key, match);
        break;
      case kCode:
        found = codeGiven && DM_FindForm(model, devmode, second, printer, DM_MATCH_BY_CODE, key, match);
        break;
      case kName:
        found = nameGiven && DM_FindForm(model, devmode, second, printer, DM_MATCH_BY_NAME, key, match);
        break;
    }
    if (found) return 1;
  }
  return 0;
}

// Matches the paper fields of the source and writes the result to the target, or back into the
// source when there is no target. Finding no paper for a given target is no error: it returns 1
// and the target keeps its paper.
int DM_SyncPaperFromInput(DDD_MODEL* model, void* target, const void* source, void* second, HANDLE printer,
                          DWORD fields) {
  if (!source) return 0;
  DM_PAPER_KEY key{};
  // The key is a copy, so the fields may be overwritten below even when source and target are the
  // same device mode, as in the call from DM_SyncFormName.
  if (!ReadKey(source, &key)) return 0;
  const bool targetGiven = target != nullptr;
  void* out = targetGiven ? target : const_cast<void*>(source);
  // The order of the methods is the driver's own setting: the source's when
  // it is the driver's device mode, else the target's when that is.
  const void* settings = nullptr;
  if (DM_ValidateIdentity(model, source, second)) {
    settings = source;
  } else if (targetGiven && DM_ValidateIdentity(model, target, second)) {
    settings = target;
  }
  // Either switch is enough. Without a device mode of the driver's own both count as off.
  const bool sizeFirst =
      settings && (SwitchOn(kSizeFirstSwitch, settings, second) || SwitchOn(kPaperDimSwitch, settings, second));

  DM_PAPER_KEY match{};
  // The driver's own device mode names a custom size slot by its number;
  // its form is the slot's own, which a match by size or name would take
  // for a fixed paper of the same size.
  if (settings == source && (fields & DM_PAPERSIZE) != 0 && DM_IsCustomPaperCode(key.paperCode)) {
    // The key is written back unmatched, and only the paper size bit is added to the mask; bits
    // set earlier remain.
    if (!WriteKey(out, key)) return 0;
    int64_t targetFields = 0;
    if (!GetNumber(kFields, out, nullptr, &targetFields)) return 0;
    return PutNumber(kFields, out, nullptr, static_cast<DWORD>(targetFields) | DM_PAPERSIZE) ? 1 : 0;
  }
  if (DM_MatchPaper(model, out, second, printer, fields, sizeFirst ? TRUE : FALSE, &key, &match)) {
    if (!WriteKey(out, match)) return 0;
    int64_t targetFields = 0;
    if (!GetNumber(kFields, out, nullptr, &targetFields)) return 0;
    // Bits are added to those the target already has. With 0x10001 in the target, 0x10002 in
    // fields and a user size as match, the sum 0x10003 loses the form name bit 0x10000 and gains
    // the size bits 4 and 8, which gives 0xF.
    DWORD bits = static_cast<DWORD>(targetFields) | (fields & (DM_PAPERSIZE | DM_FORMNAME));
    if (sizeFirst) bits |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    if (match.paperCode == DM_PAPER_USER_SIZE) {
      bits &= ~static_cast<DWORD>(DM_FORMNAME);
      bits |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    }
    return PutNumber(kFields, out, nullptr, bits) ? 1 : 0;
  }
  if (targetGiven) return 1;
  DM_PAPER_KEY own{};
  // Without a target and without a match, the paper of the printer's own device mode is put into
  // the source. If that cannot be read either, the source stays as it is and the call still
  // succeeds.
  if (!PrinterKey(printer, &own)) return 1;
  return WriteKey(out, own) ? 1 : 0;
}

// Finds the form name that belongs to the paper code, stores it and then lets
// DM_SyncPaperFromInput match the fields anew. The value of sync decides which field that match
// relies on.
int DM_SyncFormName(DDD_MODEL* model, HANDLE printer, void* devmode, void* second) {
  int64_t code = 0, fields = 0;
  if (!GetNumber(kPaperSize, devmode, nullptr, &code) || !GetNumber(kFields, devmode, nullptr, &fields)) return 0;
  DWORD sync = 0;
  if (code == DM_PAPER_USER_SIZE) {
    // A user-defined size has no name to look up, so the device mode's own field bits choose the
    // method.
    sync = static_cast<DWORD>(fields);
  } else if (!DM_IsBuiltinForm(printer, static_cast<DWORD>(code))) {
    WCHAR name[POL_FORM_NAME_UNITS + 1] = {};
    DM_CUSTOM_PAPER custom{};
    DWORD key = static_cast<DWORD>(code);
    // The name is sought in the custom slot first, then in the form database if that mode is on,
    // and last among the model's papers.
    if (DM_IsCustomPaperCode(key) && DM_GetCustomPaperSize(devmode, second, key, DMT_UINT16, &custom, nullptr, 0)) {
      CopyName(name, POL_FORM_NAME_UNITS + 1, custom.name);
    } else if (POL_GetFormDbMode(model, second) != 0 &&
               POL_FindForm(model, POL_KEY_PAPER_CODE, &key, POL_RESULT_NAME, name) == POL_OK) {
      name[POL_FORM_NAME_UNITS] = 0;
    } else {
      PAPER_MATCH byCode{};
      byCode.paperCode = static_cast<WORD>(code);
      PAPER_MATCH found{};
      if (DDD_FindPaper(model, kPaperSize, DDD_FIND_BY_CODE, &byCode, &found, nullptr)) {
        CopyName(name, POL_FORM_NAME_UNITS + 1, found.name);
      }
      // Must come after the copy, because the name is read from the match that is released here.
      DDD_FreePaperMatch(&found);
    }
    // If no name was found, the stored one stays and the match below runs with it.
    if (name[0] && !dm_settings::PutTextCut(kFormName, devmode, nullptr, name)) return 0;
    sync = DM_FORMNAME;
  } else {
    // A built-in form is identified by its code alone, so its name is not looked up here.
    sync = DM_PAPERSIZE;
  }
  return DM_SyncPaperFromInput(model, devmode, devmode, second, printer, sync);
}

// Takes the resolution over in one of two ways, chosen by the operation, and marks both resolution
// fields as set. Any other operation changes nothing and counts as success.
int DM_SyncResolution(DDD_MODEL* model, void* target, const void* source, void* second, int operation) {
  if (!target || !source) return 0;
  constexpr DM_FEATURE_ID kResolutionPair = 14;
  constexpr DM_FEATURE_ID kPrintQuality = 20;
  constexpr DM_FEATURE_ID kYResolution = 21;
  if (operation == DM_OP_CHECK) {
    int64_t pair = 0;
    if (!GetNumber(kResolutionPair, source, second, &pair)) return 0;
    // A pair that the model does not offer is skipped without an error, and the target keeps its
    // resolution and field bits.
    if (!DDD_HasOptionForValue(model, kResolutionPair, static_cast<DWORD>(pair))) return 1;
    if (!PutNumber(kResolutionPair, target, second, pair)) return 0;
  } else if (operation == DM_OP_CHECK_INPUT) {
    int64_t quality = 0;
    if (!GetNumber(kPrintQuality, source, second, &quality)) return 0;
    // Public print quality values below zero are the general grades such as draft or high, not
    // dots per inch, so they are not copied.
    if (quality <= 0) return 1;
    // The one quality value is used for both directions: 600 sets both fields to 600, whatever the
    // source holds as its vertical resolution.
    if (!PutNumber(kPrintQuality, target, second, quality) || !PutNumber(kYResolution, target, second, quality)) {
      return 0;
    }
  } else {
    return 1;
  }
  int64_t fields = 0;
  if (!GetNumber(kFields, target, nullptr, &fields)) return 0;
  return PutNumber(kFields, target, nullptr, static_cast<DWORD>(fields) | DM_PRINTQUALITY | DM_YRESOLUTION) ? 1 : 0;
}

}  // extern "C"
