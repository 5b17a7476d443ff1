// The direct-fax cover sheet's texts, placed from four layout tables
// (header, destination, sender, body) with the cover record's settings,
// one destination of the send list and the sender's line prefixes.
//
// Cover record, little-endian: 16-bit variant selector at 0 (nonzero: the
// second layout), texts (UTF-16) at 2, 14, 78, 160, 578 and 640, a 16-bit
// flag field at 12 (1: the cover's own destination text at 14 replaces the
// entry's, and the rows of the fax number and the labels go), 16-bit
// selectors at 72, 74 (label 1770/1771, 1772/1773 by value 1/2) and 76 (1:
// the fax number carries the sender's line prefix). A text is read only up
// to the next field, the last one up to the record's end.
#pragma once

#include "core/fax_attrs.h"
#include "win/types.h"

#define FAX_COVER_MAX_ITEMS 40
#define FAX_COVER_TEXT_CHARS 129  // 128 characters and NUL
#define FAX_COVER_RECORD_MIN 642  // the fields up to the last text's start

// One placed text: position in tenths of a millimetre, size in tenths of a
// point, the device font number (1 or 2). 266 bytes.
struct FAX_COVER_ITEM {
  SHORT x;
  SHORT y;
  SHORT size;
  SHORT font;
  WCHAR text[FAX_COVER_TEXT_CHARS];
};

extern "C" {

// Lays out the cover of one destination: `header` is the send list's
// header (FAX_HEADER_BYTES: header texts A and B), `entry` the destination
// (FAX_ENTRY_BYTES), `cover` the cover record of `coverBytes` bytes (at
// least FAX_COVER_RECORD_MIN). Fills at most FAX_COVER_MAX_ITEMS items and
// *count: 1, or 0 (and *count 0) for a missing argument or a short record.
// Label texts come from the resource module (UTIL_GetResourceInstance).
int JOB_LayoutFaxCover(const void* header, const void* entry, const void* cover, DWORD coverBytes,
                       const FAX_SENDER* sender, FAX_COVER_ITEM* items, DWORD* count);

}  // extern "C"
