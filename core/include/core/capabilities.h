// Device capabilities: the answers to the device-capabilities query.
//
// Applications and the spooler ask one capability code (DC_*, win/devcaps.h)
// at a time, with an optional output buffer and an optional device mode of
// their own. A capability that fills an array answers the number of
// elements; without an output buffer it only answers that number, so that
// the caller can allocate the buffer first and ask again. The answers come
// from the printer's device description, its current settings merged with
// the caller's device mode, the printer-wide second settings buffer, the
// spooler's forms and, in form database mode, the form table. Bins are
// offered only when the constraint resolution allows them.
//
// Every failure answers -1 (all 32 bits set). Nothing is kept between
// queries: each opens and closes its own model and buffers.
//
// Ownership: arrays handed out (paper entries, bin entries) come from the
// global heap and are freed by the caller with GlobalFree.
#pragma once

#include "core/ddd_model.h"
#include "win/devcaps.h"
#include "win/types.h"

// Preparation flags of a capability row.
#define CAPS_NEED_MODEL 1    // open the printer's model
#define CAPS_NEED_DEVMODE 2  // build the query device mode
#define CAPS_NEED_SECOND 4   // load the printer-wide second settings buffer

// The failure answer.
#define CAPS_FAILED (-1)

// Element sizes of the array answers.
#define CAPS_PAPER_NAME_CHARS 64
#define CAPS_BIN_NAME_CHARS 24

// Paper codes the paper list leaves out, and the paper record whose limits
// bound a caller's user-defined size.
#define CAPS_PAPER_HIDDEN_1 311
#define CAPS_PAPER_HIDDEN_2 312
#define CAPS_PAPER_USER_SIZE 256
#define CAPS_USER_SIZE_LIMITS_PAPER 262

// Resource strings: the name format of a custom slot paper (a name, a width
// and a length in millimetres) and the separator cut from bin names.
#define CAPS_IDS_CUSTOM_PAPER_FORMAT 5174
#define CAPS_IDS_SEPARATOR 2009

// One paper of the paper list.
struct CAPS_PAPER_ENTRY {
  WORD code;                          // the spooler form number or the paper code
  WCHAR name[CAPS_PAPER_NAME_CHARS];  // terminated when shorter
  LONG width;                         // tenths of a millimetre
  LONG length;
};

// One option of a bin feature while the bin list is built.
#define CAPS_BIN_ALSO_265 1  // the value is also an option of feature 265
#define CAPS_BIN_ALLOWED 2   // the settings allow the bin
struct CAPS_BIN_OPTION {
  LPWSTR name;  // new text
  WORD value;
  WORD flags;
};

// One offered bin.
struct CAPS_BIN_ENTRY {
  WORD value;
  WCHAR name[CAPS_BIN_NAME_CHARS + 1];
};

// A capability's handler: called with what the row's flags prepared (the
// others NULL).
typedef LONG (*CAPS_HANDLER)(HANDLE printer, WORD capability, void* output, WORD flags, void* devmode, void* second,
                             DDD_MODEL* model);

// One row of the capability table.
struct CAPS_TABLE_ROW {
  SHORT capability;  // DC_*; the end row has no handler
  CAPS_HANDLER handler;
  WORD flags;  // CAPS_NEED_*
};
#define CAPS_TABLE_ROWS 25
extern const CAPS_TABLE_ROW g_capsTable[CAPS_TABLE_ROWS + 1];

extern "C" {

// The answer to capability `capability` for the printer, -1 on failure.
// `output` may be NULL (the count only); `devmode` is the caller's device
// mode or NULL; `deviceName` is not used. An array output must hold the
// count the query without output answered.
LONG CAPS_DeviceCapabilities(HANDLE printer, LPCWSTR deviceName, WORD capability, void* output, const void* devmode);

// A new full-size device mode: the printer's current settings, the
// caller's public fields merged in, and its paper width, length and size
// copied. NULL without model or second buffer, or on failure.
void* CAPS_PrepareDevmode(HANDLE printer, DDD_MODEL* model, void* second, const void* devmode);

// The paper list of feature 8. Without `entries` the count pass; with it
// the fill pass into `entries` (room for the count of the count pass).
// Answers the number of entries, 0 on failure.
DWORD CAPS_BuildPaperList(HANDLE printer, const void* devmode, const void* second, DDD_MODEL* model,
                          CAPS_PAPER_ENTRY* entries, BOOL includeUserSize);

// The resolution pairs of feature 14 into `pairs` (two LONGs per option,
// room for the count) or, without, only the option count. -1 on failure.
LONG CAPS_GetResolutions(DDD_MODEL* model, LONG* pairs);

// The bins the settings allow, as a new array (GlobalFree) of *count
// entries. 1 on success, 0 on failure.
int CAPS_GetBinList(HANDLE printer, DDD_MODEL* model, void* devmode, void* second, DWORD* count, CAPS_BIN_ENTRY** bins);

// The feature's value from the device mode alone, low 16 bits; 0 when it
// cannot be read.
WORD CAPS_GetValue16(const void* devmode, WORD featureId);

// The size limits of a paper record: slot 3's first pair (smallest) and
// second pair (largest), each enlarged by both pairs of slot 2. TRUE when
// the paper exists and its slots can be read; NULL outputs are skipped.
BOOL DDD_GetPaperSizeLimits(DDD_MODEL* model, WORD paperCode, LONG* minWidth, LONG* minLength, LONG* maxWidth,
                            LONG* maxLength);

}  // extern "C"
