// Services of the user-interface library used by the core and the graphics
// library, and the checked access to the job header set.
#include "core/ui_services.h"

#include <cstring>

#include "core/dm_defaults.h"
#include "core/docmon.h"
#include "win/heap.h"

// Trays and their settings: 15 trays of the first block (paper 6145-6159)
// and 4 of the second (paper 6220-6223).
const UI_OPTION_ID_ROW g_uiOptionIdMap[UI_OPTION_ID_ROWS] = {
    {1, 6145, 6160, 6175, 6295, 6190, 6205},   {3, 6146, 6161, 6176, 6296, 6191, 6206},
    {2, 6147, 6162, 6177, 6297, 6192, 6207},   {257, 6148, 6163, 6178, 6298, 6193, 6208},
    {261, 6149, 6164, 6179, 6299, 6194, 6209}, {262, 6150, 6165, 6180, 6300, 6195, 6210},
    {11, 6151, 6166, 6181, 6301, 6196, 6211},  {265, 6152, 6167, 6182, 6302, 6197, 6212},
    {266, 6153, 6168, 6183, 6303, 6198, 6213}, {267, 6154, 6169, 6184, 6304, 6199, 6214},
    {268, 6155, 6170, 6185, 6305, 6200, 6215}, {269, 6156, 6171, 6186, 6306, 6201, 6216},
    {270, 6157, 6172, 6187, 6307, 6202, 6217}, {272, 6158, 6173, 6188, 6308, 6203, 6218},
    {271, 6159, 6174, 6189, 6309, 6204, 6219}, {273, 6220, 6235, 6250, 6310, 6265, 6280},
    {274, 6221, 6236, 6251, 6311, 6266, 6281}, {275, 6222, 6237, 6252, 6312, 6267, 6282},
    {276, 6223, 6238, 6253, 6313, 6268, 6283},
};

namespace {

DWORD Load32(const BYTE* b) {
  return static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16) |
         (static_cast<DWORD>(b[3]) << 24);
}

struct Head {
  DWORD count, slotSize, firstSlot, tableOffset;
};

Head ReadHead(const BYTE* b) { return {Load32(b), Load32(b + 4), Load32(b + 8), Load32(b + 12)}; }

}  // namespace

extern "C" {

int UI_FreeBlock(void* block) {
  if (!block) return 0;
  GlobalFree(block);
  return 1;
}

LPCWSTR UI_PathFileName(LPCWSTR path) {
  if (!path) return nullptr;
  LPCWSTR name = path;
  for (LPCWSTR p = path; *p; ++p) {
    if (*p == u'\\') name = p + 1;
  }
  return name;
}

int UI_StringIdToHelpIds(DWORD featureId, WORD* widthFeature, WORD* lengthFeature) {
  if (!widthFeature || !lengthFeature) return 0;
  for (const UI_OPTION_ID_ROW& row : g_uiOptionIdMap) {
    if (row.paper == featureId) {
      *widthFeature = row.width;
      *lengthFeature = row.length;
      return 1;
    }
  }
  return 0;
}

DWORD JOB_HeaderSetWireSize(DWORD count, DWORD slotSize) {
  const uint64_t size = JOB_HEADER_SET_HEAD + static_cast<uint64_t>(count) * (static_cast<uint64_t>(slotSize) + 4);
  return size <= 0xFFFFFFFFu ? static_cast<DWORD>(size) : 0;
}

BOOL JOB_CheckHeaderSet(const void* set, DWORD bytes) {
  if (!set || bytes < JOB_HEADER_SET_HEAD) return FALSE;
  const BYTE* b = static_cast<const BYTE*>(set);
  const Head h = ReadHead(b);
  // Every slot begins with its length, so a slot holds at least 4 bytes.
  if (h.firstSlot != JOB_HEADER_SET_HEAD || (h.count > 0 && h.slotSize < 4)) return FALSE;
  const uint64_t table = JOB_HEADER_SET_HEAD + static_cast<uint64_t>(h.slotSize) * h.count;
  if (h.tableOffset != table || table + 4ull * h.count > bytes) return FALSE;
  for (DWORD i = 0; i < h.count; ++i) {
    const DWORD length = Load32(b + JOB_HEADER_SET_HEAD + static_cast<uint64_t>(h.slotSize) * i);
    if (length > h.slotSize - 4) return FALSE;
  }
  return TRUE;
}

BOOL JOB_GetHeaderSlot(const void* set, DWORD bytes, DWORD index, const BYTE** header, DWORD* length) {
  if (!header || !length || !JOB_CheckHeaderSet(set, bytes)) return FALSE;
  const BYTE* b = static_cast<const BYTE*>(set);
  const Head h = ReadHead(b);
  if (index >= h.count) return FALSE;
  const BYTE* slot = b + JOB_HEADER_SET_HEAD + static_cast<uint64_t>(h.slotSize) * index;
  *length = Load32(slot);
  *header = slot + 4;
  return TRUE;
}

BOOL JOB_GetHeaderPatch(const void* set, DWORD bytes, DWORD index, DWORD* offset) {
  if (!offset || !JOB_CheckHeaderSet(set, bytes)) return FALSE;
  const BYTE* b = static_cast<const BYTE*>(set);
  const Head h = ReadHead(b);
  if (index >= h.count) return FALSE;
  *offset = Load32(b + h.tableOffset + 4ull * index);
  return TRUE;
}

}  // extern "C"

BOOL UI_IsDocMonJobEnabled(DDD_MODEL* model) {
  DM_VALUE_TYPE type = 0;
  INT length = 0;
  DM_VALUE_SLOT value{};
  if (DM_GetDefaultValue(model, 8201, &type, &length, &value) != DM_DEFAULT_VALUE_FOUND) return FALSE;
  DWORD number = 0;
  std::memcpy(&number, value.b, sizeof(number));
  const bool on = type == DMT_INT32 && number != 0;
  DM_FreeDefaultValue(8201, &value, type);
  return on && JOB_IsDocMonAvailable() ? TRUE : FALSE;
}
