// The accounting tool stand-in's own calls, for tests: the answer it gives
// and what it was given. A test loads the stand-in by the same file the
// driver loads, so both see one copy of its state.
#pragma once

#include <cstdint>

#include "win/types.h"

#define ACCTOOL_TEXT_BYTES 1024

// The answer of the next queries: `bytes` bytes copied into the caller's
// buffer (NUL-separated "name=value" texts), and the query's result.
typedef void (*ACCTOOL_SET_ANSWER)(const char* answer, DWORD bytes, HRESULT result);
// What the driver gave: the items set ("name" NUL "value" NUL NUL-ended
// lists, one a call, in order) and the names asked for in the last query;
// the number of objects made and of those released.
struct ACCTOOL_GIVEN {
  DWORD setCount;
  char items[3][ACCTOOL_TEXT_BYTES];
  char queried[ACCTOOL_TEXT_BYTES];
  DWORD answerSize;  // the buffer size the query was given
  uintptr_t owner;
  DWORD created;
  DWORD released;
};
typedef void (*ACCTOOL_GET_GIVEN)(ACCTOOL_GIVEN* given);
typedef void (*ACCTOOL_RESET)(void);
