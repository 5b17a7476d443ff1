// The poster picture of the layout dialog (see ui/pages/layout_pictures.h).
#include "ui/pages/layout_pictures.h"

#include "core/value_access.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/window_record.h"

namespace {

constexpr uint16_t kPosterSize = 296;

struct PictureRow {
  int32_t key;  // -1 ends the table
  int32_t picture;
};
const PictureRow kPictures[] = {{0x0102, 2425}, {0x0202, 2379}, {0x0303, 2380}, {0x0404, 2381}, {-1, 0}};

}  // namespace

extern "C" {

int32_t PAGE_LayoutPictureId(int32_t flag, const uint16_t* value, const void* more1, const void* more2) {
  if (flag == 0 || value == nullptr || more1 == nullptr || more2 == nullptr) return 0;
  for (const PictureRow* row = kPictures; row->key != -1; ++row) {
    if (row->key == *value) return row->picture;
  }
  return 0;
}

int32_t UI_IsNoneId(int32_t id) { return id == UI_NO_ID ? 1 : 0; }

uint16_t PAGE_PosterPictureProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                    HPALETTE* palette) {
  if (module == nullptr || dialog == nullptr || layers == nullptr) return BMP_FAILED;
  *layers = nullptr;
  void* devmode = nullptr;
  void* second = nullptr;
  if (UI_WndGetDevmodes(dialog, &devmode, &second) == 0) return BMP_FAILED;
  const uint16_t value = static_cast<uint16_t>(DM_GetIntValue(devmode, second, kPosterSize, DMT_UINT16));
  const int32_t unused = 0;
  const int32_t picture = PAGE_LayoutPictureId(1, &value, &unused, &unused);
  if (picture == 0) return BMP_FAILED;
  return static_cast<uint16_t>(BMP_LoadSingleLayer(module, dialog, ctrlId, static_cast<uint32_t>(picture), layers,
                                                   palette));
}

}  // extern "C"
