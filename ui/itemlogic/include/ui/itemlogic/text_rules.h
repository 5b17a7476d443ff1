// Rules of typed texts: texts are stored and sent to the printer in bytes
// of the system's ANSI code page, so every check counts those bytes, takes
// a double-byte character as one unit of two bytes and refuses characters
// that have no ANSI form. Also the reading of typed fixed-point numbers.
#pragma once

#include <cstdint>

#include "win/types.h"

// Rule flags of UI_ValidateTextInput and UI_NormalizeNumberText.
#define UI_TXT_SIGN 0x0001
#define UI_TXT_SKIP_SIGN 0x0010
#define UI_TXT_REFUSE_SIGN 0x0020
#define UI_TXT_DECIMAL 0x0040
#define UI_TXT_NO_BLANKS_ONLY 0x0100
#define UI_TXT_EMPTY_OK 0x0200

// Flags of UI_ParseFixedPoint (those of the edit description).
#define UI_FIX_CUT_SURPLUS 0x0200
#define UI_FIX_HALVES 0x1000

extern "C" {

// The text's length in ANSI bytes (a double-byte character counts 2); 0
// when it cannot be converted.
int32_t UI_AnsiByteLength(LPCWSTR text);
// Cuts the text in place after the last whole character that fits in
// `limit` ANSI bytes; *cut tells whether it was cut. False when the text
// has a character without an ANSI form (the text is left as it was).
int UI_TruncateToAnsiBytes(int32_t limit, LPWSTR text, int* cut);

// True when the text obeys the rules: byte tables of allowed single-byte
// ranges (pairs ended by a low byte of 0), allowed double-byte ranges
// (pairs of 16-bit codes, high byte first, ended by a zero code),
// excluded single bytes (ended by 0) and excluded double-byte codes (ended
// by a zero code), any may be NULL; flags UI_TXT_*; at most `decimals`
// decimals for a decimal number. False for a character without an ANSI
// form.
int UI_ValidateTextInput(LPCWSTR text, const uint8_t* singleRanges, const uint8_t* doubleRanges,
                         const uint8_t* singleExcluded, const uint8_t* doubleExcluded, uint32_t flags,
                         int32_t decimals);
// Prepares an ANSI number text for the character check: a leading sign
// dropped or refused by the flags, the decimal separator taken out (a
// second one, or more decimals than allowed, refuses). `text` of *length
// bytes; `out` (room for *length + 1 bytes) and *length receive the
// prepared text. True when it is not empty.
int UI_NormalizeNumberText(uint32_t flags, int32_t decimals, const char* text, int32_t* length, char* out);

// Reads a typed fixed-point number with `decimals` decimals (the decimal
// separator of the resource module; flags UI_FIX_*) as a whole number in
// units of the last decimal. 1 with *value, 0 for a text that is no such
// number.
int UI_ParseFixedPoint(const char* text, int32_t* value, int32_t decimals, uint32_t flags);

}  // extern "C"
