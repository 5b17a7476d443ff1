// Path helpers of the shell's light-weight utility library.
#pragma once
#include "types.h"

// TRUE when the text begins with a URL scheme: a letter followed by at
// least one more letter, digit, "+", "-" or ".", then ":" ("http://...",
// "file:..."). A drive path ("C:\...") or a server path ("\\host\...") is
// no URL. FALSE for NULL.
PCL_EXPORT BOOL PathIsURLA(LPCSTR path);
PCL_EXPORT BOOL PathIsURLW(LPCWSTR path);

// Joins `dir` and `file` with one "\" into `dest` (MAX_PATH characters) and
// removes "." and ".." parts; a `file` with a drive or starting with "\"
// stands alone. Answers `dest`, or NULL (dest emptied) when the result does
// not fit or both parts are NULL. `dest` may be one of the inputs.
PCL_EXPORT LPSTR PathCombineA(LPSTR dest, LPCSTR dir, LPCSTR file);
PCL_EXPORT LPWSTR PathCombineW(LPWSTR dest, LPCWSTR dir, LPCWSTR file);
