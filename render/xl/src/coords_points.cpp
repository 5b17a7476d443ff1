// Fitting 32-bit device points into the stream's 16-bit coordinates, point
// types and the packing of point arrays.

#include <cstdint>
#include <cstdlib>

#include "xl_internal.h"

namespace {

const long long kS16Min = -32768;
const long long kS16Max = 32767;

inline bool InS16(LONG v) { return v >= kS16Min && v <= kS16Max; }

// A difference of two 32-bit coordinates can need 33 bits. The clamped end values lie outside the
// 16-bit ranges, so XL_PointTypeMask still rejects them instead of seeing a wrapped small number.
inline LONG Saturate(long long v) {
  if (v < INT32_MIN) return INT32_MIN;
  if (v > INT32_MAX) return INT32_MAX;
  return static_cast<LONG>(v);
}

// A difference divided by a scale, truncated toward zero. Done in double
// so that differences of full 32-bit coordinates stay exact.
inline LONG Scaled(long long d, FLOAT scale) {
  // The unscaled case stays in integers and skips the division.
  if (scale == 1.0f) {
    return Saturate(d);
  }
  const double q = static_cast<double>(d) / static_cast<double>(scale);
  if (!(q >= static_cast<double>(INT32_MIN) && q <= static_cast<double>(INT32_MAX))) {
    return q < 0 ? INT32_MIN : INT32_MAX;  // out of range (or not a number): fits no point type
  }
  return static_cast<LONG>(q);
}

// Centre of one axis of the bounding box, and the scale it needs. The
// centre is moved by one unit when an odd span would otherwise leave the
// greatest value one past the signed 16-bit range.
long long AxisCentre(long long least, long long greatest, long long m) {
  // For 0..65535 with m 1 the centre starts at 32767, leaving 32768 at the top. Moving it to 32768
  // maps the ends to -32768 and 32767.
  long long c = least + (greatest - least) / 2;
  if ((greatest - c) / m > kS16Max) {
    c += 1;
  }
  return c;
}

inline bool InSet(DWORD set, DWORD bit) { return (set & bit) != 0; }

}  // namespace

namespace xl {

// Size of one whole point, x and y together. An unknown type gives 0, which PointsOp refuses.
DWORD PointTypeBytes(BYTE type) {
  switch (type) {
    case XL_POINT_UBYTE:
    case XL_POINT_SBYTE:
      return 2;
    case XL_POINT_UINT16:
    case XL_POINT_SINT16:
      return 4;
    default:
      return 0;
  }
}

}  // namespace xl

// The identity transform: XL_PushTempTransform and XL_PopTempTransform write no operator for it.
void XL_InitTempTransform(XL_TEMP_TRANSFORM* xf) {
  if (xf == nullptr) {
    return;
  }
  xf->originX = 0;
  xf->originY = 0;
  xf->angle = 0;
  xf->scaleX = 1.0f;
  xf->scaleY = 1.0f;
}

// Rewrites the points in place and describes the change in xf, so the caller must write the new
// values between the push and pop of xf. When every coordinate already fits, the points stay as
// they are and xf is the identity.
void XL_FitPoints(PDEV*, DWORD count, XL_POINT* points, XL_TEMP_TRANSFORM* xf) {
  XL_InitTempTransform(xf);
  if (points == nullptr || count == 0) {
    return;
  }
  bool fits = true;
  long long minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (DWORD i = 0; i < count; ++i) {
    const XL_POINT& p = points[i];
    fits = fits && InS16(p.x) && InS16(p.y);
    if (p.x < minX) minX = p.x;
    if (p.x > maxX) maxX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.y > maxY) maxY = p.y;
  }
  if (fits) {
    return;
  }
  const long long width = maxX - minX;
  const long long height = maxY - minY;
  long long m = 1;
  if (width > 65535 || height > 65535) {
    const long long mh = height / 65536 + 1;
    const long long mw = width / 65536 + 1;
    // The larger divisor serves both axes, which keeps the scale uniform. A span of 65535 still
    // fits with m 1; 65536 gives 65536 / 65536 + 1 = 2.
    m = mh > mw ? mh : mw;
  }
  const long long cx = AxisCentre(minX, maxX, m);
  const long long cy = AxisCentre(minY, maxY, m);
  for (DWORD i = 0; i < count; ++i) {
    // Integer division truncates toward zero, as the scale's inverse does
    // on the device.
    points[i].x = static_cast<LONG>((points[i].x - cx) / m);
    points[i].y = static_cast<LONG>((points[i].y - cy) / m);
  }
  if (xf != nullptr) {
    xf->originX = static_cast<LONG>(cx);
    xf->originY = static_cast<LONG>(cy);
    xf->scaleX = static_cast<FLOAT>(m);
    xf->scaleY = static_cast<FLOAT>(m);
  }
}

// Only origin and scale are applied; the angle is not used here.
XL_POINT XL_MapPoint(const XL_TEMP_TRANSFORM* xf, XL_POINT pt) {
  if (xf == nullptr) {
    return pt;
  }
  XL_POINT r;
  r.x = Scaled(static_cast<long long>(pt.x) - xf->originX, xf->scaleX);
  r.y = Scaled(static_cast<long long>(pt.y) - xf->originY, xf->scaleY);
  return r;
}

// Both points are in untransformed coordinates, so the origin cancels out and only the scale
// matters.
XL_POINT XL_MapDelta(const XL_TEMP_TRANSFORM* xf, XL_POINT pt, XL_POINT reference) {
  const FLOAT sx = xf != nullptr ? xf->scaleX : 1.0f;
  const FLOAT sy = xf != nullptr ? xf->scaleY : 1.0f;
  XL_POINT r;
  r.x = Scaled(static_cast<long long>(pt.x) - reference.x, sx);
  r.y = Scaled(static_cast<long long>(pt.y) - reference.y, sy);
  return r;
}

// The set of types that can hold v, 0 if none can: -5 gives sbyte and sint16, 200 gives all but
// sbyte, 40000 gives uint16 alone.
DWORD XL_PointTypeMask(LONG v) {
  if (v < -32768) return 0;
  if (v < -128) return XL_POINTSET_SINT16;
  if (v < 0) return XL_POINTSET_SBYTE | XL_POINTSET_SINT16;
  if (v < 128) return XL_POINTSET_ALL;
  if (v < 256) return XL_POINTSET_UBYTE | XL_POINTSET_UINT16 | XL_POINTSET_SINT16;
  if (v < 32768) return XL_POINTSET_UINT16 | XL_POINTSET_SINT16;
  if (v < 65536) return XL_POINTSET_UINT16;
  return 0;
}

// Byte types are tried before 16-bit ones, and signed before unsigned. Returns the bytes per
// point, or 0 with XL_POINT_NONE for an empty set.
DWORD XL_ChoosePointType(DWORD set, BYTE* type) {
  BYTE t = XL_POINT_NONE;
  DWORD bytes = 0;
  if (InSet(set, XL_POINTSET_SBYTE)) {
    t = XL_POINT_SBYTE;
    bytes = 2;
  } else if (InSet(set, XL_POINTSET_UBYTE)) {
    t = XL_POINT_UBYTE;
    bytes = 2;
  } else if (InSet(set, XL_POINTSET_SINT16)) {
    t = XL_POINT_SINT16;
    bytes = 4;
  } else if (InSet(set, XL_POINTSET_UINT16)) {
    t = XL_POINT_UINT16;
    bytes = 4;
  }
  if (type != nullptr) {
    *type = t;
  }
  return bytes;
}

// Packs the longest leading run that one point type can hold, absolute or relative. A packed count
// of 0 means the first point fits neither way, or there was no input; -1 means failure. On success
// the caller frees the buffer with XL_FreePackedPoints and calls again for the remaining points.
BYTE* XL_PackPoints(PDEV*, DWORD count, const XL_POINT* points, const XL_TEMP_TRANSFORM* xf, BYTE* type,
                    LONG* packed, XL_POINT* reference, BOOL* relative, BOOL curveGrouping) {
  BYTE dummyType;
  LONG dummyPacked;
  if (type == nullptr) type = &dummyType;
  if (packed == nullptr) packed = &dummyPacked;
  *type = XL_POINT_NONE;
  *packed = 0;
  if (relative != nullptr) {
    *relative = FALSE;
  }
  if (points == nullptr || count == 0) {
    return nullptr;
  }
  const DWORD n = count < XL_PACK_MAX_POINTS ? count : XL_PACK_MAX_POINTS;

  // Walk: narrow both sets until the next point would empty both.
  DWORD absSet = XL_POINTSET_ALL;
  // Without a reference there is nothing to measure deltas from, so only absolute types compete.
  DWORD relSet = reference != nullptr ? XL_POINTSET_ALL : 0;
  XL_POINT ref = reference != nullptr ? *reference : XL_POINT{0, 0};
  DWORD accepted = 0;
  for (DWORD i = 0; i < n; ++i) {
    const XL_POINT a = XL_MapPoint(xf, points[i]);
    const DWORD na = absSet & XL_PointTypeMask(a.x) & XL_PointTypeMask(a.y);
    DWORD nr = 0;
    if (relSet != 0) {
      const XL_POINT d = XL_MapDelta(xf, points[i], ref);
      nr = relSet & XL_PointTypeMask(d.x) & XL_PointTypeMask(d.y);
    }
    if (na == 0 && nr == 0) {
      break;
    }
    // A set that has become empty stays empty, so a non-empty set at the end holds a type that
    // fits every accepted point.
    absSet = na;
    relSet = nr;
    ++accepted;
    // With curve grouping the three points of a curve are all measured from the curve's start, so
    // the reference moves only after each third point.
    if (!curveGrouping || (i + 1) % 3 == 0) {
      ref = points[i];
    }
  }
  // The packed count stays 0, which tells XL_LinePathPoints to move the origin onto this point and
  // try again.
  if (accepted == 0) {
    return nullptr;
  }

  BYTE absType, relType;
  const DWORD absBytes = XL_ChoosePointType(absSet, &absType);
  const DWORD relBytes = XL_ChoosePointType(relSet, &relType);
  if (absBytes == 0 && relBytes == 0) {
    *packed = -1;
    return nullptr;
  }
  // Relative wins a tie: deltas stay small along a path.
  const bool useRel = relBytes != 0 && (absBytes == 0 || relBytes <= absBytes);
  const BYTE t = useRel ? relType : absType;
  const DWORD bytes = useRel ? relBytes : absBytes;

  BYTE* buffer = static_cast<BYTE*>(std::calloc(accepted, bytes));
  if (buffer == nullptr) {
    *packed = -1;
    return nullptr;
  }
  BYTE* out = buffer;
  for (DWORD i = 0; i < accepted; ++i) {
    XL_POINT v;
    if (useRel) {
      v = XL_MapDelta(xf, points[i], *reference);
    } else {
      v = XL_MapPoint(xf, points[i]);
    }
    // This must advance exactly as ref did in the walk, or a delta could miss the chosen type. It
    // also advances for absolute output, so the next call can measure from the last point packed.
    if (reference != nullptr && (!curveGrouping || (i + 1) % 3 == 0)) {
      *reference = points[i];
    }
    if (bytes == 2) {
      *out++ = static_cast<BYTE>(v.x & 0xFF);
      *out++ = static_cast<BYTE>(v.y & 0xFF);
    } else {
      // The cast keeps the low 16 bits for signed and unsigned types alike, and the low byte goes
      // first: -2 becomes FE FF.
      const WORD x = static_cast<WORD>(v.x);
      const WORD y = static_cast<WORD>(v.y);
      *out++ = static_cast<BYTE>(x & 0xFF);
      *out++ = static_cast<BYTE>(x >> 8);
      *out++ = static_cast<BYTE>(y & 0xFF);
      *out++ = static_cast<BYTE>(y >> 8);
    }
  }
  *type = t;
  *packed = static_cast<LONG>(accepted);
  if (relative != nullptr) {
    *relative = useRel ? TRUE : FALSE;
  }
  return buffer;
}

// Matches the calloc in XL_PackPoints; null is allowed.
void XL_FreePackedPoints(BYTE* buffer) { std::free(buffer); }
