// Services of the user-interface library that the core and the graphics
// library rely on: freeing its blocks, the file part of a path, the tray
// settings table, and the records that the user-interface library builds
// and hands to the graphics library through private escapes.
//
// The records are byte layouts (little-endian, no padding beyond what the
// layout states); their offsets are fixed by static_assert below.
#pragma once

#include <cstddef>

#include "win/types.h"

// ---- the tray settings table ----

// One tray and its six settings of the second buffer (all unsigned 16-bit
// features): paper size, feed direction, media type, paper colour, and the
// custom width and length.
struct UI_OPTION_ID_ROW {
  WORD trayCode;
  WORD paper;
  WORD feed;
  WORD media;
  WORD colour;
  WORD width;
  WORD length;
};

#define UI_OPTION_ID_ROWS 19
extern const UI_OPTION_ID_ROW g_uiOptionIdMap[UI_OPTION_ID_ROWS];

// ---- JOB_ANNOTATION_TEXTS (768 bytes, escapes 0x5006 and 0x5007) ----

#define JOB_ANNOTATION_ITEMS 6
#define JOB_ANNOTATION_NOT_PRINTED 0xFFFF  // position of an item that is not printed

// A text is taken only when its first character is not 0.
struct JOB_ANNOTATION_TEXTS {
  DWORD present;                          // 1 when at least one text is filled
  WORD positions[JOB_ANNOTATION_ITEMS];   // filled on read-back
  WCHAR userName[64];                     // item 0
  WCHAR hostText[32];                     // item 1
  WCHAR documentName[261];                // item 2
  WORD annotationNumber;                  // item 3
  WCHAR date[11];                         // item 4
  WCHAR time[7];                          // item 5; the receiver keeps the first 6 characters
};
static_assert(sizeof(JOB_ANNOTATION_TEXTS) == 768, "JOB_ANNOTATION_TEXTS is 768 bytes");
static_assert(offsetof(JOB_ANNOTATION_TEXTS, positions) == 4, "positions at byte 4");
static_assert(offsetof(JOB_ANNOTATION_TEXTS, userName) == 16, "user name at byte 16");
static_assert(offsetof(JOB_ANNOTATION_TEXTS, hostText) == 144, "host text at byte 144");
static_assert(offsetof(JOB_ANNOTATION_TEXTS, documentName) == 208, "document name at byte 208");
static_assert(offsetof(JOB_ANNOTATION_TEXTS, annotationNumber) == 730, "annotation number at byte 730");
static_assert(offsetof(JOB_ANNOTATION_TEXTS, date) == 732, "date at byte 732");
static_assert(offsetof(JOB_ANNOTATION_TEXTS, time) == 754, "time at byte 754");
#define JOB_ANNOTATION_TIME_KEPT 6

// ---- JOB_HEADER_SET (escape 0x5025) ----
//
// A 16-byte head, then `count` slots of `slotSize` bytes each (a 32-bit
// header length L, then L bytes of the PJL job header), then `count` 32-bit
// values: per header the offset of its booklet attribute slot (0: none).
// The sender allocates count x (slotSize + 8) + 16 bytes and sends
// count x (slotSize + 4) + 16.
struct JOB_HEADER_SET {
  DWORD count;
  DWORD slotSize;
  DWORD firstSlot;    // 16
  DWORD tableOffset;  // 16 + slotSize x count
};
static_assert(sizeof(JOB_HEADER_SET) == 16, "JOB_HEADER_SET head is 16 bytes");
#define JOB_HEADER_SET_HEAD 16

// ---- PDEV_SETUP_TRAILER (24 bytes after the full device mode) ----

struct PDEV_SETUP_TRAILER {
  WORD size;             // 24
  SHORT paperCode;       // the paper the margins belong to
  WORD marginPaperCode;  // compared by escape 0x5010
  WORD margins[4];       // tenths of a millimetre, in the order the device capabilities use
  WORD spare;
  DWORD formListFirst;   // nonzero: the spooler's forms are looked at before the model's papers
  DWORD refuse4211;      // nonzero: application escape sub-code 4355 is refused
};
static_assert(sizeof(PDEV_SETUP_TRAILER) == 24, "PDEV_SETUP_TRAILER is 24 bytes");
static_assert(offsetof(PDEV_SETUP_TRAILER, paperCode) == 2, "paper code at byte 2");
static_assert(offsetof(PDEV_SETUP_TRAILER, marginPaperCode) == 4, "margin paper code at byte 4");
static_assert(offsetof(PDEV_SETUP_TRAILER, margins) == 6, "margins at byte 6");
static_assert(offsetof(PDEV_SETUP_TRAILER, spare) == 14, "spare word at byte 14");
static_assert(offsetof(PDEV_SETUP_TRAILER, formListFirst) == 16, "form-list-first flag at byte 16");
static_assert(offsetof(PDEV_SETUP_TRAILER, refuse4211) == 20, "refusal flag at byte 20");
// The device mode that reaches the graphics library: the full 5,872 bytes
// with this trailer after them, and the private part they declare.
#define PDEV_SETUP_DEVMODE_SIZE 5896
#define PDEV_SETUP_TRAILER_OFFSET 5872
#define PDEV_SETUP_DRIVER_EXTRA 5676

extern "C" {

// Frees a global-heap block; 1 when the pointer was not NULL, else 0.
int UI_FreeBlock(void* block);
// The part of a wide path after its last backslash, or the path itself
// when it holds none; NULL for NULL.
LPCWSTR UI_PathFileName(LPCWSTR path);
// 1 when a row of the tray table has `featureId` as its paper feature,
// with that row's custom width and length features; 0 otherwise or when an
// output is missing.
int UI_StringIdToHelpIds(DWORD featureId, WORD* widthFeature, WORD* lengthFeature);
// Nonzero when the model's default of feature 8201 is a nonzero truth value
// (type 1) and the document monitor client can be started.
BOOL UI_IsDocMonJobEnabled(struct DDD_MODEL* model);

// Bytes of a header set of `count` slots of `slotSize` bytes as it is sent
// (16 + count x (slotSize + 4)); 0 when that does not fit 32 bits.
DWORD JOB_HeaderSetWireSize(DWORD count, DWORD slotSize);
// TRUE when `bytes` bytes at `set` hold a header set that agrees with
// itself: first slot at 16, table at 16 + slotSize x count, every slot and
// the table inside the bytes, and every slot's length within its slot.
BOOL JOB_CheckHeaderSet(const void* set, DWORD bytes);
// Slot `index` of a checked header set: its header bytes and length.
BOOL JOB_GetHeaderSlot(const void* set, DWORD bytes, DWORD index, const BYTE** header, DWORD* length);
// Entry `index` of the trailing table of a checked header set.
BOOL JOB_GetHeaderPatch(const void* set, DWORD bytes, DWORD index, DWORD* offset);

}  // extern "C"
