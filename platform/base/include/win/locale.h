// Locale, code pages and wide-text functions.
//
// Code pages 1252, 932 (double-byte), 437, 850, 20127, 28591 and UTF-8 are
// supported (932, 437 and 850 over iconv); the system ANSI and OEM code pages
// and the user's locale come from the machine state. Undefined bytes become
// the code page's default character (U+30FB for 932, U+FFFD for UTF-8, '?'
// otherwise) unless MB_ERR_INVALID_CHARS asks for ERROR_NO_UNICODE_TRANSLATION.
// Characters a code page cannot hold become the default character ('?' or
// the one given); best-fit mappings are those of iconv (none with
// WC_NO_BEST_FIT_CHARS).
#pragma once
#include <cstdarg>
#include "types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_NOUSEROVERRIDE 0x80000000
#define LOCALE_RETURN_NUMBER 0x20000000
#define LOCALE_ILANGUAGE 0x00000001
#define LOCALE_SENGLANGUAGE 0x00001001
#define LOCALE_SABBREVLANGNAME 0x00000003
#define LOCALE_ICOUNTRY 0x00000005
#define LOCALE_SENGCOUNTRY 0x00001002
#define LOCALE_SABBREVCTRYNAME 0x00000007
#define LOCALE_IDEFAULTCODEPAGE 0x0000000B
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004
#define LOCALE_SDECIMAL 0x0000000E
#define LOCALE_IMEASURE 0x0000000D
#define LOCALE_SISO639LANGNAME 0x00000059
#define LOCALE_SISO3166CTRYNAME 0x0000005A
#define LOCALE_IPAPERSIZE 0x0000100A
#define LOCALE_IDATE 0x00000021  // short date order: 0 month-day-year, 1 day-month-year, 2 year-month-day

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define LANG_JAPANESE 0x11
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_NEUTRAL 0x00

PCL_EXPORT UINT GetACP(void);
PCL_EXPORT UINT GetOEMCP(void);
PCL_EXPORT BOOL IsValidCodePage(UINT codePage);
PCL_EXPORT BOOL IsDBCSLeadByte(BYTE testChar);
PCL_EXPORT BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar);
// As on the original: a length of -1 includes the terminator; an output size
// of 0 asks for the needed size (characters or bytes).
PCL_EXPORT int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR mb, int mbBytes, LPWSTR wide, int wideChars);
PCL_EXPORT int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideChars, LPSTR mb, int mbBytes,
                                   LPCSTR defaultChar, LPBOOL usedDefaultChar);

PCL_EXPORT LCID GetUserDefaultLCID(void);
PCL_EXPORT LCID GetSystemDefaultLCID(void);
PCL_EXPORT LANGID GetUserDefaultLangID(void);
PCL_EXPORT LANGID GetSystemDefaultLangID(void);
PCL_EXPORT LANGID GetUserDefaultUILanguage(void);
PCL_EXPORT LANGID GetSystemDefaultUILanguage(void);
PCL_EXPORT int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int dataChars);

// Dates and times as a locale writes them. `time` NULL is the local time
// now; `format` NULL is the locale's own picture (English of the United
// States and of the United Kingdom, Japanese, German and French have their
// own; every other locale writes as the United States do). Pictures take
// h hh H HH m mm s ss t tt (times) and d dd ddd dddd M MM MMM MMMM y yy
// yyyy (dates), with 'quoted' text. Answers the characters written with the
// terminator, or with `chars` 0 the size needed; 0 with
// ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER or ERROR_INVALID_FLAGS
// (times take TIME_NOSECONDS only; dates one of the two date flags, or none
// with a picture).
#define TIME_NOSECONDS 0x00000002
#define DATE_SHORTDATE 0x00000001
#define DATE_LONGDATE 0x00000002
PCL_EXPORT int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out,
                              int chars);
PCL_EXPORT int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out,
                              int chars);

// Wide text (UTF-16, terminated by 0).
PCL_EXPORT int lstrlenW(LPCWSTR s);
PCL_EXPORT LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src);
PCL_EXPORT LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int maxChars);  // copies maxChars-1 and terminates
PCL_EXPORT LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src);
// Case-blind order first; of two texts that differ only in case, the one
// with the small letter first (as the original's word order does).
PCL_EXPORT int lstrcmpW(LPCWSTR a, LPCWSTR b);
// Case folded by fixed tables of Latin-1, Latin Extended-A, Greek, Cyrillic
// and the full-width Latin letters (never by the host's locale).
PCL_EXPORT int lstrcmpiW(LPCWSTR a, LPCWSTR b);
PCL_EXPORT int lstrlenA(LPCSTR s);
PCL_EXPORT int lstrcmpiA(LPCSTR a, LPCSTR b);
// A pointer whose high bits are zero is one character, mapped and returned.
PCL_EXPORT LPWSTR CharUpperW(LPWSTR s);
PCL_EXPORT LPWSTR CharLowerW(LPWSTR s);
PCL_EXPORT DWORD CharUpperBuffW(LPWSTR s, DWORD length);
PCL_EXPORT DWORD CharLowerBuffW(LPWSTR s, DWORD length);

// printf-style formatting into wide text. %s and %ls take wide text, %hs
// and %S narrow text; %c/%lc a wide character; %d %i %u %x %X %o with the
// h, l, ll, I64 size prefixes; flags - + 0 space #, width and precision
// (also *); %p; %%. Sizes are the original's: "l" is 32 bits (LONG, DWORD),
// "ll"/"I64" 64 bits, "I"/"z" pointer-sized. %n writes nothing. wsprintfW
// writes at most 1024 characters with the terminator and returns the length;
// it has no floating point. In the narrow forms (wsprintfA,
// StringCchPrintfA) %s is narrow and %S wide text, converted with the ANSI
// code page.
PCL_EXPORT int wsprintfW(LPWSTR out, LPCWSTR format, ...);
PCL_EXPORT int wvsprintfW(LPWSTR out, LPCWSTR format, va_list args);
// Writes at most count characters including the terminator; returns the
// characters written without it, or -1 when the output was cut (the buffer
// is then terminated at count-1). FormatWide and the StringCch printf forms
// also take %e %f %g (with the "C" locale's decimal point).
PCL_EXPORT int FormatWideV(LPWSTR out, size_t count, LPCWSTR format, va_list args);
PCL_EXPORT int FormatWide(LPWSTR out, size_t count, LPCWSTR format, ...);
PCL_EXPORT int wsprintfA(LPSTR out, LPCSTR format, ...);

// Bounded copies and formats with the original's result codes.
#define STRSAFE_E_INSUFFICIENT_BUFFER ((HRESULT)0x8007007AL)
#define STRSAFE_E_INVALID_PARAMETER ((HRESULT)0x80070057L)
PCL_EXPORT HRESULT StringCchCopyW(LPWSTR dst, size_t cch, LPCWSTR src);
PCL_EXPORT HRESULT StringCchCopyNW(LPWSTR dst, size_t cch, LPCWSTR src, size_t srcMax);
PCL_EXPORT HRESULT StringCchCatW(LPWSTR dst, size_t cch, LPCWSTR src);
PCL_EXPORT HRESULT StringCchLengthW(LPCWSTR s, size_t cchMax, size_t* length);
PCL_EXPORT HRESULT StringCchPrintfW(LPWSTR dst, size_t cch, LPCWSTR format, ...);
PCL_EXPORT HRESULT StringCchVPrintfW(LPWSTR dst, size_t cch, LPCWSTR format, va_list args);
PCL_EXPORT HRESULT StringCchCopyA(LPSTR dst, size_t cch, LPCSTR src);
PCL_EXPORT HRESULT StringCchPrintfA(LPSTR dst, size_t cch, LPCSTR format, ...);
