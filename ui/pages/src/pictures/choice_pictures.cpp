// The pictures chosen by the current item of another control (see
// ui/pages/setting_pictures.h): each picture control's table maps the
// source control's value to a bitmap of the resource module, some with a
// second bitmap for landscape pages.
#include <cstdint>

#include "ui/pages/setting_pictures.h"
#include "core/value_access.h"
#include "choice_source.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/winuser.h"

namespace {

constexpr uint16_t kOrientation = 7;
constexpr int16_t kPortrait = 1;
constexpr uint16_t kRendering = 390;
// Printers that feed the paper from below show the feed edge from there.
constexpr uint32_t kFeedsFromBelowFlag = 0x80000000u;

// False means that no value could be read, and the lookups then give PAGE_NO_PICTURE. Callers that
// do not need the feature pass null for it.
bool SourceValue(HWND window, int32_t sourceCtrl, uint16_t* value, uint16_t* feature) {
  return pages::SourceItemValue(window, sourceCtrl, value, feature);
}

bool IsPortrait(HWND window) {
  void* devmode = nullptr;
  void* second = nullptr;
  // Without devmodes the page counts as not portrait, as it does for any orientation value but 1,
  // so the lookup takes the other bitmap.
  if (UI_WndGetDevmodes(window, &devmode, &second) == 0) return false;
  return DM_GetIntValue(devmode, second, kOrientation, DMT_INT16) == kPortrait;
}

uint16_t Load(HINSTANCE module, HWND window, int32_t pictureCtrl, int32_t bitmap, BITMAP_LAYER** layers,
              HPALETTE* palette) {
  // Tested before the cast, which would turn -1 into 4294967295, a number whose low 16 bits could
  // still be looked up as a resource.
  if (bitmap < 0) return BMP_FAILED;
  return static_cast<uint16_t>(
      BMP_LoadSingleLayer(module, window, pictureCtrl, static_cast<uint32_t>(bitmap), layers, palette));
}

// Clears the caller's list before any lookup, so a provider that finds no picture leaves null
// there and not an old pointer.
bool Usable(HINSTANCE module, HWND window, BITMAP_LAYER** layers) {
  if (module == nullptr || window == nullptr || layers == nullptr) return false;
  *layers = nullptr;
  return true;
}

// The row count comes from the array's own length, so a table passed through here can grow without
// a second number to change.
template <int N>
uint16_t Plain(HINSTANCE module, HWND window, int32_t pictureCtrl, BITMAP_LAYER** layers, HPALETTE* palette,
               const PAGE_PICTURE_ROW (&rows)[N], int32_t source) {
  if (!Usable(module, window, layers)) return BMP_FAILED;
  return Load(module, window, pictureCtrl, PAGE_PictureForValue(window, rows, N, source), layers, palette);
}

// Works as Plain does, but each row carries two bitmaps, and the page's orientation picks one.
template <int N>
uint16_t Oriented(HINSTANCE module, HWND window, int32_t pictureCtrl, BITMAP_LAYER** layers, HPALETTE* palette,
                  const PAGE_PICTURE_ROW2 (&rows)[N], int32_t source) {
  if (!Usable(module, window, layers)) return BMP_FAILED;
  return Load(module, window, pictureCtrl, PAGE_PictureForValueOriented(window, rows, N, source), layers, palette);
}

// Same two values as kFeedEdge, but here value 1 has the higher bitmap number, so neither table
// can be worked out from the other by a fixed offset.
const PAGE_PICTURE_ROW kFeedEdgeBelow[] = {{1, 5648}, {2, 5647}};
const PAGE_PICTURE_ROW kFeedEdge[] = {{1, 5649}, {2, 5650}};
const PAGE_PICTURE_ROW kColourMode[] = {{0, 5314}, {1, 5315}, {2, 5316}};
// The colour processing: the low byte the way text is treated, the high
// byte its level.
const PAGE_PICTURE_ROW kProcessing[] = {{264, 5341}, {513, 5342}, {1, 5343},    {8, 5344},   {769, 5345},
                                  {257, 5346}, {776, 5347}, {1032, 5348}, {1288, 5349}};
// The same nine values as kProcessing, each with a bitmap number 59 higher: 264 gives 5341 there
// and 5400 here. 513 is 2 * 256 + 1, so level 2 with low byte 1. A pair that is not listed, such
// as 2 * 256 + 8 = 520, has no picture.
const PAGE_PICTURE_ROW kProcessing2[] = {{264, 5400}, {513, 5401}, {1, 5402},    {8, 5403},   {769, 5404},
                                   {257, 5405}, {776, 5406}, {1032, 5407}, {1288, 5408}};
const PAGE_PICTURE_ROW kMatching[] = {{1, 5317}, {2, 5318}, {3, 5399}, {4, 5320}};
// Values 5 and 7 have no row and so show no picture. The length is repeated as 8 in PAGE_Picture6
// and must be changed there with the table.
const PAGE_PICTURE_ROW kRenderings[] = {{0, 5321}, {1, 5322}, {2, 5323}, {3, 5324},
                                        {4, 5325}, {6, 5327}, {8, 5329}, {9, 5330}};
// The outside colour engine: off, or its settings 3 to 6.
const PAGE_PICTURE_ROW kEngineSettings[] = {{0, 5334}, {3, 5337}, {4, 5338}, {5, 5339}, {6, 5340}};
// The search goes through all rows, so their order is free, and 6 may stand between 1 and 2.
const PAGE_PICTURE_ROW kPicture8[] = {{0, 5393}, {1, 5394}, {6, 5409}, {2, 5395},
                                      {3, 5396}, {4, 5397}, {5, 5398}};
// The bitmap numbers do not follow the values throughout: 3 has 5356 and 4 has 5355.
const PAGE_PICTURE_ROW kJobTypes[] = {{0, 5352}, {1, 5353}, {2, 5354}, {3, 5356}, {4, 5355}, {5, 5357}};
const PAGE_PICTURE_ROW2 kDuplex[] = {{1, 5358, 5646}, {2, 5359, 5360}, {3, 5361, 5362}};
// Rows with the same number twice, 0 and 9 to 11, look alike in both orientations. In rows 12 to
// 15 the lower number changes sides from row to row, so the pairs have to be kept as listed.
const PAGE_PICTURE_ROW2 kStaples[] = {
    {0, 5363, 5363},  {1, 5364, 5365},  {2, 5366, 5367},  {3, 5368, 5369},  {4, 5370, 5371},  {5, 5372, 5373},
    {6, 5374, 5375},  {7, 5376, 5377},  {8, 5378, 5379},  {9, 5380, 5380},  {10, 5381, 5381}, {11, 5382, 5382},
    {12, 5796, 5800}, {13, 5801, 5797}, {14, 5798, 5802}, {15, 5803, 5799}};
const PAGE_PICTURE_ROW2 kPunches[] = {{0, 5383, 5383}, {1, 5384, 5385}, {2, 5386, 5387},
                                      {3, 5388, 5389}, {4, 5390, 5391}, {5, 5392, 5392}};
// Both bitmaps also appear in kProcessing2, for 1032 and 257, so a change to either one shows in
// both places.
const PAGE_PICTURE_ROW kPicture13[] = {{0, 5407}, {1, 5405}};

}  // namespace

extern "C" {

// Returns the bitmap of the first row whose value equals the source's. With kFeedEdge a source
// value of 2 gives 5650 and a value of 3 gives PAGE_NO_PICTURE.
int32_t PAGE_PictureForValue(HWND window, const PAGE_PICTURE_ROW* rows, int32_t count, int32_t sourceCtrl) {
  uint16_t value = 0;
  if (rows == nullptr || !SourceValue(window, sourceCtrl, &value, nullptr)) return PAGE_NO_PICTURE;
  for (int32_t n = 0; n < count; ++n) {
    if (rows[n].value == value) return static_cast<int32_t>(rows[n].bitmap);
  }
  return PAGE_NO_PICTURE;
}

int32_t PAGE_PictureForValueOriented(HWND window, const PAGE_PICTURE_ROW2* rows, int32_t count,
                                     int32_t sourceCtrl) {
  uint16_t value = 0;
  if (rows == nullptr || !SourceValue(window, sourceCtrl, &value, nullptr)) return PAGE_NO_PICTURE;
  // Read once before the search, since the orientation is the same for all rows.
  const bool portrait = IsPortrait(window);
  for (int32_t n = 0; n < count; ++n) {
    if (rows[n].value == value) return static_cast<int32_t>(portrait ? rows[n].portrait : rows[n].other);
  }
  return PAGE_NO_PICTURE;
}

// Has the parameters that UI_BitmapTablePaint passes to a provider. Any status but BMP_OK makes
// that paint draw nothing. The sheet flag selects the table, while the source control, 3462, is
// the same for both.
uint16_t PAGE_Picture1(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  if (!Usable(module, window, layers)) return BMP_FAILED;
  const bool below = UI_TestSheetFlag(UI_WndGetState(window), kFeedsFromBelowFlag) != 0;
  const int32_t bitmap = below ? PAGE_PictureForValue(window, kFeedEdgeBelow, 2, 3462)
                               : PAGE_PictureForValue(window, kFeedEdge, 2, 3462);
  return Load(module, window, ctrlId, bitmap, layers, palette);
}

uint16_t PAGE_Picture2(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  if (!Usable(module, window, layers)) return BMP_FAILED;
  // The colour mode combo of the quality page, or of page 1 where that
  // page carries it.
  int32_t bitmap = PAGE_PictureForValue(window, kColourMode, 3, 1079);
  // The second control is tried both when the first gives no value and when its value has no row,
  // so 1079 wins wherever it yields a picture.
  if (bitmap == PAGE_NO_PICTURE) bitmap = PAGE_PictureForValue(window, kColourMode, 3, 1615);
  return Load(module, window, ctrlId, bitmap, layers, palette);
}

uint16_t PAGE_Picture3(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  return Plain(module, window, ctrlId, layers, palette, kProcessing, 1080);
}

// Reads the same source as PAGE_Picture3, so both pictures change together when that control's
// item does.
uint16_t PAGE_Picture4(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  return Plain(module, window, ctrlId, layers, palette, kProcessing2, 1080);
}

uint16_t PAGE_Picture5(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  return Plain(module, window, ctrlId, layers, palette, kMatching, 1093);
}

uint16_t PAGE_Picture6(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  if (!Usable(module, window, layers)) return BMP_FAILED;
  // The intent combo holds the rendering only while the driver matches the
  // colours; with the items of another feature it shows no rendering.
  uint16_t value = 0;
  uint16_t feature = 0;
  // The feature has to be checked because the table is searched by value alone: an item of another
  // feature with value 1 would otherwise show the bitmap of rendering 1.
  if (!SourceValue(window, 1224, &value, &feature) || feature != kRendering) return BMP_FAILED;
  return Load(module, window, ctrlId, PAGE_PictureForValue(window, kRenderings, 8, 1224), layers, palette);
}

uint16_t PAGE_Picture7(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  return Plain(module, window, ctrlId, layers, palette, kEngineSettings, 1225);
}

uint16_t PAGE_Picture8(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  return Plain(module, window, ctrlId, layers, palette, kPicture8, 1020);
}

uint16_t PAGE_Picture9(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  return Plain(module, window, ctrlId, layers, palette, kJobTypes, 1699);
}

// The orientation is read at each call, so a picture follows a change of orientation only once its
// control is painted again.
uint16_t PAGE_Picture10(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  return Oriented(module, window, ctrlId, layers, palette, kDuplex, 1012);
}

uint16_t PAGE_Picture11(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  return Oriented(module, window, ctrlId, layers, palette, kStaples, 1018);
}

uint16_t PAGE_Picture12(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  return Oriented(module, window, ctrlId, layers, palette, kPunches, 1019);
}

uint16_t PAGE_Picture13(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette) {
  return Plain(module, window, ctrlId, layers, palette, kPicture13, 1081);
}

}  // extern "C"
