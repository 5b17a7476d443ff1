// The private escapes the user-interface library sends to the graphics
// library on an application's printer device context, and the blocks that
// cross with them. The two libraries share no memory: these codes, sizes and
// byte layouts are the whole contract, and the graphics library's escape
// worker (render/src/escape/) is the side that decides what a block
// means. Every integer is little-endian; texts are UTF-16, zero-terminated
// and zero-padded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ui_services.h"
#include "win/types.h"
#include "win/wingdi.h"

// ---- codes ----
enum DRV_PRIVATE_ESCAPE : int {
  DRVESC_PAGE_EVENT_INFO = 0x5001,      // in 32-bit (0 page end, 1 document end); out PAGE_EVENT_INFO
  DRVESC_GET_DEVMODE = 0x5002,          // out the job's device mode, 5,872 bytes
  DRVESC_STAMP_SECTION = 0x5003,        // in 32-bit: 1 open, else close
  DRVESC_STAMP_ORIGIN = 0x5004,         // in 8 bytes: signed x, y in device pixels
  DRVESC_SET_DEVMODE = 0x5005,          // in the device mode, 5,872 bytes
  DRVESC_GET_ANNOTATIONS = 0x5006,      // out JOB_ANNOTATION_TEXTS
  DRVESC_SET_ANNOTATIONS = 0x5007,      // in JOB_ANNOTATION_TEXTS
  DRVESC_ANNOTATION_SECTION = 0x5008,   // in 32-bit: 1 open, else close
  DRVESC_GET_ACCOUNTING_FLAG = 0x5009,  // out 32-bit: 1 for accounting kind 2
  DRVESC_GET_PAGE_STATE = 0x500A,       // out 32-bit (not sent)
  DRVESC_SET_SETTINGS = 0x500B,         // in the second settings buffer, 5,452 bytes
  DRVESC_GET_SETTINGS = 0x500C,         // out the second settings buffer
  DRVESC_GET_SET_NUMBER = 0x500D,       // out 32-bit, low 16 bits used
  DRVESC_PAGE_PAPER = 0x5010,           // in PAGE_PAPER_INFO
  DRVESC_DOC_STARTED = 0x5020,          // in 32-bit 1
  DRVESC_BATCH = 0x5021,                // in 16-bit: 0 opens, 1 closes
  DRVESC_SET_DOC_NAME = 0x5023,         // in 261 UTF-16 characters
  DRVESC_SET_FAX_LIST = 0x5024,         // in the fax send list
  DRVESC_SET_JOB_HEADERS = 0x5025,      // in JOB_HEADER_SET
  DRVESC_GET_APP_ESCAPE_STATE = 0x5028, // out APP_ESCAPE_STATE, 12 bytes
  DRVESC_SET_APP_ESCAPE_STATE = 0x5029, // in APP_ESCAPE_STATE, 12 bytes
  DRVESC_GET_UNPREPARED = 0x502A,       // out 32-bit
  DRVESC_SET_SHARE_CONFIRMED = 0x502B,  // in 32-bit
  DRVESC_SET_NAMES = 0x502C,            // in JOB_NAMES_BLOCK
  DRVESC_SET_BLOB_A = 0x502D,
  DRVESC_GET_BLOB_C = 0x502E,
  DRVESC_SET_BLOB_B = 0x502F,
  DRVESC_SET_BLOB_PAIR = 0x5030,
  DRVESC_SET_BLOB_C = 0x5031,
  DRVESC_SET_SPECIAL_PAGES = 0x5032,    // in the special-pages data of the settings bundle
  DRVESC_COVER_MODE = 0x5040,           // in 32-bit: 1 enter, else leave
  DRVESC_SET_FAX_COVER = 0x5041,        // in FAX_COVER_BLOCK
  DRVESC_GET_FAX_COVER = 0x5042,        // in 16-bit selector: 0 size, 1 the bytes
  DRVESC_GET_JOB_ID = 0x5043,           // out 32-bit spooler job ID
  DRVESC_EXTRA_PAGE = 0x5044,           // in 32-bit: 1 after StartPage, 0 after EndPage
  DRVESC_LETTER_LOCALE = 0x5100,        // in 16-bit
};

// ---- sizes ----
#define UI_DEVMODE_SIZE 5872
#define UI_SETTINGS_SIZE 5452
#define UI_DOC_NAME_CHARS 261

// ---- PAGE_EVENT_INFO: the 44-byte answer of 0x5001 ----
struct PAGE_EVENT_INFO {
  DWORD sheetStamp;   // stamps of a finished sheet are to be drawn now
  DWORD pageStamp;    // stamps are to be drawn on the page just finished
  DWORD annotations;  // the job-annotation texts are to be drawn
  float aLeft, aTop, aRight, aBottom;  // rectangle A: the logical page's area, device pixels
  float bLeft, bTop, bRight, bBottom;  // rectangle B: the sheet, device pixels
};
static_assert(sizeof(PAGE_EVENT_INFO) == 44, "PAGE_EVENT_INFO is 44 bytes");
static_assert(offsetof(PAGE_EVENT_INFO, aLeft) == 12, "rectangle A at byte 12");
static_assert(offsetof(PAGE_EVENT_INFO, bLeft) == 28, "rectangle B at byte 28");

// ---- PAGE_PAPER_INFO: the 10-byte input of 0x5010 ----
#pragma pack(push, 2)
struct PAGE_PAPER_INFO {
  WORD paperCode;     // 256 when the page's form has no code
  WORD margins[4];    // 46 each by default
};
#pragma pack(pop)
static_assert(sizeof(PAGE_PAPER_INFO) == 10, "PAGE_PAPER_INFO is 10 bytes");
#define UI_PAPER_NO_CODE 256
#define UI_DEFAULT_MARGIN 46

// ---- APP_ESCAPE_STATE: the 12 bytes of 0x5028 / 0x5029 ----
struct APP_ESCAPE_STATE {
  DWORD mode;     // set by application escape 4209 sub-code 1, cleared by 2
  DWORD option;   // 4211 sub-codes 4609 on / 4610 off
  WORD subMode;   // 4211 sub-codes 4611 -> 1, 4612 -> 2, 4613 -> 0
  WORD unused;
};
static_assert(sizeof(APP_ESCAPE_STATE) == 12, "APP_ESCAPE_STATE is 12 bytes");

// ---- JOB_NAMES_BLOCK: the 2,112 bytes of 0x502C ----
struct JOB_NAMES_BLOCK {
  char16_t computer[261];
  char16_t document[277];  // the sender fills at most 260 characters
  char16_t user[257];
  char16_t printer[261];
};
static_assert(sizeof(JOB_NAMES_BLOCK) == 2112, "JOB_NAMES_BLOCK is 2,112 bytes");
static_assert(offsetof(JOB_NAMES_BLOCK, document) == 522, "document name at byte 522");
static_assert(offsetof(JOB_NAMES_BLOCK, user) == 1076, "user name at byte 1076");
static_assert(offsetof(JOB_NAMES_BLOCK, printer) == 1590, "printer name at byte 1590");

// ---- JOB_ANNOTATION_TEXTS (0x5006 / 0x5007) and JOB_HEADER_SET (0x5025) ----
// Both records cross to the graphics library, which reads them with the
// core's definitions: one definition serves both sides (core/ui_services.h:
// userName, hostText, documentName, annotationNumber, date, time; count,
// slotSize, firstSlot, tableOffset).
#define UI_ANNOTATION_ITEMS JOB_ANNOTATION_ITEMS
#define UI_ANNOTATION_NOT_PRINTED JOB_ANNOTATION_NOT_PRINTED

// ---- FAX_COVER_BLOCK: the input of 0x5041, read back with 0x5042 ----
// A 72-byte head, then the texts packed in slot order. On the wire the slot
// values are addresses inside the sender's copy; a reader rebuilds every
// non-zero slot as the block start plus a running offset from byte 72.
struct FAX_COVER_HEAD {
  DWORD coverFlag;     // non-zero: a cover page is to be printed
  BYTE paper;          // 0 A4, any other value Letter
  BYTE recipientKind;  // 1 a list in slot 0, 2 one text in slot 1, 0 none
  BYTE sender;         // non-zero: the sender section may be printed
  BYTE unused;
  uint64_t slots[8];   // slot 0: a list of strings ended by an empty one
};
static_assert(sizeof(FAX_COVER_HEAD) == 72, "the fax cover head is 72 bytes");

// ---- sending ----

// One private escape on `dc`: the answer of ExtEscape (the graphics
// library answers 1 for success; 0 or less is a failure for the sender).
int UI_SendEscape(HDC dc, int code, int inputSize, const void* input, int outputSize, void* output);

// A 32-bit value as the whole input.
int UI_SendEscapeValue(HDC dc, int code, DWORD value, int outputSize = 0, void* output = nullptr);

// Reads a block kept by the graphics library with the selector rule of
// 0x5042 (and 0x502E): selector 0 gives the size in a 4-byte output,
// selector 1 the bytes into an output of exactly that size. Returns a
// zero-filled global-heap block the caller frees with GlobalFree, and its
// size in *size; NULL when there is none, the size is 0, or a call fails.
void* UI_ReadKeptBlock(HDC dc, int code, DWORD* size);
