// The fonts the driver has downloaded into the printer on the current page.
//
// Most recently used first. Each font gives its glyphs character codes 0,
// 1, 2 ... in the order they are first used; the code, not the glyph ID, is
// what the text and the character downloads carry. A font with the inline
// map holds 1,024 codes and is removed and made again when a run does not
// fit; a run of 1,024 glyphs or more makes a font with a map of its own.
#pragma once

#include "win/types.h"

struct PDEV;

#define DOWNLOADED_FONT_NAME_MAX 95
#define DOWNLOADED_FONT_INLINE_CODES 1024
#define DOWNLOADED_FONT_FULL_AT 1023

// Download modes of a run.
#define TEXT_MODE_TRUETYPE 1
#define TEXT_MODE_BITMAP 2

struct DOWNLOADED_FONT {
  DOWNLOADED_FONT* next;  // less recently used
  char name[DOWNLOADED_FONT_NAME_MAX + 1];
  WORD usedCodes;
  WORD codeMap[DOWNLOADED_FONT_INLINE_CODES];  // entry i: the glyph with code i
  DWORD glyphMap;                              // 1: allocatedMap in use
  WORD capacity;
  WORD* allocatedMap;
};

// Bytes of font data (headers and characters) a document may send before
// the fonts on the printer are dropped and sent again.
#define DOWNLOADED_FONT_BUDGET 8000000u

// The list of a PDEV (its fontBookkeeping), carried over by a PDEV reset
// inside a document.
struct DOWNLOADED_FONT_LIST {
  WORD count;
  DOWNLOADED_FONT* head;
  DWORD budget;  // bytes left of DOWNLOADED_FONT_BUDGET
};

extern "C" {

// Finds the font by name (moving it to the head) or creates it at the head
// with the map asked for. 0, or -1 for bad arguments or no memory; *existed
// is 1 for a font that was already there.
int FONT_FindDownloadedFont(PDEV* pdev, int mode, DWORD glyphMap, WORD capacity, const char* name, int* existed);
// 1 when the font exists, has the inline map and used codes + the run's
// glyph count exceed 1,023; else 0.
int FONT_IsFontFull(PDEV* pdev, const char* name, DWORD runGlyphs);
// The glyph's code in the head font, which must be `name`: *known 1 when
// the glyph had a code already, 0 when it has just been given the next one.
// -1 when the head is another font, or the font's map is full.
int FONT_AssignCharCode(PDEV* pdev, WORD glyphId, WORD* code, const char* name, int* known);
// Remove fonts from the printer (RemoveFont) and the list. 0 or -1; by name
// -1 when the name is not listed. The oldest of an empty list is 0.
int FONT_RemoveFontByName(PDEV* pdev, const char* name);
int FONT_RemoveOldestFont(PDEV* pdev);
int FONT_RemoveAllFonts(PDEV* pdev);
// At the end of every page and of the job: every font is removed from the
// printer, least recently used first.
int FONT_DiscardDownloadedFonts(PDEV* pdev);
// At a page start: the list is empty.
void FONT_StartPageFonts(PDEV* pdev);
// At the first page of a document: the list is empty and the whole budget
// is there again. 0.
int FONT_StartDocumentFonts(PDEV* pdev);
// Counts `bytes` of font data just sent against the budget (it stops at 0).
void FONT_ChargeFontBytes(PDEV* pdev, DWORD bytes);
// Before a run's fonts are looked up: when the document has used up its
// budget, every font is removed from the printer (least recently used
// first) and the budget starts again, so that the run's font and glyphs
// are downloaded anew. 0, or -1 when a removal could not be written.
int FONT_RenewSpentFonts(PDEV* pdev);
// The next font selection is written even if the state cache holds it.
void FONT_ForgetCurrentFont(PDEV* pdev);
// Frees the list without writing (the PDEV goes away).
void FONT_ReleaseDownloadedFonts(PDEV* pdev);
// The PDEV's list (null before the first download).
DOWNLOADED_FONT_LIST* FONT_DownloadedFonts(PDEV* pdev);

}  // extern "C"
