// The check of a device address before anything is opened for it: the
// address comes from the settings, a user's typing or the device itself.
#pragma once

#include "win/types.h"

extern "C" {

// 1 when the text is a device address a web page may be opened for: a
// dotted IPv4 address (no leading zeros), a bracketed IPv6 address
// (groups of at most four hexadecimal digits, one "::" at most), or a host
// name, each with an optional ":port" (1 to 65535, no leading zero);
// nothing else (no path, query, user or blank), at most 261 characters.
int UI_IsDeviceAddress(LPCWSTR address);

}  // extern "C"
