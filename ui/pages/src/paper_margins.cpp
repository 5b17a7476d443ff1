// The margins of the custom papers (see ui/pages/paper_margins.h).
#include "ui/pages/paper_margins.h"

#include <cstdio>
#include <cstring>

#include "core/ddd_reader.h"
#include "win/heap.h"

namespace {

// Side icons by control: portrait, landscape.
struct SideIcon {
  int32_t ctrlId, portrait, landscape;
};
// MARGIN_IconId searches this table by control id, so the order of entries is free but each id may
// appear only once to be reachable.
const SideIcon kSideIcons[] = {{1661, 876, 900}, {1662, 882, 881}, {1663, 884, 883}, {1664, 880, 879}};

}  // namespace

extern "C" {

// Reorders a margin for the page's four slots: values {10, 20, 30, 40} become slots {40, 10, 30,
// 20}. MARGIN_FromSlots is the exact inverse, and since loading uses one and storing the other,
// they must be changed together.
void MARGIN_ToSlots(const PAPER_MARGIN* margin, int32_t slot[4]) {
  slot[0] = margin->value[3];
  slot[1] = margin->value[0];
  slot[2] = margin->value[2];
  slot[3] = margin->value[1];
}

void MARGIN_FromSlots(const int32_t slot[4], PAPER_MARGIN* margin) {
  margin->value[0] = slot[1];
  margin->value[1] = slot[3];
  margin->value[2] = slot[2];
  margin->value[3] = slot[0];
}

// Returns 0 with the icon id, or 1 with the output untouched. Orientation 2 on control 1662 gives
// 881, but it is refused when the model offers a single orientation item.
int MARGIN_IconId(int32_t orientation, int32_t orientationItems, int32_t ctrlId, int32_t* iconId) {
  if (iconId == nullptr || orientationItems > 2 || (orientation != 1 && orientation != 2) ||
      orientation > orientationItems) {
    return 1;
  }
  for (const SideIcon& icon : kSideIcons) {
    if (icon.ctrlId != ctrlId) continue;
    *iconId = orientation == 1 ? icon.portrait : icon.landscape;
    return 0;
  }
  return 1;
}

// Reads all paper records or none. On success the caller owns the array and releases it with
// GlobalFree; a model without paper records also succeeds, with count 0 and a null array.
int MARGIN_ReadDevicePapers(DDD_MODEL* model, int32_t orientation, int32_t* count, MARGIN_PAPER** entries) {
  if (model == nullptr || count == nullptr || entries == nullptr) return 0;
  *count = 0;
  *entries = nullptr;
  const DWORD records = DDD_GetRecordCount(model->mainReader, DDD_REC_PAPER);
  if (records == 0) return 1;
  auto* out = static_cast<MARGIN_PAPER*>(GlobalAlloc(GPTR, sizeof(MARGIN_PAPER) * records));
  if (out == nullptr) return 0;
  // Record positions start at 1 while the array starts at 0, hence the `position - 1` below.
  for (DWORD position = 1; position <= records; ++position) {
    DDD_RECORD* record = nullptr;
    DDD_PAIR first = {}, second = {};
    const bool read = DDD_ReadRecordByIndex(DDD_MODE_FULL, model->mainReader, model->linkedReader, DDD_REC_PAPER,
                                            position, &record) == DDD_OK &&
                      record != nullptr && DDD_PaperGetArea2(record, &first, &second) == DDD_OK;
    if (read) {
      out[position - 1].paperCode = record->id;
      // The record's four margins stand in the store's order.
      PAPER_MARGIN stored = {{first.cx, first.cy, second.cx, second.cy}};
      PAPER_MARGIN caller = {};
      // The conversion depends on the orientation and must come before MARGIN_ToSlots, which
      // expects the caller's order.
      STORE_ConvertMarginOrder(MARGIN_TO_CALLER, orientation, &stored, &caller);
      MARGIN_ToSlots(&caller, out[position - 1].slot);
    }
    // The record is freed before the failure exit, so a record that was read but has no usable
    // area is released too.
    if (record != nullptr) DDD_FreeRecord(&record, DDD_REC_PAPER);
    if (!read) {
      GlobalFree(out);
      return 0;
    }
  }
  *count = static_cast<int32_t>(records);
  *entries = out;
  return 1;
}

int MARGIN_LoadPapers(HANDLE printer, DDD_MODEL* model, LPCWSTR keyText, int32_t perUser, int32_t orientation,
                      const uint16_t* codes, int32_t count, MARGIN_PAGE_DATA* data) {
  if (data == nullptr || count < 0 || (count > 0 && codes == nullptr)) return 0;
  // Clears the structure without freeing anything, so data from an earlier load must go through
  // MARGIN_FreeData first.
  std::memset(data, 0, sizeof(*data));
  PAPER_MARGIN margin = {};
  if (STORE_GetDefaultMarginAs(&margin, orientation) != MARGIN_OK) return 0;
  MARGIN_ToSlots(&margin, data->defaults);
  if (count > 0) {
    data->listed = static_cast<MARGIN_PAPER*>(GlobalAlloc(GPTR, sizeof(MARGIN_PAPER) * static_cast<size_t>(count)));
    if (data->listed == nullptr) return 0;
  }
  // Loaded once and shared by all lookups. A null array does not end the load here, unlike in
  // MARGIN_StorePapers, where there would be nothing to modify.
  PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(printer);
  bool ok = true;
  for (int32_t n = 0; n < count && ok; ++n) {
    ok = STORE_GetPaperMargin(printer, model, codes[n], &margin, keyText, array, perUser ? TRUE : FALSE, orientation) ==
         MARGIN_OK;
    data->listed[n].paperCode = codes[n];
    MARGIN_ToSlots(&margin, data->listed[n].slot);
  }
  if (array != nullptr) STORE_FreePaperMarginArray(array);
  if (!ok) {
    MARGIN_FreeData(data);
    return 0;
  }
  // Set only after each paper has been read, so a failed load never leaves a count without
  // entries.
  data->listedCount = count;
  return 1;
}

// Changes the copy in memory only; the margins reach the store when MARGIN_StorePapers runs. The
// defaults are those MARGIN_LoadPapers fetched for its orientation.
void MARGIN_SetDefaults(MARGIN_PAGE_DATA* data) {
  if (data == nullptr) return;
  data->resetFlag = 1;
  for (int32_t n = 0; n < data->listedCount; ++n) std::memcpy(data->listed[n].slot, data->defaults, sizeof(data->defaults));
}

// The orientation should be the one used for loading, because the slots hold margins already
// arranged for it.
int MARGIN_StorePapers(HANDLE printer, DDD_MODEL* model, LPCWSTR keyText, int32_t perUser, int32_t orientation,
                       const MARGIN_PAGE_DATA* data) {
  if (data == nullptr) return 0;
  PAPER_MARGIN margin = {};
  if (perUser) {
    for (int32_t n = 0; n < data->listedCount; ++n) {
      MARGIN_FromSlots(data->listed[n].slot, &margin);
      // User margins are written paper by paper, so a failure ends the loop with the earlier
      // papers already stored.
      if (STORE_WriteUserPaperMargin(printer, model, keyText, data->listed[n].paperCode, &margin, orientation) !=
          MARGIN_OK) {
        return 0;
      }
    }
    return 1;
  }
  PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(printer);
  if (array == nullptr) return 0;
  bool ok = true;
  for (int32_t n = 0; n < data->listedCount && ok; ++n) {
    MARGIN_FromSlots(data->listed[n].slot, &margin);
    ok = STORE_SetPaperMargin(array, data->listed[n].paperCode, &margin, orientation) == MARGIN_OK;
  }
  // The shared array is saved in one step, and only if each margin was accepted; otherwise the
  // edits are dropped with the array.
  if (ok) ok = STORE_SavePaperMarginArray(printer, array) == MARGIN_OK;
  STORE_FreePaperMarginArray(array);
  return ok ? 1 : 0;
}

// The structure owns these three blocks, which must come from GlobalAlloc. Zeroing it afterwards
// makes a second call do nothing; the structure itself is not freed.
void MARGIN_FreeData(MARGIN_PAGE_DATA* data) {
  if (data == nullptr) return;
  if (data->listed != nullptr) GlobalFree(data->listed);
  if (data->device != nullptr) GlobalFree(data->device);
  if (data->keyText != nullptr) GlobalFree(data->keyText);
  std::memset(data, 0, sizeof(*data));
}

}  // extern "C"

// Formats a scaled integer: 2159 with one decimal gives "215.9", and 1234 with two gives "12.34".
// Zero or fewer decimals print the number unchanged, and more than two are treated as two.
std::u16string MARGIN_FormatBound(int32_t value, int32_t decimals, const char16_t* separator) {
  char digits[48] = {};
  if (decimals <= 0) {
    std::snprintf(digits, sizeof(digits), "%ld", static_cast<long>(value));
  } else {
    const long divisor = decimals == 1 ? 10 : 100;
    const long whole = static_cast<long>(value) / divisor;
    long fraction = static_cast<long>(value) % divisor;
    if (fraction < 0) fraction = -fraction;
    // The byte 1 marks the place of the separator, which is UTF-16 and may be longer than one
    // character. The zero padding keeps 1205 with two decimals as "12.05" rather than "12.5".
    std::snprintf(digits, sizeof(digits), decimals == 1 ? "%ld\x01%01ld" : "%ld\x01%02ld", whole, fraction);
  }
  std::u16string out;
  for (const char* p = digits; *p != 0; ++p) {
    if (*p == '\x01') {
      out += separator != nullptr ? separator : u".";
    } else {
      out.push_back(static_cast<char16_t>(*p));
    }
  }
  return out;
}
