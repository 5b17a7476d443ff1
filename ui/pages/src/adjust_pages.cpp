// The colour adjustment controls, their stretched bars and the finishing
// position page (see ui/pages/adjust_pages.h).
#include "ui/pages/adjust_pages.h"

#include "core/util.h"
#include "page_support.h"
#include "pictures/bmp_internal.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/kinds.h"
#include "ui/framework/units.h"
#include "ui/framework/window_record.h"
#include "ui/pages/pictures.h"
#include "ui/pages/setting_pictures.h"
#include "ui/pages/small_handlers.h"
#include "win/wingdi.h"

namespace {

using pages::IsActivation;
using pages::Next;

constexpr uint16_t kShiftFeature = 267;

const BITMAP_TABLE_DESC* BarData(const CTRL_DESC* row) {
  return row != nullptr ? static_cast<const BITMAP_TABLE_DESC*>(row->kindData) : nullptr;
}

// Draws `bitmap` from its full size over the whole client area of the
// control through a memory DC. FALSE when nothing could be drawn.
BOOL StretchOnto(HWND control, HDC target, HGDIOBJ bitmap) {
  BITMAPINFOHEADER header{};
  const void* bits = nullptr;
  RECT client{};
  GetClientRect(control, &client);
  if (target == nullptr || !BMP_PictureBits(bitmap, &header, &bits) || client.right <= 0 || client.bottom <= 0) {
    return FALSE;
  }
  const int width = header.biWidth;
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  HDC memory = CreateCompatibleDC(target);
  if (memory == nullptr) return FALSE;
  HGDIOBJ old = SelectObject(memory, bitmap);
  const BOOL drawn = StretchBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, width, height, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  return drawn;
}

}  // namespace

extern "C" {

LRESULT PAGE_StretchBitmapProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row) {
  if (message != WM_PAINT) return UI_BitmapTableDefaultProc(control, message, wParam, lParam, row);
  const BITMAP_TABLE_DESC* data = BarData(row);
  HINSTANCE module = UTIL_GetResourceInstance();
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(control, &paint);
  HPALETTE palette = nullptr;
  HBITMAP bitmap = nullptr;
  // The bitmap is made through its own palette; the display keeps its colours.
  if (data != nullptr && data->bitmapId != 0 && module != nullptr &&
      BMP_LoadResourceBitmap(module, GetParent(control), data->bitmapId, &palette, &bitmap) == BMP_OK) {
    StretchOnto(control, dc, bitmap);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  BMP_DeletePalette(palette);
  EndPaint(control, &paint);
  // The static's own paint is not passed on: this window system does not
  // clip it to what is left to paint, so it would fill the bar over again.
  return 0;
}

int32_t PAGE_ShiftPictureHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = PAGE_IllustrationCtrlHandler(context, message, wParam, lParam, row, kindData);
  if (context != nullptr && row != nullptr && IsActivation(message, lParam)) {
    pages::ShowCtrl(context->window, row->ctrlId, pages::FeatureOr(context, kShiftFeature, 0) != 0);
  }
  return answer;
}

INT_PTR PAGE_Nested11Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 11, UI_WND_NESTED_PAGE);
}

INT_PTR PAGE_Nested14Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 14, UI_WND_NESTED_PAGE);
}

}  // extern "C"

// Signed whole numbers of at most four characters ("-100").
namespace {
const EDIT_DESC kLevelEdit = {UI_EDIT_NUMBER | UI_EDIT_SIGNED, 4, nullptr, nullptr, 0xFF, nullptr};
}  // namespace

const CTRL_VALUE PAGE_ADJUST_BRIGHTNESS[4] = {{275, 3}, {276, 3}, {277, 3}, {274, 3}};
const CTRL_VALUE PAGE_ADJUST_SATURATION[4] = {{279, 3}, {280, 3}, {281, 3}, {278, 3}};
const CTRL_VALUE PAGE_ADJUST_CONTRAST[4] = {{283, 3}, {284, 3}, {285, 3}, {282, 3}};
const UI_EDIT_KIND_DATA PAGE_ADJUST_EDIT = {&kLevelEdit};
const SPIN_CTRL_DATA PAGE_ADJUST_SPIN = {0};
const TRACKBAR_CTRL_DATA PAGE_ADJUST_SLIDER = {10, 50, 0};
const VALUE_TEXT_DATA PAGE_ADJUST_ENDS[4] = {
    {UI_VALUE_TEXT_STRING, 9640}, {UI_VALUE_TEXT_STRING, 9641}, {UI_VALUE_TEXT_STRING, 9642}, {UI_VALUE_TEXT_STRING, 9643}};

namespace {

#define N(values) static_cast<int32_t>(sizeof(values) / sizeof(values[0]))

const CTRL_VALUE kSeparate[] = {{1314, 3}};
const CTRL_VALUE kObjects[] = {{272, 3}};
const int32_t kSeparateIds[] = {1311, 1317};
const CHECK_GROUP_DATA kSeparateGroup = {2, kSeparateIds};

const BITMAP_TABLE_DESC kBrightnessBar = {nullptr, PAGE_BITMAP_BRIGHTNESS_BAR, PAGE_StretchBitmapProc, 0, 0,
                                          BMP_BACK_FACE, 0};
const BITMAP_TABLE_DESC kSaturationBar = {nullptr, PAGE_BITMAP_SATURATION_BAR, PAGE_StretchBitmapProc, 0, 0,
                                          BMP_BACK_FACE, 0};
const BITMAP_TABLE_DESC kContrastBar = {nullptr, PAGE_BITMAP_CONTRAST_BAR, PAGE_StretchBitmapProc, 0, 0,
                                        BMP_BACK_FACE, 0};

#define ADJUST PAGE_ADJUST_ROW
#define BRIGHTNESS PAGE_ADJUST_BRIGHTNESS
#define SATURATION PAGE_ADJUST_SATURATION
#define CONTRAST PAGE_ADJUST_CONTRAST
const CTRL_DESC kRows11[] = {
    {1311, N(kSeparate), kSeparate, UI_KIND_CHECK_GROUP, nullptr, &kSeparateGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1317, N(kSeparate), kSeparate, UI_KIND_CHECK_GROUP, nullptr, &kSeparateGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1098, N(kObjects), kObjects, UI_KIND_LISTBOX, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    ADJUST(1094, BRIGHTNESS, UI_KIND_EDIT, &PAGE_ADJUST_EDIT),
    ADJUST(3531, BRIGHTNESS, UI_KIND_SPIN, &PAGE_ADJUST_SPIN),
    ADJUST(1097, BRIGHTNESS, UI_KIND_TRACKBAR, &PAGE_ADJUST_SLIDER),
    ADJUST(PAGE_CTRL_BRIGHTNESS_BAR, BRIGHTNESS, UI_KIND_BITMAP_TABLE, &kBrightnessBar),
    ADJUST(1099, SATURATION, UI_KIND_EDIT, &PAGE_ADJUST_EDIT),
    ADJUST(3533, SATURATION, UI_KIND_SPIN, &PAGE_ADJUST_SPIN),
    ADJUST(1101, SATURATION, UI_KIND_TRACKBAR, &PAGE_ADJUST_SLIDER),
    ADJUST(PAGE_CTRL_SATURATION_BAR, SATURATION, UI_KIND_BITMAP_TABLE, &kSaturationBar),
    ADJUST(1103, CONTRAST, UI_KIND_EDIT, &PAGE_ADJUST_EDIT),
    ADJUST(3532, CONTRAST, UI_KIND_SPIN, &PAGE_ADJUST_SPIN),
    ADJUST(1104, CONTRAST, UI_KIND_TRACKBAR, &PAGE_ADJUST_SLIDER),
    ADJUST(PAGE_CTRL_CONTRAST_BAR, CONTRAST, UI_KIND_BITMAP_TABLE, &kContrastBar),
    // The colour sample follows the adjustments.
    {1282, 0, nullptr, UI_KIND_NONE, PAGE_IllustrationCtrlHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

#undef ADJUST
#undef BRIGHTNESS
#undef SATURATION
#undef CONTRAST

// The finishing position page: the position and the binding edge, the
// position picture and the shift picture.
const CTRL_VALUE kFinishingPosition[] = {{267, 3}};
const CTRL_VALUE kBindingEdge[] = {{437, 3}};
const CTRL_DESC kRows14[] = {
    {PAGE_CTRL_FINISHING_POSITION, 1, kFinishingPosition, UI_KIND_COMBO, nullptr, nullptr, 1196, UI_NO_ID, nullptr},
    {PAGE_CTRL_BINDING_EDGE, 1, kBindingEdge, UI_KIND_COMBO, nullptr, nullptr, 1195, UI_NO_ID, nullptr},
    {1199, 0, nullptr, UI_KIND_NONE, PAGE_IllustrationCtrlHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_SHIFT_PICTURE, 0, nullptr, UI_KIND_NONE, PAGE_ShiftPictureHandler, nullptr, UI_NO_ID, UI_NO_ID,
     nullptr},
};
#undef N

const int32_t kNoHelp[] = {0};
const CTRL_GROUP kGroup11 = {kRows11, static_cast<int32_t>(sizeof(kRows11) / sizeof(kRows11[0])), 8888, kNoHelp,
                             nullptr, 0};
const CTRL_GROUP kGroup14 = {kRows14, static_cast<int32_t>(sizeof(kRows14) / sizeof(kRows14[0])), 1630, kNoHelp,
                             nullptr, 0};

const PAGE_INFO kAdjustPage = {PAGE_TEMPLATE_ADJUSTMENTS, PAGE_Nested11Proc, 11, UI_NO_ID, 0, nullptr, 0};
const NESTED_SHEET_DATA kAdjustSheet = {&kAdjustPage, 1, UI_NO_ID, PAGE_STRING_ADJUSTMENTS, 0};
const PAGE_INFO kFinishingPage = {PAGE_TEMPLATE_FINISHING_POS, PAGE_Nested14Proc, 14, UI_NO_ID, 0, nullptr, 0};
const NESTED_SHEET_DATA kFinishingSheet = {&kFinishingPage, 1, UI_NO_ID, PAGE_STRING_FINISHING_POS, 0};

}  // namespace

const UI_COMMAND_ACTION PAGE_OPEN_ADJUSTMENTS = {UI_ACTION_NESTED_SHEET, &kAdjustSheet};
const UI_COMMAND_ACTION PAGE_OPEN_FINISHING_POS = {UI_ACTION_NESTED_SHEET, &kFinishingSheet};

extern "C" {

const CTRL_GROUP* PAGE_AdjustGroup(int32_t number) {
  switch (number) {
    case 11: return &kGroup11;
    case 14: return &kGroup14;
    default: return nullptr;
  }
}

}  // extern "C"
