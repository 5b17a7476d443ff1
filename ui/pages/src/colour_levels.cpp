// The colour level swatches, the quality page's colour-mode handlers and
// dialogs 21 and 4 (see ui/pages/colour_levels.h).
#include "ui/pages/colour_levels.h"

#include <initializer_list>

#include "core/ddd_model.h"
#include "core/util.h"
#include "page_support.h"
#include "ui/framework/shared_handlers.h"
#include "ui/pages/small_handlers.h"
#include "win/wingdi.h"

namespace {

using pages::Feature;
using pages::IsActivation;
using pages::Next;

// SelectValue is a no-op when a row lacks the id it is given, so the intent handlers can pass this
// one without checking the row first.
constexpr uint16_t kNoFeature = 36918;
constexpr uint16_t kColourMode = 293;

// The swatch controls of each row, lightest level first.
const int32_t kSwatchIds[3][7] = {
    {1242, 1241, 1240, 1239, 1238, 1237, 1236},
    {1249, 1248, 1247, 1246, 1245, 1244, 1243},
    {1256, 1255, 1254, 1253, 1252, 1251, 1250},
};

// Owns its brush for the length of the call. If the brush cannot be created, the area keeps its
// old pixels.
void Fill(HDC dc, const RECT& rect, uint32_t colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  if (brush == nullptr) return;
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// Makes `id` the row's current value when the row has it.
void SelectValue(UI_HANDLER_CTX* context, const CTRL_DESC* row, uint16_t id) {
  // The index is passed on only when the lookup succeeds, so a row without the id keeps its
  // current value.
  int32_t index = 0;
  if (UI_CtrlFindValueIndex(row, id, &index)) UI_CtrlSetCurIndex(context->window, row, index);
}

// Draws the whole grid off-screen and copies it into `target`, a DC on the
// dialog's client area, at the grid control's place.
void DrawGrid(HWND dialog, HDC target, bool on, int64_t colour391, UI_HANDLER_CTX* context) {
  HWND grid = GetDlgItem(dialog, SWATCH_GRID_CTRL);
  if (grid == nullptr || target == nullptr) return;
  RECT client{};
  GetClientRect(grid, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = client.right;
  // A negative height makes the bitmap top-down, with its first row at the top, like the client
  // area it stands for.
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(target);
  // Both creation steps end in this one pointer: a failed DC also gives a null bitmap, so the
  // check below covers either failure and frees only what exists.
  HGDIOBJ bitmap = memory != nullptr ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (bitmap == nullptr) {
    if (memory != nullptr) DeleteDC(memory);
    return;
  }
  // The previous bitmap is kept because ours must be selected out of the DC before it can be
  // deleted.
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Filling everything black and then all but one pixel on each side white leaves a one-pixel
  // black frame. DrawSwatch frames its swatches in the same way.
  Fill(memory, client, 0x000000);
  RECT inner = client;
  InflateRect(&inner, -1, -1);
  Fill(memory, inner, 0xFFFFFF);
  for (int32_t level = 0; level < 3; ++level) {
    // These defaults are the "off" look. A row keeps them when the grid is off, when it has no
    // feature for this colour or when the feature cannot be read, and all seven swatches are then
    // drawn white.
    int32_t filled = 0;
    uint32_t colour = 0xFFFFFF;
    if (on) {
      int64_t value = 0;
      const uint16_t feature = SWATCH_RowFeature(colour391, level);
      if (feature != 0 && Feature(context, feature, &value)) {
        filled = SWATCH_FilledCount(level, static_cast<uint32_t>(value));
        colour = SWATCH_RowColour(colour391, level);
      }
    }
    for (int32_t n = 0; n < 7; ++n) {
      // Fills from the light end: with level 0 and filled 3, controls 1242, 1241 and 1240 get the
      // colour and 1239 to 1236 stay white. White ones are drawn too, since each pass starts from
      // an empty bitmap.
      SWATCH_DrawSwatch(dialog, memory, SWATCH_GRID_CTRL, kSwatchIds[level][n], n < filled ? colour : 0xFFFFFF);
    }
  }
  // The window's surface is in one DC at a time: the copy goes through the
  // dialog's DC (BeginPaint's while painting), not a second one on the grid.
  POINT place{0, 0};
  // Turns the grid's client origin into dialog coordinates, because the target DC has its origin
  // at the dialog's client area while the bitmap starts at the grid's.
  MapWindowPoints(grid, dialog, &place, 1);
  BitBlt(target, place.x, place.y, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace

extern "C" {

// The swatch control serves only as a placeholder: its window rectangle gives the position and
// size, and the drawing goes to `dc`. The origin of `dc` must therefore be the grid's client
// origin, as it is for the bitmap in DrawGrid.
void SWATCH_DrawSwatch(HWND dialog, HDC dc, int32_t gridId, int32_t swatchId, uint32_t colour) {
  HWND grid = dialog != nullptr ? GetDlgItem(dialog, gridId) : nullptr;
  HWND swatch = dialog != nullptr ? GetDlgItem(dialog, swatchId) : nullptr;
  if (grid == nullptr || swatch == nullptr || dc == nullptr) return;
  RECT rect{};
  GetWindowRect(swatch, &rect);
  // A null source window means screen coordinates, which is what GetWindowRect returns. The RECT
  // is passed as two points, its top-left and bottom-right corners.
  MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&rect), 2);
  Fill(dc, rect, 0x000000);
  InflateRect(&rect, -1, -1);
  Fill(dc, rect, colour);
}

int32_t SWATCH_PaintHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData) {
  (void)wParam;
  (void)row;
  (void)kindData;
  // Besides real painting, the grid is redrawn on activation, so that it follows settings changed
  // elsewhere without waiting for a WM_PAINT.
  if (context == nullptr || (message != WM_PAINT && !IsActivation(message, lParam))) return 0;
  const bool mayChange = context->mayChange != 0;
  if (context->devmode == nullptr) return 1;
  HWND dialog = context->window;
  HWND control = GetDlgItem(dialog, SWATCH_SWITCH_CTRL);
  int64_t on = 0, colour = 0;
  const bool enabled = control != nullptr && IsWindowEnabled(control);
  // The features are read only while the switch control is enabled. With the switch disabled or
  // absent, both values stay 0 and the grid is drawn all white.
  if (enabled && (!Feature(context, 1315, &on) || !Feature(context, 391, &colour))) return 1;
  PAINTSTRUCT paint{};
  // BeginPaint is valid only while handling WM_PAINT, so an activation takes an ordinary DC. Each
  // kind has its own release call below, and the two must not be mixed.
  HDC target = message == WM_PAINT ? BeginPaint(dialog, &paint) : GetDC(dialog);
  // A colour the table has no levels for shows every swatch white.
  DrawGrid(dialog, target, enabled && on != 0 && mayChange, static_cast<uint16_t>(colour), context);
  if (message == WM_PAINT) {
    EndPaint(dialog, &paint);
  } else if (target != nullptr) {
    ReleaseDC(dialog, target);
  }
  return 0;
}

int32_t PAGE3_IntentComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  // Both flags keep these values unless the guarded branch runs, so the ShowCtrl call at the end
  // can use `context` and `row` without testing them again.
  bool hide = false;
  bool described = true;
  if (context != nullptr && row != nullptr && IsActivation(message, lParam)) {
    // Mode 2 selects value 390 and mode 3 selects value 23. Any other mode, including the fallback
    // 0, means that no intent applies and the combo is hidden.
    const uint64_t mode = static_cast<uint64_t>(pages::FeatureOr(context, kColourMode, 0));
    if (mode == 2) {
      SelectValue(context, row, 390);
    } else if (mode == 3) {
      SelectValue(context, row, 23);
    } else {
      hide = true;
      SelectValue(context, row, kNoFeature);
    }
    // An intent the printer does not describe has no items: left to the kind
    // handler, the combo would go on showing the other intent's choice.
    described = hide || UI_CtrlCurItemList(context->window, row) != nullptr;
  }
  // The value is selected before this call so that the kind handler works on the right one. Hiding
  // comes after it, so that whatever the handler does to the control's visibility does not win.
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  // The kind handler does not know that no intent applies: the combo stays hidden.
  if (hide || !described) pages::ShowCtrl(context->window, row->ctrlId, false);
  return answer;
}

int32_t PAGE3_IntentPictureHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  bool hide = false;
  if (context != nullptr && row != nullptr && IsActivation(message, lParam)) {
    // Only mode 2 has a picture. Mode 3, for which the combo above stays in use, hides it.
    const bool intent = static_cast<uint64_t>(pages::FeatureOr(context, kColourMode, 0)) == 2;
    SelectValue(context, row, intent ? 390 : kNoFeature);
    hide = !intent;
  }
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (hide) pages::ShowCtrl(context->window, row->ctrlId, false);
  return answer;
}

int32_t PAGE3_ApplyButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && pages::IsSetActive(message, lParam)) {
    HWND button = GetDlgItem(context->window, row->ctrlId);
    if (button != nullptr) {
      ShowWindow(button, SW_SHOW);
      // The button is greyed only when feature 334 is 5; the fallback 0 leaves it enabled. Next
      // runs afterwards, so a later handler can still change this state.
      EnableWindow(button, pages::FeatureOr(context, 334, 0) != 5);
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t DLG21_ShowOptionCtrls(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  (void)row;
  if (context == nullptr) return 0;
  int64_t v332 = 0, v333 = 0, v388 = 0, duplex = 0;
  // The cheap conditions come first, and a feature that cannot be read counts as "do not show".
  // For example, 332 = 1, 333 = 4 and 16 = 2 go on to the record check, while 16 = 1 hides the
  // controls at once.
  bool show = Feature(context, 332, &v332) && Feature(context, 333, &v333) && Feature(context, 388, &v388) &&
              Feature(context, 16, &duplex) && v332 == 1 && v333 == 4 && duplex != 1;
  if (show) {
    // Starts again from false, so a missing model or a failed record read hides the controls.
    show = false;
    DDD_MODEL* model = context->model;
    DWORD type = 0;
    DDD_RECORD* record = nullptr;
    const uint32_t value = static_cast<uint32_t>(v388);
    if (model != nullptr && DDD_ReadFeatureRecord(DDD_MODE_FULL, model->mainReader, model->linkedReader, 0x800B,
                                                  &value, &type, &record) == DDD_OK) {
      BYTE flag = 0;
      // The flag is copied out before the record is freed. The record is released whether or not
      // the flag could be read.
      show = DDD_Rec19GetFlag(record, &flag) == DDD_OK && flag != 1;
      DDD_FreeRecord(&record, -1);
    }
  }
  // Both controls are set on every call, so a change that ends the condition also hides what an
  // earlier call showed.
  pages::ShowCtrl(context->window, 1572, show);
  pages::ShowCtrl(context->window, 1573, show);
  return show ? 1 : 0;
}

int32_t DLG21_DescriptionHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  // Runs after Next so that this decision on control 1572 comes after the kind handler's. Without
  // sheet flag 37 the handler's result stands.
  if (context != nullptr && IsActivation(message, lParam) && pages::SheetFlag(context, 37)) {
    DLG21_ShowOptionCtrls(context, row);
  }
  return answer;
}

INT_PTR DLG4_Init(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                  UI_DISPATCH_REC* dispatch) {
  if (message != WM_INITDIALOG) return 1;
  // The common initialisation runs first and supplies the return value; the text is then put into
  // the dialog.
  const INT_PTR answer = UI_SlotInitDialog(window, message, wParam, lParam, groupIndex, dispatch);
  constexpr int kRoom = 770;
  WCHAR text[kRoom] = {};
  HINSTANCE module = UTIL_GetResourceModule();
  int length = LoadStringW(module, 9256, text, kRoom - 1);
  if (length < 0) length = 0;
  // Each further part joins only when the whole stays below the room.
  for (UINT id : {9257u, 9258u}) {
    WCHAR part[kRoom] = {};
    const int partLength = LoadStringW(module, id, part, kRoom);
    // Stops at the first part that is missing or too long, so 9258 never follows a gap. With 500
    // characters present, a part of 269 gives 769 and fits with its terminator, while 270 reaches
    // 770 and is dropped whole.
    if (partLength <= 0 || length + partLength >= kRoom) break;
    // The bound is inclusive so that the terminator is copied as well; the next part then
    // overwrites it.
    for (int n = 0; n <= partLength; ++n) text[length + n] = part[n];
    length += partLength;
  }
  SetDlgItemTextW(window, 1315, text);
  return answer;
}

INT_PTR DLG21_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 21, UI_WND_DIALOG);
}

INT_PTR DLG4_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UI_SLOT_HANDLER handler = nullptr;
  int32_t slot = -1;
  // A message without a slot returns 0, which leaves it to the dialog manager's default handling.
  if (!UI_FindMsgSlot(message, wParam, lParam, UI_WND_DIALOG, &handler, &slot)) return 0;
  UI_PickSlot(DLG4_Init, slot, &handler, 1);
  return UI_DispatchToSlot(window, message, wParam, lParam, 4, UI_WND_DIALOG, handler);
}

}  // extern "C"

namespace {

// Here 1315 is a feature id, the one SWATCH_PaintHandler reads as its on/off value. DLG4_Init uses
// the same number as a control id, which is unrelated.
const CTRL_VALUE kLevelSwitch[] = {{1315, 3}};
const CTRL_DESC kRows26[] = {
    {SWATCH_SWITCH_CTRL, 1, kLevelSwitch, UI_KIND_CHECKBOX, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {SWATCH_GRID_CTRL, 0, nullptr, UI_KIND_NONE, SWATCH_PaintHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};
// Shared by the combo row 1571 and the description row 1572, so both stand for feature 332.
const CTRL_VALUE kDescription332[] = {{332, 3}};
const CTRL_VALUE kSeparatorTray[] = {{333, 3}};
const CTRL_DESC kRows21[] = {
    // The separator sheet with its tray; the description names what it does.
    {1571, 1, kDescription332, UI_KIND_COMBO, nullptr, nullptr, 1570, UI_NO_ID, nullptr},
    {1575, 1, kSeparatorTray, UI_KIND_COMBO, nullptr, nullptr, 1574, UI_NO_ID, nullptr},
    {1572, 1, kDescription332, UI_KIND_DESCRIPTION, DLG21_DescriptionHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

const int32_t kNoHelp[] = {0};
// The row count is written by hand here and must change together with kRows26; kGroup21 computes
// its own.
const CTRL_GROUP kGroup26 = {kRows26, 2, 8888, kNoHelp, nullptr, 0};
const CTRL_GROUP kGroup21 = {kRows21, static_cast<int32_t>(sizeof(kRows21) / sizeof(kRows21[0])), 91030, kNoHelp,
                             nullptr, 0};
// Has no control rows: DLG4_Init fills the dialog's text itself.
const CTRL_GROUP kGroup4 = {nullptr, 0, 3080, kNoHelp, nullptr, 0};

}  // namespace

// The groups are static data, so callers must not free the pointer. An unknown number gives null.
extern "C" const CTRL_GROUP* PAGE_ColourLevelGroup(int32_t number) {
  switch (number) {
    case 26: return &kGroup26;
    case 21: return &kGroup21;
    case 4: return &kGroup4;
    default: return nullptr;
  }
}
