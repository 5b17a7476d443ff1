// Paths and clipping: the worker behind DrvStrokePath, DrvFillPath and
// DrvStrokeAndFillPath, path objects written as PCL XL paths, the engine's
// line attributes as PCL XL line state, and clip objects as PCL XL clips
// with a per-page clip state that never writes a clip already in force.
//
// Engine coordinates are 28.4 fixed point; pixels are taken by an
// arithmetic shift right by four, and the right and bottom bounds of a path
// are the shifted value plus one.
#pragma once

#include "win/types.h"
#include "win/winddi.h"

struct PDEV;

// PATH_CLIP_STATE.kind
#define PATH_CLIP_NONE 0
#define PATH_CLIP_RECT 1
#define PATH_CLIP_PATH 2
#define PATH_CLIP_RESET 3

// Drawing modes of PATH_DrawPath.
#define PATH_MODE_STROKE 1
#define PATH_MODE_FILL 2
#define PATH_MODE_STROKE_FILL 3

// Path kinds of PATH_Classify.
#define PATH_KIND_ELLIPSE 1
#define PATH_KIND_RECT 2
#define PATH_KIND_GENERAL 3

// One record of a flattened path copy. The block holds all record headers
// first, then all points of all records; each header points at its first
// point inside the block. 16 bytes on every build, so a block is
// (2 x records + points) x 8 bytes.
struct alignas(8) FLAT_PATH_RECORD {
  DWORD flags;         // PD_* of the record
  DWORD count;         // points
  POINTFIX* points;
};
static_assert(sizeof(FLAT_PATH_RECORD) == 16, "a flat path record header is 16 bytes");

// A flattened path: the block starts with its record headers.
struct FLAT_PATH_COPY {
  FLAT_PATH_RECORD records[1];
};

// A clip saved for drawing later: 16 bytes of the caller, the clip's public
// fields, and for a complex clip a copy of its path on the process heap.
struct CLIP_COPY {
  BYTE callerData[16];
  ULONG iUniq;
  RECTL rclBounds;
  BYTE iDComplexity;
  BYTE iFComplexity;
  BYTE iMode;
  BYTE fjOptions;
  FLAT_PATH_COPY* path;
  DWORD pathBytes;
  DWORD pathRecords;
};

// PATH_CopyPath results.
#define PATH_COPY_EMPTY 0
#define PATH_COPY_NO_MEMORY 3
#define PATH_COPY_DONE 4

// PATH_CacheClipPath results.
#define PATH_CACHE_EMPTY 0
#define PATH_CACHE_IN_FORCE 1
#define PATH_CACHE_STORED 2
#define PATH_CACHE_NOT_STORED 3

extern "C" {

// The common worker of the three path entry points. mode is PATH_MODE_*;
// stroke modes need line attributes, fill modes a fill brush and
// FP_ALTERNATEMODE or FP_WINDINGMODE. FALSE for an invalid or failed PDEV,
// no open page, or any failed write.
BOOL PATH_DrawPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* strokeBrush,
                   LINEATTRS* lineAttrs, BRUSHOBJ* fillBrush, POINTL* brushOrigin, MIX mix, FLONG fillOptions,
                   DWORD mode);

// PATH_KIND_* of a path for the mode.
DWORD PATH_Classify(PATHOBJ* path, const LINEATTRS* lineAttrs, XFORMOBJ* xform, DWORD mode);
// Exactly 4 line points, closed, axis-aligned in the engine's corner order.
BOOL PATH_IsRectRecord(const PATHDATA* record);

// NewPath, the path's records (from the object, or from a copy of
// `records` records), 1 on success with *wrote set when any points were
// written, 0 on a failed write or a Bezier record whose points (after the
// start point) are not a multiple of three (ERROR_INVALID_PARAMETER).
int PATH_WritePath(PDEV* pdev, PATHOBJ* path, const FLAT_PATH_COPY* copy, DWORD records, BOOL* wrote);

// Line attributes, dash and join/cap state for a stroke.
int PATH_SetLineAttrs(PDEV* pdev, const LINEATTRS* lineAttrs, XFORMOBJ* xform);
// The cosmetic style scale: unit (1 to 24, else 24) x resolution / 600.
DWORD PATH_StyleScale(LONG unit, DWORD resolution);
// The PCL XL join and cap codes of the engine's JOIN_* and ENDCAP_*.
BYTE PATH_JoinCode(ULONG join);
BYTE PATH_CapCode(ULONG cap);

// Clips. Each returns 1, or 0 on a failed write or a clip it cannot express.
int PATH_ApplyClipObj(PDEV* pdev, CLIPOBJ* clip, PATHOBJ* clipPath, const RECTL* bounds, const CLIP_COPY* saved);
int PATH_ApplyClip(PDEV* pdev, CLIPOBJ* clip, const RECTL* bounds);
int PATH_ApplyClipForPath(PDEV* pdev, PATHOBJ* path, CLIPOBJ* clip, DWORD mode);
// At every page start: clip kind reset, rectangle cleared, cached path freed.
void PATH_ResetClipState(PDEV* pdev);
// Frees the cached clip path (for the PDEV's end).
void PATH_FreeClipState(PDEV* pdev);

// A flat copy of the path on the process heap (freed with
// PATH_FreeCopy). PATH_COPY_DONE (also for a null out pointer, which only
// measures), PATH_COPY_EMPTY, PATH_COPY_NO_MEMORY.
int PATH_CopyPath(PATHOBJ* path, FLAT_PATH_COPY** out, DWORD* bytes, DWORD* records);
void PATH_FreeCopy(FLAT_PATH_COPY* copy);
// TRUE when both copies hold the same records and points.
BOOL PATH_CopiesEqual(const FLAT_PATH_COPY* a, const FLAT_PATH_COPY* b, DWORD records);
// Saves a clip for later drawing: 0, or -1 for a null argument, another
// complexity, or a failed path copy. PATH_FreeClipCopy frees its path.
int PATH_CopyClip(const BYTE callerData[16], CLIPOBJ* clip, CLIP_COPY* out);
void PATH_FreeClipCopy(CLIP_COPY* copy);
// PATH_CACHE_* for the PDEV's clip path cache; with `given` the copy (of
// `bytes` and `records`) is used in place of the path object.
int PATH_CacheClipPath(PDEV* pdev, PATHOBJ* path, const FLAT_PATH_COPY* given, DWORD bytes, DWORD records);

// Rectangles in 28.4 or pixels.
RECTL PATH_MakeRect(POINTL a, POINTL b);
RECTL PATH_MakeRectNonEmpty(POINTL a, POINTL b);
// The 28.4 rectangle intersected with the clip bounds (x 16); an empty
// intersection gives the empty rectangle at the origin.
RECTL PATH_IntersectClipRect(const RECTL* rect, const CLIPOBJ* clip);

}  // extern "C"
