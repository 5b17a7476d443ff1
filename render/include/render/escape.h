// DrvEscape: the standard escapes the graphics library answers, the
// application escapes 4209 to 4216 and the private escapes 0x5001 to 0x5100
// that the user-interface library sends from its document events.
//
// Any application can send an escape, so every input is outside input:
// each size, count, offset and length in it is checked against the bytes
// actually passed (cjIn) before anything is read or copied, with arithmetic
// that cannot wrap, and an input that does not hold what it declares is
// refused. Results: 1 success, ESC_FAILED (0xFFFFFFFF) failure, 0 for an
// unknown code, other values as each code states.
#pragma once

#include <cstddef>

#include "render/escape_state.h"
#include "win/types.h"

struct PDEV;

// ---- codes ----
#define ESC_QUERYESCSUPPORT 8
#define ESC_SETCOPYCOUNT 17
#define ESC_PASSTHROUGH 19
#define ESC_LANGUAGE 20
#define ESC_APP_CONTROL 4209
#define ESC_APP_IMAGE 4210
#define ESC_APP_COLOUR 4211
#define ESC_APP_DOCUMENT 4212
#define ESC_APP_KEEP_BLOB 4216

#define ESC_FAILED 0xFFFFFFFFu
// Application escape results (as 32-bit values).
#define ESC_APP_UNKNOWN_SUBCODE ((ULONG)-2)
#define ESC_APP_NOT_SUPPORTED ((ULONG)-3)
#define ESC_APP_BAD_SIZE ((ULONG)-4)
#define ESC_APP_BAD_VALUE ((ULONG)-5)
#define ESC_APP_NOT_NOW ((ULONG)-6)
#define ESC_APP_IMAGE_INCONSISTENT 251u

// Sizes of the private escapes' records.
#define ESC_DEVMODE_SIZE 5872        // the full working device mode
#define ESC_SECOND_SIZE 5452         // the second settings buffer
#define ESC_ANNOTATION_SIZE 768      // JOB_ANNOTATION_TEXTS
#define ESC_502C_SIZE 2112
#define ESC_DOCUMENT_NAME_CHARS 260
#define ESC_KEEP_BLOB_MAX 0xFFFCu    // largest blob of escape 4216
#define ESC_IMAGE_CHUNK_MAX 65280u   // largest 4210 chunk with data (capability 4353)
#define ESC_IMAGE_ID_MAX 16383       // image IDs wrap from here to 1

// The output of escape 20.
#define ESC_LANGUAGE_TEXT "PCL6"

// The answer of 4209 sub-code 25989: 'QZPE' read most significant first.
#define ESC_APP_SIGNATURE 0x515A5045u

// ---- STAMP_PAGE_INFO (output of 0x5001, 44 bytes) ----
struct STAMP_PAGE_INFO {
  DWORD drawFirst;
  DWORD drawSecond;
  DWORD overlay;
  float stampLeft, stampTop, stampRight, stampBottom;   // device pixels
  float sheetLeft, sheetTop, sheetRight, sheetBottom;   // device pixels
};
static_assert(sizeof(STAMP_PAGE_INFO) == 44, "STAMP_PAGE_INFO is 44 bytes");
static_assert(offsetof(STAMP_PAGE_INFO, stampLeft) == 12, "stamp rectangle at byte 12");
static_assert(offsetof(STAMP_PAGE_INFO, sheetLeft) == 28, "sheet rectangle at byte 28");

// ---- ESCAPE_CAPABILITY (answer rows of 4209 sub-code 3) ----
struct ESCAPE_CAPABILITY {
  WORD subCode;
  WORD escape;
  DWORD minClass;
  DWORD a, b, c;
};
#define ESC_CAPABILITY_ROWS 9
extern "C" const ESCAPE_CAPABILITY g_escapeCapabilities[ESC_CAPABILITY_ROWS];

// The 18-byte answer of 4209 sub-code 3: size, escape, A, B, C, packed.
#define ESC_CAPABILITY_ANSWER_SIZE 18

// ---- IMAGE_PASS_BLOCK (input of 4210), byte positions ----
#define IPB_SIZE 0
#define IPB_IMAGE_RECORD 8
#define IPB_TOTAL_SIZE 12
#define IPB_CHUNK_OFFSET 16
#define IPB_CHUNK_SIZE 20
#define IPB_IMAGE_ID 24
#define IPB_ROTATION 26
#define IPB_CLIP_RECORD 36
#define IPB_HEAD_SIZE 40       // the block must hold every field above

// Image record, byte positions.
#define IPB_IMG_X 4
#define IPB_IMG_Y 6
#define IPB_IMG_DEST_WIDTH 8
#define IPB_IMG_DEST_HEIGHT 10
#define IPB_IMG_RESERVED1 12
#define IPB_IMG_RESERVED2 14
#define IPB_IMG_SRC_WIDTH 16
#define IPB_IMG_SRC_HEIGHT 18
#define IPB_IMG_DATA 20
#define IPB_IMG_FORMAT 24
#define IPB_IMG_ROP 28
#define IPB_IMG_SIZE 32
// Format record.
#define IPB_FMT_WIDTH 4
#define IPB_FMT_HEIGHT 8
#define IPB_FMT_KIND 16
#define IPB_FMT_SIZE 20
#define IPB_FMT_KIND_JPEG 4
// Clip record.
#define IPB_CLIP_SIZE 8

#define ESC_SRCCOPY 0x00CC0020u

// A 4210 block as read: every record checked to lie inside the input.
struct IMAGE_PASS_PARSED {
  DWORD blockSize;
  DWORD totalSize;
  DWORD chunkOffset;
  DWORD chunkSize;
  WORD imageId;
  WORD rotation;
  SHORT x, y;
  WORD destWidth, destHeight;
  WORD reserved[2];
  WORD srcWidth, srcHeight;
  DWORD rop;
  DWORD formatWidth, formatHeight, formatKind;
  BOOL hasClip;
  SHORT clip[4];               // left, top, right, bottom
  const BYTE* data;            // chunkSize bytes inside the input, or NULL for no data
};

extern "C" {

// ---- the worker ----

// DrvEscape's worker. `pdev` may be NULL (or fail its check) only for
// QUERYESCSUPPORT; every other code then sets ERROR_INVALID_PARAMETER and
// answers 0.
ULONG GFX_Escape(PDEV* pdev, ULONG iEsc, ULONG cjIn, const void* pvIn, ULONG cjOut, void* pvOut);
// The QUERYESCSUPPORT answer for `code` (its low 16 bits).
ULONG GFX_QueryEscapeSupport(PDEV* pdev, ULONG code);

// ---- application escape state ----

// At PDEV creation: off, the class, feature 4103 value and model flag as
// given, every override -1, nothing saved, the colour override off.
void GFX_ResetAppEscapeState(APP_ESCAPE_STATE* state, DWORD xlClass, DWORD feature4103, DWORD modelFlag);
// Fills the PDEV's state from its settings and model (GFX_ResetAppEscapeState).
void GFX_InitEscapeState(PDEV* pdev);
// The capability row of `subCode` for the PDEV's class: 0 with *out filled,
// -1 when there is none.
int GFX_FindEscapeCapability(const PDEV* pdev, WORD subCode, ESCAPE_CAPABILITY* out);
// The page settings step: the overrides written into the device mode with
// the values they replace saved; 0, or -1 when a write fails.
int GFX_ApplyAppEscapeSettings(PDEV* pdev);
// The saved values written back (at job end); 0 or -1.
int GFX_RestoreAppEscapeSettings(PDEV* pdev);
// An escape-4210 image still in progress when its page or document ends:
// with `write`, its missing bytes are sent as zeros and the image is ended
// in the stream, so that nothing after it lands inside the image's data;
// without (an aborted document), it is only forgotten. Either way a later
// chunk of it is refused. 0, or -1 when the stream refused a byte.
int GFX_CloseEscapeImage(PDEV* pdev, BOOL write);

// ---- the stamp section (escapes 0x5003 and 0x5008) ----

// While the stamp section is open: TRUE when a stamp kind is set; while it
// is closed: TRUE when the second section is open. Drawing in the section
// does not begin a page.
BOOL GFX_InEscapeSection(const PDEV* pdev);
// Whether drawing in the current section state keeps the clip in force
// (the stamp rectangle set when the section opened): FALSE in an open
// section of no stamp kind; in the second section TRUE unless the second
// optional-values flag is set; otherwise TRUE only in an open section of
// stamp kind 1. Outside any section FALSE.
BOOL GFX_DrawInSectionAllowed(const PDEV* pdev);
// The stamp option (setting 1287, as the job layout holds it) while the
// section is open with a stamp kind set, else 0. Nonzero asks the drawing
// workers for a second pass and for the stamp screen of solid brushes.
LONG GFX_StampSectionOption(const PDEV* pdev);
// TRUE when drawing calls leave the clip as it is (GFX_DrawInSectionAllowed).
BOOL GFX_SuppressClipInSection(const PDEV* pdev);
// Opens (open 1) or closes the stamp section and sets the second section.
// -1 without an open sheet side, or when a section would open for no stamp
// kind and no optional values (it stays closed).
int GFX_StampSectionControl(PDEV* pdev, LONG open, LONG second);

// ---- escape data kept in the PDEV ----

// Replaces a blob with a copy of `size` bytes (global heap, zero-filled
// first). FALSE (the blob left empty) for a missing input or no memory.
BOOL GFX_ReplaceEscapeBlob(struct PDEV_BLOB* blob, const void* data, DWORD size);
void GFX_FreeEscapeBlob(struct PDEV_BLOB* blob);
// Frees every block the escapes keep (blobs, header set, annotation
// texts); with the PDEV.
void GFX_FreeEscapeData(PDEV* pdev);
// TRUE while the user-interface library's batch bracket (escape 0x5021) is on.
BOOL GFX_InEscapeBatch(const PDEV* pdev);

// ---- input parsing (no PDEV; also the fuzz target's entry) ----

// `need` bytes at `offset` of an input of `inputSize` bytes: NULL unless the
// offset is nonzero, below the block's declared size and the whole field
// lies inside the input.
const BYTE* GFX_BlockFieldPtr(const BYTE* input, DWORD inputSize, DWORD blockSize, DWORD offset, DWORD need);
// Reads a 4210 block. 0 with *out filled; -1 when the block's declared
// size exceeds the input, a record lies outside it, or the chunk's data
// (when the chunk carries data) does not fit in the input.
int GFX_ParseImageBlock(const void* input, DWORD inputSize, IMAGE_PASS_PARSED* out);
// Walks the JPEG markers of `length` bytes: 0 with *components when a frame
// header is found, -1 when the data is not JPEG or ends early.
int GFX_JpegScan(const BYTE* data, DWORD* components, DWORD length);
// Checks a JOB_HEADER_SET input: TRUE when its count and slot size agree
// with its size (count x (slotSize + 4) + 16 <= inputSize) and its slots
// and table lie inside it.
BOOL GFX_CheckHeaderSetInput(const void* input, DWORD inputSize);

}  // extern "C"
