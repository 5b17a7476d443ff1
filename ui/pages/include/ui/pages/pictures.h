// Settings pictures: bitmap-table controls (kind 14) that compose a picture
// from layers of bitmaps at each paint, the providers that choose the
// layers from the settings (sheet layout, layered device picture, paper
// picture, colour sample) and the setting icons.
//
// A layer's magenta pixels (RGB 255, 0, 255) are transparent when the
// picture is composed off-screen. Layer lists are made for one paint and
// freed by whoever received them (BMP_FreeLayers).
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "win/wingdi.h"
#include "win/winuser.h"

// The base layer's palette handle (win/icon.h, which files that draw
// cannot include beside win/wingdi.h).
struct PlatPalette;
typedef PlatPalette* HPALETTE;
struct UI_SHEET_STATE;

// Provider and loader status codes.
#define BMP_OK 0
#define BMP_BAD_ARGUMENT 1
#define BMP_NO_MEMORY 2
#define BMP_UNREADABLE 3  // a feature value cannot be read
#define BMP_BAD_RECORD 4  // a device-description record cannot be read
#define BMP_MISSING 5     // a resource is missing, or the picture is not wanted
#define BMP_FAILED 6

// The transparency key.
#define BMP_KEY_COLOUR RGB(255, 0, 255)
// Background colour that stands for the tiled pattern of bitmap 374.
#define BMP_PATTERN_COLOUR 0x808000
#define BMP_PATTERN_BITMAP 374

// Background modes of a bitmap table.
#define BMP_BACK_PARENT 1  // the parent's background (snapshot), else button face
#define BMP_BACK_FACE 2    // button face
#define BMP_BACK_PATTERN 3 // tiled bitmap 374

// The window property that ties a kind-14 control to its row.
#define BMP_TABLE_PROPERTY u"KRT_BITMAPTBL"

struct BITMAP_LAYER {
  HBITMAP bitmap;  // NULL ends a list
  int32_t x;
  int32_t y;
};

// Builds the layer list of a picture: 0 with *layers (owned by the
// caller), or a status and no list. *palette is NULL at first and may be
// made by the first 256-colour layer.
typedef uint16_t (*BMP_PROVIDER)(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                 HPALETTE* palette);
// Receives every message of the control in place of the default handling.
typedef LRESULT (*BMP_WINDOW_HOOK)(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row);

// The kind data of a kind-14 row (static, read-only).
struct BITMAP_TABLE_DESC {
  BMP_PROVIDER provider;  // NULL: the fixed bitmap
  uint32_t bitmapId;      // 0: no picture
  BMP_WINDOW_HOOK hook;
  int32_t clickCommand;   // control whose next item a click selects; 0: not clickable
  uint32_t memoryFlag;    // compose off-screen, layers transparent
  uint32_t backgroundMode;
  uint32_t eraseFlag;
};

extern "C" {

// ---- bitmaps and layer lists ----

// Deletes a palette of BMP_CreateDibPalette (NULL is fine).
void BMP_DeletePalette(HPALETTE palette);
// The entry count of a palette, 0 for none.
uint32_t BMP_PaletteSize(HPALETTE palette);

// The palette of a DIB's colour table (count = biClrUsed, or 1 << bits
// when 0; a DIB above 8 bits without a count has none): NULL then or on
// failure.
HPALETTE BMP_CreateDibPalette(const BITMAPINFOHEADER* header);
// A bitmap of the packed DIB (header, colour table, rows of `size` bytes)
// as a 32-bit picture; NULL for a DIB that does not hold together.
// `window` and `palette` are the paint's (the display is true colour, so
// the DIB's own colours are kept).
HBITMAP BMP_DibToBitmapWithPalette(HWND window, const BITMAPINFOHEADER* header, uint32_t size, HPALETTE palette);
// The same through the paint's palette: an 8-bit DIB with 256 colours (or
// none counted) makes the palette when there is none yet. 0, 2 palette
// cannot be made, 6 bad DIB or argument.
int BMP_DibToBitmap(HINSTANCE module, HWND window, const void* dib, uint32_t size, HPALETTE* palette,
                    HBITMAP* bitmap);
// Bitmap resource `id` (low 16 bits) of the module: 0, 2, 5 no such
// resource, 6 bad resource or argument.
int BMP_LoadResourceBitmap(HINSTANCE module, HWND window, uint32_t id, HPALETTE* palette, HBITMAP* bitmap);
// Appends a layer made from the DIB at (x, y) to *list (count entries,
// room for *capacity; the array grows by 5 and stays ended by a NULL
// entry). 0; 2 no memory (the new bitmap deleted); 5 the DIB cannot be made
// (the list unchanged).
int BMP_AppendLayer(HINSTANCE module, HWND window, const void* dib, uint32_t size, int32_t x, int32_t y,
                    BITMAP_LAYER** list, int32_t* capacity, int32_t* count, HPALETTE* palette);
// Appends an already made bitmap in the same way; 0, or 2 (the bitmap is
// deleted).
int BMP_AppendBitmap(HBITMAP bitmap, int32_t x, int32_t y, BITMAP_LAYER** list, int32_t* capacity, int32_t* count);
// A one-layer list {bitmap `id`, 0, 0}: 0; 2 no memory; 6 no control or id
// 0; or BMP_LoadResourceBitmap's status.
int BMP_LoadSingleLayer(HINSTANCE module, HWND dialog, int32_t ctrlId, uint32_t id, BITMAP_LAYER** layers,
                        HPALETTE* palette);
// Deletes every bitmap of the list and the list: 1 for NULL, else 0.
int BMP_FreeLayers(BITMAP_LAYER* layers);
// Draws the list into the control's client area, bottom layer first:
// composed off-screen with transparent layers when `memory` is set,
// straight and opaque otherwise; with `fill` the background first
// (`colour`: 0 the parent's snapshot, BMP_PATTERN_COLOUR the pattern, any
// other the button face). 0; 1 bad argument (nothing drawn); 6 failure.
int BMP_PaintLayers(HINSTANCE module, HWND control, const BITMAP_LAYER* layers, HPALETTE palette, int memory,
                    int fill, COLORREF colour);
// The same into a DC of the control that the caller holds (the one
// BeginPaint gave: a window's surface is in one DC at a time).
int BMP_PaintLayersOn(HINSTANCE module, HWND control, HDC dc, const BITMAP_LAYER* layers, HPALETTE palette,
                      int memory, int fill, COLORREF colour);
// The list composed at its own size over `background`, the key colour
// transparent, and drawn scaled into `rect` of any DC (an owner-drawn
// entry's picture), each pixel the mean of what it covers. 0; 1 bad
// argument; 6 failure.
int BMP_PaintLayersInRect(HDC dc, const RECT* rect, const BITMAP_LAYER* layers, COLORREF background);

// ---- the bitmap-table controls ----

// Kind 14: the window property, subclass and palette and refresh messages
// (see the kind table of the framework). Answers 0.
int32_t UI_BitmapTableHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);
// The subclass procedure of kind-14 controls and of the plain pictures.
LRESULT UI_BitmapTableWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling of a kind-14 control's messages.
LRESULT UI_BitmapTableDefaultProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row);
// Builds and draws the picture of `row` into the control; TRUE when drawn.
BOOL UI_BitmapTablePaint(HWND dialog, HWND control, const CTRL_DESC* row);
// Subclasses the dialog's control (its previous procedure kept with it);
// TRUE on success or when it is subclassed already.
BOOL UI_SubclassIllustrationCtrl(HWND dialog, int32_t ctrlId);
// Invalidates the picture: with a pending recapture the dialog's area
// under it (erased, so a new snapshot is taken), else the control without
// erasing. 0, or 6 without window or control.
int UI_RefreshIllustrationCtrl(HWND dialog, int32_t ctrlId);
// Takes a snapshot of what the screen shows under the control, once.
void UI_SnapshotCtrlBackground(HWND control, int32_t pending, int32_t recaptured);
// Replaces the control's snapshot (at each erase of a parent-background
// picture).
void UI_RetakeCtrlBackground(UI_SHEET_STATE* state, int32_t ctrlId, HWND control, int32_t erase);
// The same two from the DC the control paints with (WM_ERASEBKGND's; NULL:
// the control's own DC).
void UI_SnapshotCtrlBackgroundFrom(HWND control, HDC dc, int32_t pending, int32_t recaptured);
void UI_RetakeCtrlBackgroundFrom(UI_SHEET_STATE* state, int32_t ctrlId, HWND control, HDC dc, int32_t erase);
// Marks the control's snapshot to be taken again at the next refresh.
void UI_MarkCtrlBackgroundPending(HWND control);

}  // extern "C"
