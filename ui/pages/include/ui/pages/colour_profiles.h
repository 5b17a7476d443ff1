// The colour profile choice of the colour page: the header check of an ICC
// profile file the user picks, and the validation that also loads it as the
// graphics library's colour engine will when printing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/types.h"

// Results of the header check.
#define PAGE_ICC_ACSP 1
#define PAGE_ICC_QICC 2
#define PAGE_ICC_NO_PATH (-1)
#define PAGE_ICC_CANNOT_OPEN (-2)
#define PAGE_ICC_SHORT (-3)
#define PAGE_ICC_BAD_SIGNATURE (-5)
#define PAGE_ICC_NOT_RGB_INPUT (-6)
#define PAGE_ICC_BAD_CONNECTION (-7)

// The header is 128 bytes; the check reads the four after it too.
#define PAGE_ICC_HEADER_BYTES 132

extern "C" {

// The check of the first bytes of a profile: `size` below 132 gives -3;
// then the signature at 36 ("acsp" 1, "qicc" 2, else -5), the data colour
// space at 16 ("RGB ", else -6), the connection space at 20 ("XYZ " or
// "Lab ", else -7) and the class at 12 ("mntr" or "scnr", else -6), in
// this order.
int32_t PAGE_CheckIccHeader(const uint8_t* data, size_t size);
// The same check on a file named in the system's ANSI code page: -1
// without a path, -2 when the file cannot be opened, -3 when fewer than 132
// bytes can be read.
int32_t PAGE_CheckIccProfile(const char* path);
// True when the file is usable: the header check gives 0 or more and the
// colour engine loads the profile. Otherwise a warning with caption 265:
// string 381, a line feed and the file name when it cannot be opened,
// string 388 for any other refusal.
int PAGE_ValidateIccFile(HWND window, HMODULE resources, LPCWSTR path);

}  // extern "C"

struct UI_HANDLER_CTX;
struct CTRL_DESC;

extern "C" {

// The browse results of the colour profile page: the file is validated
// (PAGE_ValidateIccFile); when accepted the first profile is switched on
// (1303 = 1, path in 1832), or the second set to the chosen file (1304 = 1,
// 1305 = 0, path in 1833), and the context reports the change. True when
// the choice was taken; a refused file leaves the settings as they were.
int PAGE_FirstProfileChosen(UI_HANDLER_CTX* context, LPCWSTR path);
int PAGE_SecondProfileChosen(UI_HANDLER_CTX* context, LPCWSTR path);

// Lists 1081 (first profile: none, the file) and 1082 (second profile:
// printer default, none, the file): filled at WM_INITDIALOG, where a stored
// file that no longer validates is dropped with its flags; the selection
// follows the flags at activation and writes them when the user picks.
int32_t PAGE_FirstProfileComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                      const CTRL_DESC* row, const void* kindData);
int32_t PAGE_SecondProfileComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                       const CTRL_DESC* row, const void* kindData);

// The value texts 1076 and 1078 of the two profiles: after their kind
// handler, at activation, they take their first item and its state; 1 when
// the state cannot be applied.
int32_t PAGE_IccValueTextHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData);
// Button 1090: the page's defaults, then both lists at their first item.
int32_t PAGE_IccDefaultsHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData);

}  // extern "C"
