// The physical device record (PDEV): one per device context the graphics
// engine creates on this driver. It is allocated zero-filled from a private
// heap made for it alone and owns everything it points to unless a field
// says otherwise; destroying that heap releases the record and its blocks.
//
// Both tags hold "DLPX"; every entry point checks them (GFX_CheckPdev)
// before it touches anything else.
#pragma once

#include <cstddef>

#include "core/ddd_model.h"
#include "core/docmon.h"
#include "core/feature_table.h"
#include "core/ui_services.h"
#include "render/job_state.h"
#include "render/escape_state.h"
#include "render/output_stream.h"
#include "win/types.h"
#include "win/winddi.h"
#include "xl/state_cache.h"

// "DLPX" read as a little-endian 32-bit value.
#define PDEV_TAG 0x58504C44u

// Private heap of a PDEV: initial size, no maximum.
#define PDEV_HEAP_INITIAL_SIZE 8192

// PDEV state word (document and page bits).
#define PDEV_DOC_OPEN 0x00000004u
#define PDEV_DOC_FAILED 0x00000008u
#define PDEV_PAGE_BEGUN 0x00004000u
#define PDEV_IN_PAGE 0x00008000u
#define PDEV_CONTINUING 0x00100000u
#define PDEV_SUPERSEDED 0x80000000u

// Lengths of the paper geometry are in 1/18,432 inch (1/256 point).
#define GFX_UNITS_PER_INCH 18432

#define PAPER_FORM_NAME_CHARS 48
#define PAPER_FORM_NAME_COPIED 32  // at most this many characters are copied in

struct DDD_PAPER_RECORD;

// A paper as the graphics library uses it: the logical paper and the sheet
// that is fed.
struct PAPER_GEOMETRY {
  WCHAR formName[PAPER_FORM_NAME_CHARS];
  DWORD left, top, right, bottom;  // imageable rectangle on the paper
  DWORD width, length;             // paper size in the current orientation
  DWORD landscape;                 // 1 when turned for landscape
  DWORD sourceKind;                // 0 model paper or form, 1 computed from a size
  DDD_PAPER_RECORD* modelPaper;    // the model's paper record; owned, freed with the PDEV
};

#define PAPER_SOURCE_RECORD 0
#define PAPER_SOURCE_COMPUTED 1

// Sizes of the escape data blocks.
#define PDEV_ESCAPE_502C_SIZE 2112
#define PDEV_STAMP_VALUES 7

// A variable block received through a private escape, with its size.
struct PDEV_BLOB {
  DWORD size;
  BYTE* data;
};

// The clip state of the path layer: clip kind, the clip rectangle in force
// and the cached clip path.
struct FLAT_PATH_COPY;
struct PATH_CLIP_STATE {
  DWORD kind;
  RECTL rect;
  FLAT_PATH_COPY* path;
  DWORD pathBytes;    // size of the cached clip path block
  DWORD pathRecords;  // its record count
};

// Records of later layers that the PDEV only points at.
struct GFX_JOB_RECORD;
struct GFX_PAGE_CONTROL;
struct SPOOL_TEMP_FILE;
struct FAX_SEND_LIST;
struct XFORM_STATE;
struct JOB_INFO;
struct DEVICE_FONT_ENTRY;
struct FONT_SUB_TABLE;

struct PDEV {
  DWORD tag;                                 // PDEV_TAG
  DWORD spoolerJobId;                        // from DrvStartDoc when nonzero
  BYTE devmode[DM_FULL_SIZE];                // working device mode (first 1,604 bytes at creation)
  BYTE* second;                              // second settings buffer, DM_SECOND_SIZE bytes on the heap
  HANDLE heap;                               // private heap
  HANDLE printer;                            // hDriver of DrvEnablePDEV
  DWORD logicalDpi;                          // dmPrintQuality x scale / 100
  DWORD copies;                              // dmCopies; SETCOPYCOUNT replaces it
  HDEV hdev;                                 // engine device
  HSURF surface;                             // made by DrvEnableSurface
  HPALETTE palette;                          // default palette (DEVINFO)
  DWORD state;                               // PDEV_* bits
  PAPER_GEOMETRY logicalPaper;
  PAPER_GEOMETRY outputSheet;                // the sheet that is fed

  // Device description.
  DDD_MODEL* model;
  DDD_READER* mainReader;                    // copied from the model
  DDD_READER* linkedReader;

  // Device fonts.
  DWORD fontWord;                            // cleared at creation
  DEVICE_FONT_ENTRY** fontTable;             // one entry pointer per device font
  DWORD fontCount;
  struct REPORTED_FONT** reportedFonts;       // the fonts reported to the engine (DrvQueryFont)
  DWORD reportedFontCount;
  void* fontBookkeeping;                     // further font state, carried over at a reset

  void* fontSubTable;                        // wide-text pairs

  // Job state.
  GFX_JOB_RECORD* job;
  JOB_LAYOUT layout;
  SHEET_SETUP sheet;
  // The document's sheet values and whether pages are kept for copies,
  // saved while a cover page of the user-interface library is printed.
  SHEET_SETUP coverPageSavedSheet;
  DWORD coverPageSavedPagesKept;
  DWORD coverPageSaved;                      // 1 while the two above hold the document's values
  JOB_PAGE_STATE jobState;
  JOB_INFO* jobInfo;                         // job information builder
  PDEV_BLOB jobTicket;                       // the job's XML ticket (private heap), made at its first header
  DWORD jobTicketMade;                       // 1 once jobTicket holds this job's ticket (maybe none)
  HANDLE docMonitor;                         // document-monitor registration
  DOCMON_FAX_TEXTS docMonFaxTexts;           // the job's fax texts, kept for its later registrations

  // Device-mode trailer values.
  WORD trailerPaperCode;
  WORD marginPaperCode;
  WORD margins[4];                           // tenths of a millimetre
  DWORD formListFirst;
  DWORD refuse4211;

  // Job annotation and direct fax.
  void* annotationData;
  FAX_SEND_LIST* faxSendList;                // from escape 0x5024
  DWORD directFax;                           // description header field 23 gives kind 2
  DWORD jobFlags[4];                         // further job flags of the job flow
  DWORD documentContinues;                   // escape 0x5020

  // Output side.
  GFX_PAGE_CONTROL* pageControl;
  OUTPUT_STREAM* stream;
  SPOOL_TEMP_FILE* spoolFile;
  void* imageQueue;                          // image queue of the rendering layer
  void* compression;                         // compression state of the rendering layer
  void* bandBuffer;
  void* annotationBlock;
  JOB_HEADER_SET* headerSet;                 // copy of escape 0x5025

  BYTE pageDevmode[DM_FULL_SIZE];            // copy of the working device mode at each page start

  // Escape data.
  BYTE escape502c[PDEV_ESCAPE_502C_SIZE];
  PDEV_BLOB blob502d, blob502f, blob5031, blob5032, blob5041;
  PAPER_GEOMETRY sectionPaper;               // page geometry saved at a section end
  LONG stampPlacement[PDEV_STAMP_VALUES];

  // Rendering state.
  XL_STATE_CACHE xlCache;
  // Grey-tolerance option: nonzero lets the colour detection take
  // near-grey images (each pixel within a few levels of its mean) as grey
  // on pages whose colour is still open. 0 at creation: exact R = G = B.
  DWORD greyTolerance;
  PATH_CLIP_STATE clip;
  XFORM_STATE* xform;                        // the job's page graphics-state holder

  // Images, brushes and colour of the job (render/raster, render/colour);
  // made at document start, freed at document end. The image queue itself
  // is `imageQueue` above (an IMAGE_QUEUE).
  struct IMAGE_CONTEXT* imageContext;        // JPEG scratch file and image mode
  void* colourContext;                       // the job's COLOUR_CONTEXT
  void* colourClasses;                       // the image colour-class holder
  void* rotateBuffer;                        // ROTATE_BUFFER for images on turned pages, or NULL
  DWORD rotatedPage;                         // 1 while the page is printed turned against the sheet
  DWORD nextPatternId;                       // raster patterns are defined under fresh ids

  // Escape state (DrvEscape, render/escape.h), read by the job flow and
  // page replay. The escapes also fill jobState.coverPage/pageEvent,
  // layout.escapeState (batch bracket), documentContinues, annotationData
  // (a JOB_ANNOTATION_TEXTS), faxSendList, headerSet, escape502c and the
  // blobs above. Every block they keep is a global-heap block (GlobalAlloc),
  // so that it can move to a new PDEV at a reset; GFX_FreeEscapeData frees
  // them with the PDEV.
  APP_ESCAPE_STATE appEscapes;               // application escapes 4209 to 4216
  DWORD headerSetBytes;                      // bytes of headerSet: the checked copy as it was sent

  DWORD closingTag;                          // PDEV_TAG
  DWORD reserved;                            // the closing tag is the last field but one word
};

extern "C" {

// TRUE when `pdev` is not null and both tags read PDEV_TAG. A failed check
// sets the thread's last error to ERROR_INVALID_PARAMETER.
BOOL GFX_CheckPdev(const PDEV* pdev);

}  // extern "C"
