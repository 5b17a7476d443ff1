// What the update procedure says to the user: its message texts in the
// user's language, and the boxes that show a failure with its place number.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace vup {

// String numbers of the library's string table.
enum MessageId : UINT {
  kMsgOsNotSupported = 10,
  kMsgFailedWithCode = 11,   // "... Error: %d-%d" (place, error code)
  kMsgFailed = 12,           // "... Error: %d" (place)
  kMsgAdditionalDrivers = 13,
};

// Keeps the owner window and the caller mode of the current call for the
// message functions below.
void SetCaller(HWND owner, DWORD callerMode);
// Whether the current caller mode shows message boxes (1, 5 and 10).
bool ShowsMessages();

// Loads string `id`: in the user's default language, else its primary
// language (sub-language neutral), else whatever the plain lookup gives.
// Answers the text in the ANSI code page in a process-wide buffer of 1,024
// bytes, valid until the next call; "" when the string is missing.
const char* LoadString(UINT id);

// Shows message 11 with the place and the thread's last error code (read
// before anything else), owned by the caller's window with the error icon.
void ShowErrorWithCode(int place);
// Shows message 12 with the place.
void ShowError(int place);
// The operating-system message (message 10); `place` is not shown.
void ShowOsNotSupported(int place);
// Message 13 and, for each name, a line break, a tab and the name: no
// owner window, the information icon, kept topmost.
void ShowAdditionalDrivers(const std::vector<std::string>& names);

// The title of its boxes: the library's name, "drvupd.dll" ("drvupd32.dll"
// in the 32-bit build).
std::string Title();

}  // namespace vup
