// The job information block: "@PJL COMMENT QZJOBINFO " lines written at
// the end of a job, between the UEL and the end-of-job line, that tell the
// device the job's type, copies, finishing and every page's properties.
//
// Callers fill a JOB_INFO (fields and their set flags), append one
// JOB_PAGE_INFO per page, and write the block with JOB_JobInfoWrite into a
// buffer of any size that holds at least one line; when the buffer is too
// small the call stops at a whole line, sets *more and the next call goes
// on where it stopped.
#pragma once

#include <cstdint>

#include "win/types.h"

// Item numbers (JOB_INFO::setFlags index).
#define JOB_INFO_VERSION 1
#define JOB_INFO_BEGIN 2
#define JOB_INFO_PDL 3
#define JOB_INFO_JOBTYPE 4
#define JOB_INFO_STOREDJOBTYPE 5
#define JOB_INFO_JOBCOPIES 6
#define JOB_INFO_PAGECOPIES 7
#define JOB_INFO_DUPLEXTYPE 8
#define JOB_INFO_NUP 9
#define JOB_INFO_POSTER 10
#define JOB_INFO_BOOKLET 11
#define JOB_INFO_OUTTRAY 12
#define JOB_INFO_PAGEORDER 13
#define JOB_INFO_STAPLE 14
#define JOB_INFO_PUNCH 15
#define JOB_INFO_FOLD 16
#define JOB_INFO_SLIPSHEET 17
#define JOB_INFO_TONERSAVE 18
#define JOB_INFO_PHYSICALPAGES 19
#define JOB_INFO_LOGICALPAGES 20
#define JOB_INFO_ESTIMATEDSHEETS 21
#define JOB_INFO_PASSTHROUGH 22
#define JOB_INFO_PAGEINFOBEGIN 23
#define JOB_INFO_PAGEINFO 24
#define JOB_INFO_PAGEINFOEND 25
#define JOB_INFO_END 26
// Parts of the page line.
#define JOB_INFO_PAGE_SIZE 27
#define JOB_INFO_PAGE_MODE 28
#define JOB_INFO_PAGE_COLORS 29
#define JOB_INFO_PAGE_INTRAY 30
#define JOB_INFO_PAGE_DUPLEX 31
#define JOB_INFO_PAGE_ORIENTATION 32
#define JOB_INFO_PAGE_POSITION 33
#define JOB_INFO_CURRENT_PAGE 35
#define JOB_INFO_PAGE_COUNT 36
#define JOB_INFO_FLAG_COUNT 37

// Page modes.
#define JOB_PAGE_MODE_UNKNOWN 0
#define JOB_PAGE_MODE_COLOR 1
#define JOB_PAGE_MODE_MONOCHROME 2
#define JOB_PAGE_MODE_EMPTY 3

// Status bit: a required item was missing or a page line had no size.
#define JOB_INFO_STATUS_INCOMPLETE 0x1

// The bytes of the line prefix "@PJL COMMENT QZJOBINFO ".
#define JOB_INFO_PREFIX_BYTES 23
// The largest block of the page array, in bytes.
#define JOB_ARRAY_BLOCK_BYTES 64000

// One page (40 bytes).
struct JOB_PAGE_INFO {
  LONG mode;          // JOB_PAGE_MODE_*
  LONG colors;
  DWORD inputTray;
  LONG duplex;        // 0 simplex, 1 duplex, 2 tumble
  LONG orientation;   // 0 unknown, 1 portrait, 2 landscape, 3 rev. portrait, 4 rev. landscape
  DWORD position;
  char sizeName[16];  // paper size name, ANSI, NUL-terminated
};
static_assert(sizeof(JOB_PAGE_INFO) == 40, "a page record is 40 bytes");

struct JOB_ARRAY_BLOCK {
  BYTE* memory;
  DWORD capacity;  // items
  DWORD used;      // items
};

// A growable array of fixed-size items kept in blocks of at most
// JOB_ARRAY_BLOCK_BYTES.
struct JOB_PAGE_ARRAY {
  JOB_ARRAY_BLOCK* blocks;
  DWORD tableLength;    // entries of `blocks`
  DWORD blockCount;     // blocks allocated
  DWORD fillBlock;      // 1-based block that takes the next item
  DWORD capacity;       // total items
  DWORD count;          // items held
  DWORD itemSize;
  DWORD growth;         // items added when full
  DWORD current;        // 1-based current item, 0 none
  DWORD perBlock;       // items per full block
  DWORD currentBlock;   // 0-based block of the current item
  DWORD currentSlot;    // its place in that block
};

struct JOB_INFO {
  JOB_PAGE_ARRAY pages;
  LONG pdlType;
  char pdlVersion[65];
  LONG jobType;
  LONG storedJobType;
  LONG jobCopies;
  LONG pageCopies;
  LONG duplexType;
  LONG pagesPerSheet;
  LONG poster;
  LONG bookletType;
  LONG bookletThreshold;
  LONG outputTray;
  LONG outputBin;
  LONG pageOrder;
  LONG staple;
  LONG punchHoles;
  LONG punchPosition;
  LONG fold;
  LONG slipSheet;
  LONG tonerSave;
  DWORD logicalPages;
  DWORD physicalPages;   // computed by the writer
  DWORD estimatedSheets;
  LONG passThrough;
  char lineEnd[2];
  DWORD lineEndLength;
  LONG setFlags[JOB_INFO_FLAG_COUNT + 1];  // index 1 .. 37 used
  LONG cursor;
  DWORD status;
};

extern "C" {

// A new record with VERSION, BEGIN and END flagged and LF line ends; NULL
// when memory is short. Destroy frees it all (NULL is ignored).
JOB_INFO* JOB_JobInfoCreate(DWORD initialPages, DWORD growthStep);
void JOB_JobInfoDestroy(JOB_INFO* info);
// Item 3 (version cut to 64 characters) and its flag.
void JOB_JobInfoSetPdl(JOB_INFO* info, LONG pdlType, const char* version);
// Item 4 and its flag.
void JOB_JobInfoSetJobType(JOB_INFO* info, LONG jobType);
// CR LF when nonzero, else LF.
void JOB_JobInfoSetCrLf(JOB_INFO* info, BOOL crlf);
// Writes as many whole lines as fit into out[0 .. capacity). *more is set
// when lines remain (call again with a fresh buffer); *status receives the
// status bits. Bytes written.
DWORD JOB_JobInfoWrite(JOB_INFO* info, BYTE* out, DWORD capacity, BOOL* more, WORD* status);

// Page array. Init/Free are for arrays embedded in other records.
BOOL JOB_ArrayInit(JOB_PAGE_ARRAY* array, DWORD itemSize, DWORD initialItems, DWORD growthStep);
void JOB_ArrayFree(JOB_PAGE_ARRAY* array);
// 1-based index of a new zero-filled item, made current; 0 when memory is short.
DWORD JOB_ArrayAppend(JOB_PAGE_ARRAY* array);
// Makes item `index` current and returns it; NULL above the count or for 0.
void* JOB_ArraySeek(JOB_PAGE_ARRAY* array, DWORD index);
void* JOB_ArrayCurrent(JOB_PAGE_ARRAY* array);
DWORD JOB_ArrayCurrentIndex(const JOB_PAGE_ARRAY* array);
DWORD JOB_ArrayCount(const JOB_PAGE_ARRAY* array);
// Copies the current item into `item` (itemSize bytes); FALSE when none.
BOOL JOB_ArrayCopyCurrent(const JOB_PAGE_ARRAY* array, void* item);

}  // extern "C"
