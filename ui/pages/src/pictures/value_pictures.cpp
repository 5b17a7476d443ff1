// The value pictures of page 1 and its status link (see
// ui/pages/setting_pictures.h).
#include <cstdint>

#include "core/value_access.h"
#include "ui/framework/window_record.h"
#include "ui/pages/basic_handlers.h"
#include "ui/pages/setting_pictures.h"
#include "win/winuser.h"

namespace {

struct ValuePicture {
  int64_t value;
  uint32_t bitmap;
};

struct PictureTable {
  int32_t ctrlId;
  uint16_t featureId;
  uint16_t readAs;  // the value type the feature is read in
  const ValuePicture* pictures;
  int count;
};

// The job type (334): printed at once, kept for the pass code, one proof.
const ValuePicture kJobTypes[] = {{0, 5360}, {1, 5361}, {2, 5362}};
// Both sides (dmDuplex 16): off, along the long edge, along the short one.
const ValuePicture kDuplex[] = {{1, 5363}, {2, 5364}, {3, 5365}};
// The colour mode (270): by the page, black and white, colour.
const ValuePicture kColourModes[] = {{0, 5366}, {1, 5367}, {2, 5368}};
// The feed edge (438): long edge first, short edge first.
const ValuePicture kFeedEdges[] = {{1, 5369}, {2, 5370}};
const PictureTable kTables[] = {
    {PAGE_CTRL_JOB_TYPE_PICTURE, 334, DMT_UINT16, kJobTypes, 3},
    {PAGE_CTRL_DUPLEX_PICTURE, 16, DMT_INT16, kDuplex, 3},
    {PAGE_CTRL_COLOUR_MODE_PICTURE, 270, DMT_UINT16, kColourModes, 3},
    {PAGE_CTRL_FEED_EDGE_PICTURE, 438, DMT_UINT8, kFeedEdges, 2},
};

}  // namespace

extern "C" {

uint16_t PAGE_ValuePictureProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                   HPALETTE* palette) {
  if (module == nullptr || dialog == nullptr || layers == nullptr) return BMP_FAILED;
  *layers = nullptr;
  void* devmode = nullptr;
  void* second = nullptr;
  if (UI_WndGetDevmodes(dialog, &devmode, &second) == 0) return BMP_FAILED;
  for (const PictureTable& table : kTables) {
    if (table.ctrlId != ctrlId) continue;
    const int64_t value = DM_GetIntValue(devmode, second, table.featureId, table.readAs);
    for (int n = 0; n < table.count; ++n) {
      if (table.pictures[n].value == value) {
        return static_cast<uint16_t>(
            BMP_LoadSingleLayer(module, dialog, ctrlId, table.pictures[n].bitmap, layers, palette));
      }
    }
    return BMP_FAILED;
  }
  return BMP_FAILED;
}

LRESULT PAGE_StatusIconWndHook(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row) {
  HWND page = control != nullptr ? GetParent(control) : nullptr;
  if (message == WM_TIMER && wParam == PAGE_STATUS_TIMER && page != nullptr && row != nullptr) {
    PAGE_UpdateStatusLinkIcon(page, row->ctrlId);
    return 0;
  }
  if (message == WM_LBUTTONDOWN && page != nullptr) {
    // The status window of the printer, when its program is there to ask.
    if (PAGE_IsStatusMonitorEnabled(page)) {
      UI_SHEET_STATE* state = UI_WndGetState(page);
      if (state != nullptr) PAGE_StartStatusMonitor(state->printer, page, 1);
    }
    return 0;
  }
  return UI_BitmapTableDefaultProc(control, message, wParam, lParam, row);
}

LRESULT PAGE_StatusPictureWndHook(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row) {
  HWND page = control != nullptr ? GetParent(control) : nullptr;
  if (message == WM_LBUTTONDOWN && page != nullptr) {
    if (PAGE_IsStatusMonitorEnabled(page)) {
      UI_SHEET_STATE* state = UI_WndGetState(page);
      if (state != nullptr) PAGE_StartStatusMonitor(state->printer, page, 1);
    }
    return 0;
  }
  // No hand over a picture that starts nothing.
  if (message == WM_SETCURSOR && page != nullptr && !PAGE_IsStatusMonitorEnabled(page)) return 0;
  return UI_BitmapTableDefaultProc(control, message, wParam, lParam, row);
}

}  // extern "C"
