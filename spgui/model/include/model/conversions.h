// Conversions shared by the whole special-pages library: UTF-8 description
// texts to the platform's UTF-16 texts and back, code page 932 texts, menu
// accelerators, strict decimal parsing, hexadecimal forms of texts and byte
// blocks (registry names, settings values), scrambled setting texts, a unit
// conversion of paper lengths and the trace formatter.
//
// Every function returns a new string and leaves its input unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "win/types.h"

namespace Qzpf {

using NString = std::string;     // narrow UTF-8 (or byte) text
using WString = std::u16string;  // UTF-16 text of the platform

// UTF-8 to UTF-16; the empty text when the bytes are no UTF-8.
WString Utf8ToWide(const NString& text);
// UTF-16 to UTF-8; the empty text when the conversion fails.
NString WideToUtf8(const WString& text);
// Code page 932 text (zero-terminated) to a new global-heap UTF-16 buffer
// in *out (freed by the caller with GlobalFree); answers the characters
// written with the terminator, 0 and no buffer on failure.
int ShiftJisToWide(const char* text, WCHAR** out);
// UTF-16 from code page 932 bytes; the empty text on failure.
WString CodePage932ToWide(const NString& text);

// Removes menu accelerator marks: "(&X)" suffixes go, a single "&" goes,
// "&&" becomes "&".
WString StripAccelerators(const WString& text);
// ASCII letters upper-cased, every other byte kept.
NString ToUpperAscii(const NString& text);

// Digits only, at most 4,294,967,295; a null or empty text is 0. *value is
// written only on success.
bool ParseUnsigned(const char* text, uint32_t* value);
// An optional leading "-" then digits, inside the signed 32-bit range.
bool ParseInt(const char* text, int32_t* value);
NString IntToString(int32_t value);
// "0x"/"0X" hexadecimal, else decimal, as strtol does, saturated to 32 bits;
// 0 when no digit stands at the start.
int32_t ParseNumber(const NString& text);

// Four lower-case hex digits per UTF-16 unit.
WString EncodeHexWide(const WString& text);
// The inverse; a length that is no multiple of 4 gives the empty text, a
// group with a non-digit ends the text there.
WString DecodeHexWide(const WString& text);
// Two lower-case hex digits per byte.
NString EncodeHexBytes(const void* bytes, size_t length);
// Decodes into buffer. S_OK with the bytes copied (*size unchanged);
// E_OUTOFMEMORY with *size set to the bytes needed when it is smaller;
// E_FAIL for a pair whose first character is no hex digit or a null size.
HRESULT DecodeHexBytes(const NString& text, void* buffer, uint32_t* size);

// Setting texts as stored: the driver's scramble, then base64. Empty in,
// or any failure, gives the empty text.
NString EncodeScrambledText(const NString& text);
NString DecodeScrambledText(const NString& text);

// Tenths of a millimetre to points, rounded as the paper tables round.
int32_t MmTenthsToPoints(int32_t tenths);

// Formats the trace text (wvsprintfW rules) and writes it nowhere; true
// when it fitted under 260 characters.
bool DebugTrace(const WCHAR* format, ...);

}  // namespace Qzpf
