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

// ---- the colour matching picture of the quality page ----

// Picture 2234: the picture of who matches the colours (293: 1 -> 5317,
// 2 -> 5318, 3 -> 5399, 4 -> 5320) as a one-layer list: the status of
// BMP_LoadSingleLayer; 1 for a missing argument, 3 when the value cannot
// be read, 6 without settings or for a value with no picture.
uint16_t PAGE3_MatchingPictureProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                       HPALETTE* palette);
// Picture 2235: the rendering the colours are made for (390: 0 -> 5321,
// 1 -> 5322, 2 -> 5323, 3 -> 5324, 4 -> 5325, 6 -> 5327, 8 -> 5329,
// 9 -> 5330) while the driver matches the colours (293 is 2); the same
// statuses as above, 6 under any other matching.
uint16_t PAGE3_RenderingPictureProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                        HPALETTE* palette);
// Page 1's value pictures: the job type (3836, feature 334), both sides
// (3838, dmDuplex) and the colour mode (3849, feature 270) as a picture of
// the current value; BMP_FAILED for a value without a picture or another
// control.
#define PAGE_CTRL_JOB_TYPE_PICTURE 3836
#define PAGE_CTRL_DUPLEX_PICTURE 3838
#define PAGE_CTRL_COLOUR_MODE_PICTURE 3849
// The feed edge (feature 438) as its picture.
#define PAGE_CTRL_FEED_EDGE_PICTURE 3465
uint16_t PAGE_ValuePictureProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                   HPALETTE* palette);
// The status icon 3856: its timer updates it, a click opens the status
// window when the status program can be asked; the rest is the picture's.
LRESULT PAGE_StatusIconWndHook(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row);
// The printer's picture 1187: a click opens the status window as the icon
// does; without the status program it shows no hand.
LRESULT PAGE_StatusPictureWndHook(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row);

}  // extern "C"
