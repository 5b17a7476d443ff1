// Document events: what the user-interface library does around an
// application's printer device context (DrvDocumentEvent), and the
// per-printer-handle record the events share.
//
// The graphics device interface calls DrvDocumentEvent when a printer DC is
// created or reset, at the start and end of the document and of every page,
// and when the DC is deleted. The library gives each DC a device mode of its
// own (the 5,896-byte context device mode: the full device mode and a
// 24-byte tail, PDEV_SETUP_TRAILER of core/ui_services.h), prepares the job
// in the application's process and hands everything to the graphics library
// through the private escapes of ui/private_escape.h.
//
// Records: one DOCEVENT_STATE per printer handle, in one process-wide list
// (newest first) guarded by one lock. Every walk, insertion and removal of
// the list happens under the lock; a record's own fields are used only by
// the thread that drives its device context, so a record found by
// UI_DocEventFindState is used after the lock has been released.
#pragma once

#include <cstddef>

#include "core/ddd_model.h"
#include "core/ui_services.h"
#include "ui/private_escape.h"
#include "win/types.h"
#include "win/winddiui.h"
#include "win/wingdi.h"

// ---- results of DrvDocumentEvent and of the event workers ----
#define UI_DOCEVENT_SUCCESS 1
#define UI_DOCEVENT_UNSUPPORTED 0
#define UI_DOCEVENT_FAILURE (-1)

// ---- sizes ----
#define UI_DOCMON_ID_SIZE 64           // one document-monitor identifier
#define UI_DOCEVENT_NAME_CHARS 261     // document name, fax data file name
#define UI_DOCEVENT_USER_CHARS 257

// The context device mode handed to the graphics device interface.
#define UI_CONTEXT_DEVMODE_SIZE PDEV_SETUP_DEVMODE_SIZE       // 5,896
#define UI_CONTEXT_TAIL_OFFSET PDEV_SETUP_TRAILER_OFFSET      // 5,872
#define UI_CONTEXT_DRIVER_EXTRA PDEV_SETUP_DRIVER_EXTRA       // 5,676
#define UI_CONTEXT_TAIL_SIZE 24

// One record per printer handle, zero-filled from the global heap.
struct DOCEVENT_STATE {
  HANDLE printer;                 // the key
  DOCEVENT_STATE* next;
  HMODULE module;                 // this library, loaded again: pins it while the record exists

  // ---- job data (reset at every STARTDOC) ----
  DWORD docStarted;               // set at STARTDOC, sent with 0x5020
  DWORD accountingKind2;          // answer of 0x5009
  DWORD unprepared;               // answer of 0x502A
  DWORD shareConfirmed;           // the shared-printer warning was confirmed; sent with 0x502B
  DWORD noWatermark;              // the settings choose no watermark for this document

  BYTE devmode[UI_DEVMODE_SIZE];  // the job's DRV_DEVMODE (5,872 bytes)
  BYTE settings[UI_SETTINGS_SIZE];// the job's TMB_INFO (5,452 bytes)
  // The printer's upgraded settings as a page reads them, with the
  // spooler's change count of the printer and the number of the user's
  // hive tree (which holds the user's own record) when they were read: a
  // page reads them again only when the printer or that hive changed.
  BYTE pageSettings[UI_SETTINGS_SIZE];
  DWORD pageSettingsChangeId;
  DWORD pageSettingsValid;
  unsigned long long pageSettingsUserTree;
  // The paper code and margins the last page sent, the device mode they were
  // worked out from and the numbers of the machine's and the user's hive
  // trees then (plat/registry_admin.h): the forms, the printer's data and
  // margins and the user's margins all live in those hives, so while both
  // numbers and the device mode stay, a page sends the same again.
  BYTE pagePaperDevmode[UI_DEVMODE_SIZE];
  PAGE_PAPER_INFO pagePaper;
  unsigned long long pagePaperMachineTree;
  unsigned long long pagePaperUserTree;
  DWORD pagePaperValid;
  DDD_MODEL* model;               // kept for the record, closed at DELETEDC (may be NULL)

  WCHAR documentName[UI_DOCEVENT_NAME_CHARS];
  WCHAR userName[UI_DOCEVENT_USER_CHARS];

  JOB_ANNOTATION_TEXTS annotations;   // built at STARTDOC (ui/stamps.h), sent with 0x5007

  JOB_HEADER_SET* headerSet;      // global heap, allocated count x (slotSize + 8) + 16; sent with 0x5025
  BYTE* docmonIds;                // global heap: 16-bit count, then count 64-byte identifiers
  DWORD faxListSize;              // fax send list (FAX_SEND_LIST bytes), global heap
  void* faxList;
  WCHAR faxDataFile[UI_DOCEVENT_NAME_CHARS];  // deleted when the job data are freed
  APP_ESCAPE_STATE appEscapes;    // read with 0x5028 at STARTDOC, written back with 0x5029
  JOB_NAMES_BLOCK names;          // sent with 0x502C
  void* specialPages;             // global heap; sent with 0x5032
  DWORD specialPagesSize;
  BYTE* faxCover;                 // packed FAX_COVER_BLOCK (FAX_COVER_HEAD first), global heap
  DWORD faxCoverSize;             // its size as packed; sent with 0x5041
};

extern "C" {

// ---- the record list ----

// The record of `printer` (the newest when several exist), or NULL; the
// list is walked under the lock.
DOCEVENT_STATE* UI_DocEventFindState(HANDLE printer);
// Creates a record for `printer`, loads this library again for it and puts
// it first in the list; NULL (nothing linked) when memory runs out.
DOCEVENT_STATE* UI_DocEventCreateState(HANDLE printer);
// Unlinks the record of `printer` under the lock, frees its job data,
// closes its model, releases the library and frees it. 1 whether or not a
// record was found.
int UI_DocEventDeleteState(HANDLE printer);
// Number of records in the list (tests check nothing is left behind).
DWORD UI_DocEventStateCount(void);

// Frees the header set, the identifier block, the fax send list, the
// special-pages data and the fax cover block, deletes the fax data file and
// clears the pointers, sizes and the file name. NULL: nothing.
void UI_DocEventFreeJobData(DOCEVENT_STATE* state);
// Zeroes the four flags, the annotation texts' present field, the pointers
// and sizes, the names block and the fax data file name (does not free:
// call UI_DocEventFreeJobData first).
void UI_DocEventResetJobData(DOCEVENT_STATE* state);

// ---- device modes ----

// Builds the context device mode of `printer` from `input` (the
// application's device mode, or NULL for the printer's own): 1 with a new
// 5,896-byte block in *output (free it with UI_DocEventFreeDevmode), 1 with
// *output NULL when `input` already is a context device mode, -1 on failure
// (*output NULL).
int UI_DocEventCopyDevmode(HANDLE printer, const DEVMODEW* input, DEVMODEW** output);
// Frees a block handed out by UI_DocEventCopyDevmode (NULL: nothing).
void UI_DocEventFreeDevmode(DEVMODEW* devmode);
// TRUE when `devmode` is a context device mode: dmSize + dmDriverExtra is
// 5,896 and the tail's size word is 24.
BOOL UI_IsContextDevmode(const DEVMODEW* devmode);

// The four margins of paper `paperCode` (tenths of a millimetre, in the
// order of PAGE_PAPER_INFO): the user's when `perUser` is set and stored,
// else the printer's margin array entry, else the default record. 46 each
// until found. 0 on success, -1 when the model cannot be opened or no record
// is found.
int UI_GetPaperMargins(HANDLE printer, DWORD paperCode, BOOL perUser, WORD margins[4]);

// ---- the event workers (each: 1 success, -1 failure) ----

// STARTDOC: `docInfo` is the application's DOCINFOW or NULL.
int UI_DocEventStartDoc(HANDLE printer, HDC dc, const DOCINFOW* docInfo);
// STARTDOCPOST, first step: the document-open check and the shared-printer
// warning.
int UI_DocEventStartDocPost(HANDLE printer, HDC dc);
int UI_DocEventStartPage(HANDLE printer, HDC dc);
// ENDPAGE (endOfDocument 0) and ENDDOC (1): the page-event query and the
// stamps and annotations it asks for.
int UI_DocEventEndPage(HANDLE printer, HDC dc, DWORD endOfDocument);
// The settings batch (RESETDCPOST, STARTDOCPOST): 1 without escapes for a
// record whose document was not started through STARTDOC; -1 without a
// record, or when any escape of the batch, the model lookup or the header
// build failed.
int UI_DocEventSendSettings(HANDLE printer, HDC dc);

// The whole event dispatch of DrvDocumentEvent, without the export frame:
// 1, 0 (event not handled) or -1.
int UI_DocEventDispatch(HANDLE printer, HDC dc, int event, ULONG inputSize, PVOID input, ULONG outputSize,
                        PVOID output);

}  // extern "C"
