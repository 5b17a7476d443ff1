// The job-control library stand-in's own calls, for tests: what it answers
// and what it was given. A test loads the stand-in by the same file the
// driver loads, so both see one copy of its state.
//
// Its attribute texts (what the driver writes into the job header):
//   DHGetVJCLStringOfNup                             "@JCNP=<code>"
//   DHGetVJCLStringOfHostAddress                     "@JCHA=127.0.0.1"
//   DHGetVJCLStringOfHostNameEx                      "@JCHN=<kind>:standin-host"
//   DHGetVJCLStringOfJobOwnerStringFromUserHostName  "@JCOW=<mode>:<pages>:<source>:user@standin-host"
//   DHGetVJCLStringOfJobOwnerFromInputA              "@JCOW=<mode>:<pages>:<source>:<owner>"
// A text longer than the buffer the driver passes is refused (0).
#pragma once

#include <cstdint>

#include "win/types.h"

#define JOBCTL_STANDIN_NAME_CHARS 64
#define JOBCTL_STANDIN_OWNER_CHARS 128

// Bits of JOBCTL_STANDIN_SCRIPT::failMask: the entry point answers 0.
#define JOBCTL_FAIL_NUP 0x1u
#define JOBCTL_FAIL_HOST_ADDRESS 0x2u
#define JOBCTL_FAIL_HOST_NAME 0x4u
#define JOBCTL_FAIL_OWNER_FROM_USER 0x8u
#define JOBCTL_FAIL_OWNER_FROM_INPUT 0x10u

struct JOBCTL_STANDIN_SCRIPT {
  DWORD failMask;
};

// One recorded call.
struct JOBCTL_STANDIN_CALL {
  char name[JOBCTL_STANDIN_NAME_CHARS];
  LONG code;            // N-up code, or the host-name kind (32)
  WORD mode;            // owner mode
  WORD pages;           // pages code
  WORD source;          // paper-source code
  WORD bufferSize;      // the size the driver said its buffer has
  BOOL nullArgument;    // the host-name call's null argument was null
  char owner[JOBCTL_STANDIN_OWNER_CHARS];  // owner text as given
};

typedef void (*JOBCTL_STANDIN_RESET)(const JOBCTL_STANDIN_SCRIPT* script);
typedef DWORD (*JOBCTL_STANDIN_COUNT)(void);
typedef BOOL (*JOBCTL_STANDIN_GET)(DWORD index, JOBCTL_STANDIN_CALL* call);

// Forgets every recorded call and answers as `script` says (NULL: every
// call succeeds).
PCL_EXPORT void JobCtlStandIn_Reset(const JOBCTL_STANDIN_SCRIPT* script);
PCL_EXPORT DWORD JobCtlStandIn_CallCount(void);
// Copies call `index`; FALSE past the last one.
PCL_EXPORT BOOL JobCtlStandIn_GetCall(DWORD index, JOBCTL_STANDIN_CALL* call);
