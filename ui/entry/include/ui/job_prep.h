// Job preparation in the application's process at document start (the
// job-type checks, the direct-fax dialog of the outside fax library, the
// document-monitor registration, the pre-built PJL job headers) and the fax
// cover page printed at the end of a direct-fax document.
//
// Everything here works on the job's device mode and second settings buffer
// kept in the DOCEVENT_STATE record of the printer handle (ui/docevent.h).
// The callers (the document events) have found the record already and hand
// it in; a null record stands for "no record for this printer handle".
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ddd_model.h"
#include "ui/private_escape.h"
#include "win/types.h"
#include "win/wingdi.h"

struct DOCEVENT_STATE;  // ui/docevent.h

// ---- the process-wide fax line buffer ----
// Cleared at every STARTDOC. After a fax dialog with feature 8201 on it
// holds the first two lines of the fax data, narrow text: line 1 in bytes
// 0-31, line 2 in bytes 32-63 (each cut to 31 bytes and zero-terminated).
// The document-monitor registration writes it to the ".cw" file.
#define UI_FAX_LINE_BYTES 64
#define UI_FAX_LINE_HALF 32
BYTE* UI_FaxLineBuffer(void);
void UI_ClearFaxLineBuffer(void);

// ---- the fax data and the outside fax library ----
#define UI_FAX_DATA_BYTES 9600
#define UI_FAX_TEMP_PREFIX u"QZF"
// The named text of the device description that names the fax library file.
#define UI_FAX_LIBRARY_TEXT 21

// The 72-byte record the fax library's extended start call fills. Its
// texts belong to the fax library until FreeAllocatedMemory_Fax gets the
// record back.
struct FAX_COVER_RECORD {
  DWORD coverFlag;     // non-zero: a cover page is to be printed
  BYTE paper;          // 0 A4, any other value Letter
  BYTE recipientKind;  // 1 a list in slot 0, 2 one text in slot 1, 0 none
  BYTE sender;         // non-zero: the sender section may be printed
  BYTE unused;
  WCHAR* slots[8];     // UTF-16; slot 0: strings ended by an empty one; 1-7 single strings
};
static_assert(sizeof(FAX_COVER_RECORD) == 72, "the fax cover record is 72 bytes");
static_assert(sizeof(FAX_COVER_RECORD) == sizeof(FAX_COVER_HEAD), "record and packed head have one size");

// The fax library's entry points, each non-zero for success.
typedef BOOL (*FAX_START_DOC_EX)(HMODULE resourceModule, HWND owner, char* faxData, DWORD flags, HANDLE printer,
                                 FAX_COVER_RECORD* cover);
typedef BOOL (*FAX_START_DOC)(HMODULE resourceModule, HWND owner, char* faxData, DWORD flags);
typedef BOOL (*FAX_FREE_MEMORY)(FAX_COVER_RECORD* cover);
// Flags of the start calls.
#define UI_FAX_FLAG_OPTION 0x2     // feature 4113 on
#define UI_FAX_FLAG_NATIVE 0x4     // not the 32-bit print thunk process
#define UI_FAX_FLAG_LETTER 0x8     // letter paper is the locale's paper

// ---- checks at document start ----

// The rule of the pre-built header option (feature 1333): turned off for
// jobs the prebuilt headers cannot describe, some related features
// adjusted when it stays on, the result stored unless the administrator
// settings file enforces the option. Always 1.
int UI_CheckPrebuiltHeaderOption(DDD_MODEL* model, void* devmode, void* second);

// The job type (feature 334) against its pass code: 1 to go on, 0 to fail
// the document. Shows the job-type message boxes (the only dialogs here);
// OK on the short-pass-code warning turns the job into a normal print.
int UI_CheckJobTypeAtPrint(void* devmode, void* second, DDD_MODEL* model);

// The direct-fax start: for a fax job with feature 4125 on, either checks
// the prepared fax data file of feature 375 (it must lie in the driver's
// temporary folder, open for reading and not be empty) or runs the fax
// library's dialog, keeps its cover data in the record and writes the fax
// data to a new owner-only "QZF" temporary file named in feature 1799.
// 1 (also without a record or for other jobs), -1 to fail the document.
// `docInput` is the document event's input (DOCEVENTINFO-like; may be NULL),
// `faxLines` the 64-byte fax line buffer.
int UI_FaxStartDoc(HDC dc, DOCEVENT_STATE* state, const void* docInput, BYTE* faxLines, DDD_MODEL* model);

// The document-monitor registration at STARTDOCPOST: the ".cw" file of a
// fax job, then one registration per header (see UI_PrebuildJobHeaders)
// whose identifiers are kept in the record. 1, or -1 when a registration
// failed (the job prints without identifiers; the caller ignores it).
int UI_DocEventRegisterJob(DOCEVENT_STATE* state, const BYTE* faxLines);

// Builds the record's JOB_HEADER_SET (core/ui_services.h) during the
// settings batch when feature 1333 is on: one PJL job header per slot,
// written by the core's job-header builder, with the booklet slot offsets
// in the patch table. 1 (also when nothing is to be built), -1 when a
// header could not be written.
int UI_PrebuildJobHeaders(DOCEVENT_STATE* state, HDC dc);
// The bytes of the set that go on the wire: (S + 4) x count + 16
// (JOB_HeaderSetWireSize of the set's head); 0 for NULL.
DWORD UI_JobHeaderSetWireSize(const JOB_HEADER_SET* set);

// ---- the fax cover record and its packed block ----

// Bytes of the FAX_COVER_BLOCK that packs `record`: 72 plus each
// non-empty slot's text with its terminator (slot 0 the whole list with its
// final empty string). 0 for NULL.
DWORD UI_FaxCoverSize(const FAX_COVER_RECORD* record);
// Packs the head and the texts in slot order from byte 72 into `block`,
// each slot pointing at its copy. 0 when the block is too small (or an
// argument missing), else the bytes used.
DWORD UI_PackFaxCover(const FAX_COVER_RECORD* record, void* block, DWORD size);
// Rebuilds the slots of a block read back from the graphics library: every
// non-zero slot becomes the block start plus the running offset of the
// texts from byte 72. FALSE when a text runs past `size` (the slot is then
// cleared); the block is usable only on TRUE.
BOOL UI_UnpackFaxCover(void* block, DWORD size);
// Hands the cover record back to the fax library of the printer's model
// (FreeAllocatedMemory_Fax): its answer; 1 for a NULL record; 0 when the
// module folder, the model or the library is missing.
int UI_FreeFaxMemory(HANDLE printer, FAX_COVER_RECORD* record);

// ---- the fax cover page at ENDDOC ----

// After the end-of-page drawing of ENDDOC: for a fax job (feature 334 = 5)
// whose kept cover block (0x5042) has the cover flag set, prints the cover
// page in cover-page mode (0x5040) and resets the device context to a
// fresh context device mode of the job's device mode. 1 when there was
// nothing to do or it was printed and the context reset; 0 when the event
// is to fail. Cover-page mode is always left again (a refusal retried
// UI_COVER_LEAVE_TRIES times). Without a record: 1; without a DC: 0.
int UI_DocEventEndDoc(HDC dc, DOCEVENT_STATE* state);
#define UI_COVER_LEAVE_TRIES 3

// Prints the cover page of `block` (a block rebuilt by UI_UnpackFaxCover)
// as one page at `resolution` dots per inch. 1 when printed or when no
// section holds text (nothing printed), 0 on a failure.
int UI_PrintCoverPage(HDC dc, HANDLE printer, int resolution, const FAX_COVER_HEAD* block);
