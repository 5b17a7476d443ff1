// The page transform state of a job: the transform last written into the
// stream, so that composition can ask for the same transform again and
// again without the stream growing.
#include "render/xform_state.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "render/pdev.h"
#include "xl/coords.h"
#include "xl/operators.h"
#include "xl/protocol.h"
#include "xl/state_cache.h"

namespace {

// ClipRegion eInterior.
constexpr BYTE kInteriorRegion = 0;

}  // namespace

extern "C" {

TRANSFORM_CACHE* OVL_CreateTransformCache(void) {
  TRANSFORM_CACHE* cache = new (std::nothrow) TRANSFORM_CACHE();
  if (!cache) return nullptr;
  cache->enabled = 1;
  return cache;
}

void OVL_FreeTransformCache(TRANSFORM_CACHE* cache) { delete cache; }

LONG OVL_SetTransformCacheEnabled(TRANSFORM_CACHE* cache, LONG enabled) {
  if (!cache) return 0;
  const LONG previous = cache->enabled;
  cache->enabled = enabled;
  return previous;
}

BOOL OVL_TransformCacheEqual(const TRANSFORM_CACHE* cache, const FLOAT matrix[6]) {
  if (!cache || !matrix || !cache->enabled) return FALSE;
  // Bit for bit: -0.0 and 0.0 are different transforms to the printer's
  // eyes once they are multiplied into mirrored placements.
  return std::memcmp(cache->matrix, matrix, sizeof(cache->matrix)) == 0 ? TRUE : FALSE;
}

void OVL_TransformCacheStore(TRANSFORM_CACHE* cache, const FLOAT matrix[6]) {
  if (cache && matrix) std::memcpy(cache->matrix, matrix, sizeof(cache->matrix));
}

void OVL_TransformCacheGet(const TRANSFORM_CACHE* cache, FLOAT matrix[6]) {
  if (cache && matrix) std::memcpy(matrix, cache->matrix, sizeof(cache->matrix));
}

void OVL_TransformCacheClear(TRANSFORM_CACHE* cache) {
  if (cache) std::memset(cache->matrix, 0, sizeof(cache->matrix));
}

XFORM_STATE* OVL_CreateXformState(PDEV* pdev, LONG /*unused*/) {
  XFORM_STATE* state = new (std::nothrow) XFORM_STATE();
  if (!state) return nullptr;
  state->cache = OVL_CreateTransformCache();
  if (!state->cache) {
    delete state;
    return nullptr;
  }
  state->pdev = pdev;
  state->mode1 = 1;
  state->mode2 = 1;
  state->stream = pdev ? pdev->stream : nullptr;
  return state;
}

int OVL_FreeXformState(XFORM_STATE* state) {
  if (state) {
    OVL_FreeTransformCache(state->cache);
    delete state;
  }
  return 0;
}

void OVL_SetXformModes(XFORM_STATE* state, DWORD mode1, DWORD mode2) {
  if (!state) return;
  state->mode1 = mode1;
  state->mode2 = mode2;
}

int OVL_ResetStateCache(XFORM_STATE* state) {
  if (!state || !state->pdev) return -1;
  XL_ResetStateCache(&state->pdev->xlCache);
  return 0;
}

int OVL_ResetPageState(XFORM_STATE* state) {
  if (OVL_ResetStateCache(state) != 0) return -1;
  OVL_TransformCacheClear(state->cache);
  return 0;
}

int OVL_ResetForJob(XFORM_STATE* state) {
  if (OVL_ResetPageState(state) != 0) return -1;
  OVL_SetTransformCacheEnabled(state->cache, 1);
  return 0;
}

LONG OVL_EnableTransformCache(XFORM_STATE* state, LONG enabled) {
  return state ? OVL_SetTransformCacheEnabled(state->cache, enabled) : 0;
}

int OVL_ApplyPageTransform(XFORM_STATE* state, const FLOAT matrix[6]) {
  if (!state || !state->pdev || !state->cache || !matrix) return -1;
  if (OVL_TransformCacheEqual(state->cache, matrix)) return 0;
  // The composition's matrices map row vectors (x' = x m11 + y m21 + dx,
  // y' = x m12 + y m22 + dy), the form the stream writer reads them in.
  if (XL_WritePageCTM(state->pdev, matrix[0], matrix[1], matrix[2], matrix[3], static_cast<LONG>(matrix[4]),
                      static_cast<LONG>(matrix[5])) != 0) {
    // Not stored: the printer's transform is unknown, so the next request
    // must be written whatever it is.
    OVL_TransformCacheClear(state->cache);
    return -1;
  }
  OVL_TransformCacheStore(state->cache, matrix);
  return 0;
}

int OVL_CachePageTransform(XFORM_STATE* state, const FLOAT matrix[6]) {
  if (!state || !state->cache || !matrix) return -1;
  OVL_TransformCacheStore(state->cache, matrix);
  return 0;
}

int OVL_GetPageTransform(const XFORM_STATE* state, FLOAT matrix[6]) {
  if (!state || !state->cache || !matrix) return -1;
  OVL_TransformCacheGet(state->cache, matrix);
  return 0;
}

int OVL_ClipToPage(XFORM_STATE* state) {
  if (!state || !state->pdev) return -1;
  return XL_SetClipToPage(state->pdev) == 0 ? 0 : -1;
}

int OVL_ClipToRect(XFORM_STATE* state, const RECTL* rect) {
  if (!state || !state->pdev || !rect) return -1;
  return XL_SetClipRect(state->pdev, kInteriorRegion, rect->left, rect->top, rect->right,
                        rect->bottom) == 0
             ? 0
             : -1;
}

}  // extern "C"
