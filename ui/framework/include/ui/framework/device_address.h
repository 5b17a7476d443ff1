// The check of a device address before anything is opened for it: the
// address comes from the settings, a user's typing or the device itself.
#pragma once

#include "win/types.h"

extern "C" {

// 1 when the text is a device address a web page may be opened for: a
// dotted IPv4 address, a bracketed IPv6 address or a host name, each with
// an optional ":port" (1 to 65535); nothing else (no path, query, user or
// blank).
int UI_IsDeviceAddress(LPCWSTR address);

}  // extern "C"
