// The stamp preview of the stamps page (control 1451) and of the two stamp
// dialogs (1453 text, 1470 image): a sheet of paper with the current stamp
// on it, drawn from the settings at each paint. The text stamp is laid out
// with the arithmetic the printed page uses; a picture stamp's file is read
// with its warnings shown once per file name.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/types.h"

// Either GDI header defines it; files that draw include one of them.
struct BITMAPINFOHEADER;
// The layer's logical palette (HPALETTE of win/icon.h).
struct PlatPalette;
struct UI_SHEET_STATE;

#define PREVIEW_CTRL_PAGE 1451
#define PREVIEW_CTRL_TEXT_DIALOG 1453
#define PREVIEW_CTRL_IMAGE_DIALOG 1470
// The sheet pictures, upright and turned, and the page they hold.
#define PREVIEW_PAPER_PORTRAIT 530
#define PREVIEW_PAPER_LANDSCAPE 529
#define PREVIEW_PAGE_SHORT 106
#define PREVIEW_PAGE_LONG 151
// The warnings of a picture file that cannot be read or used.
#define PREVIEW_FILE_UNREADABLE 9363
#define PREVIEW_FILE_REFUSED 9364
#define PREVIEW_FILE_CAPTION 9365

extern "C" {

// A colour (0x00BBGGRR, as the preset colours and the colour dialog give
// it) as it is, or pale: each channel halfway to white, 128 + c / 2.
uint32_t PAGE_StampTextColour(uint32_t colour, int pale);
// The preview's palette of PAGE_STAMP_PALETTE_SIZE entries (version 0x300,
// each PC_NOCOLLAPSE): 0 to 6 the preset stamp colours, 7 the stamp's
// colour (feature 301), 8 to 15 the pale forms of 0 to 7. *textColour is
// the palette-relative colour (PALETTERGB) of entry 7, or of entry 15 with
// the pale option (feature 1287). 0 (no palette) when the display variant
// cannot be told, feature 1287 or 301 cannot be read, or the palette
// cannot be made; the caller deletes the palette (DeleteObject).
#define PAGE_STAMP_PALETTE_SIZE 16
int PAGE_CreateStampPalette(const void* devmode, const void* second, const UI_SHEET_STATE* state,
                            uint32_t* textColour, PlatPalette** palette);
// Where a picture of w x h preview pixels goes in an area of a x b by the
// stamp position (high byte 1 left, 2 centre, 3 right; low byte 1 top,
// 2 middle, 3 bottom); another code (and 0x0101) at the corner.
void PAGE_PreviewImageOffset(uint32_t position, double a, double b, double w, double h, double* x, double* y);
// A picture's size in preview pixels at `scale` tenths of a percent, for
// `mmPerPixel` millimetres a preview pixel (pixels per metre below 1 count
// as 3780). With `tiled` each side is at least one pixel, so that tiles
// always move on.
void PAGE_PreviewImageSize(const BITMAPINFOHEADER* header, uint32_t scale, double mmPerPixel, int tiled, double* w,
                           double* h);

// Page handler of the three preview rows: subclasses the control at
// WM_INITDIALOG and redraws it at activation and after every change.
int32_t PAGE_StampPreviewHook(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);
// The window procedure of a subclassed preview control.
LRESULT PAGE_StampPreviewProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
// Forgets the file name last warned about (a test's fresh start).
void PAGE_ResetPreviewWarnings(void);

}  // extern "C"
