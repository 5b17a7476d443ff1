// Direct-fax job attributes: the destination list (FAX_SEND_LIST) and the
// "@FANU=" / "@FAEN=" attribute line of one destination.
//
// FAX_SEND_LIST, little-endian: a 1,442-byte header (tag "DFAX001" as
// UTF-16 with its NUL in 16 bytes, a 16-bit destination count n at 16,
// header text A at 18, header text B at 100), then n destination entries of
// 742 bytes. A list is one block of bytes; entries are read as bytes at
// their offsets.
#pragma once

#include <cstdint>

#include "win/types.h"

#define FAX_HEADER_BYTES 1442
#define FAX_ENTRY_BYTES 742
#define FAX_COUNT_OFFSET 16

// Offsets inside a destination entry.
#define FAX_ENTRY_NUMBER_KIND 0      // 1: the number is sent as quoted text
#define FAX_ENTRY_NUMBER 2           // UTF-16, up to 128 characters and NUL
#define FAX_ENTRY_PREFIX 260         // 2: sender's prefix A, 1: prefix B, else none
#define FAX_ENTRY_MODE 510           // transmission mode 0, 1 or 2
#define FAX_ENTRY_SUB_KIND 512       // 0 none, 1 code with text, 2 code with a list
#define FAX_ENTRY_SUB_CODE 514       // kind 1
#define FAX_ENTRY_SUB_TEXT 516       // kind 1, UTF-16, up to 8 characters and NUL
#define FAX_ENTRY_LIST_CODE 534      // kind 2
#define FAX_ENTRY_LIST_FLAG 536      // kind 2
#define FAX_ENTRY_LIST 538           // kind 2, "1,23,..." UTF-16 in 120 bytes
#define FAX_ENTRY_ITEM5 658          // UTF-16, up to 20 characters and NUL
#define FAX_ENTRY_ITEM6 700          // UTF-16, up to 20 characters and NUL

// The sender's settings that a line needs (filled by the caller).
struct FAX_SENDER {
  DWORD value;          // feature 4111 (kept, not used here)
  WCHAR prefixA[6];     // feature 5141
  WORD flagA;           // feature 5142
  WCHAR prefixB[6];     // feature 5143
  WORD flagB;           // feature 5144
  WORD flagNoPrefix;    // feature 5145
};

// Line formats.
#define FAX_FORMAT_NUMBER 1   // "@FANU="
#define FAX_FORMAT_ENCODED 2  // "@FAEN=", item texts 4 and 6 scrambled

extern "C" {

// A new copy of the list: from `source` (`length` bytes) when given, else
// from the printer's "FaxSendList" value. NULL when it cannot be read, its
// tag is not "DFAX001", or it is shorter than its count of entries needs.
// *count (may be NULL) receives the count. Freed with JOB_FreeFaxSendList.
void* JOB_GetFaxSendList(HANDLE printer, DWORD length, const void* source, WORD* count);
// Frees a list; 1.
int JOB_FreeFaxSendList(void* list);
// Copies the 1,442-byte header: 1, or 0 for a NULL list or buffer.
int JOB_CopyFaxHeader(const void* list, void* header);
// Copies entry `index`: 1, or 0 when the index is not below the count.
int JOB_CopyFaxDestination(const void* list, DWORD index, void* entry);

// Composes the attribute line of one destination (ANSI, ending in CR LF;
// with `quoted` as `@PJL SET JOBATTR="..."`). `storedScrambled`: the entry's
// texts of items 4 and 6 are stored scrambled already. `numberStyle` 1 pads
// a quoted number to four digits. With `output`: 1 and the line in it
// (terminated when there is room), *length its bytes; 0 and *length 0 when
// it does not fit `capacity`. Without: 1 and *length the length of the
// number part and items 1 to 4. A part over its limit: 0, *length -1; any
// other failure 0.
int JOB_BuildFaxAttribute(DWORD format, const void* entry, const FAX_SENDER* sender, DWORD capacity, BOOL quoted,
                          BOOL storedScrambled, LPSTR output, INT* length, DWORD numberStyle);

}  // extern "C"
