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
#include "ui/pages/dib_file.h"
#include "ui/pages/stamp_layout.h"
#include "ui/private_escape.h"
#include "win/types.h"
#include "win/wingdi.h"

extern "C" {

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
// rectangle A: 1 when drawn, 2 when the settings choose none (the rest of
// the document need not ask), -1 when the library or the section could
// not be had.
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

// ---- device-independent bitmap files: ui/pages/dib_file.h ----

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
