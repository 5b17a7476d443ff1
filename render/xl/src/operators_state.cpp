// Cached state operators: colour space, brush and pen, line attributes,
// clip, transfer modes and ROP. Each compares its arguments with the cache
// first and writes nothing when the device already holds them; the new
// values are kept only once every byte was written.

#include <cstring>

#include "xl_internal.h"

using namespace xl;

namespace {

// Source of the padding in XL_SetColorSpacePalette. The longest run is for an RGB palette of 49
// bytes, padded to 768: 719 zeros, so the array must not be shorter than that.
const BYTE kZeros[XL_CACHE_PALETTE_MAX] = {};

// Bytes the PaletteData array is padded to, 0 when the palette is too long.
DWORD PaddedPaletteLength(BYTE colorSpace, DWORD length) {
  // RGB palettes hold three bytes an entry; the others one.
  const DWORD unit = colorSpace == XL_COLOR_SPACE_RGB ? 3 : 1;
  // Room for 2, 16 or 256 entries. An RGB palette of 5 bytes is padded to 6, one of 7 to 48, one
  // of 49 to 768; with one byte an entry, 3 becomes 16.
  const DWORD sizes[3] = {2 * unit, 16 * unit, 256 * unit};
  for (DWORD s : sizes) {
    if (length <= s) {
      return s;
    }
  }
  return 0;
}

void SetColorSpaceCache(XL_STATE_CACHE* c, BYTE colorSpace) {
  // A new colour space changes what the brush and pen colours mean.
  if (c->colorSpace != colorSpace) {
    // Unknown matches no setter's test, so the next brush or pen colour is written even if its
    // numbers are the same as before.
    c->brush.kind = XL_SOURCE_UNKNOWN;
    c->pen.kind = XL_SOURCE_UNKNOWN;
  }
  c->colorSpace = colorSpace;
  NoteChange(c);
}

// Brush and pen share their writers; only the attribute of the null source
// and the operator differ.
struct SourceOps {
  // A function rather than a pointer, because each PDEV has its own cache while these tables are
  // shared constants.
  XL_SOURCE_CACHE* (*cache)(PDEV*);
  UINT nullAttr;
  BYTE op;
  // Selects a pattern already defined on the device, and writes the source operator itself.
  int (*select)(PDEV*, SHORT, SHORT, SHORT, WORD, WORD);
};

XL_SOURCE_CACHE* BrushCache(PDEV* p) { return &Cache(p)->brush; }
XL_SOURCE_CACHE* PenCache(PDEV* p) { return &Cache(p)->pen; }

// The entries of a row belong together: the cache entry has to be that of the source which the
// operator sets.
const SourceOps kBrush = {BrushCache, XL_ATTR_NULL_BRUSH, XL_OP_SET_BRUSH_SOURCE, XL_SelectBrushPattern};
const SourceOps kPen = {PenCache, XL_ATTR_NULL_PEN, XL_OP_SET_PEN_SOURCE, XL_SelectPenPattern};

int SetNullSource(PDEV* pdev, const SourceOps& ops) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_SOURCE_CACHE* s = ops.cache(pdev);
  // The null source has no colour, so the kind alone settles the comparison.
  if (s->kind == XL_SOURCE_NULL) {
    return 0;
  }
  XL_TRY(AttrUByte(pdev, 0, ops.nullAttr));
  XL_TRY(Op(pdev, ops.op));
  // Set only after both writes; if either fails, the old entry stays.
  s->kind = XL_SOURCE_NULL;
  NoteChange(Cache(pdev));
  return 0;
}

int SetGraySource(PDEV* pdev, const SourceOps& ops, BYTE level) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_SOURCE_CACHE* s = ops.cache(pdev);
  // The kind is tested as well, because gray keeps its last value while another kind is in force:
  // after gray 10 and then an RGB colour, gray 10 must be written again.
  if (s->kind == XL_SOURCE_GRAY && s->gray == level) {
    return 0;
  }
  XL_TRY(AttrUByte(pdev, level, XL_ATTR_GRAY_LEVEL));
  XL_TRY(Op(pdev, ops.op));
  s->kind = XL_SOURCE_GRAY;
  s->gray = level;
  NoteChange(Cache(pdev));
  return 0;
}

int SetRGBSource(PDEV* pdev, const SourceOps& ops, BYTE r, BYTE g, BYTE b) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_SOURCE_CACHE* s = ops.cache(pdev);
  // As for gray, the stored colour counts only while the kind is RGB.
  if (s->kind == XL_SOURCE_RGB && s->rgb[0] == r && s->rgb[1] == g && s->rgb[2] == b) {
    return 0;
  }
  const BYTE rgb[3] = {r, g, b};
  XL_TRY(AttrUByteArray(pdev, 3, rgb, XL_ATTR_RGB_COLOR));
  XL_TRY(Op(pdev, ops.op));
  s->kind = XL_SOURCE_RGB;
  std::memcpy(s->rgb, rgb, 3);
  NoteChange(Cache(pdev));
  return 0;
}

bool SamePattern(const XL_SOURCE_CACHE* s, const XL_PATTERN_DEF* d) {
  const XL_PATTERN_CACHE& c = s->pattern;
  // Equal lengths are settled first, so the memcmp calls below read no further than either side
  // holds.
  if (s->kind != XL_SOURCE_PATTERN || c.colorSpace != d->colorSpace || c.paletteLength != d->paletteLength) {
    return false;
  }
  // Without a palette its depth means nothing, so a difference there is ignored.
  if (d->paletteLength > 0 &&
      (c.paletteDepth != d->paletteDepth || std::memcmp(c.palette, d->palette, d->paletteLength) != 0)) {
    return false;
  }
  // A data length of 0 in the cache means the data was not kept.
  if (c.dataLength == 0 || c.dataLength != d->dataLength || std::memcmp(c.data, d->data, d->dataLength) != 0) {
    return false;
  }
  // These fields go out with the definition or the selection, so a difference in any one calls for
  // a new pattern. A field added to XL_PATTERN_DEF needs a test here and a copy in
  // SetPatternSource.
  return c.colorMapping == d->colorMapping && c.colorDepth == d->colorDepth && c.persistence == d->persistence &&
         c.compression == d->compression && c.padding == d->padding && c.sourceWidth == d->sourceWidth &&
         c.sourceHeight == d->sourceHeight && c.destWidth == d->destWidth && c.destHeight == d->destHeight &&
         c.patternId == d->patternId && c.originX == d->originX && c.originY == d->originY;
}

int SetPatternSource(PDEV* pdev, const SourceOps& ops, const XL_PATTERN_DEF* d) {
  // Comes before SamePattern, which reads through the definition's palette and data pointers.
  if (pdev == nullptr || d == nullptr || (d->paletteLength > 0 && d->palette == nullptr) ||
      (d->dataLength > 0 && d->data == nullptr)) {
    return -1;
  }
  if (SamePattern(ops.cache(pdev), d)) {
    return 0;
  }
  // The colour space goes first because the pattern's samples are read in the one in force. If it
  // changes, both the brush and the pen entry become unknown; the one set here is filled in again
  // at the end.
  if (d->paletteLength > 0) {
    XL_TRY(XL_SetColorSpacePalette(pdev, d->colorSpace, d->paletteDepth, d->paletteLength, d->palette));
  } else {
    XL_TRY(XL_SetColorSpace(pdev, d->colorSpace));
  }
  XL_TRY(XL_BeginRastPattern(pdev, d->colorMapping, d->colorDepth, d->sourceWidth, d->sourceHeight, d->destWidth,
                             d->destHeight, d->patternId, d->persistence));
  XL_TRY(XL_ReadRastPatternData(pdev, 0, d->sourceHeight, d->compression, d->padding, d->dataLength, d->data));
  XL_TRY(Op(pdev, XL_OP_END_RAST_PATTERN));
  // The two zeros leave out the new destination size, so the size given in the definition holds.
  XL_TRY(ops.select(pdev, d->patternId, d->originX, d->originY, 0, 0));

  XL_SOURCE_CACHE* s = ops.cache(pdev);
  XL_PATTERN_CACHE& c = s->pattern;
  // Must follow the select call, which has just set the kind to unknown. Storing it any earlier
  // would be undone, and the next identical pattern would be sent again in full.
  s->kind = XL_SOURCE_PATTERN;
  c.colorSpace = d->colorSpace;
  c.paletteDepth = d->paletteDepth;
  if (d->paletteLength <= XL_CACHE_PALETTE_MAX) {
    c.paletteLength = static_cast<WORD>(d->paletteLength);
    if (d->paletteLength > 0) {
      std::memcpy(c.palette, d->palette, d->paletteLength);
    }
  } else {
    // Marks a palette that was not copied, so the bytes still in c.palette are not taken for this
    // one.
    c.paletteLength = XL_PALETTE_TOO_LONG;
  }
  if (d->dataLength <= XL_CACHE_PATTERN_DATA_MAX) {
    // A pattern without data also stores 0 here, which SamePattern treats as not kept, so it is
    // defined afresh on each call.
    c.dataLength = static_cast<WORD>(d->dataLength);
    if (d->dataLength > 0) {
      std::memcpy(c.data, d->data, d->dataLength);
    }
  } else {
    // The pattern is in force, but a later request for it cannot be checked against the data and
    // is written again.
    c.dataLength = 0;
  }
  c.colorMapping = d->colorMapping;
  c.colorDepth = d->colorDepth;
  c.persistence = d->persistence;
  c.compression = d->compression;
  c.padding = d->padding;
  c.sourceWidth = d->sourceWidth;
  c.sourceHeight = d->sourceHeight;
  c.destWidth = d->destWidth;
  c.destHeight = d->destHeight;
  c.patternId = d->patternId;
  c.originX = d->originX;
  c.originY = d->originY;
  NoteChange(Cache(pdev));
  return 0;
}

// A one-byte setting with its own cache field.
int SetByteState(PDEV* pdev, BYTE XL_STATE_CACHE::*field, BYTE value, UINT attr, BYTE op) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // The field comes in as a pointer to member, so one body serves fill mode, caps, joins, clip
  // mode and the transfer modes. The caller pairs it with the attribute and operator that set the
  // same thing.
  if (c->*field == value) {
    return 0;
  }
  XL_TRY(AttrUByte(pdev, value, attr));
  XL_TRY(Op(pdev, op));
  // Reached only when both writes worked, so a failed call is tried again by the next one with the
  // same value.
  c->*field = value;
  NoteChange(c);
  return 0;
}

}  // namespace

// ---- colour space ----

int XL_SetColorSpace(PDEV* pdev, BYTE colorSpace) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // The same colour space with a palette in force is a different state, so it has to be written to
  // drop the palette.
  if (c->colorSpace == colorSpace && c->paletteLength == 0) {
    return 0;
  }
  XL_TRY(AttrUByte(pdev, colorSpace, XL_ATTR_COLOR_SPACE));
  XL_TRY(Op(pdev, XL_OP_SET_COLOR_SPACE));
  SetColorSpaceCache(c, colorSpace);
  c->paletteLength = 0;
  return 0;
}

int XL_SetColorSpacePalette(PDEV* pdev, BYTE colorSpace, BYTE depth, DWORD length, const BYTE* palette) {
  if (pdev == nullptr || (length > 0 && palette == nullptr)) {
    return -1;
  }
  const DWORD padded = PaddedPaletteLength(colorSpace, length);
  // A palette longer than 256 entries is refused before anything is written.
  if (padded == 0) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // An empty palette is never taken for the one in force: a cached length
  // of 0 means that no palette is.
  if (length > 0 && c->colorSpace == colorSpace && c->paletteLength == length && c->paletteDepth == depth &&
      std::memcmp(c->palette, palette, length) == 0) {
    return 0;
  }
  XL_TRY(AttrUByte(pdev, colorSpace, XL_ATTR_COLOR_SPACE));
  XL_TRY(AttrUByte(pdev, depth, XL_ATTR_PALETTE_DEPTH));
  // The header announces the padded count, and the next two writes together must supply it: 9
  // bytes of RGB go as a header of 48, the 9 bytes and 39 zeros. When the palette fits exactly,
  // the second write is empty.
  XL_TRY(XL_WriteUByteArrayHeader(pdev, padded));
  XL_TRY(XL_WriteBytes(pdev, length, palette));
  XL_TRY(XL_WriteBytes(pdev, padded - length, kZeros));
  XL_TRY(XL_WriteAttrId(pdev, XL_ATTR_PALETTE_DATA));
  XL_TRY(Op(pdev, XL_OP_SET_COLOR_SPACE));
  SetColorSpaceCache(c, colorSpace);
  c->paletteDepth = depth;
  // The caller's length is kept, not the padded one, because the next call is compared by the
  // length it passes in.
  c->paletteLength = static_cast<WORD>(length);
  if (length > 0) {
    std::memcpy(c->palette, palette, length);
  }
  return 0;
}

// ---- brush and pen ----

int XL_SetNullBrush(PDEV* pdev) { return SetNullSource(pdev, kBrush); }
// The brush and pen setters are the same code with a different table, so a change to the shared
// functions affects both.
int XL_SetBrushGray(PDEV* pdev, BYTE level) { return SetGraySource(pdev, kBrush, level); }
int XL_SetBrushRGB(PDEV* pdev, BYTE r, BYTE g, BYTE b) { return SetRGBSource(pdev, kBrush, r, g, b); }
int XL_SetBrushPattern(PDEV* pdev, const XL_PATTERN_DEF* pattern) { return SetPatternSource(pdev, kBrush, pattern); }
int XL_SetNullPen(PDEV* pdev) { return SetNullSource(pdev, kPen); }
int XL_SetPenGray(PDEV* pdev, BYTE level) { return SetGraySource(pdev, kPen, level); }
int XL_SetPenRGB(PDEV* pdev, BYTE r, BYTE g, BYTE b) { return SetRGBSource(pdev, kPen, r, g, b); }
int XL_SetPenPattern(PDEV* pdev, const XL_PATTERN_DEF* pattern) { return SetPatternSource(pdev, kPen, pattern); }

// ---- line attributes ----

int XL_SetFillMode(PDEV* pdev, BYTE mode) {
  return SetByteState(pdev, &XL_STATE_CACHE::fillMode, mode, XL_ATTR_FILL_MODE, XL_OP_SET_FILL_MODE);
}

int XL_SetLineCap(PDEV* pdev, BYTE cap) {
  return SetByteState(pdev, &XL_STATE_CACHE::lineCap, cap, XL_ATTR_LINE_CAP_STYLE, XL_OP_SET_LINE_CAP);
}

int XL_SetLineJoin(PDEV* pdev, BYTE join) {
  return SetByteState(pdev, &XL_STATE_CACHE::lineJoin, join, XL_ATTR_LINE_JOIN_STYLE, XL_OP_SET_LINE_JOIN);
}

int XL_SetMiterLimit(PDEV* pdev, WORD limit) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // 65535 also marks a real limit in force; only the 16-bit form with no
  // real form behind it is the same limit.
  if (c->miterLimit == static_cast<LONG>(limit) && c->miterLimitReal == -1.0f) {
    return 0;
  }
  XL_TRY(AttrUInt16(pdev, limit, XL_ATTR_MITER_LENGTH));
  XL_TRY(Op(pdev, XL_OP_SET_MITER_LIMIT));
  // Both fields are written together: the -1.0 tells a plain 16-bit limit of 65535 from the same
  // number used as a marker for a real limit.
  c->miterLimit = limit;
  c->miterLimitReal = -1.0f;
  NoteChange(c);
  return 0;
}

int XL_SetMiterLimitReal(PDEV* pdev, FLOAT limit) {
  if (pdev == nullptr) {
    return -1;
  }
  // A whole number in the 16-bit range goes as the shorter 16-bit form.
  if (limit >= 0.0f && limit <= 65535.0f && limit == static_cast<FLOAT>(static_cast<WORD>(limit))) {
    // 4.0 goes as the uint16 value 04 00, while 2.5 stays real. The range tests come before the
    // cast, since converting a float outside the WORD range is undefined.
    return XL_SetMiterLimit(pdev, static_cast<WORD>(limit));
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // -1.0 stands for "no real limit in force" and never matches.
  if (c->miterLimit == 65535 && c->miterLimitReal != -1.0f && c->miterLimitReal == limit) {
    return 0;
  }
  // Fractions, negative values and anything above 65535 arrive here. A NaN does too, since it
  // fails each comparison, and for the same reason it is written on every call.
  XL_TRY(AttrReal32(pdev, limit, XL_ATTR_MITER_LENGTH));
  XL_TRY(Op(pdev, XL_OP_SET_MITER_LIMIT));
  c->miterLimit = 65535;
  c->miterLimitReal = limit;
  NoteChange(c);
  return 0;
}

int XL_SetSolidLine(PDEV* pdev) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // A dash too long to keep is cached as -1, which is not 0, so the change back to a solid line is
  // still written.
  if (c->dashCount == 0) {
    return 0;
  }
  XL_TRY(AttrUByte(pdev, 0, XL_ATTR_SOLID_LINE));
  XL_TRY(Op(pdev, XL_OP_SET_LINE_DASH));
  c->dashCount = 0;
  c->dashOffset = 0;
  NoteChange(c);
  return 0;
}

int XL_SetLineDash(PDEV* pdev, DWORD count, const WORD* values, WORD offset) {
  if (pdev == nullptr || count > XL_ARRAY_MAX || (count > 0 && values == nullptr)) {
    return -1;
  }
  // A dash without values is a solid line.
  if (count == 0) {
    return XL_SetSolidLine(pdev);
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // Keeps memcmp inside the cached array when the new dash is longer than the cache can hold.
  const DWORD compared = count < XL_CACHE_DASH_MAX ? count : XL_CACHE_DASH_MAX;
  // Testing for a positive count first rules out -1 before the cast could turn it into a huge
  // number. A positive count means the whole dash was kept, so a match covers all its values.
  if (c->dashCount > 0 && static_cast<DWORD>(c->dashCount) == count && c->dashOffset == offset &&
      std::memcmp(c->dash, values, compared * sizeof(WORD)) == 0) {
    return 0;
  }
  XL_TRY(XL_WriteUInt16Array(pdev, count, values));
  XL_TRY(XL_WriteAttrId(pdev, XL_ATTR_LINE_DASH_STYLE));
  // The attribute is written only for a non-zero offset.
  if (offset != 0) {
    XL_TRY(AttrUInt16(pdev, offset, XL_ATTR_DASH_OFFSET));
  }
  XL_TRY(Op(pdev, XL_OP_SET_LINE_DASH));
  if (count <= XL_CACHE_DASH_MAX) {
    c->dashCount = static_cast<LONG>(count);
    c->dashOffset = offset;
    std::memset(c->dash, 0, sizeof c->dash);
    std::memcpy(c->dash, values, count * sizeof(WORD));
  } else {
    // Offset and values from an earlier dash stay behind, but the count of -1 keeps them from
    // matching. Such a long dash is therefore written each time.
    c->dashCount = -1;
  }
  NoteChange(c);
  return 0;
}

int XL_SetPenWidth(PDEV* pdev, WORD width) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // A WORD widened to LONG is 0..65535, so a cached value outside that range matches no width and
  // forces a write.
  if (c->penWidth == static_cast<LONG>(width)) {
    return 0;
  }
  XL_TRY(AttrUInt16(pdev, width, XL_ATTR_PEN_WIDTH));
  XL_TRY(Op(pdev, XL_OP_SET_PEN_WIDTH));
  c->penWidth = width;
  NoteChange(c);
  return 0;
}

// ---- clip ----

int XL_SetClipReplace(PDEV* pdev, BYTE region) {
  if (pdev == nullptr) {
    return -1;
  }
  // Written without a comparison, because the cache does not record the path and so cannot tell
  // whether the clip would be the same.
  XL_TRY(AttrUByte(pdev, region, XL_ATTR_CLIP_REGION));
  XL_TRY(Op(pdev, XL_OP_SET_CLIP_REPLACE));
  // The clip is now the current path: a later clip to the page or to a
  // rectangle must be written.
  XL_STATE_CACHE* c = Cache(pdev);
  c->clipKind = XL_CLIP_PATH;
  c->clipRegion = region;
  NoteChange(c);
  return 0;
}

int XL_SetClipToPage(PDEV* pdev) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // XL_CLIP_NONE means that the page itself is the clip, which is what this operator would set.
  if (c->clipKind == XL_CLIP_NONE) {
    return 0;
  }
  XL_TRY(Op(pdev, XL_OP_SET_CLIP_TO_PAGE));
  c->clipKind = XL_CLIP_NONE;
  NoteChange(c);
  return 0;
}

int XL_SetClipMode(PDEV* pdev, BYTE mode) {
  // Kept in a field of its own, so changing the mode leaves the cached kind of clip as it is.
  return SetByteState(pdev, &XL_STATE_CACHE::clipMode, mode, XL_ATTR_CLIP_MODE, XL_OP_SET_CLIP_MODE);
}

// ---- transfer modes and ROP ----

int XL_SetPaintTxMode(PDEV* pdev, BYTE mode) {
  // Paint and source modes use the same attribute id; only the operator tells the device which is
  // meant, and each has its own cache field.
  return SetByteState(pdev, &XL_STATE_CACHE::paintTxMode, mode, XL_ATTR_TX_MODE, XL_OP_SET_PAINT_TX_MODE);
}

int XL_SetSourceTxMode(PDEV* pdev, BYTE mode) {
  return SetByteState(pdev, &XL_STATE_CACHE::sourceTxMode, mode, XL_ATTR_TX_MODE, XL_OP_SET_SOURCE_TX_MODE);
}

int XL_SetROP(PDEV* pdev, BYTE rop3) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // Widening a BYTE never gives a negative number: 0xCC compares as 204. A cached value outside
  // 0..255 therefore equals no ROP and lets the next one through.
  if (c->rop == static_cast<SHORT>(rop3)) {
    return 0;
  }
  XL_TRY(AttrUByte(pdev, rop3, XL_ATTR_ROP3));
  XL_TRY(Op(pdev, XL_OP_SET_ROP));
  c->rop = rop3;
  NoteChange(c);
  return 0;
}
