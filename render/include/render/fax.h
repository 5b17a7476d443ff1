// Direct fax in the graphics library: the send list handed over by the
// user-interface library (private escape 0x5024), the fax modes of the job,
// the cover sheet written at the start of a fax job (or of each
// destination's job), and one job per destination at the document end.
//
// The cover sheet's content is a set of big-endian tagged records written
// raw into its page: a text block (header "AR AK AL", "AM", then per text
// "DA" font, "Db" scale and "Dd" placed text) laid out by the core's cover
// layout, a cover form reference ("Eg") or the bytes of a cover template
// file.
#pragma once

#include "core/fax_attrs.h"
#include "core/fax_cover.h"
#include "win/types.h"

struct PDEV;

// Bytes of one destination's cover data: the send list's header followed by
// the destination entry.
#define FAX_COVER_DATA_BYTES (FAX_HEADER_BYTES + FAX_ENTRY_BYTES)
// Bytes of the cover-sheet settings record (the layout's cover record).
#define FAX_COVER_SETTINGS_BYTES 702
// The send list's tag: "DFAX001" as UTF-16 with its NUL.
#define FAX_TAG_BYTES 16

// Cover kinds of JOB_LAYOUT::faxCoverKind.
#define FAX_COVER_NONE 0
#define FAX_COVER_TEMPLATE 1  // the cover template file, then the texts
#define FAX_COVER_FORM 2      // a cover form of the device, then the texts

// Settings of direct fax.
#define GFX_FEATURE_FAX_COVER 376        // 1: a cover sheet
#define GFX_FEATURE_FAX_COVER_FORM 377   // nonzero: the cover is a device form
#define GFX_FEATURE_FAX_ONE_JOB 379      // 0: one job per destination
#define GFX_FEATURE_FAX_COUNT 380        // destinations
#define GFX_FEATURE_FAX_COVER_ONLY 381   // 1: the cover sheet alone
#define GFX_FEATURE_FAX_STORED 1800      // 1: the fax is stored in the device
#define GFX_FEATURE_FAX_FORM_NAME 1830   // the cover form's file name

// One text run of the cover, as the text records are built from it.
struct FAX_COVER_RUN {
  LONG fontId;        // the font record identifier (DA carries it with bit 1 set)
  LONG size;          // tenths of a point
  LONG x, y;          // tenths of a millimetre
  const char* text;   // ANSI bytes
  DWORD length;       // bytes of text
  const FLOAT* widths;  // the advance of each character, device units
  DWORD characters;     // count of widths (a double-byte character is one)
};

extern "C" {

// ---- send list ----
// Keeps a copy of the send list of `size` bytes: the tag "DFAX001", the
// count at byte 16 and count entries behind the 1,442-byte header must lie
// inside `size` (only that many bytes are kept). The previous list is
// freed first. 0, or -1 (the PDEV then has no list).
int GFX_LoadFaxSendList(PDEV* pdev, DWORD size, const void* data);
// Frees the PDEV's send list.
void GFX_FreeFaxSendList(PDEV* pdev);
// Bytes kept of the PDEV's send list (0 without one).
DWORD GFX_FaxSendListBytes(const PDEV* pdev);
// The cover data of destination n (FAX_COVER_DATA_BYTES into out): 0, or -1
// without a list or for n not below its count.
int GFX_GetFaxDestination(PDEV* pdev, DWORD n, BYTE* out);
// Escape 0x5024 for a direct-fax PDEV: reads the fax settings into the job
// layout and keeps the list. 0 or -1.
int GFX_FaxDataArrived(PDEV* pdev, DWORD size, const void* data);
// The fax modes of the job layout from the settings (cover only, cover
// kind, destinations, one job per destination, stored fax).
void GFX_ReadFaxSettings(PDEV* pdev);
// The sender's prefixes and flags (features 4111, 5141 to 5145).
void GFX_ReadFaxAttributes(const PDEV* pdev, FAX_SENDER* sender);
// The cover-sheet settings record (FAX_COVER_SETTINGS_BYTES into out).
void GFX_ReadCoverSheetSettings(const PDEV* pdev, BYTE* out);

// ---- cover records ----
// Bytes of the text block for `count` runs: 19 (header and AM), then per run
// 4 for a font change, 26 for a size change and 15 + 5 x its length.
LONG GFX_CoverTextSize(const FAX_COVER_RUN* runs, DWORD count);
// Writes the text block into out (capacity bytes) at the resolution given
// (dots per inch): bytes written, or -1 when it does not fit.
LONG GFX_BuildCoverTextRecords(const FAX_COVER_RUN* runs, DWORD count, LONG resolutionX, LONG resolutionY,
                               BYTE* out, DWORD capacity);
// The cover form record of a form name (ANSI, at most 256 bytes): its size
// (29 + name length; 0 for an empty name) and its bytes.
LONG GFX_CoverFormRecordSize(DWORD nameLength);
LONG GFX_BuildCoverFormRecord(const char* name, DWORD nameLength, BYTE* out, DWORD capacity);
// The same for the PDEV's cover form setting (1830: its file name without
// folder and extension).
LONG GFX_CoverFormSize(PDEV* pdev);
LONG GFX_BuildCoverForm(PDEV* pdev, BYTE* buffer, DWORD capacity);
// Lays out and writes the text records of one destination's cover data.
int GFX_BuildCoverText(PDEV* pdev, const BYTE* coverData);
// Copies the cover template file (the description's header text 28, a
// plain file name in the driver's folder) into the stream. 0 also when the
// description names none; -1 when it cannot be read or written.
int GFX_CopyCoverTemplate(PDEV* pdev);

// ---- cover sheet and jobs ----
// The cover paper of one job per destination: the fax page geometry
// (paper code 9 of the model). 0 or -1.
int GFX_PrepareCoverPaper(PDEV* pdev);
// Writes the cover-sheet page of one destination's cover data. 0 or -1.
int GFX_WriteCoverSheet(PDEV* pdev, const BYTE* coverData);

// ---- document monitor and one-time file ----
// Registers the job whose header is being written with the document
// monitor, when settings 8201 and 1321 are both on and the client is
// available: the handle is kept in the PDEV (an earlier one still kept is
// released first) and the job identifier copied into `jobId` (at least
// DOCMON_JOB_ID_BYTES bytes). TRUE when the job was registered.
BOOL GFX_RegisterDocMon(PDEV* pdev, char* jobId);
// Runs the monitor for the kept registration and forgets it: 0 when there
// is none or the monitor reported success, else -1.
int GFX_RunDocMon(PDEV* pdev);
// Releases a kept registration without running the monitor (a job that
// was not sent).
void GFX_ReleaseDocMon(PDEV* pdev);
// Deletes the one-time file that setting 375 names. Only a file of the
// driver's temporary folder is deleted; one that is already gone counts as
// deleted. 0 also when the setting names none; -1 when the name is outside
// that folder or the file cannot be deleted.
int GFX_DeleteOneTimeFile(PDEV* pdev);
// The fax data file that setting 1799 names opens for reading. FALSE when
// the setting names none or the file cannot be opened.
BOOL GFX_FaxFileOpens(PDEV* pdev);

}  // extern "C"
