// Lists of setting sets (stamps, text sets, paper margins, fax
// destinations): moving a whole set between a list entry and the current
// settings, naming and deleting entries, enumerating item IDs, and the fax
// destination count.
//
// The lists belong to the caller. Entries are reached as bytes at their
// offsets: the caller's records need not be aligned.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/value_access.h"
#include "item_access.h"
#include "record_fields.h"

using dmaccess::Field;
using dmaccess::HeapBlock;

namespace {

constexpr WCHAR kFaxTag[DMA_FAX_TAG_CHARS] = {u'D', u'F', u'A', u'X', u'0', u'0', u'1', 0};

// Feature of the orientation (1 portrait, 2 landscape) and of the fax
// destination count.
constexpr DM_FEATURE_ID kOrientationFeature = 7;
constexpr DM_FEATURE_ID kFaxCountFeature = 380;

// Offset of the PAPER_MARGIN inside a paper margin entry.
constexpr uint32_t kMarginValuesOffset = 4;

// Which margin item each of the four values of an entry's PAPER_MARGIN
// belongs to, by orientation.
constexpr DM_FEATURE_ID kPortraitOrder[4] = {1827, 1828, 1825, 1826};
constexpr DM_FEATURE_ID kLandscapeOrder[4] = {1826, 1825, 1827, 1828};

// The record size of each kind.
uint32_t RecordSize(DWORD kind) {
  switch (kind) {
    case DMA_KIND_STAMP:
      return 308;
    case DMA_KIND_TEXT_SET:
      return 706;
    case DMA_KIND_PAPER_MARGIN:
      return 20;
    case DMA_KIND_FAX_DESTINATION:
      return 742;
    case DMA_KIND_FAX_HEADER:
      return 1442;
    default:
      return 0;
  }
}

DMA_INFO_LIST* ListOf(DMA_CONTEXT* context, DWORD kind) {
  switch (kind) {
    case DMA_KIND_STAMP:
      return &context->stamps;
    case DMA_KIND_TEXT_SET:
      return &context->textSets;
    case DMA_KIND_PAPER_MARGIN:
      return &context->paperMargins;
    case DMA_KIND_FAX_DESTINATION:
      return &context->faxDestinations;
    default:
      return nullptr;
  }
}

DMA_RESULT NotFound(DWORD kind) {
  switch (kind) {
    case DMA_KIND_PAPER_MARGIN:
      return DMA_E_NO_MARGIN;
    case DMA_KIND_FAX_DESTINATION:
      return DMA_E_FAX_POSITION;
    default:
      return DMA_E_NO_NAME;
  }
}

// A list that can hold records of the kind: its entries must be at least a
// record wide, or filling one would run into the next entry or past the list.
bool UsableList(const DMA_INFO_LIST* list, DWORD kind) {
  return list != nullptr && list->states != nullptr && list->entries != nullptr &&
         list->entrySize >= RecordSize(kind);
}

uint8_t* EntryAt(const DMA_INFO_LIST* list, uint32_t index) {
  return list->entries + static_cast<size_t>(index) * list->entrySize;
}

uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Store16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The ANSI name of a record (see DMA_GetNameFromInfo); false when it cannot
// be made.
bool EntryName(const uint8_t* record, DWORD kind, HeapBlock* name, uint32_t* length) {
  if (kind == DMA_KIND_PAPER_MARGIN) {
    char digits[8] = {};
    const int n = std::snprintf(digits, sizeof(digits), "%u", static_cast<unsigned>(Load16(record)));
    if (n <= 0 || !name->Allocate(static_cast<size_t>(n) + 1)) return false;
    std::memcpy(name->as<char>(), digits, static_cast<size_t>(n) + 1);
    *length = static_cast<uint32_t>(n);
    return true;
  }
  // Stamps and text sets: the wide key field at the record's start.
  const uint32_t fieldChars = (kind == DMA_KIND_STAMP ? 66u : 82u) / 2;
  const dmaccess::WideCopy wide(record, fieldChars);
  if (!wide.ok()) return false;
  const int64_t ansiLength = dmaccess::WideToAnsiLength(wide.text(), wide.chars);
  if (ansiLength < 0) return false;
  const uint32_t bytes = static_cast<uint32_t>(ansiLength) + 1;
  if (!name->Allocate(bytes) || !dmaccess::WideToAnsi(wide.text(), wide.chars, name->as<char>(), bytes)) {
    return false;
  }
  *length = static_cast<uint32_t>(ansiLength);
  return true;
}

// The first entry of that name whose state shares a bit with `mask`; -1
// when there is none or a name cannot be made.
int64_t FindEntry(const DMA_INFO_LIST* list, DWORD kind, const char* name, uint8_t mask) {
  if (name == nullptr) return -1;
  const size_t wanted = std::strlen(name);
  for (uint32_t i = 0; i < list->count; ++i) {
    HeapBlock entryName;
    uint32_t length = 0;
    if (!EntryName(EntryAt(list, i), kind, &entryName, &length)) return -1;
    if ((list->states[i] & mask) != 0 && length == wanted && std::memcmp(entryName.as<char>(), name, wanted) == 0) {
      return i;
    }
  }
  return -1;
}

// A 1-based position of a fax destination whose state says "in use" (any
// bit besides the deleted bit): its index, or -1.
int64_t FaxPosition(const DMA_INFO_LIST* list, LPCSTR position, bool needInUse) {
  const uint32_t p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(position) & 0xFFFFu);
  if (p == 0 || p > list->count) return -1;
  const uint8_t state = list->states[p - 1];
  if (needInUse ? (state & ~DMA_ENTRY_DELETED) == 0 : state == 0) return -1;
  return p - 1;
}

const DM_FEATURE_ID* MarginOrder(const DMA_CONTEXT* context) {
  DWORD orientation = 0;
  if (!dmaccess::ReadNumber(context, kOrientationFeature, &orientation)) return nullptr;
  if (orientation == 1) return kPortraitOrder;
  if (orientation == 2) return kLandscapeOrder;
  return nullptr;
}

// Writes the entry's four margin values to the margin items.
DMA_RESULT MarginToSettings(DMA_CONTEXT* context, const uint8_t* entry) {
  const DM_FEATURE_ID* order = MarginOrder(context);
  if (order == nullptr) return DMA_E_FAILED;
  for (int i = 0; i < 4; ++i) {
    const Field f{order[i], DMT_SINT32, kMarginValuesOffset + 4u * i, 4};
    if (!dmaccess::WriteField(context, entry, f)) return DMA_E_FAILED;
  }
  return DMA_OK;
}

// Reads the margin items into the entry's four values.
DMA_RESULT SettingsToMargin(DMA_CONTEXT* context, uint8_t* entry) {
  const DM_FEATURE_ID* order = MarginOrder(context);
  if (order == nullptr) return DMA_E_FAILED;
  uint8_t values[16] = {};
  for (int i = 0; i < 4; ++i) {
    const Field f{order[i], DMT_SINT32, 4u * i, 4};
    if (!dmaccess::ReadField(context, values, f)) return DMA_E_FAILED;
  }
  std::memcpy(entry + kMarginValuesOffset, values, sizeof(values));
  return DMA_OK;
}

// Kind 4's name: at most 5 characters, a leading digit, and the leading
// digits a number from 1 to 65535.
bool PaperNumberFromName(const char* name, uint16_t* number) {
  if (name == nullptr || strnlen(name, 6) > 5 || name[0] < '0' || name[0] > '9') return false;
  uint32_t value = 0;
  for (const char* c = name; *c >= '0' && *c <= '9'; ++c) value = value * 10 + static_cast<uint32_t>(*c - '0');
  if (value == 0 || value > 0xFFFF) return false;
  *number = static_cast<uint16_t>(value);
  return true;
}

// Writes the ANSI name, converted, into the wide key field of a stamp or
// text set.
bool WriteKeyName(uint8_t* entry, DWORD kind, const char* name) {
  if (name == nullptr) return false;
  const uint32_t fieldChars = (kind == DMA_KIND_STAMP ? 66u : 82u) / 2;
  HeapBlock wide;
  uint32_t chars = 0;
  if (dmaccess::AnsiToWide(name, fieldChars, &wide, &chars) != DMA_OK) return false;
  std::memcpy(entry, wide.as<WCHAR>(), (static_cast<size_t>(chars) + 1) * sizeof(WCHAR));
  return true;
}

}  // namespace

PCL_EXPORT DMA_RESULT DMA_QueryStructSize(DWORD kind) {
  return kind == DMA_KIND_ALL_ITEMS ? 0 : static_cast<DMA_RESULT>(RecordSize(kind));
}

PCL_EXPORT DMA_RESULT DMA_EnumDMAID_ByTargetInfo(const void* source, DWORD kind, WORD* count,
                                                 DMA_ID_ENTRY* entries) {
  if (source == nullptr || count == nullptr) return DMA_E_FAILED;
  const WORD capacity = *count;
  uint32_t found = 0;

  // Adds one item; false ends the walk with *result set.
  DMA_RESULT result = DMA_OK;
  auto add = [&](DM_FEATURE_ID feature, DM_VALUE_TYPE type) {
    const DMAID id = DMA_MapFeatureToId(feature);
    if (id == 0) return true;
    DWORD attribute = 0;
    switch (type) {
      case DMT_TEXT:
        attribute = DMA_ID_ATTR_TEXT;
        break;
      case DMT_BLOCK:
        attribute = DMA_ID_ATTR_LOGFONT;
        break;
      case DMT_INT32:
      case DMT_INT16:
      case DMT_UINT16:
      case DMT_SINT32:
      case DMT_UINT32:
      case DMT_UINT8:
      case DMT_INT32_B:
        break;
      default:
        result = DMA_E_FAILED;
        return false;
    }
    if (entries != nullptr) {
      if (found == capacity) {
        result = DMA_E_MORE_DATA;
        return false;
      }
      entries[found].dmaId = id;
      entries[found].attributes =
          (entries[found].attributes & ~(DMA_ID_ATTR_TEXT | DMA_ID_ATTR_LOGFONT)) | attribute;
    }
    ++found;
    return true;
  };

  if (kind == DMA_KIND_ALL_ITEMS) {
    for (const DM_FEATURE_RANGE* range = g_dmFeatureRanges; range->descs != nullptr; ++range) {
      for (const DM_FEATURE_DESC* d = range->descs; d->id != 0; ++d) {
        if (!add(d->id, d->type)) return result;
      }
    }
  } else {
    uint32_t n = 0;
    const Field* fields = dmaccess::KindFields(kind, &n);
    if (fields == nullptr) return DMA_E_UNKNOWN_KIND;
    for (uint32_t i = 0; i < n; ++i) {
      if (!add(fields[i].feature, fields[i].type)) return result;
    }
  }
  *count = static_cast<WORD>(found);
  return entries != nullptr ? DMA_OK : DMA_E_MORE_DATA;
}

PCL_EXPORT DMA_RESULT DMA_GetNameFromInfo(const void* record, DWORD kind, DWORD* size, LPSTR buffer) {
  if (record == nullptr || size == nullptr) return DMA_E_FAILED;
  if (kind < DMA_KIND_STAMP || kind > DMA_KIND_PAPER_MARGIN) return DMA_E_UNKNOWN_KIND;
  HeapBlock name;
  uint32_t length = 0;
  if (!EntryName(static_cast<const uint8_t*>(record), kind, &name, &length)) return DMA_E_FAILED;
  if (buffer != nullptr && *size >= length + 1) {
    std::memcpy(buffer, name.as<char>(), static_cast<size_t>(length) + 1);
    return DMA_OK;
  }
  *size = length + 1;
  return DMA_E_MORE_DATA;
}

PCL_EXPORT DMA_RESULT DMA_AccessibleData(DMA_CONTEXT* context, DWORD kind, LPCSTR nameOrPosition) {
  if (context == nullptr) return DMA_E_FAILED;
  if (kind < DMA_KIND_STAMP || kind > DMA_KIND_FAX_DESTINATION) return DMA_E_UNKNOWN_KIND;
  const DMA_INFO_LIST* list = ListOf(context, kind);
  if (!UsableList(list, kind)) return list != nullptr && list->count == 0 ? NotFound(kind) : DMA_E_FAILED;

  const int64_t index = kind == DMA_KIND_FAX_DESTINATION ? FaxPosition(list, nameOrPosition, true)
                                                         : FindEntry(list, kind, nameOrPosition, 0xFD);
  if (index < 0) return NotFound(kind);
  const uint8_t* entry = EntryAt(list, static_cast<uint32_t>(index));

  if (kind == DMA_KIND_PAPER_MARGIN) return MarginToSettings(context, entry);
  uint32_t n = 0;
  const Field* fields = dmaccess::KindFields(kind, &n);
  for (uint32_t i = 0; i < n; ++i) {
    if (!dmaccess::WriteField(context, entry, fields[i])) return DMA_E_FAILED;
  }
  return DMA_OK;
}

PCL_EXPORT DMA_RESULT DMA_DeleteData(DMA_CONTEXT* context, DWORD kind, LPCSTR name) {
  if (context == nullptr) return DMA_E_FAILED;
  if (kind < DMA_KIND_STAMP || kind > DMA_KIND_PAPER_MARGIN) return DMA_E_UNKNOWN_KIND;
  DMA_INFO_LIST* list = ListOf(context, kind);
  if (!UsableList(list, kind)) return list != nullptr && list->count == 0 ? NotFound(kind) : DMA_E_FAILED;
  const int64_t index = FindEntry(list, kind, name, 0xFF);
  if (index < 0) return NotFound(kind);
  list->states[index] = DMA_ENTRY_DELETED;
  return DMA_OK;
}

PCL_EXPORT DMA_RESULT DMA_ApplyData(DMA_CONTEXT* context, DWORD kind, DWORD mode, LPCSTR nameOrPosition) {
  if (context == nullptr) return DMA_E_FAILED;
  if (kind < DMA_KIND_STAMP || kind > DMA_KIND_FAX_DESTINATION) return DMA_E_UNKNOWN_KIND;
  if (mode != DMA_APPLY_BY_NAME && mode != DMA_APPLY_LAST) return DMA_E_APPLY_MODE;
  DMA_INFO_LIST* list = ListOf(context, kind);
  if (!UsableList(list, kind)) return list != nullptr && list->count == 0 ? NotFound(kind) : DMA_E_FAILED;
  // The fax destination's name is the header block's tag: without a block
  // the entry is left alone.
  if (kind == DMA_KIND_FAX_DESTINATION && context->faxHeader == nullptr) return DMA_E_FAILED;

  int64_t index = -1;
  if (mode == DMA_APPLY_LAST) {
    index = static_cast<int64_t>(list->count) - 1;
  } else if (kind == DMA_KIND_FAX_DESTINATION) {
    index = FaxPosition(list, nameOrPosition, false);
  } else {
    index = FindEntry(list, kind, nameOrPosition, 0xFF);
  }
  if (index < 0) return NotFound(kind);
  uint8_t* entry = EntryAt(list, static_cast<uint32_t>(index));

  // The whole record is read first, so that a failing item leaves the entry
  // as it was.
  const uint32_t recordSize = RecordSize(kind);
  HeapBlock record(recordSize);
  if (!record.ok()) return DMA_E_FAILED;
  std::memcpy(record.as<uint8_t>(), entry, recordSize);
  if (kind == DMA_KIND_PAPER_MARGIN) {
    if (SettingsToMargin(context, record.as<uint8_t>()) != DMA_OK) return DMA_E_FAILED;
  } else {
    uint32_t n = 0;
    const Field* fields = dmaccess::KindFields(kind, &n);
    for (uint32_t i = 0; i < n; ++i) {
      if (!dmaccess::ReadField(context, record.as<uint8_t>(), fields[i])) return DMA_E_FAILED;
    }
  }
  std::memcpy(entry, record.as<uint8_t>(), recordSize);
  list->states[index] = DMA_ENTRY_IN_USE;

  switch (kind) {
    case DMA_KIND_STAMP:
    case DMA_KIND_TEXT_SET:
      return WriteKeyName(entry, kind, nameOrPosition) ? DMA_OK : DMA_E_FAILED;
    case DMA_KIND_PAPER_MARGIN: {
      uint16_t number = 0;
      if (!PaperNumberFromName(nameOrPosition, &number)) return DMA_E_FAILED;
      Store16(entry, number);
      return DMA_OK;
    }
    default:
      std::memcpy(context->faxHeader, kFaxTag, sizeof(kFaxTag));
      return DMA_OK;
  }
}

PCL_EXPORT DMA_RESULT DMA_GetFaxAddressNum(const FAX_HEADER_BLOCK* block, WORD* count) {
  if (block == nullptr || count == nullptr) return DMA_E_FAILED;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(block);
  if (std::memcmp(bytes, kFaxTag, sizeof(kFaxTag)) != 0) return DMA_E_FAILED;
  *count = Load16(bytes + offsetof(FAX_HEADER_BLOCK, count));
  return DMA_OK;
}

PCL_EXPORT DMA_RESULT DMA_SetFaxAddressNum(DMA_CONTEXT* context, LONG count, BOOL add) {
  // The count goes to item 380 and into the header block: without a block
  // the two would disagree, so nothing is changed.
  if (context == nullptr || context->faxHeader == nullptr) return DMA_E_FAILED;
  int64_t result = count;
  if (add) {
    DWORD current = 0;
    if (!dmaccess::ReadNumber(context, kFaxCountFeature, &current)) return DMA_E_FAILED;
    result += current;
  }
  if (result < 0 || result > 0xFFFF) return DMA_E_FAILED;
  if (!dmaccess::WriteNumber(context, kFaxCountFeature, DMT_UINT16, 2, static_cast<DWORD>(result))) {
    return DMA_E_FAILED;
  }
  Store16(reinterpret_cast<uint8_t*>(context->faxHeader) + offsetof(FAX_HEADER_BLOCK, count),
          static_cast<uint16_t>(result));
  return DMA_OK;
}
