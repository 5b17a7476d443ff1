// The version-update library (drvupd.so; drvupd32.so for 32-bit callers):
// called by an installer after a printer was added, it brings the drivers
// of related printer models on the same server up to the printer's driver.
#pragma once

#include "win/types.h"

// Checks the printer `printerName` (ANSI, optionally in double quotes) and
// the installed drivers of the related models that its driver's model table
// names. Drivers of the same environment and driver version whose files
// differ from the printer's driver are handed to the update program
// "updhost.exe" of the local driver folder, which is started with the
// printer name and `callerMode` as its two arguments and waited for; older
// drivers of another driver version or of the other processor architecture
// are named to the user, who updates them by hand. Message boxes (owned by
// `owner`) are shown only for the caller modes 1, 5 and 10. `reserved` is
// not used. Answers 1 when the check ran to its end (also for a URL-like
// name, which is left alone, and when the update program asked for a quiet
// end), 0 when it failed at any step. Not for concurrent calls in one
// process.
PCL_EXPORT int WINAPI QzVerup(HWND owner, LONG_PTR reserved, LPCSTR printerName, DWORD callerMode);

// The library's entry point; always TRUE (the library finds its own module
// from an address inside it).
PCL_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
