// The settings illustration: the sheet layout pictures (pages per sheet,
// posters, booklets) picked from tables of bitmap IDs by the settings, and
// the layered device pictures whose layers the device description gives
// with conditions on feature values.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/value_access.h"
#include "ui/pages/pictures.h"

// The feature values that choose a layout picture (defaults where a
// feature is unavailable).
struct PREVIEW_SETTINGS {
  int16_t orientationOverride;  // 294
  int16_t orientation;          // 7: 1 portrait, 2 landscape
  int16_t sheetOrientation;     // derived
  int32_t collate;              // 18 = 1
  int16_t duplex;               // 16
  int16_t feature270;
  int32_t feature1313;
  int16_t pagesPerSheet;  // 295
  int16_t pageOrder;      // 264
  int32_t borders;        // 1337
  uint16_t pageLayout;    // 321: 0 pages per sheet, 1 poster, 2 booklet
  uint16_t tileGrid;      // 296
  int32_t tileOption;     // 1285
  const void* feature297;
  int16_t feature320;
  int16_t feature341;
  int16_t paperSize;    // 8
  int16_t bookletA;     // 322
  uint8_t bookletB;     // 446
  uint8_t binding;      // 437
  uint8_t feature441;
  uint8_t feature445;
  int32_t bookletC;  // 1328, or 465
  uint8_t feature332;
  uint8_t feature458;
  int16_t feature404;
  int32_t feature1340;
  int16_t feature405;
  int16_t feature406;
  int32_t feature339;
  int32_t feature1330;
  uint8_t feature448;
  uint8_t feature449;
  uint8_t feature450;
  int32_t feature1296;  // the first non-zero of 1296-1301
};

// No picture for the settings.
#define PAGE_NO_PICTURE (-3)

// Layer records a picture may have at most (more are not looked at).
#define PAGE_MAX_LAYER_RECORDS 64

extern "C" {

// The defaults of every field.
void PAGE_DefaultPreviewSettings(PREVIEW_SETTINGS* settings);
// Reads one feature of the dialog's settings (`devmode`, the dialog's
// second buffer) into *value when the constraints leave it available: 0
// read, 1 unavailable (not read), 2 no settings or no sheet state, 4 read
// error.
int PAGE_ReadAvailableValue(const void* devmode, HWND dialog, uint16_t featureId, DM_VALUE_SLOT* value);
// The same without the availability test: 0, 2, 4.
int PAGE_ReadValue(const void* devmode, HWND dialog, uint16_t featureId, DM_VALUE_SLOT* value);
// Fills *settings from the dialog's settings: 0; 2 bad argument or no
// window state; 4 a value cannot be read.
int PAGE_ReadPreviewSettings(const void* devmode, HWND dialog, PREVIEW_SETTINGS* settings);

// 1 when the binding edge matches the orientation's (or is 3), else 0.
int PAGE_BindingMatches(const PREVIEW_SETTINGS* settings);
// The bitmap of a pages-per-sheet layout, or PAGE_NO_PICTURE.
int32_t PAGE_NupBitmapId(const PREVIEW_SETTINGS* settings);
// The bitmap of a poster, or PAGE_NO_PICTURE.
int32_t PAGE_PosterBitmapId(const PREVIEW_SETTINGS* settings);
// The bitmap of a booklet, or PAGE_NO_PICTURE.
int32_t PAGE_BookletBitmapId(const PREVIEW_SETTINGS* settings);
// The bitmap of the settings' page layout, or PAGE_NO_PICTURE.
int32_t PAGE_LayoutBitmapId(const PREVIEW_SETTINGS* settings);
// The layout picture as a one-layer list: BMP_LoadSingleLayer's status, or
// 6 when the settings have no picture.
int PAGE_SelectLayoutBitmap(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette,
                            const PREVIEW_SETTINGS* settings);
// Provider of the layout pictures (controls 1212, 1556, 1534, 1186).
uint16_t PAGE_LayoutPreviewProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                    HPALETTE* palette);
// Page handler of the layout pictures: makes the picture window over the
// placeholder 3620 at WM_INITDIALOG (for a model whose accounting has no
// options a framed window with the summary tips, refreshed at activation
// and after a change), then runs the bitmap-table kind.
int32_t PAGE_LayoutPreviewHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData);

// Tests one condition of a layer record: 0 satisfied, 1 not, -1 the value
// cannot be read or the listed values are missing, -2 bad argument.
int PAGE_TestLayerCondition(DDD_MODEL* model, const DDD_FLAGGED_ITEM* condition, int32_t ctrlId,
                            const void* devmode, const void* second);
// Whether the layer record is drawn for control `ctrlId`: 1 drawn, 0 not,
// -1 or -2 as the condition test.
int PAGE_LayerRecordDrawn(DDD_MODEL* model, const DDD_LAYER_RECORD* layer, int32_t ctrlId, const void* devmode,
                          const void* second);
// The positions (1-based) of the layer records drawn for the settings, in
// record order, at most `room`: 0, 1 bad argument, 3 a value cannot be
// read, 4 a record cannot be read.
int PAGE_CollectLayerRecords(DDD_MODEL* model, int32_t ctrlId, const void* devmode, const void* second,
                             uint32_t* positions, int32_t room, int32_t* count);
// Provider of the layered pictures (control 1187 of page 1, and the
// options picture 1310 of the device sheet).
uint16_t PAGE_LayerIllustrationProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                        HPALETTE* palette);

}  // extern "C"
