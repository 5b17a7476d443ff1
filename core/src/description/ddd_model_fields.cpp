// Description model: the field accessors of the record types. Each checks
// the record's type (and the format version of its description where the
// field depends on it) before it reads.
#include "ddd_model_internal.h"

using namespace ddd_model;

namespace {

bool Is(const DDD_RECORD* r, WORD type) { return r && r->type == type; }
bool IsList(const DDD_RECORD* r) { return Is(r, DDD_REC_LIST5) || Is(r, DDD_REC_LIST6); }

DDD_STATUS PutPair(const DDD_PAIR& src, DDD_PAIR* dst) {
  if (!dst) return DDD_ERR_BAD;
  *dst = src;
  return DDD_OK;
}

const DDD_LIST_RECORD* List(const DDD_RECORD* r) { return reinterpret_cast<const DDD_LIST_RECORD*>(r); }
const DDD_PAPER_RECORD* Paper(const DDD_RECORD* r) { return reinterpret_cast<const DDD_PAPER_RECORD*>(r); }
const DDD_FONT_RECORD* Font(const DDD_RECORD* r) { return reinterpret_cast<const DDD_FONT_RECORD*>(r); }
const DDD_ENTRIES_RECORD* Entries(const DDD_RECORD* r) { return reinterpret_cast<const DDD_ENTRIES_RECORD*>(r); }

// Entry n (1-based) of a list of entries.
DDD_STATUS GetEntryOf(const DDD_ENTRY_LIST& list, DWORD n, WORD* featureId, WORD* size, BYTE* type,
                      const void** value) {
  if (n == 0 || n > list.count || !list.items) return DDD_ERR_MISSING;
  const DDD_ENTRY& e = list.items[n - 1];
  if (featureId) *featureId = e.featureId;
  if (size) *size = e.size;
  if (type) *type = e.type;
  if (value) *value = e.type == DDD_VT_TEXT ? static_cast<const void*>(e.text) : static_cast<const void*>(e.value);
  return DDD_OK;
}

DDD_STATUS GetNumberOf(const DDD_NUMBER_LIST& list, DWORD n, WORD* out) {
  if (!out) return DDD_ERR_BAD;
  if (n == 0 || n > list.count || !list.items) return DDD_ERR_MISSING;
  *out = list.items[n - 1];
  return DDD_OK;
}

DDD_STATUS GetTextOf(const DDD_TEXT_LIST& list, DWORD n, LPCWSTR* out) {
  if (!out) return DDD_ERR_BAD;
  *out = nullptr;
  if (n == 0 || n > list.count || !list.items) return DDD_ERR_MISSING;
  *out = list.items[n - 1];
  return DDD_OK;
}

}  // namespace

extern "C" {

LPCWSTR DDD_GetRecordName(const DDD_RECORD* record) {
  if (!record) return nullptr;
  switch (record->type) {
    case DDD_REC_FEATURE2:
    case DDD_REC_FEATURE:
      return reinterpret_cast<const DDD_FEATURE_RECORD*>(record)->name;
    case DDD_REC_LIST5:
    case DDD_REC_LIST6:
      return List(record)->name;
    case DDD_REC_PAPER:
      return Paper(record)->name;
    case DDD_REC_FONT:
      return Font(record)->name;
    case DDD_REC_OPTION2:
    case DDD_REC_OPTION:
      return reinterpret_cast<const DDD_OPTION_RECORD*>(record)->name;
    default:
      return nullptr;
  }
}

DDD_STATUS DDD_GetRecordFlags(const DDD_RECORD* record, WORD* flags) {
  if (!record || !flags) return DDD_ERR_BAD;
  const DWORD format = FormatOf(record);
  switch (record->type) {
    case DDD_REC_PAPER:
      if (format < DDD_FORMAT_0500) return DDD_ERR_BAD;
      *flags = Paper(record)->flags;
      return DDD_OK;
    case DDD_REC_FONT:
      if (format < DDD_FORMAT_0100) return DDD_ERR_BAD;
      *flags = Font(record)->flags;
      return DDD_OK;
    case DDD_REC_PJL:
      if (format < DDD_FORMAT_0500) return DDD_ERR_BAD;
      *flags = reinterpret_cast<const DDD_PJL_RECORD*>(record)->flags;
      return DDD_OK;
    case DDD_REC_DEVINFO_MAP:
      if (format < DDD_FORMAT_1000) return DDD_ERR_BAD;
      *flags = reinterpret_cast<const DDD_DEVINFO_MAP_RECORD*>(record)->flags;
      return DDD_OK;
    default:
      return DDD_ERR_BAD;
  }
}

// ---- list records (types 5 and 6) ----

DDD_STATUS DDD_ListGetSizeA(const DDD_RECORD* list, DDD_PAIR* pair) {
  if (!IsList(list)) return DDD_ERR_BAD;
  return PutPair(List(list)->sizes.first, pair);
}

DDD_STATUS DDD_ListGetSizeB(const DDD_RECORD* list, DDD_PAIR* pair) {
  if (!IsList(list)) return DDD_ERR_BAD;
  return PutPair(List(list)->sizes.second, pair);
}

DDD_STATUS DDD_ListGetEntry(const DDD_RECORD* list, DWORD n, WORD* paperCode) {
  if (!IsList(list)) return DDD_ERR_BAD;
  return GetNumberOf(List(list)->codes, n, paperCode);
}

DDD_STATUS DDD_ListGetEntryValue(const DDD_RECORD* list, DWORD n, WORD* value) {
  if (!IsList(list)) return DDD_ERR_BAD;
  return GetNumberOf(List(list)->values, n, value);
}

DDD_STATUS DDD_ListGetNumber(const DDD_RECORD* list, WORD* number) {
  if (!Is(list, DDD_REC_LIST5) || !number) return DDD_ERR_BAD;
  *number = List(list)->number;
  return DDD_OK;
}

DDD_STATUS DDD_ListGetByte(const DDD_RECORD* list, BYTE* number) {
  if (!IsList(list) || !number || FormatOf(list) < DDD_FORMAT_0200) return DDD_ERR_BAD;
  *number = List(list)->byte200;
  return DDD_OK;
}

// ---- paper records (type 10) ----

DDD_STATUS DDD_PaperGetSizeA(const DDD_RECORD* paper, DDD_PAIR* pair) {
  if (!Is(paper, DDD_REC_PAPER)) return DDD_ERR_BAD;
  return PutPair(Paper(paper)->slot1.first, pair);
}

DDD_STATUS DDD_PaperGetSizeB(const DDD_RECORD* paper, DDD_PAIR* pair) {
  if (!Is(paper, DDD_REC_PAPER)) return DDD_ERR_BAD;
  return PutPair(Paper(paper)->slot1.second, pair);
}

DDD_STATUS DDD_PaperGetArea2(const DDD_RECORD* paper, DDD_PAIR* first, DDD_PAIR* second) {
  if (!Is(paper, DDD_REC_PAPER) || !first || !second) return DDD_ERR_BAD;
  *first = Paper(paper)->slot2.first;
  *second = Paper(paper)->slot2.second;
  return DDD_OK;
}

DDD_STATUS DDD_PaperGetArea3A(const DDD_RECORD* paper, DDD_PAIR* pair) {
  if (!Is(paper, DDD_REC_PAPER)) return DDD_ERR_BAD;
  return PutPair(Paper(paper)->slot3.first, pair);
}

DDD_STATUS DDD_PaperGetArea3B(const DDD_RECORD* paper, DDD_PAIR* pair) {
  if (!Is(paper, DDD_REC_PAPER)) return DDD_ERR_BAD;
  return PutPair(Paper(paper)->slot3.second, pair);
}

WORD DDD_PaperGetMediaCode(const DDD_RECORD* paper) {
  return Is(paper, DDD_REC_PAPER) ? Paper(paper)->mediaCode : 0;
}

DDD_STATUS DDD_PaperGetSizeRange(const DDD_RECORD* paper, BYTE* kind, DDD_PAIR* largest, DDD_PAIR* smallest) {
  if (!Is(paper, DDD_REC_PAPER) || !kind || !largest || !smallest || FormatOf(paper) < DDD_FORMAT_0200) {
    return DDD_ERR_BAD;
  }
  *kind = Paper(paper)->rangeKind;
  *largest = Paper(paper)->slot4.second;
  *smallest = Paper(paper)->slot4.first;
  return DDD_OK;
}

// ---- device fonts (type 11) and entries ----

DDD_STATUS DDD_FontGetText(const DDD_RECORD* font, DWORD n, LPCWSTR* text) {
  if (!Is(font, DDD_REC_FONT)) {
    if (text) *text = nullptr;
    return DDD_ERR_BAD;
  }
  return GetTextOf(Font(font)->texts1, n, text);
}

DDD_STATUS DDD_GetFontDetail(const DDD_RECORD* font, const BYTE** data, DWORD* size) {
  if (!Is(font, DDD_REC_FONT) || !data || !size) return DDD_ERR_BAD;
  *data = nullptr;
  *size = 0;
  const auto* f = Font(font);
  if (f->dataSize > 0 && !f->data) return DDD_ERR_BAD;  // read without its data
  *data = f->data;
  *size = f->dataSize;
  return DDD_OK;
}

DWORD DDD_FontGetDataSize(const DDD_RECORD* font) { return Is(font, DDD_REC_FONT) ? Font(font)->dataSize : 0; }

DWORD DDD_GetEntryCount(const DDD_RECORD* record) {
  if (Is(record, DDD_REC_FONT)) return Font(record)->entries.count;
  if (Is(record, DDD_REC_DEVINFO_MAP)) return reinterpret_cast<const DDD_DEVINFO_MAP_RECORD*>(record)->values.count;
  return 0;
}

DDD_STATUS DDD_GetEntry(const DDD_RECORD* record, DWORD n, WORD* size, BYTE* type, const void** value) {
  if (Is(record, DDD_REC_FONT)) return GetEntryOf(Font(record)->entries, n, nullptr, size, type, value);
  if (Is(record, DDD_REC_DEVINFO_MAP)) {
    return GetEntryOf(reinterpret_cast<const DDD_DEVINFO_MAP_RECORD*>(record)->values, n, nullptr, size, type,
                      value);
  }
  return DDD_ERR_BAD;
}

// ---- PJL attributes (15), device-information items (19) and mappings (22) ----

LPCWSTR DDD_PjlGetName(const DDD_RECORD* pjl) {
  return Is(pjl, DDD_REC_PJL) ? reinterpret_cast<const DDD_PJL_RECORD*>(pjl)->name : nullptr;
}

LPCWSTR DDD_PjlGetText(const DDD_RECORD* pjl) {
  return Is(pjl, DDD_REC_PJL) ? reinterpret_cast<const DDD_PJL_RECORD*>(pjl)->text2 : nullptr;
}

DDD_STATUS DDD_Rec19GetFlag(const DDD_RECORD* item, BYTE* flag) {
  if (!Is(item, DDD_REC_DEVINFO_ITEM) || !flag || FormatOf(item) < DDD_FORMAT_0200) return DDD_ERR_BAD;
  *flag = reinterpret_cast<const DDD_DEVINFO_ITEM_RECORD*>(item)->flag;
  return DDD_OK;
}

DDD_STATUS DDD_DevInfoGetValueText(const DDD_RECORD* mapping, DWORD n, LPCWSTR* text) {
  if (!Is(mapping, DDD_REC_DEVINFO_MAP)) {
    if (text) *text = nullptr;
    return DDD_ERR_BAD;
  }
  return GetTextOf(reinterpret_cast<const DDD_DEVINFO_MAP_RECORD*>(mapping)->texts, n, text);
}

// ---- favorites (21) and application profiles (24) ----

DWORD DDD_FavoriteGetCount(const DDD_RECORD* favorite) {
  if (!Is(favorite, DDD_REC_FAVORITE) || FormatOf(favorite) < DDD_FORMAT_0300) return 0;
  return Entries(favorite)->entries.count;
}

DDD_STATUS DDD_FavoriteGetEntry(const DDD_RECORD* favorite, DWORD n, WORD* featureId, WORD* size, BYTE* type,
                                const void** value) {
  if (!Is(favorite, DDD_REC_FAVORITE) || FormatOf(favorite) < DDD_FORMAT_0300) return DDD_ERR_BAD;
  return GetEntryOf(Entries(favorite)->entries, n, featureId, size, type, value);
}

DWORD DDD_ProfileGetCount(const DDD_RECORD* profile) {
  if (!Is(profile, DDD_REC_PROFILE) || FormatOf(profile) < DDD_FORMAT_1F00) return 0;
  return Entries(profile)->entries.count;
}

DDD_STATUS DDD_ProfileGetEntry(const DDD_RECORD* profile, DWORD n, WORD* featureId, WORD* size, BYTE* type,
                               const void** value) {
  if (!Is(profile, DDD_REC_PROFILE) || FormatOf(profile) < DDD_FORMAT_1F00) return DDD_ERR_BAD;
  return GetEntryOf(Entries(profile)->entries, n, featureId, size, type, value);
}

}  // extern "C"
