// Reversible scrambling of stored texts: an exclusive-or with the driver's
// 32-bit scramble key, then Base64 (RFC 4648 alphabet, with padding).
//
// Results: 0 success, -1 a missing pointer, -2 a count or size below 1,
// -3 the output would not fit, -4 the text is not Base64 (a character
// outside the alphabet, or a lone character in the last group), -10 no
// memory. Nothing is ever written past the output size given.
#pragma once

#include <cstdint>

extern "C" {

// The scramble key: the REG_DWORD "ScrambleKey" under the machine-wide driver
// key (HKEY_LOCAL_MACHINE) when it is set, else the driver's built-in value.
uint32_t UTIL_GetScrambleKey(void);

// Exclusive-or of the input with the key in 4-byte little-endian groups (a
// final group of 1-3 bytes with the key's low bytes); its own inverse. On -3
// *outputBytes holds the bytes written before the group that did not fit.
int32_t UTIL_XorScramble(const void* input, int32_t inputBytes, void* output, int32_t* outputBytes,
                         int32_t outputSize);
// No terminator is written; -3 unless outputSize holds 4 * ceil(n / 3).
int32_t UTIL_Base64Encode(const void* input, int32_t inputBytes, char* output, int32_t* outputChars,
                          int32_t outputSize);
// Skips blanks (9-13, 32), stops at a NUL or '='; -3 unless outputSize is at
// least ((inputChars + 3) / 4) * 3.
int32_t UTIL_Base64Decode(const char* input, int32_t inputChars, void* output, int32_t* outputBytes,
                          int32_t outputSize);
// ((n + 2) / 3) * 4 + 1, or -10 for a negative n.
int32_t UTIL_Base64EncodedSize(int32_t inputBytes);
// UTIL_XorScramble, then UTIL_Base64Encode.
int32_t UTIL_ScrambleEncode(const void* input, int32_t inputBytes, char* output, int32_t* outputChars,
                            int32_t outputSize);
// UTIL_Base64Decode, then UTIL_XorScramble.
int32_t UTIL_DecodeUnscramble(const char* input, int32_t inputChars, void* output, int32_t* outputBytes,
                              int32_t outputSize);
}
