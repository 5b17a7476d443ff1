// Choosing a printer-resident font for a TrueType face.
//
// First the printer's font substitution table (face -> device font name),
// then, when the settings allow it, an automatic choice that scores every
// device font against the face: names and groups of equivalent faces,
// character set, pitch, family, italic and weight. Among equal scores the
// device font listed first wins.
#pragma once

#include "render/device_fonts.h"
#include "win/types.h"
#include "win/winddi.h"

struct PDEV;

// The face asking for a substitute.
struct FONT_FACE_INFO {
  const WCHAR* faceName;  // zero-terminated; may be empty
  BYTE charSet;           // jWinCharSet
  BYTE pitchAndFamily;    // jWinPitchAndFamily: pitch 1 fixed, 2 variable; family in the high bits
  USHORT weight;          // usWinWeight
  BOOL italic;            // simulated or FM_SEL_ITALIC
};

// Stage results.
#define FONT_SUB_FOUND 2
#define FONT_SUB_NOT_FOUND 1
#define FONT_SUB_NO_MEMORY 3
#define FONT_SUB_NO_METRICS 4
#define FONT_SUB_BAD_INPUT 5

#define FONT_SUB_NONE 0xFFFF

// The setting that asks for device fonts in place of TrueType fonts, and
// its value for that.
#define GFX_FEATURE_TRUETYPE_OPTION 17
#define GFX_TRUETYPE_AS_DEVICE_FONT 3

extern "C" {

// Selects the table of equivalent face names (0: medium, 7 groups; 1:
// large, 15 groups; 2: small, 3 groups, what every job uses). 1 when set,
// 0 for another selector.
int FONT_SelectAliasTable(int selector);
// Groups of the table in use.
int FONT_AliasGroupCount(void);

// Stage 1: the face's entry in the substitution table `table` (pairs of
// wide texts, as the printer keeps them). FONT_SUB_FOUND with *index, or
// another stage result.
int FONT_TableSubstitute(DEVICE_FONT_ENTRY* const* fonts, DWORD count, LPCWSTR table, const FONT_FACE_INFO* face,
                         WORD* index);
// Stage 2: stage 1, then the automatic choice.
int FONT_AutoSubstitute(DEVICE_FONT_ENTRY* const* fonts, DWORD count, LPCWSTR table, const FONT_FACE_INFO* face,
                        WORD* index);

// The device font for a TrueType font object: 0 with *index (position in
// the PDEV's device fonts, FONT_SUB_NONE for none), -1 on failure, 1 when
// the settings do not allow substitution (the run then fails). Fonts that
// are not TrueType and PDEVs without device fonts get 0 and FONT_SUB_NONE.
int FONT_FindDeviceSubstitute(PDEV* pdev, FONTOBJ* pfo, WORD* index);

}  // extern "C"
