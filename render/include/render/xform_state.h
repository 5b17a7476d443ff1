// The page transform state of a job and its cache.
//
// Page composition (logical pages on a sheet, overlays, replayed pages,
// marks) sets the page transform often, mostly to the value the printer
// already holds. The state remembers the transform last written into the
// stream and writes a new one only when it differs; callers that must send
// a transform whatever the cache says switch the comparison off first.
//
// Matrices are six floats (m11, m12, m21, m22, dx, dy), applied as row
// vector x matrix, in device pixels.
#pragma once

#include "win/types.h"

struct PDEV;
struct OUTPUT_STREAM;

struct TRANSFORM_CACHE {
  LONG enabled;        // 1 at creation; 0 switches the comparison off
  FLOAT matrix[6];     // all 0 at creation and after a page start
};

// One per job, beside the PDEV (pdev->xform): created when the document
// starts, freed when it ends, moved to the new PDEV at a reset.
struct XFORM_STATE {
  PDEV* pdev;
  DWORD mode1;         // both 1 at creation; kept for the job flow, no
  DWORD mode2;         // effect on what is written
  TRANSFORM_CACHE* cache;
  OUTPUT_STREAM* stream;
};

extern "C" {

// ---- the cache alone ----
// A new cache (enabled, zero matrix), null when memory is short.
TRANSFORM_CACHE* OVL_CreateTransformCache(void);
void OVL_FreeTransformCache(TRANSFORM_CACHE* cache);
// Returns the previous enabled flag (0 for a null cache).
LONG OVL_SetTransformCacheEnabled(TRANSFORM_CACHE* cache, LONG enabled);
// TRUE only when enabled and all 24 bytes equal bit for bit (-0.0 != 0.0).
BOOL OVL_TransformCacheEqual(const TRANSFORM_CACHE* cache, const FLOAT matrix[6]);
void OVL_TransformCacheStore(TRANSFORM_CACHE* cache, const FLOAT matrix[6]);
void OVL_TransformCacheGet(const TRANSFORM_CACHE* cache, FLOAT matrix[6]);
// Zero matrix; the enabled flag is kept.
void OVL_TransformCacheClear(TRANSFORM_CACHE* cache);

// ---- the state ----
// A zero-filled state for the PDEV (modes 1, 1, a new cache, the PDEV's
// stream), null when memory is short. The second argument is not used.
// The job open calls this; a null result fails the job open.
XFORM_STATE* OVL_CreateXformState(PDEV* pdev, LONG unused);
// Frees the cache and the state; 0. Null is accepted.
int OVL_FreeXformState(XFORM_STATE* state);
void OVL_SetXformModes(XFORM_STATE* state, DWORD mode1, DWORD mode2);
// Forgets what the printer's graphics state holds (the PDEV's PCL XL state
// cache); writes nothing; 0, -1 for a null state.
int OVL_ResetStateCache(XFORM_STATE* state);
// At every page start: the PCL XL state cache is reset and the cached
// matrix cleared (the enabled flag is kept); 0, -1 for a null state.
int OVL_ResetPageState(XFORM_STATE* state);
// At job start: as OVL_ResetPageState, and the cache enabled again.
int OVL_ResetForJob(XFORM_STATE* state);
// Returns the previous enabled flag; 0 switches the comparison off.
LONG OVL_EnableTransformCache(XFORM_STATE* state, LONG enabled);
// Writes the matrix as page transform (XL_WritePageCTM with the
// coefficients as they are, translation truncated to whole pixels) when the cache is off or holds another matrix,
// then stores it; 0, -1 when writing fails (the cache is then left as it
// was) or for null arguments.
int OVL_ApplyPageTransform(XFORM_STATE* state, const FLOAT matrix[6]);
// Stores the matrix without writing; 0, -1 for null arguments.
int OVL_CachePageTransform(XFORM_STATE* state, const FLOAT matrix[6]);
// Copies the cached matrix out; 0, -1 for null arguments.
int OVL_GetPageTransform(const XFORM_STATE* state, FLOAT matrix[6]);
// SetClipToPage; 0 or -1.
int OVL_ClipToPage(XFORM_STATE* state);
// SetClipRectangle (left, top, right, bottom) with the interior region; 0
// or -1.
int OVL_ClipToRect(XFORM_STATE* state, const RECTL* rect);

}  // extern "C"
