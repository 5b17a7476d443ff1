// Stamps (a text or a picture laid over the page) and job annotations (user,
// host, document name, set number, date and time) drawn by the
// user-interface library with ordinary GDI calls into the printer device
// context at the end of a page or of the document. The graphics library
// opens a section for them (escapes 0x5003 and 0x5008 of
// ui/private_escape.h), turns the drawing into stamp content on the right
// logical page and moves it with the tile origins of 0x5004.
//
// Geometry is in device pixels of the printer DC (MM_TEXT). The layout
// arithmetic is kept apart from the drawing so that the stamp preview of
// the settings pages places a stamp exactly as the printed page does.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "core/ui_services.h"
#include "ui/private_escape.h"
#include "win/types.h"
#include "win/wingdi.h"

// ---- positions (16-bit) ----
// 0 tiles the area; otherwise a horizontal part (bits 8-11) and a vertical
// part (bits 0-3).
#define STAMP_POS_TILED 0x000
#define STAMP_POS_LEFT 0x100
#define STAMP_POS_CENTRE 0x200
#define STAMP_POS_RIGHT 0x300
#define STAMP_POS_HMASK 0xF00
#define STAMP_POS_TOP 0x1
#define STAMP_POS_MIDDLE 0x2
#define STAMP_POS_BOTTOM 0x3
#define STAMP_POS_VMASK 0x00F

// ---- frame kinds ----
#define STAMP_FRAME_NONE 0
#define STAMP_FRAME_RECTANGLE 1
#define STAMP_FRAME_ELLIPSE 2

// The most placements one tiled layout answers.
#define STAMP_MAX_PLACEMENTS 0x7FFFFFF

// Pixels per metre taken for a picture that gives none (96 dots per inch).
#define STAMP_DEFAULT_PELS_PER_METRE 3780

// Where a box (the stamp's text or frame box) goes in an area: a rotation
// about the box's own origin, an offset, and for a tiled layout the cell
// size and the column and row counts (both 0 for a single placement).
struct STAMP_LAYOUT {
  float m11, m12, m21, m22;  // cos a, sin a, -sin a, cos a
  float dx, dy;
  float cellWidth, cellHeight;
  WORD columns, rows;
};

// A point of the box or of the page, in device pixels.
struct STAMP_POINT {
  float x, y;
};

extern "C" {

// ---- layout arithmetic ----

// Lays a box of boxWidth x boxHeight, turned by `angle` degrees, into an
// area of areaWidth x areaHeight. Frame kind 2 (a circle) turns about the
// box's centre and keeps its size; any other kind takes the turned box's
// bounding size. A non-zero position places the box once, aligned in the
// area: answer 1. Position 0 tiles the area with cells of the turned size:
// answer columns x rows (each the area divided by the cell, rounded up), at
// most STAMP_MAX_PLACEMENTS. -1 without `layout`; 0 placements for an empty
// area or box when tiled.
int UI_StampComputeLayout(float areaWidth, float areaHeight, float boxWidth, float boxHeight, SHORT angle,
                          int frameKind, WORD position, STAMP_LAYOUT* layout);

// Point `in` of the box, turned and moved by the layout, in placement
// `index` (tiled: column index mod columns, row index div columns). 0, or -1
// for missing arguments or when a tiled layout has no placement `index`
// (a single placement takes index 0 only).
int UI_StampTransformPoint(const STAMP_LAYOUT* layout, const STAMP_POINT* in, DWORD index, STAMP_POINT* out);

// ---- drawing into the printer DC ----

// The stamps of the page: nothing (1) when the stamp text (299) and the
// picture file (1857) are both empty; else opens the stamp section (0x5003
// with 1; -1 when refused), draws the text (or, when it is empty, the
// picture) in rectangle A at position 303, or tiled over rectangle B when
// 1288 is on, and always closes the section. 1, or -1 when the drawing
// failed. `devmode` is the job's full device mode (5,872 bytes).
int UI_DrawStamps(HDC dc, const BYTE* devmode, const PAGE_EVENT_INFO* info);

// The special-pages library's watermark (the user's document settings of
// the printer) on the page just finished, inside the stamp section, in
// rectangle A: 1 when drawn or when none is chosen, -1 when the library or
// the section could not be had.
int UI_DrawSpecialPagesWatermark(HANDLE printer, HDC dc, DDD_MODEL* model, const PAGE_EVENT_INFO* info);

// A text stamp: `font` is the stored stamp font with its height and width
// in points (scaled here by `resolution`, dots per inch); `frameKind` 0 none,
// 1 rectangle, 2 ellipse (any other kind fails); `useRectA` picks rectangle
// A of `info`, else B. The DC's state is saved and restored. 1 or -1.
int UI_DrawTextStamp(HDC dc, const PAGE_EVENT_INFO* info, int resolution, WORD position, const LOGFONTW* font,
                     LPCWSTR text, COLORREF colour, int frameKind, BOOL useRectA);

// A picture stamp from a device-independent bitmap file, printed at
// pixels / pixels-per-metre x scale (tenths of a percent) x resolution,
// with SRCAND when `transparent`, else SRCCOPY; a position places it once,
// position 0 tiles the area. 1 (also when its printed size is empty), or -1
// when the file cannot be loaded or a call fails.
int UI_DrawBitmapStamp(HDC dc, const PAGE_EVENT_INFO* info, int resolution, WORD position, LPCWSTR file,
                       BOOL transparent, DWORD scale, BOOL useRectA, DWORD loadOption);

// ---- device-independent bitmap files ----

// Reads a BMP file: a file header, an info header of 40 bytes or more, the
// colour table and the rows, every offset and size checked against the
// file's length. Answers a zero-filled global-heap block holding the
// BITMAPINFO (header and colour table) followed by the rows, with the byte
// offset of the rows in *bitsOffset; the caller frees it with GlobalFree.
// NULL (last error set) for a missing, short or malformed file. The load
// option is kept for the settings that name it and changes nothing here.
void* PAGE_LoadDibFile(LPCWSTR file, DWORD loadOption, DWORD* bitsOffset = nullptr);

// ---- job annotations ----

// Fills `texts` at the start of the document from the switches 1296-1301:
// item 0 the user name, item 1 the user name and (without device flag
// 0x2000000) "\" and the computer name, item 2 `documentName`, items 4 and 5
// the local date and time; the present field is 1 when any item is filled
// or 1299 is on. Positions are left to the graphics library. 1 (also for
// missing arguments, with `texts` untouched when it is NULL).
int UI_BuildAnnotationTexts(JOB_ANNOTATION_TEXTS* texts, HANDLE printer, HDC dc, const BYTE* devmode,
                            const BYTE* settings, LPCWSTR documentName, DDD_MODEL* model);

// Draws the annotations of the page (or, with `endOfDocument`, of the last
// sheet): reads the texts back with 0x5006 or builds them from the
// spooler's job, opens the annotation section (0x5008), draws each distinct
// position once with the items of that position joined by " : ", and closes
// the section. 1 when there is nothing to draw or all was drawn; -1 when
// the section could not be opened or a drawing failed.
int UI_DrawAnnotations(HANDLE printer, HDC dc, const BYTE* devmode, const PAGE_EVENT_INFO* info,
                       DWORD endOfDocument);

// The identification rule of annotation item 1: the feature whose text
// replaces the user and host text (5174, 5150 or 5121), or 0 when none does.
// The graphics library applies the same rule when it receives the texts.
DM_FEATURE_ID UI_AnnotationIdentitySource(BOOL deviceFlag, WORD f5163, WORD f5164, WORD f5165, WORD f5127,
                                          WORD f5178);

// The date text of `time` by the user's locale date order (resource strings
// 5179-5181) and the time text (5178), into buffers of `chars` characters.
// 1, or 0 when a format cannot be loaded (the buffer then holds "").
int UI_FormatAnnotationDate(const SYSTEMTIME* time, LPWSTR out, int chars);
int UI_FormatAnnotationTime(const SYSTEMTIME* time, LPWSTR out, int chars);

}  // extern "C"
