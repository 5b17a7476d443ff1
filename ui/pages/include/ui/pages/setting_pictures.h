// The paper picture (layers picked from tables by paper size, orientation
// and finishing), the colour sample (a fixed 8-bit picture whose colour
// table follows the colour adjustments) and the setting icons, with the
// page handler of the plain static pictures.
#pragma once

#include <cstdint>

#include "ui/pages/pictures.h"

// What the paper picture is chosen by.
struct PAPER_PICTURE_INPUT {
  int16_t orientation;  // 7
  int16_t feature328;
  int16_t paperSize;  // 8
  int32_t feature342;
  int32_t feature343;
  uint8_t feature437;
  int32_t feature1329;
};

// The input reduced to the picture's terms.
struct PAPER_PICTURE_MAP {
  int32_t paperClass;  // 0-3, or 0x7FFF for a paper without a picture
  int32_t large;
  int32_t e, f, g, h, a, k, m;
};

// Codes c0 to c4 that index the eight tables; 0x7FFF: no layer.
#define PAGE_NO_CODE 0x7FFF
struct PAPER_PICTURE_CODES {
  uint16_t c[5];
};

// An entry of the paper picture tables.
struct PAPER_PICTURE_ENTRY {
  uint32_t bitmapId;  // 0: no layer
  uint8_t x;
  uint8_t y;
  uint8_t source;  // 3: the resource module
  uint8_t reserved;
};
static_assert(sizeof(PAPER_PICTURE_ENTRY) == 8, "8-byte entries");

// A range of the colour sample's colour table and the objects it shows.
struct ADJUST_RANGE {
  uint16_t objectType;  // 0 text, 1 graphics, 2 images, 3 all
  uint16_t first;
  uint16_t last;
};

// The adjustment of one range.
struct ADJUST_SETTINGS {
  int16_t brightness;
  int16_t saturation;
  int16_t contrast;
  int32_t grey;  // feature 270 = 1
  int32_t feature271;
  uint16_t first;
  uint16_t last;
};

// The colour sample's picture while its page is active.
struct ADJUST_BASE {
  uint32_t size;           // bytes of the DIB
  uint32_t colours;        // entries of its colour table
  BITMAPINFOHEADER* copy;  // the whole DIB, whose colour table is rewritten
  const BITMAPINFOHEADER* resource;  // the module's own DIB, unchanged
};

extern "C" {

// ---- paper picture ----

// Reads the input: 0, or 3 when a value (feature 445 too) cannot be read.
int PAGE_ReadPaperPictureInput(const void* devmode, const void* second, PAPER_PICTURE_INPUT* input);
void PAGE_MapPaperPictureInput(const PAPER_PICTURE_INPUT* input, PAPER_PICTURE_MAP* map);
void PAGE_PackPaperPictureCodes(const PAPER_PICTURE_MAP* map, PAPER_PICTURE_CODES* codes);
// The entries of tables 1 to 8 at their codes, in drawing order (room for
// 8; codes of PAGE_NO_CODE give none): 0, or 1 for a missing argument or a
// code past its table.
int PAGE_CollectPaperPictureLayers(const PAPER_PICTURE_CODES* codes, PAPER_PICTURE_ENTRY* entries, int32_t* count);
// Provider of the paper picture (control 1527): 0; 1 missing argument; 2 no
// memory; 3 a value cannot be read; 5 a layer bitmap is missing (the others
// are still returned); 6 no control or no settings.
uint16_t PAGE_PaperPictureProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                   HPALETTE* palette);

// ---- colour sample ----

// Loads the sample's base (bitmap 373) for the dialog: 0; 1 bad argument;
// 2 no memory; 5 no bitmap 373; 6 no sheet state. Loaded already: 0.
int PAGE_LoadAdjustBase(HINSTANCE module, HWND dialog);
// Frees the dialog's base (none is fine).
void PAGE_FreeAdjustBase(HWND dialog);
// The dialog's base, or NULL.
ADJUST_BASE* PAGE_GetAdjustBase(HWND dialog);
// Reads the adjustment of an object type: 0; 1 no settings; 3 a value
// cannot be read; 6 another type.
int PAGE_ReadAdjustSettings(uint16_t objectType, const void* devmode, const void* second, ADJUST_SETTINGS* out);
// Writes the adjusted colours of entries first to last of `resource` into
// `copy` (both DIBs with the same colour table): 0, 1 bad argument, 2 no
// memory.
int PAGE_ApplyAdjustToEntries(const ADJUST_SETTINGS* adjust, BITMAPINFOHEADER* copy,
                              const BITMAPINFOHEADER* resource);
// Reads the range's adjustment and applies it to the dialog's base.
int PAGE_AdjustColourTable(const ADJUST_RANGE* range, const void* devmode, const void* second,
                           ADJUST_SETTINGS* adjust, HWND dialog);
// The colour sample (control 1282) as a one-layer list: 0; 1 missing
// argument; 2 no memory; 3 a value cannot be read; 6 failure. Without a
// loaded base: 0 and no list.
int PAGE_ColourAdjustProvider(HINSTANCE module, HWND control, HWND dialog, int32_t ctrlId, const void* devmode,
                              const void* second, BITMAP_LAYER** layers, HPALETTE* palette);

// ---- setting icons ----

// The icon of control 1199, 1205, 1508 or 1531 for the settings: 0 with
// *iconId; 1 no icon for the value (or another control); 3 a value cannot
// be read.
int PAGE_FeatureIconId(int32_t ctrlId, const void* devmode, const void* second, uint32_t* iconId);
// Sets the icon on the static control: 0; 1 no icon for the value; 3 a
// value cannot be read; 5 the icon resource is missing.
int PAGE_SetFeatureIcon(HINSTANCE module, HWND dialog, const void* devmode, int32_t ctrlId);

// ---- plain pictures ----

// Page handler of the plain picture rows 1199, 1205, 1282, 1310, 1508 and
// 1531. Answers 0.
int32_t PAGE_IllustrationCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                     const CTRL_DESC* row, const void* kindData);

// ---- pictures chosen by another control's current item ----

// A row of a picture table: the source control's value and its bitmap; the
// oriented rows have one bitmap for portrait pages (feature 7 is 1) and
// one for the others.
struct PAGE_PICTURE_ROW {
  uint16_t value;
  uint16_t bitmap;
};
struct PAGE_PICTURE_ROW2 {
  uint16_t value;
  uint16_t portrait;
  uint16_t other;
};
#define PAGE_NO_PICTURE (-3)

// The bitmap of the first row whose value is the current item's value of
// control `sourceCtrl` in the page's group (read as 16 bits); -3 when the
// group, the control, its item or a matching row is missing.
int32_t PAGE_PictureForValue(HWND window, const PAGE_PICTURE_ROW* rows, int32_t count, int32_t sourceCtrl);
int32_t PAGE_PictureForValueOriented(HWND window, const PAGE_PICTURE_ROW2* rows, int32_t count,
                                     int32_t sourceCtrl);

// The picture providers of the picture controls, each with its source
// control: 1 the feed edge (3462; other bitmaps on printers that feed from
// below), 2 the colour mode (1079 or 1615), 3 and 4 the colour processing
// (1080; 4 for the page of monochrome models), 5 who matches the colours
// (1093), 6 the rendering (1224, only while its item is of feature 390),
// 7 the colour engine (1225), 8 (1020), 9 the job type (1699), 10 both
// sides (1012), 11 the staples (1018), 12 the punched holes (1019), 13
// (1081); 10 to 12 by the page's orientation. BMP_FAILED when an argument
// is missing or no bitmap applies; otherwise BMP_LoadSingleLayer's status
// for the picture control `ctrlId`.
uint16_t PAGE_Picture1(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture2(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture3(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture4(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture5(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture6(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture7(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture8(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture9(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture10(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture11(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture12(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);
uint16_t PAGE_Picture13(HINSTANCE module, HWND window, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette);

// Page 1's pictures: the job type, both sides, the colour mode, the feed
// edge, the staples and the punched holes.
#define PAGE_CTRL_JOB_TYPE_PICTURE 3836
#define PAGE_CTRL_DUPLEX_PICTURE 3838
#define PAGE_CTRL_COLOUR_MODE_PICTURE 3849
#define PAGE_CTRL_FEED_EDGE_PICTURE 3465
#define PAGE_CTRL_STAPLE_PICTURE 3839
#define PAGE_CTRL_PUNCH_PICTURE 3840
// The status icon 3856: its timer updates it, a click opens the status
// window when the status program can be asked; the rest is the picture's.
LRESULT PAGE_StatusIconWndHook(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row);
// The printer's picture 1187: a click opens the status window as the icon
// does; without the status program it shows no hand.
LRESULT PAGE_StatusPictureWndHook(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row);

}  // extern "C"
