// The driver's private temporary folder ("<temp>\pcldrv\"): the only place
// whose files settings may name (document-properties, one-time, fax data
// and fax text files). Part of the item core, so that the data access
// library checks paths exactly as the driver libraries do.
#pragma once

#include "win/types.h"

extern "C" {

// The folder with its final backslash into `buffer` (`chars` characters
// with the terminator); its length, or 0 when the system gives no
// temporary folder or the buffer is too small.
DWORD STORE_GetDriverTempFolder(WCHAR* buffer, DWORD chars);

// TRUE when `path` names a file directly inside that folder (letter case
// ignored) by a plain name: no further folders, no stream names, no "." or
// "..", no control characters.
BOOL STORE_IsDriverTempFile(LPCWSTR path);

}  // extern "C"
