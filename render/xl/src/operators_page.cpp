// Operators without a cache of their own: session, data source, page,
// streams, comments, graphics-state saves, page transforms, raster patterns
// and images, simple path operators and the pass-through of device data.

#include <cstdio>
#include <cstring>

#include "xl_internal.h"

using namespace xl;

namespace {

// BeginPage arguments with bit 15 set are left out.
inline bool Omitted(DWORD v) { return (v & XL_OMIT) != 0; }

// The raster header shared by ReadRastPattern and ReadImage.
int ReadRaster(PDEV* pdev, BYTE op, WORD startLine, WORD blockHeight, BYTE compression, BYTE padding,
               DWORD dataLength) {
  if (pdev == nullptr) {
    return -1;
  }
  // Start line and height place this block within the picture, so a picture can be sent as several
  // blocks.
  XL_TRY(AttrUInt16(pdev, startLine, XL_ATTR_START_LINE));
  XL_TRY(AttrUInt16(pdev, blockHeight, XL_ATTR_BLOCK_HEIGHT));
  XL_TRY(AttrUByte(pdev, compression, XL_ATTR_COMPRESS_MODE));
  // Rows padded to four bytes are the device's default.
  if (padding != 0 && padding != 4) {
    // A padding of 0 also leaves the attribute out, so the default applies; 1 or 2, for instance,
    // is written.
    XL_TRY(AttrUByte(pdev, padding, XL_ATTR_PAD_BYTES_MULTIPLE));
  }
  XL_TRY(Op(pdev, op));
  // Only the length is written here. The caller must follow at once with exactly dataLength bytes,
  // or the device will read later operators as picture data.
  return XL_WriteDataLength(pdev, dataLength);
}

int SelectPattern(PDEV* pdev, XL_SOURCE_CACHE* source, BYTE op, SHORT patternId, SHORT originX, SHORT originY,
                  WORD destWidth, WORD destHeight) {
  // Whatever the source was, it is now a pattern the cache did not define.
  source->kind = XL_SOURCE_UNKNOWN;
  // Marked before the writes, so the source stays unknown if one of them fails. SetPatternSource,
  // which knows the full definition, sets the kind to a pattern again after this returns.
  NoteChange(Cache(pdev));
  XL_TRY(AttrSInt16(pdev, patternId, XL_ATTR_PATTERN_SELECT_ID));
  // An origin of (0, 0) is not written; if only one of the two is non-zero, both go as a pair.
  if (originX != 0 || originY != 0) {
    XL_TRY(AttrSInt16XY(pdev, originX, originY, XL_ATTR_PATTERN_ORIGIN));
  }
  // Both sides are needed: a zero in either drops the new size.
  if (destWidth != 0 && destHeight != 0) {
    XL_TRY(AttrUInt16XY(pdev, destWidth, destHeight, XL_ATTR_NEW_DESTINATION_SIZE));
  }
  return Op(pdev, op);
}

// A stream name: a ubyte_array whose count is always a uint16 value.
int StreamName(PDEV* pdev, const char* name) {
  // A null name is written like an empty one. That works because XL_WriteBytes does not look at
  // the pointer when the count is 0.
  const size_t n = name != nullptr ? std::strlen(name) : 0;
  if (n > XL_ARRAY_MAX) {
    return -1;
  }
  XL_TRY(XL_WriteUByte(pdev, XL_TAG_UBYTE_ARRAY));
  // Written by hand because ArrayHeader would pick the ubyte form below 256. A name of five
  // characters has the count 05 00 after the uint16 tag.
  XL_TRY(XL_WriteUInt16Value(pdev, static_cast<WORD>(n)));
  XL_TRY(XL_WriteBytes(pdev, static_cast<DWORD>(n), reinterpret_cast<const BYTE*>(name)));
  return XL_WriteAttrId(pdev, XL_ATTR_STREAM_NAME);
}

// Brings an angle into -360..360: 450 becomes 90, -361 becomes -1.
LONG NormaliseAngle(LONG angle) {
  // The wider type lets the smallest LONG be negated below without overflow.
  const long long a = angle;
  if (a < -360) {
    // Worked on the positive value and negated at the end: -361 gives 0 % 360 + 1 = 1, so -1, and
    // -720 gives 359 + 1 = 360, so -360.
    return static_cast<LONG>(-(((-a - 361) % 360) + 1));
  }
  if (a > 360) {
    // Taking 361 off and adding 1 back maps onto 1..360 rather than 0..359: 450 gives 89 + 1 = 90,
    // and 720 stays a full turn of 360 instead of becoming 0.
    return static_cast<LONG>(((a - 361) % 360) + 1);
  }
  return angle;
}

}  // namespace

// ---- patterns ----

int XL_SelectBrushPattern(PDEV* pdev, SHORT patternId, SHORT originX, SHORT originY, WORD destWidth,
                          WORD destHeight) {
  if (pdev == nullptr) {
    return -1;
  }
  // The cache entry and the operator must name the same source; a mismatch would leave the other
  // one's stale entry in force.
  return SelectPattern(pdev, &Cache(pdev)->brush, XL_OP_SET_BRUSH_SOURCE, patternId, originX, originY, destWidth,
                       destHeight);
}

int XL_SelectPenPattern(PDEV* pdev, SHORT patternId, SHORT originX, SHORT originY, WORD destWidth,
                        WORD destHeight) {
  if (pdev == nullptr) {
    return -1;
  }
  return SelectPattern(pdev, &Cache(pdev)->pen, XL_OP_SET_PEN_SOURCE, patternId, originX, originY, destWidth,
                       destHeight);
}

int XL_BeginRastPattern(PDEV* pdev, BYTE mapping, BYTE depth, WORD width, WORD height, WORD destWidth,
                        WORD destHeight, SHORT patternId, BYTE persistence) {
  // Opens the definition of patternId; its rows come next through XL_ReadRastPattern. Defining a
  // pattern does not select it, so the brush and pen entries in the cache are left alone.
  XL_TRY(AttrUByte(pdev, mapping, XL_ATTR_COLOR_MAPPING));
  XL_TRY(AttrUByte(pdev, depth, XL_ATTR_COLOR_DEPTH));
  XL_TRY(AttrUInt16(pdev, width, XL_ATTR_SOURCE_WIDTH));
  XL_TRY(AttrUInt16(pdev, height, XL_ATTR_SOURCE_HEIGHT));
  XL_TRY(AttrUInt16XY(pdev, destWidth, destHeight, XL_ATTR_DESTINATION_SIZE));
  XL_TRY(AttrSInt16(pdev, patternId, XL_ATTR_PATTERN_DEFINE_ID));
  XL_TRY(AttrUByte(pdev, persistence, XL_ATTR_PATTERN_PERSISTENCE));
  return Op(pdev, XL_OP_BEGIN_RAST_PATTERN);
}

int XL_ReadRastPattern(PDEV* pdev, WORD startLine, WORD blockHeight, BYTE compression, BYTE padding,
                       DWORD dataLength) {
  // Header only. Use XL_ReadRastPatternData when the rows are at hand, or write them with
  // XL_WriteBytes straight after this.
  return ReadRaster(pdev, XL_OP_READ_RAST_PATTERN, startLine, blockHeight, compression, padding, dataLength);
}

int XL_ReadRastPatternData(PDEV* pdev, WORD startLine, WORD blockHeight, BYTE compression, BYTE padding,
                           DWORD dataLength, const BYTE* data) {
  // Tested before the header goes out, because a header without its bytes would put the reader out
  // of step with the stream.
  if (dataLength > 0 && data == nullptr) {
    return -1;
  }
  XL_TRY(XL_ReadRastPattern(pdev, startLine, blockHeight, compression, padding, dataLength));
  return XL_WriteBytes(pdev, dataLength, data);
}

// ---- images ----

int XL_BeginImage(PDEV* pdev, BYTE mapping, BYTE depth, WORD width, WORD height, WORD destWidth,
                  WORD destHeight) {
  // An image runs as XL_BeginImage, then for each block XL_ReadImage and its bytes, then
  // XL_EndImage. Nothing here tracks that order.
  XL_TRY(AttrUByte(pdev, mapping, XL_ATTR_COLOR_MAPPING));
  XL_TRY(AttrUByte(pdev, depth, XL_ATTR_COLOR_DEPTH));
  XL_TRY(AttrUInt16(pdev, width, XL_ATTR_SOURCE_WIDTH));
  XL_TRY(AttrUInt16(pdev, height, XL_ATTR_SOURCE_HEIGHT));
  XL_TRY(AttrUInt16XY(pdev, destWidth, destHeight, XL_ATTR_DESTINATION_SIZE));
  return Op(pdev, XL_OP_BEGIN_IMAGE);
}

int XL_ReadImage(PDEV* pdev, WORD startLine, WORD blockHeight, BYTE compression, BYTE padding, DWORD dataLength) {
  return ReadRaster(pdev, XL_OP_READ_IMAGE, startLine, blockHeight, compression, padding, dataLength);
}

// Adds no tag or length, so a block may be handed over in pieces as long as they add up to the
// dataLength given to XL_ReadImage.
int XL_WriteImageData(PDEV* pdev, DWORD length, const BYTE* bytes) { return XL_WriteBytes(pdev, length, bytes); }

int XL_EndImage(PDEV* pdev) { return Op(pdev, XL_OP_END_IMAGE); }

// ---- paths without coordinates ----

int XL_NewPath(PDEV* pdev) { return Op(pdev, XL_OP_NEW_PATH); }
// Path operators have no cached state to compare, so each call writes its byte.
int XL_CloseSubPath(PDEV* pdev) { return Op(pdev, XL_OP_CLOSE_SUB_PATH); }
int XL_PaintPath(PDEV* pdev) { return Op(pdev, XL_OP_PAINT_PATH); }

// ---- page transforms ----

int XL_SetPageDefaultCTM(PDEV* pdev) {
  if (pdev == nullptr) {
    return -1;
  }
  // Clip coordinates are taken in the page's coordinate system, so a cached clip cannot be
  // compared with later ones once that system changes. This comes before the write, so the clip is
  // dropped even if the write fails. The other page transforms do the same.
  InvalidateClip(pdev);
  return Op(pdev, XL_OP_SET_PAGE_DEFAULT_CTM);
}

int XL_SetPageOrigin(PDEV* pdev, SHORT x, SHORT y) {
  if (pdev == nullptr) {
    return -1;
  }
  InvalidateClip(pdev);
  XL_TRY(AttrSInt16XY(pdev, x, y, XL_ATTR_PAGE_ORIGIN));
  return Op(pdev, XL_OP_SET_PAGE_ORIGIN);
}

int XL_SetPageRotation(PDEV* pdev, LONG angle) {
  if (pdev == nullptr) {
    return -1;
  }
  InvalidateClip(pdev);
  // Normalising first is what makes the cast fit: 70000 becomes 160, while a direct cast to SHORT
  // would give 4464.
  XL_TRY(AttrSInt16(pdev, static_cast<SHORT>(NormaliseAngle(angle)), XL_ATTR_PAGE_ANGLE));
  return Op(pdev, XL_OP_SET_PAGE_ROTATION);
}

int XL_SetPageScale(PDEV* pdev, FLOAT x, FLOAT y) {
  if (pdev == nullptr) {
    return -1;
  }
  InvalidateClip(pdev);
  XL_TRY(AttrReal32XY(pdev, x, y, XL_ATTR_PAGE_SCALE));
  return Op(pdev, XL_OP_SET_PAGE_SCALE);
}

// ---- graphics-state saves ----

int XL_PushGS(PDEV* pdev) {
  if (pdev == nullptr) {
    return -1;
  }
  // Written before the bookkeeping, so a failed push does not count as a level.
  XL_TRY(Op(pdev, XL_OP_PUSH_GS));
  XL_STATE_CACHE* c = Cache(pdev);
  // The mark records how many cache changes had been noted at this save. This is why code that
  // alters the cache has to call NoteChange: without it PopGS would keep values the device has
  // already dropped.
  if (c->gsDepth < XL_CACHE_GS_DEPTH) {
    c->gsMarks[c->gsDepth] = c->changeCount;
  }
  // Counted even when there was no room for a mark, so that later pops still pair with the right
  // push.
  ++c->gsDepth;
  return 0;
}

int XL_PopGS(PDEV* pdev) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_TRY(Op(pdev, XL_OP_POP_GS));
  XL_STATE_CACHE* c = Cache(pdev);
  // The device returns to the state of the matching PushGS. The cache
  // still describes it when nothing cached changed since; otherwise (or
  // when the save was not followed) nothing is known any more.
  bool same = false;
  // A pop at depth 0 has no push on record, so same stays false and the cache is reset.
  if (c->gsDepth > 0) {
    --c->gsDepth;
    // With a count of 5 at the outer push and one change before the inner push, the marks are 5
    // and 6. The inner pop finds 6 and keeps the cache; the outer one finds 6 against 5 and resets
    // it. Changing a value and then restoring it also moves the count, which costs a reset but is
    // never wrong.
    same = c->gsDepth < XL_CACHE_GS_DEPTH && c->gsMarks[c->gsDepth] == c->changeCount;
  }
  if (!same) {
    XL_ResetStateCache(c);
  }
  return 0;
}

// ---- comments ----

int XL_Comment(PDEV* pdev, const char* text) {
  const size_t n = text != nullptr ? std::strlen(text) : 0;
  if (n > XL_ARRAY_MAX) {
    return -1;
  }
  // The array holds the characters without the terminating zero; null text gives an empty comment.
  XL_TRY(AttrUByteArray(pdev, static_cast<DWORD>(n), reinterpret_cast<const BYTE*>(text), XL_ATTR_COMMENT_DATA));
  return Op(pdev, XL_OP_COMMENT);
}

int XL_CommentPageColor(PDEV* pdev, UINT colorCode) {
  char text[16];
  // The mask keeps the number within 0..255, so the longest text is "QZPC=255", well inside the
  // buffer. At least two digits are printed: 7 gives "QZPC=07".
  std::snprintf(text, sizeof text, "QZPC=%02d", static_cast<int>(colorCode & 0xFF));
  return XL_Comment(pdev, text);
}

int XL_CommentSr(PDEV* pdev, BOOL first, BOOL second) {
  char text[16];
  // The flags count as 1 and 4, so the number is 0, 1, 4 or 5; both set gives "QZSR=05".
  std::snprintf(text, sizeof text, "QZSR=%02d", (first ? 1 : 0) + 4 * (second ? 1 : 0));
  return XL_Comment(pdev, text);
}

int XL_CommentCc(PDEV* pdev) { return XL_Comment(pdev, "QZCC=00"); }
int XL_CommentSn(PDEV* pdev) { return XL_Comment(pdev, "QZSN=00"); }

// ---- session, data source, page ----

int XL_BeginSession(PDEV* pdev, WORD unitsX, WORD unitsY, BYTE measure, BYTE errorReport) {
  XL_TRY(AttrUInt16XY(pdev, unitsX, unitsY, XL_ATTR_UNITS_PER_MEASURE));
  XL_TRY(AttrUByte(pdev, measure, XL_ATTR_MEASURE));
  XL_TRY(AttrUByte(pdev, errorReport, XL_ATTR_ERROR_REPORT));
  return Op(pdev, XL_OP_BEGIN_SESSION);
}

// The outermost bracket: a session holds a data source, which holds the pages. Close them in
// reverse order, with XL_EndPage, XL_CloseDataSource and then this.
int XL_EndSession(PDEV* pdev) { return Op(pdev, XL_OP_END_SESSION); }

int XL_OpenDataSource(PDEV* pdev, BYTE sourceType, BYTE dataOrg) {
  XL_TRY(AttrUByte(pdev, sourceType, XL_ATTR_SOURCE_TYPE));
  XL_TRY(AttrUByte(pdev, dataOrg, XL_ATTR_DATA_ORG));
  return Op(pdev, XL_OP_OPEN_DATA_SOURCE);
}

int XL_CloseDataSource(PDEV* pdev) { return Op(pdev, XL_OP_CLOSE_DATA_SOURCE); }

int XL_BeginPage(PDEV* pdev, DWORD orientation, DWORD mediaSource, DWORD mediaSize, DWORD customWidth,
                 DWORD customHeight, DWORD customUnits, const char* mediaType, DWORD mediaDestination,
                 DWORD simplexMode, DWORD duplexMode, DWORD duplexSide) {
  const size_t typeLength = mediaType != nullptr ? std::strlen(mediaType) : 0;
  // The one argument that can be too long is tested first, before any attribute is in the stream.
  if (typeLength > XL_ARRAY_MAX) {
    return -1;
  }
  // Orientation has no omit test and goes out on every page, as its low byte.
  XL_TRY(AttrUByte(pdev, static_cast<BYTE>(orientation), XL_ATTR_ORIENTATION));
  if (!Omitted(mediaSource)) {
    XL_TRY(AttrUByte(pdev, static_cast<BYTE>(mediaSource), XL_ATTR_MEDIA_SOURCE));
  }
  if (Omitted(mediaSize)) {
    // The custom size: two floats handed over as their bits.
    XL_TRY(XL_WriteUByte(pdev, XL_TAG_REAL32_XY));
    // The bits already form a real32, so the raw uint32 writer yields the same bytes as
    // XL_WriteRawReal32 would: for 1.0f the caller passes 0x3F800000. A number passed as an
    // integer would be misread.
    XL_TRY(XL_WriteRawUInt32(pdev, customWidth));
    XL_TRY(XL_WriteRawUInt32(pdev, customHeight));
    XL_TRY(XL_WriteAttrId(pdev, XL_ATTR_CUSTOM_MEDIA_SIZE));
    XL_TRY(AttrUByte(pdev, static_cast<BYTE>(customUnits), XL_ATTR_CUSTOM_MEDIA_SIZE_UNITS));
  } else {
    // Exactly one of the two size forms is written. The custom arguments are ignored when a media
    // size is given.
    XL_TRY(AttrUByte(pdev, static_cast<BYTE>(mediaSize), XL_ATTR_MEDIA_SIZE));
  }
  // A null or empty media type leaves the attribute out.
  if (typeLength > 0) {
    XL_TRY(AttrUByteArray(pdev, static_cast<DWORD>(typeLength), reinterpret_cast<const BYTE*>(mediaType),
                          XL_ATTR_MEDIA_TYPE));
  }
  if (!Omitted(mediaDestination)) {
    XL_TRY(AttrUByte(pdev, static_cast<BYTE>(mediaDestination), XL_ATTR_MEDIA_DESTINATION));
  }
  if (!Omitted(simplexMode)) {
    XL_TRY(AttrUByte(pdev, static_cast<BYTE>(simplexMode), XL_ATTR_SIMPLEX_PAGE_MODE));
  }
  if (!Omitted(duplexMode)) {
    XL_TRY(AttrUByte(pdev, static_cast<BYTE>(duplexMode), XL_ATTR_DUPLEX_PAGE_MODE));
    // The side is looked at only together with a duplex mode; on its own it is ignored.
    if (!Omitted(duplexSide)) {
      XL_TRY(AttrUByte(pdev, static_cast<BYTE>(duplexSide), XL_ATTR_DUPLEX_PAGE_SIDE));
    }
  }
  return Op(pdev, XL_OP_BEGIN_PAGE);
}

int XL_EndPage(PDEV* pdev, WORD copies) {
  // With 0 the attribute is left out, not sent as a count of zero.
  if (copies != 0) {
    XL_TRY(AttrUInt16(pdev, copies, XL_ATTR_PAGE_COPIES));
  }
  return Op(pdev, XL_OP_END_PAGE);
}

// ---- streams ----

int XL_BeginStream(PDEV* pdev, const char* name) {
  XL_TRY(StreamName(pdev, name));
  return Op(pdev, XL_OP_BEGIN_STREAM);
}

int XL_ReadStream(PDEV* pdev, DWORD length) {
  // Announces the length only. The stream's data is the caller's to send after the operator.
  XL_TRY(AttrUInt32(pdev, length, XL_ATTR_STREAM_DATA_LENGTH));
  return Op(pdev, XL_OP_READ_STREAM);
}

int XL_ExecStream(PDEV* pdev, const char* name) {
  // The name is matched against the one given to XL_BeginStream, and both go through StreamName,
  // so they are encoded alike.
  XL_TRY(StreamName(pdev, name));
  return Op(pdev, XL_OP_EXEC_STREAM);
}

// ---- device data ----

int XL_PassThrough(PDEV* pdev, DWORD inputSize, const BYTE* input) {
  // The input starts with a 16-bit length, low byte first, so two bytes are the least that can be
  // read.
  if (pdev == nullptr || input == nullptr || inputSize < 2) {
    return -1;
  }
  const DWORD length = static_cast<DWORD>(input[0]) | (static_cast<DWORD>(input[1]) << 8);
  // The subtraction cannot wrap, since inputSize is at least 2 here. Bytes beyond the stated
  // length are allowed and ignored: 03 00 followed by four bytes sends the first three.
  if (length == 0 || length > inputSize - 2) {
    return -1;
  }
  XL_TRY(Op(pdev, XL_OP_PASS_THROUGH));
  // Always the four-byte length form.
  XL_TRY(XL_WriteUByte(pdev, XL_TAG_DATA_LENGTH));
  XL_TRY(XL_WriteRawUInt32(pdev, length));
  XL_TRY(XL_WriteBytes(pdev, length, input + 2));
  // Success is the number of bytes sent, not 0 as in the other operators, so callers must test for
  // a negative result.
  return static_cast<int>(length);
}

// Succeeds without looking at its argument, so a null PDEV is accepted here.
int XL_NoOp(PDEV*) { return 0; }
