// The small value functions that the item lists and the defaults code
// share: values as texts, value lengths, reads and stores of value slots,
// the default groups, preset colours and the defaults retry list.
#include <cstring>

#include "core/item_lists.h"
#include "item_lists_internal.h"
#include "win/locale.h"

namespace {

// The slot's first bytes as numbers (the slot may be unaligned).
uint32_t Slot32(const void* slot) {
  uint32_t v = 0;
  std::memcpy(&v, slot, sizeof v);
  return v;
}
uint16_t Slot16(const void* slot) {
  uint16_t v = 0;
  std::memcpy(&v, slot, sizeof v);
  return v;
}
uint8_t Slot8(const void* slot) { return *static_cast<const uint8_t*>(slot); }
// The slot holds the address of the text, not its characters.
LPCWSTR SlotText(const void* slot) {
  LPCWSTR text = nullptr;
  std::memcpy(&text, slot, sizeof text);
  return text;
}

// Colour references 0x00BBGGRR of the preset colours 1 to 7.
const DWORD kPresetColors[7] = {0x000033FF, 0x003399FF, 0x0000CCFF, 0x00658963, 0x00CC6633, 0x0093518D, 0x00000000};
// Colour numbers that the lookup knows (number 8 has no colour).
const DWORD kPresetNumbers = 8;

}  // namespace

extern "C" {

// The returned pointer and *out are the same new block, so it must be freed once only. *out is
// cleared first and stays NULL for an unknown type or a missing text.
LPWSTR DM_FormatValue(SHORT valueType, const void* slot, LPWSTR* out) {
  if (out) *out = nullptr;
  if (!slot || !out) return nullptr;
  // Room enough for every number here: the longest, -2147483648, has 11 characters.
  WCHAR text[32];
  switch (valueType) {
    case DMT_INT32:
    case DMT_INT32_B:
      FormatWide(text, 32, u"%d", static_cast<int32_t>(Slot32(slot)));
      break;
    case DMT_INT16:
      // The sign comes from the inner cast: the bytes 0xFFFF print as -1 here and as 65535 for
      // DMT_UINT16.
      FormatWide(text, 32, u"%d", static_cast<int>(static_cast<int16_t>(Slot16(slot))));
      break;
    case DMT_UINT16:
      FormatWide(text, 32, u"%d", static_cast<int>(Slot16(slot)));
      break;
    case DMT_UINT8:
      FormatWide(text, 32, u"%d", static_cast<int>(Slot8(slot)));
      break;
    case DMT_SINT32:
    case DMT_UINT32:
      FormatWide(text, 32, u"%ld", static_cast<LONG>(Slot32(slot)));
      break;
    case DMT_TEXT: {
      LPCWSTR value = SlotText(slot);
      if (!value) return nullptr;
      *out = items::CopyText(value);
      return *out;
    }
    default:
      return nullptr;
  }
  *out = items::CopyText(text);
  return *out;
}

// Gives the length in bytes. Only texts look at givenLength or the value; the other types have a
// fixed length, and unknown types give 0.
LONG DM_GetValueLength(const void* value, SHORT valueType, LONG givenLength) {
  switch (valueType) {
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_UINT32:
    case DMT_INT32_B:
      return 4;
    case DMT_INT16:
    case DMT_UINT16:
      return 2;
    case DMT_UINT8:
      return 1;
    case DMT_BLOCK:
      return 92;
    case DMT_TEXT: {
      // -1 asks for measuring; any other length, 0 included, is handed back as it is.
      if (givenLength != -1) return givenLength;
      LPCWSTR text = value ? SlotText(value) : nullptr;
      if (!text) return 0;
      // The terminator counts too: "A4" gives (2 + 1) * 2 = 6 bytes.
      return static_cast<LONG>((items::TextLength(text) + 1) * sizeof(WCHAR));
    }
    default:
      return 0;
  }
}

// For the 32-bit types this takes the first two bytes, which are the low half on Windows:
// 0x00010002 reads as 2. Texts and unknown types give 0, which cannot be told from a stored 0.
WORD DM_ReadValue16(SHORT valueType, const void* slot) {
  if (!slot) return 0;
  switch (valueType) {
    case DMT_INT32:
    case DMT_INT16:
    case DMT_UINT16:
    case DMT_SINT32:
    case DMT_UINT32:
    case DMT_INT32_B:
      return Slot16(slot);
    case DMT_UINT8:
      return Slot8(slot);
    default:
      return 0;
  }
}

// Widens by the type's own sign: 0xFFFF is -1 as DMT_INT16 but 65535 as DMT_UINT16.
LONG DM_ReadValueInt(SHORT valueType, const void* slot) {
  if (!slot) return 0;
  switch (valueType) {
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_UINT32:
    case DMT_INT32_B:
      return static_cast<LONG>(Slot32(slot));
    case DMT_INT16:
      return static_cast<int16_t>(Slot16(slot));
    case DMT_UINT16:
      return Slot16(slot);
    case DMT_UINT8:
      return Slot8(slot);
    default:
      return 0;
  }
}

DWORD DM_ReadValueUInt(SHORT valueType, const void* slot) {
  // Goes through the signed read, so a DMT_INT16 of -1 comes out as 0xFFFFFFFF and not as 0xFFFF.
  return static_cast<DWORD>(DM_ReadValueInt(valueType, slot));
}

// For numbers, value points to the number; for DMT_TEXT it is the text itself and only its address
// is kept, so the text must outlive the slot. A number needs a slot of at least 4 bytes, a text
// one of pointer size.
int DM_StoreValue(SHORT valueType, void* slot, const void* value) {
  if (!slot || !value) return 0;
  size_t bytes = 0;
  switch (valueType) {
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_UINT32:
    case DMT_INT32_B:
      bytes = 4;
      break;
    case DMT_INT16:
    case DMT_UINT16:
      bytes = 2;
      break;
    case DMT_UINT8:
      bytes = 1;
      break;
    case DMT_TEXT:
      // The text's address fills the pointer-sized slot.
      std::memcpy(slot, &value, sizeof value);
      return 1;
    default:
      return 0;
  }
  // Clears what a narrower number leaves over: storing the byte 5 over 0xFFFFFFFF leaves 5 in all
  // four bytes, not 0xFFFFFF05. As this comes before the copy, value must not point into the slot.
  std::memset(slot, 0, 4);
  std::memcpy(slot, value, bytes);
  return 1;
}

// Each output may be NULL, and those given are cleared first, so an unknown group leaves no old
// values behind.
BOOL DM_GetGroupFeatures(DWORD group, const DM_FEATURE_ENTRY** entries, DWORD* count, DM_AREA* area) {
  // The groups are kept in the order 5 to 12, then 0 to 4.
  static const DWORD kStoredOrder[DM_DEFAULT_GROUP_COUNT] = {5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2, 3, 4};
  if (entries) *entries = nullptr;
  if (count) *count = 0;
  if (area) *area = 0;
  // The stored number is also the index into the group table, so the order does not change the
  // answer; the search keeps a group such as 13 from indexing past the table.
  for (DWORD stored : kStoredOrder) {
    if (stored != group) continue;
    const DM_DEFAULT_GROUP& g = g_dmDefaultGroups[stored];
    if (entries) *entries = g.entries;
    if (count) *count = g.count;
    if (area) *area = g.area;
    return TRUE;
  }
  return FALSE;
}

WORD DDD_QueryColorCapability(DDD_MODEL* model) { return DDD_GetColorCapability(model); }

// With index -1 the colour is chosen by number, otherwise number is ignored and index counts from
// 0. On a return of 0, *color is not touched.
int UTIL_GetPresetColor(DWORD number, DWORD* color, LONG index) {
  if (!color) return 0;
  if (index == -1) {
    if (number < 1 || number > kPresetNumbers) return 0;
    index = static_cast<LONG>(number - 1);
  }
  // Also turns away number 8, which passes the check above and becomes index 7, one past the
  // table.
  if (index < 0 || index > 6) return 0;
  *color = kPresetColors[index];
  return 1;
}

// The caller owns the list of DM_RETRY_ENTRIES entries and gives it back through
// DM_FreeDefaultsRetryList, which uses the matching items::Free.
DM_DEFAULTS_RETRY_ENTRY* DM_AllocDefaultsRetryList(void) {
  return static_cast<DM_DEFAULTS_RETRY_ENTRY*>(items::Alloc(DM_RETRY_ENTRIES * sizeof(DM_DEFAULTS_RETRY_ENTRY)));
}

void DM_FreeDefaultsRetryList(DM_DEFAULTS_RETRY_ENTRY* list) { items::Free(list); }

}  // extern "C"
