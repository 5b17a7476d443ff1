// The fax library stand-in's own calls, for tests: the script it answers
// from and what it was given. A test loads the stand-in by the same file
// the driver loads, so both see one copy of its state.
#pragma once

#include <cstdint>

#include "win/types.h"

#define FAX_STANDIN_TEXT_CHARS 512
#define FAX_STANDIN_DATA_BYTES 9600

// What the dialog "returns". The cover texts are UTF-16; slot 0 is a list
// of strings ended by an empty one (give its terminators), slots 1-7 single
// strings. A slot whose first character is 0 is handed back as no text.
struct FAX_STANDIN_SCRIPT {
  BOOL startOk;                 // answer of StartDocFaxEx and StartDocFax
  BOOL freeOk;                  // answer of FreeAllocatedMemory_Fax
  DWORD coverFlag;
  BYTE paper;
  BYTE recipientKind;
  BYTE sender;
  WCHAR slots[8][FAX_STANDIN_TEXT_CHARS];
  // Written over the start of the fax data when not empty (NUL-terminated,
  // narrow text): what the dialog leaves for the driver.
  char faxData[FAX_STANDIN_TEXT_CHARS];
};

// One recorded call.
struct FAX_STANDIN_CALL {
  char name[32];
  uintptr_t resourceModule;
  uintptr_t owner;
  BOOL ownerEnabled;            // IsWindowEnabled(owner) during the call
  DWORD flags;
  uintptr_t printer;
  uintptr_t cover;              // the cover record's address
  BYTE faxData[FAX_STANDIN_DATA_BYTES];  // the fax data as it came in
};

typedef void (*FAX_STANDIN_RESET)(const FAX_STANDIN_SCRIPT* script);
typedef DWORD (*FAX_STANDIN_COUNT)(void);
typedef BOOL (*FAX_STANDIN_GET)(DWORD index, FAX_STANDIN_CALL* call);
typedef DWORD (*FAX_STANDIN_OUTSTANDING)(void);

// Forgets every recorded call and answers as `script` says (NULL: both
// calls succeed, no cover flag, no texts, nothing written).
PCL_EXPORT void FaxStandIn_Reset(const FAX_STANDIN_SCRIPT* script);
PCL_EXPORT DWORD FaxStandIn_CallCount(void);
PCL_EXPORT BOOL FaxStandIn_GetCall(DWORD index, FAX_STANDIN_CALL* call);
// Texts handed out by StartDocFaxEx and not yet given back.
PCL_EXPORT DWORD FaxStandIn_Outstanding(void);
