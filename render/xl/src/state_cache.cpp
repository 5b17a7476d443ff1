// Resets of the PCL XL graphics-state cache.

#include "xl/state_cache.h"

#include <cstring>

#include "xl_internal.h"

namespace {

void ResetSource(XL_SOURCE_CACHE* s) {
  std::memset(s, 0, sizeof *s);
  s->kind = XL_SOURCE_UNKNOWN;
  s->gray = XL_UNKNOWN_BYTE;
  s->pattern.colorSpace = XL_UNKNOWN_BYTE;
  s->pattern.paletteDepth = XL_UNKNOWN_BYTE;
  s->pattern.paletteLength = 0;
  s->pattern.dataLength = 0;
}

}  // namespace

void XL_ResetFontCache(XL_STATE_CACHE* c) {
  if (c == nullptr) {
    return;
  }
  c->fontUnknown = 1;
  c->charSize = 0.0f;
  c->symbolSet = 0;
  std::memset(c->fontName, 0, sizeof c->fontName);
  std::strcpy(c->fontName, "No Font");
  c->charAngle = 0;
  c->charScaleX = 1.0f;
  c->charScaleY = 1.0f;
  c->charShearX = 0.0f;
  c->charShearY = 0.0f;
  c->charBoldValue = 0.0f;
  c->charSubMode = 0;
  c->writingMode = 0;
  xl::NoteChange(c);
}

void XL_ResetStateCache(XL_STATE_CACHE* c) {
  if (c == nullptr) {
    return;
  }
  c->colorSpace = XL_UNKNOWN_BYTE;
  c->paletteDepth = XL_UNKNOWN_BYTE;
  c->paletteLength = 0;
  std::memset(c->palette, 0, sizeof c->palette);

  ResetSource(&c->brush);
  ResetSource(&c->pen);

  c->clipKind = XL_CLIP_UNKNOWN;
  c->clipRegion = XL_UNKNOWN_BYTE;
  c->clipX1 = c->clipY1 = c->clipX2 = c->clipY2 = 0;

  c->clipMode = XL_UNKNOWN_BYTE;
  c->fillMode = XL_UNKNOWN_BYTE;
  c->lineCap = XL_UNKNOWN_BYTE;
  c->lineJoin = XL_UNKNOWN_BYTE;
  c->miterLimit = -1;
  c->miterLimitReal = -1.0f;
  c->dashCount = -1;
  c->dashOffset = 0;
  std::memset(c->dash, 0, sizeof c->dash);
  c->penWidth = -1;
  c->rop = -1;
  c->paintTxMode = XL_UNKNOWN_BYTE;
  c->sourceTxMode = XL_UNKNOWN_BYTE;

  // The graphics-state marks stay: a PopGS after the reset sees the change
  // and keeps the cache unknown.
  XL_ResetFontCache(c);
}

namespace xl {

void NoteChange(XL_STATE_CACHE* cache) { ++cache->changeCount; }

void InvalidateClip(PDEV* pdev) {
  XL_STATE_CACHE* c = Cache(pdev);
  if (c->clipKind != XL_CLIP_NONE) {
    c->clipKind = XL_CLIP_UNKNOWN;
    NoteChange(c);
  }
}

}  // namespace xl
