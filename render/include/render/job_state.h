// The job records of a PDEV: the job's layout, the current sheet's set-up
// and the job and page state. They are plain data inside the PDEV, cleared
// when a document starts; an open document carries them to a new PDEV at a
// reset as they are.
#pragma once

#include "win/types.h"

// ---- JOB_PAGE_STATE ----

// State word bits.
#define JPS_JOB_OPEN 0x0001
#define JPS_OUTPUT_BEGUN 0x0002
#define JPS_SIDE_OPEN 0x0004
#define JPS_LOGICAL_PAGE_OPEN 0x0008
#define JPS_BLANK_SIDE_START 0x0010
#define JPS_PAPER_CHANGED 0x0040
#define JPS_PAGE_DRAWN 0x0080
#define JPS_ABORTED 0x8000

// PAGE_COLOR_CLASS values.
typedef LONG PAGE_COLOR_CLASS;
#define PAGE_COLOR_UNDECIDED 0
#define PAGE_COLOR_MONOCHROME 1
#define PAGE_COLOR_COLOUR 2

// The colour table of an open sheet side: a flag, a level of at most 15, a
// value and 16 colour entries (76 bytes).
struct PAGE_COLOR_TABLE {
  DWORD flag;
  DWORD level;
  DWORD value;
  DWORD colours[16];
};
static_assert(sizeof(PAGE_COLOR_TABLE) == 76, "the page colour table is 76 bytes");

struct JOB_PAGE_STATE {
  DWORD state;                 // JPS_* bits
  DWORD recording;             // recording word (page recording and replay)
  PAGE_COLOR_CLASS colorClass; // of the open sheet side
  PAGE_COLOR_TABLE colorTable;
  WORD sheets;                 // current sheet (0-based); the sheet count after the job end
  WORD sidesEnded;
  WORD documentPages;
  WORD pagesOnSide;
  WORD sideIndex;              // 0 front, 1 back
  WORD pageFlags;              // cleared at every logical page end
  WORD firstRecordedPage;
  WORD recordedPages;
  LONG stampSectionOpen;
  DWORD placementFlag;
  LONG secondSection;
  LONG placementResult;
  SHORT sideTray;              // 7 for a cover sheet
  DWORD jobInfoColorMode;      // 2 document pages, 0 blank sides
  LONG sheetRotationKind;
  WORD printedSides;
  DWORD coverPage;             // set while the user-interface library draws a cover page
  DWORD pageEvent;             // 1 between the UI library's StartPage and EndPage events
  LONG marksInProgress;
  DWORD paperCheck;            // the current form's paper record has no media size code
  DWORD startTick;             // tick count at the job's start, for the event comments
  DWORD overlayDefined;        // the job's form overlay is defined in the stream
  DWORD sheetPaperChanged;     // a device reset brought another paper for the next side
  DWORD sheetFedTurned;        // the side's tray feeds its sheet turned against the page
};

// ---- JOB_LAYOUT ----

#define JOB_LAYOUT_NAME_CHARS 260
#define JOB_LAYOUT_LISTED_SEPARATORS 20

struct JOB_LAYOUT {
  DWORD pclXlVersion;          // 0x2000000 or 0x2010000
  SHORT osMajor, osMinor;
  LONG colorMode;              // 0 automatic, 1 monochrome, 2 colour
  DWORD colorDetection;
  LONG deviceColorDetection;
  SHORT detectionLevel;
  LONG detectionFlag;
  SHORT sidesPerSheet;
  WORD nUp;
  SHORT deferredHeader;
  LONG skipBlankPages;
  LONG poster;
  SHORT posterAcross, posterDown;
  LONG posterMarks;
  LONG booklet;
  LONG bookletMode;
  SHORT bookletSheets;
  LONG bookletSideOrder;
  LONG firstPageAlone;
  LONG bookletCountInHeader;
  LONG stampKind1, stampKind2;
  LONG stampOptions[2];
  LONG devicePaperOption;
  LONG perPageTrayCheck;
  DWORD duplexMarkers[2];
  LONG formOverlayCreate, formOverlayUse;
  LONG coverSeparatorMode;
  DWORD optionalFlag;
  DWORD optionalSecondFlag;
  SHORT optionalValues[6];
  DWORD placement;             // always 1
  SHORT setting326, setting344;
  DWORD noMargins;
  DWORD escapeMargins;
  WORD copies;
  DWORD pagesKept;
  LONG driverCollation;
  LONG reverseOrder;
  LONG separateJobs;
  WORD separatorTray;
  SHORT documentTray;
  LONG orientationComment;
  DWORD escapeState[2];
  DWORD formFileOutside;
  DWORD jobInfoAtEnd;
  DWORD collate;
  DWORD tonerSave;
  LONG jobKind;
  LONG printMode;
  WCHAR documentName[JOB_LAYOUT_NAME_CHARS];
  WCHAR outputName[JOB_LAYOUT_NAME_CHARS];
  HANDLE spooler;
  HANDLE secondHandle;
  DWORD separateJobRequest[2]; // on/off and job count
  DWORD separatorAfterDocument;
  WORD separatorAfterTray;
  DWORD listedSeparators;
  WORD listedSeparatorTray;
  WORD listedSeparatorSheets[JOB_LAYOUT_LISTED_SEPARATORS];
  DWORD separatorMarker;
  // Direct fax: set when the send list arrives (private escape 0x5024).
  DWORD faxMode;               // a direct-fax job with its send list
  LONG faxCoverOnly;           // setting 381 = 1
  LONG faxCoverKind;           // FAX_COVER_* (render/fax.h)
  WORD faxDestinations;        // setting 380
  LONG faxPerDestination;      // one job per destination
  LONG faxStored;              // setting 1800 = 1
};

// ---- SHEET_SETUP ----
//
// In-memory only (never stored or sent), so its size is not fixed here.

// A sheet's paper as the job sees it (32 bytes), lengths in tenths of a
// millimetre.
struct SHEET_PAPER {
  SHORT paperCode;             // 256: user-defined size
  SHORT width, length;
  SHORT imageableWidth, imageableLength;
  SHORT leftMargin, topMargin;
  SHORT reserved[2];
  SHORT printableLeft, printableRight, printableTop, printableBottom;
  DWORD duplexAllowed;
};
static_assert(sizeof(SHEET_PAPER) == 32, "a sheet paper record is 32 bytes");

struct SHEET_SETUP {
  SHEET_PAPER sheetPaper;
  DWORD landscape;
  SHEET_PAPER devicePaper;
  DWORD onDevicePaper;         // the sheet paper has become the device paper
  BYTE bindingKind;
  DWORD duplexKind;
  DWORD stapleKind;
  SHORT stapleValues[2];
  SHORT bindingMargins[2];     // settings 268 and 269 (inner, outer) when a binding kind is set
  DWORD zoomOn;
  WORD zoomPercent;
  DWORD setting1283;
  WORD currentTray;
  DWORD setting264;
  WORD nUp;
  DWORD rotatedLayout;
  SHORT grid[2];
  DWORD landscapeSetting;
  DWORD sheetRotated;
  WORD resolutionX, resolutionY;
  DWORD bookletCover;
  DWORD bookletNUp;
  DWORD bookletCreep;
  SHORT creepValues[2];        // settings 324 and 1292 when creep is on
  LONG bindingEdge;
  WORD bookletCoverTrays[2];
  SHORT posterTiles[2];
  DWORD outputOption;
  WORD escapeMargins[4];
  WORD escapePaperCode;
  DWORD foldKind;
  SHORT foldValues[2];         // settings 460 and 461 for fold kind 1
};
