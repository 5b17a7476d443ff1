// The PJL job header, the job trailer and the XML job ticket.
//
// A job begins with an optional XML job ticket (made by the special-pages
// library), the universal exit language sequence (UEL: ESC "%-12345X"),
// three "@PJL COMMENT" lines (DATE=, TIME=, DNAME=) and one line for each
// PJL command record of the device description whose conditions hold. The
// attribute marker record (a command text beginning with "%") places the
// attribute block of core/job_attributes.h. Lines end with one LF.
//
// Two passes: JOB_GetPjlHeaderSize answers a fixed upper bound of the
// header's bytes; the caller allocates that many and calls
// JOB_WritePjlHeader. Every writer here is given its buffer's capacity and
// never writes past it: a write that does not fit fails with
// JOB_ERR_NO_ROOM (nothing is ever cut silently except the document name,
// which is cut at a whole character to JOB_DNAME_MAX_BYTES).
//
// Every value that goes into a PJL line (document name, user and host
// names, texts of settings, texts of outside libraries) passes through
// JOB_SanitizePjlValue first, so that no value can end its line or start
// another command.
//
// Results: bytes written (or a size) as a non-negative number, else one of
// the negative JOB_ERR_* codes below; they pass up unchanged and the caller
// abandons what was written so far.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ddd_model.h"
#include "win/types.h"

struct FAX_SEND_LIST;  // the fax destinations of a direct-fax job

// ---- error codes ----
#define JOB_ERR_RECORD_READ -110       // the command records could not be read or freed
#define JOB_ERR_NO_COMMAND -120        // a command record without command text
#define JOB_ERR_NO_VALUE_TEXT -130     // a fixed record without value text
#define JOB_ERR_SIZE_FIELD -140        // header field 2 (or 24/25 for accounting kind 2) unusable
#define JOB_ERR_OPERATOR -160          // a numeric condition with an unknown operator
#define JOB_ERR_TYPE -170              // a value type that cannot be compared or formatted
#define JOB_ERR_BOOL_OPERATOR -175     // an on/off or text condition with operator other than 1, 2
#define JOB_ERR_VALUE_READ -210        // a feature value that cannot be read
#define JOB_ERR_GENERIC_TYPE -220      // a generic value of an unknown type
#define JOB_ERR_VALUE_SIZE -230        // a value whose size does not fit its type
#define JOB_ERR_TEXT_COPY -310         // a text copy failed
#define JOB_ERR_TEXT_LENGTH -320       // a text's length could not be taken
#define JOB_ERR_ANSI_MEMORY -340       // no memory to convert a text to ANSI
#define JOB_ERR_TICKET_MEMORY -350     // no memory for the ticket text
#define JOB_ERR_NO_ROOM -360           // the output buffer's capacity is too small
#define JOB_ERR_UNKNOWN_FEATURE -410   // an unknown feature ID
#define JOB_ERR_CONDITION_TYPE -420    // a condition's value type differs from the feature's
#define JOB_ERR_ARGUMENT -440          // no model or printer; a value that cannot be computed
#define JOB_ERR_CONNECTIVE -450        // an unknown connective in a condition list
#define JOB_ERR_DEVICE_FLAGS -460      // the device flags cannot be read
#define JOB_ERR_JOB_CONTROL -510       // the job-control library (or an entry) is missing or failed
#define JOB_ERR_ATTRIBUTE -610         // ticket library not loadable; paper, form, fax line failures
#define JOB_ERR_FEATURE_335 -620       // feature 335 neither 0 nor 1 for a record of feature 1831
#define JOB_ERR_TICKET_SIZE -720       // the ticket maker reports no size; no devmode or PageLayout
#define JOB_ERR_TICKET_COPY -730       // the ticket maker failed to copy the ticket
#define JOB_ERR_NOT_BUILT -900         // a part of the header this build does not make yet

// The longest document name written in the "DNAME=" comment line, in bytes.
#define JOB_DNAME_MAX_BYTES 255
// Bytes of the universal exit language sequence (ESC "%-12345X").
#define JOB_UEL_BYTES 9

// The fax destinations that one header covers: indices into the list,
// 0-based and inclusive.
struct JOB_FAX_RANGE {
  WORD first;
  WORD last;
  const FAX_SEND_LIST* list;
};

// What the caller hands the write pass.
struct JOB_HEADER_REQUEST {
  void* devmode;                 // the job's full device mode (feature 329 is emptied once written)
  void* second;                  // the second settings buffer
  DWORD docMonitorFlag;          // 1: the job carries a document-monitor job identifier
  char docMonitorJobId[50];      // that identifier, ANSI, NUL-terminated
  WCHAR userName[64];            // filled by the graphics library; not read here
  LPCWSTR documentName;          // the document's name; NULL writes an empty DNAME=
  LONG jobControl;               // nonzero: write the job-control block at the attribute marker
  const JOB_FAX_RANGE* faxRange; // the fax destinations of this header, or NULL
  HANDLE printer;                // for forms and for the job-ticket maker
  WORD bookletValue;             // "@BKTP=" value; 0: a blank placeholder is written
  DWORD bookletOffset;           // out: offset of the placeholder in the header, else 0
  // A job builds its ticket once (JOB_MakeJobTicket) and hands the same
  // bytes to every header it writes: with usePrebuiltTicket set these bytes
  // stand first and the ticket maker is not called again.
  BOOL usePrebuiltTicket;
  const BYTE* prebuiltTicket;    // may be NULL with 0 bytes: no ticket
  DWORD prebuiltTicketBytes;
};

extern "C" {

// Upper bound of the header's byte count (the ticket included), or a
// negative code. `second` may be NULL when the settings need none.
LONG JOB_GetPjlHeaderSize(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, const BYTE* blob,
                          DWORD blobSize);
// The same bound for a header whose ticket of `ticketBytes` bytes is
// already built (JOB_HEADER_REQUEST::usePrebuiltTicket).
LONG JOB_GetPjlHeaderSizeForTicket(DDD_MODEL* model, DWORD ticketBytes);
// Writes the header into out[0 .. capacity). Bytes written (no NUL counted;
// one is left after them when it fits), or a negative code. Sets
// request->bookletOffset.
LONG JOB_WritePjlHeader(DDD_MODEL* model, JOB_HEADER_REQUEST* request, const BYTE* blob, DWORD blobSize, BYTE* out,
                        DWORD capacity);

// Trailer: UEL, the end-of-job line ("@PJL EOJ" with device flag 18, else
// "@EOJO") and LF. Sizes are the bounds the callers allocate.
LONG JOB_GetTrailerSize(DDD_MODEL* model);
LONG JOB_WriteTrailer(DDD_MODEL* model, BYTE* out, DWORD capacity);
LONG JOB_GetUelSize(void);                        // 14
LONG JOB_WriteUel(BYTE* out, DWORD capacity);     // 9
LONG JOB_GetEojSize(DDD_MODEL* model);
LONG JOB_WriteEoj(DDD_MODEL* model, BYTE* out, DWORD capacity);

// The XML job ticket of the special-pages library. With out: the ticket's
// length copied into out (with its NUL; 0 when no ticket applies). Without
// out: the bytes the ticket needs (length + 1; 0 when none). A missing
// library or entry point means no ticket (0). Negative codes on errors.
LONG JOB_MakeJobTicket(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, const BYTE* blob,
                       DWORD blobSize, BYTE* out, DWORD capacity);

// Writes the booklet attribute over the placeholder at `offset` of a
// prebuilt header of `headerBytes` bytes. 1 done (also for offset 0), 0 no
// memory or a placeholder that does not lie inside the header.
int JOB_PatchBookletAttr(DDD_MODEL* model, WORD bookletValue, DWORD offset, BYTE* header, DWORD headerBytes);

// Strips a PJL value in place: removes every byte below 0x20 (CR, LF, NUL,
// ESC ...) and 0x7F, and with `quoted` also every '"'. `length` bytes are
// looked at (up to a NUL when length is -1); returns the new length and
// leaves a NUL after it.
int JOB_SanitizePjlValue(char* text, int length, BOOL quoted);

}  // extern "C"
