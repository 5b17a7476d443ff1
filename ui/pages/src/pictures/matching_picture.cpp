// The quality page's picture of who matches the colours (see
// ui/pages/setting_pictures.h).
#include <cstdint>

#include "core/value_access.h"
#include "ui/framework/window_record.h"
#include "ui/pages/setting_pictures.h"

namespace {

constexpr uint16_t kColourMatching = 293;
constexpr uint16_t kRendering = 390;
// The colour matching under which the intent combo shows the rendering.
constexpr int64_t kMatchingByDriver = 2;

}  // namespace

extern "C" {

uint16_t PAGE3_MatchingPictureProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                       HPALETTE* palette) {
  if (module == nullptr || dialog == nullptr || layers == nullptr) return BMP_BAD_ARGUMENT;
  *layers = nullptr;
  void* devmode = nullptr;
  void* second = nullptr;
  if (UI_WndGetDevmodes(dialog, &devmode, &second) == 0) return BMP_FAILED;
  // 293 is kept in a byte and read as 16 bits.
  const int64_t value = DM_GetIntValue(devmode, second, kColourMatching, DMT_UINT16);
  if (value == DM_INT_VALUE_UNREADABLE) return BMP_UNREADABLE;
  static const struct {
    int64_t value;
    uint32_t bitmap;
  } kPictures[] = {{1, 5317}, {2, 5318}, {3, 5399}, {4, 5320}};
  for (const auto& picture : kPictures) {
    if (picture.value == value) {
      return static_cast<uint16_t>(BMP_LoadSingleLayer(module, dialog, ctrlId, picture.bitmap, layers, palette));
    }
  }
  return BMP_FAILED;
}

uint16_t PAGE3_RenderingPictureProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                        HPALETTE* palette) {
  if (module == nullptr || dialog == nullptr || layers == nullptr) return BMP_BAD_ARGUMENT;
  *layers = nullptr;
  void* devmode = nullptr;
  void* second = nullptr;
  if (UI_WndGetDevmodes(dialog, &devmode, &second) == 0) return BMP_FAILED;
  // The intent combo carries the rendering only while the driver matches
  // the colours; under any other matching the picture is not the rendering's.
  const int64_t matching = DM_GetIntValue(devmode, second, kColourMatching, DMT_UINT16);
  if (matching == DM_INT_VALUE_UNREADABLE) return BMP_UNREADABLE;
  if (matching != kMatchingByDriver) return BMP_FAILED;
  const int64_t value = DM_GetIntValue(devmode, second, kRendering, DMT_UINT16);
  if (value == DM_INT_VALUE_UNREADABLE) return BMP_UNREADABLE;
  static const struct {
    int64_t value;
    uint32_t bitmap;
  } kPictures[] = {{0, 5321}, {1, 5322}, {2, 5323}, {3, 5324}, {4, 5325}, {6, 5327}, {8, 5329}, {9, 5330}};
  for (const auto& picture : kPictures) {
    if (picture.value == value) {
      return static_cast<uint16_t>(BMP_LoadSingleLayer(module, dialog, ctrlId, picture.bitmap, layers, palette));
    }
  }
  return BMP_FAILED;
}

}  // extern "C"
