// Basic types of the platform layer.
//
// The driver code is written against the names of the original platform
// (DWORD, WCHAR, HANDLE ...) so that it reads the same as on that platform.
// Everything here is declared by this project; sizes of the structures that
// cross library or file boundaries are fixed with static_assert.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__GNUC__)
// extern "C" keeps the symbol name unmangled, so two exported functions cannot share a name as
// overloads. Default visibility exports the function even from a library built with hidden
// symbols.
#define PCL_EXPORT extern "C" __attribute__((visibility("default")))
#define PCL_EXPORT_DATA __attribute__((visibility("default")))
#else
#define PCL_EXPORT extern "C"
#define PCL_EXPORT_DATA
#endif
// C++ functions of the platform layer that other libraries call.
#define PLAT_API __attribute__((visibility("default")))

// Calling-convention markers: all one convention here.
#define WINAPI
#define APIENTRY
#define CALLBACK

// An int, not a bool: any nonzero value counts as true, so test it directly. A result of 2 is true
// but does not equal TRUE.
typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint64_t DWORD64;
typedef uint64_t ULONGLONG;
typedef int64_t LONGLONG;
typedef int32_t LONG;    // 32 bits, as on the original platform
// Fixed at 32 bits, since unsigned long is 64 bits wide on LP64 hosts and would change structure
// layouts.
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int INT;
typedef unsigned int UINT;
typedef char CHAR;
typedef unsigned char UCHAR;
// A distinct type from wchar_t, so literals need u"" rather than L"". Lengths count code units: a
// character beyond the BMP takes two.
typedef char16_t WCHAR;  // UTF-16 code unit
typedef float FLOAT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef size_t SIZE_T;
typedef ptrdiff_t SSIZE_T;
typedef LONG HRESULT;
typedef DWORD LCID;
typedef WORD LANGID;
typedef DWORD LCTYPE;
// One byte, unlike the int-sized BOOL, so pointers to the two are not interchangeable.
typedef BYTE BOOLEAN;

typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* PVOID;
typedef BYTE* LPBYTE;
typedef BYTE* PBYTE;
typedef DWORD* LPDWORD;
typedef DWORD* PDWORD;
typedef WORD* LPWORD;
typedef LONG* PLONG;
typedef BOOL* LPBOOL;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef WCHAR* PWSTR;
typedef const WCHAR* LPCWSTR;
typedef const WCHAR* PCWSTR;

typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

// An untyped pointer: the handle names below that alias it convert to one another without any
// complaint from the compiler.
typedef void* HANDLE;
typedef HANDLE* PHANDLE;

// Module handles point at the layer's own module record.
struct PlatModule;
typedef PlatModule* HMODULE;
typedef PlatModule* HINSTANCE;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HRSRC;
typedef HANDLE HWND;
typedef HANDLE HDC;

// A procedure address from GetProcAddress. Declared as void(void) so that a
// cast to the real signature is a plain conversion (no cast-function-type
// warning); the caller always casts to the function's real type.
typedef void (*FARPROC)(void);

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define MAX_PATH 260
// All bits set, not null, so a null test does not catch it. Going through intptr_t gives the -1
// the width of a pointer.
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
// Takes bits 16 to 31 even of a 64-bit argument, not its topmost word: 0x12345678 gives 0x1234.
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The low half comes first, and the shift binds before the OR: MAKELONG(0x5678, 0x1234) is
// 0x12345678.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
// The primary language fills the low ten bits and the sublanguage the six above: MAKELANGID(0x09,
// 0x01) is 0x0409.
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
#define MAKELCID(lgid, srtid) ((DWORD)((((DWORD)((WORD)(srtid))) << 16) | ((DWORD)((WORD)(lgid)))))

#define S_OK ((HRESULT)0)
// Positive, so SUCCEEDED accepts it; code that must tell it from S_OK has to compare with S_OK.
#define S_FALSE ((HRESULT)1)
// The literal is positive where long is 64 bits; the cast to the 32-bit HRESULT turns its top bit
// into the sign that FAILED tests.
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
// A system error code as a failure of a component call.
#define HRESULT_FROM_WIN32(x) \
  ((HRESULT)(x) <= 0 ? ((HRESULT)(x)) : ((HRESULT)(((x)&0x0000FFFF) | (7 << 16) | 0x80000000)))
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFIID;
typedef const GUID& REFCLSID;

// The halves overlay the 64-bit value with the low one first, which matches a little-endian host.
// A QuadPart of 0x100000002 reads as HighPart 1 and LowPart 2; HighPart is signed because it
// carries the sign.
union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};
union ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
};

// Two 32-bit halves need just 4-byte alignment, so build the 64-bit value by shifting the high
// half up by 32 and adding the low one, rather than by casting the pointer.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
typedef FILETIME* LPFILETIME;

// The day of the week sits between month and day, so a positional initializer {2024, 1, 15} sets
// wDayOfWeek to 15, not wDay.
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;
static_assert(sizeof(SYSTEMTIME) == 16, "SYSTEMTIME is 16 bytes");

struct POINTL {
  LONG x;
  LONG y;
};
struct RECTL {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
struct SIZEL {
  LONG cx;
  LONG cy;
};
typedef POINTL POINT;
typedef RECTL RECT;
typedef SIZEL SIZE;

// Holds a pointer, so its size follows the host's pointer width, unlike the structures whose size
// is asserted here.
struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// The public device mode, 220 bytes; every field at its fixed offset.
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
struct DEVMODEW {
  WCHAR dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  // Count of private driver bytes that follow the public part, so copying sizeof(DEVMODEW) bytes
  // leaves them behind.
  WORD dmDriverExtra;
  DWORD dmFields;
  SHORT dmOrientation;
  SHORT dmPaperSize;
  SHORT dmPaperLength;
  SHORT dmPaperWidth;
  SHORT dmScale;
  SHORT dmCopies;
  SHORT dmDefaultSource;
  SHORT dmPrintQuality;
  SHORT dmColor;
  SHORT dmDuplex;
  SHORT dmYResolution;
  SHORT dmTTOption;
  SHORT dmCollate;
  WCHAR dmFormName[CCHFORMNAME];
  // Fills bytes 166 and 167, so that dmBitsPerPel lands on 168 without padding.
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmNup;  // dmDisplayFlags on displays
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
typedef DEVMODEW* PDEVMODEW;
typedef DEVMODEW* LPDEVMODEW;
// 168 bytes up to dmBitsPerPel plus 13 DWORDs make 220; a field added or resized breaks the build
// here.
static_assert(sizeof(DEVMODEW) == 220, "DEVMODEW is 220 bytes");
static_assert(offsetof(DEVMODEW, dmFields) == 72, "dmFields at 72");
static_assert(offsetof(DEVMODEW, dmPrintQuality) == 90, "dmPrintQuality at 90");
static_assert(offsetof(DEVMODEW, dmYResolution) == 96, "dmYResolution at 96");
static_assert(offsetof(DEVMODEW, dmFormName) == 102, "dmFormName at 102");
static_assert(offsetof(DEVMODEW, dmBitsPerPel) == 168, "dmBitsPerPel at 168");
static_assert(offsetof(DEVMODEW, dmICMMethod) == 188, "dmICMMethod at 188");
static_assert(offsetof(DEVMODEW, dmDitherType) == 200, "dmDitherType at 200");

// Bits for dmFields, which tells which members hold a meaningful value; set the bit along with the
// member.
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_SCALE 0x00000010L
#define DM_COPIES 0x00000100L
#define DM_DEFAULTSOURCE 0x00000200L
#define DM_PRINTQUALITY 0x00000400L
#define DM_COLOR 0x00000800L
#define DM_DUPLEX 0x00001000L
#define DM_YRESOLUTION 0x00002000L
#define DM_TTOPTION 0x00004000L
#define DM_COLLATE 0x00008000L
#define DM_FORMNAME 0x00010000L
#define DM_NUP 0x00000040L
#define DM_ICMMETHOD 0x00800000L
#define DM_ICMINTENT 0x01000000L
#define DM_MEDIATYPE 0x02000000L
#define DM_DITHERTYPE 0x04000000L

#define LF_FACESIZE 32
struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
// The first 28 bytes match LOGFONTW; the face name differs, 32 bytes here against 64 there, which
// gives 60 and 92.
struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTW* PLOGFONTW;
typedef LOGFONTA* PLOGFONTA;
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW is 92 bytes");
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is 60 bytes");
