// Paper selection for a new PDEV: the logical paper (the page the
// application draws on) and the output sheet (the paper that is fed), from
// the device description's paper records, the spooler's form list or a
// custom size. Geometry lengths are in 1/18,432 inch; the model's sizes
// and margins in tenths of a millimetre.
#pragma once

#include "core/ddd_reader.h"
#include "render/pdev.h"
#include "win/types.h"

// Paper codes that stand for custom sizes: never selected by size.
#define GFX_PAPER_CUSTOM 262
#define GFX_PAPER_USER_SIZE 256

// The parts of a model paper record (type 10) that the selection uses.
struct GFX_MODEL_PAPER {
  WORD code;
  LONG width, length;              // the size
  LONG maxWidth, maxLength;        // equal to the size for a fixed paper
  LONG marginLeft, marginTop;      // first margin pair
  LONG marginRight, marginBottom;  // second margin pair
  LONG minPrintWidth, minPrintLength;
  LONG maxPrintWidth, maxPrintLength;
  SHORT extra;                     // -1 when unset
};

extern "C" {

// Reads the parts of a paper record. FALSE for a record of another type.
BOOL GFX_ReadModelPaper(const DDD_PAPER_RECORD* record, GFX_MODEL_PAPER* paper);

// Model paper lookups: status DDD_OK with *record (the caller frees it with
// DDD_FreeRecord), 2 when there is no such paper, else the reader's status.
DDD_STATUS GFX_FindPaperByName(const PDEV* pdev, LPCWSTR name, DDD_PAPER_RECORD** record);
DDD_STATUS GFX_FindPaperByCode(const PDEV* pdev, DWORD code, DDD_PAPER_RECORD** record);
// Width and length in 1/18,432 inch; matches within 1 mm each, custom codes
// (262-266, 287-301) skipped.
DDD_STATUS GFX_FindPaperBySize(const PDEV* pdev, LONG width, LONG length, DDD_PAPER_RECORD** record);
// The record of the model's default of feature 8.
DDD_STATUS GFX_FindDefaultPaper(const PDEV* pdev, DDD_PAPER_RECORD** record);

// Geometry of a model paper record, which the geometry then owns (the
// landscape flag cleared, source kind 0).
void GFX_PaperGeometryFromRecord(const PDEV* pdev, DDD_PAPER_RECORD* record, PAPER_GEOMETRY* geometry);
// The same with a paper size (tenths of a millimetre) other than the record's.
void GFX_PaperGeometryWithSize(const PDEV* pdev, DDD_PAPER_RECORD* record, LONG width, LONG length,
                               PAPER_GEOMETRY* geometry);

// Frees the model paper record of a geometry and clears it.
void GFX_FreePaperGeometry(PAPER_GEOMETRY* geometry);

// Logical paper and output sheet. 1 on success, 0 on failure (a failed
// geometry holds no record).
int GFX_SelectLogicalPaper(PDEV* pdev, PAPER_GEOMETRY* geometry);
int GFX_SelectOutputSheet(PDEV* pdev, const PAPER_GEOMETRY* logical, PAPER_GEOMETRY* output);
// Both records of the PDEV, the logical one turned for landscape when the
// device mode asks for it. 1 or 0.
int GFX_ComputePaperGeometry(PDEV* pdev);

}  // extern "C"
