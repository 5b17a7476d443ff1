// The document monitor stand-in's own calls, for tests: how it answers and
// what it was given. A test loads the stand-in by the same file the driver
// loads, so both see one copy of its record.
#pragma once

#include <cstdint>

#include "win/types.h"

// How the stand-in answers. Texts are copied as they are (NUL-terminated)
// into the driver's buffers.
struct DOCMON_STANDIN_CONFIG {
  uintptr_t handle;     // what JdmInitializeDocMon answers (0: failure)
  BOOL createIdsOk;
  char clientId[160];
  char jobId[160];
  BOOL setDataOk;
  BOOL execOk;
  BOOL uninitializeOk;
};

// One recorded call: its entry point, the handle it got, and the bytes it
// was given (job data; for JdmSetJdmDataEx also the job entry it points to).
#define DOCMON_STANDIN_DATA_BYTES 1196
#define DOCMON_STANDIN_ENTRY_BYTES 812
struct DOCMON_STANDIN_CALL {
  char name[40];
  uintptr_t handle;
  DWORD dataBytes;
  BYTE data[DOCMON_STANDIN_DATA_BYTES];
  DWORD entryBytes;
  BYTE entry[DOCMON_STANDIN_ENTRY_BYTES];
};

typedef void (*DOCMON_STANDIN_RESET)(const DOCMON_STANDIN_CONFIG* config);
typedef DWORD (*DOCMON_STANDIN_COUNT)(void);
typedef BOOL (*DOCMON_STANDIN_GET)(DWORD index, DOCMON_STANDIN_CALL* call);


// Forgets every recorded call and answers as `config` says (NULL: the
// default answers, handle 0x5A5A and IDs "C0001" and "J0042").
PCL_EXPORT void DocMonStandIn_Reset(const DOCMON_STANDIN_CONFIG* config);
PCL_EXPORT DWORD DocMonStandIn_CallCount(void);
PCL_EXPORT BOOL DocMonStandIn_GetCall(DWORD index, DOCMON_STANDIN_CALL* call);

