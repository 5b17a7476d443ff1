// PCL XL coordinates, point arrays and page transforms.
//
// The stream takes 8- and 16-bit coordinates while the engine hands the
// driver 32-bit device coordinates. Points that fit are written as they are;
// points outside the signed 16-bit range are never clamped: the page origin
// is moved (and the page scaled when the points span more than 65535 units)
// around the one operator that needs them and moved back afterwards. Point
// arrays get the smallest point type, absolute or relative.
//
// Every writer returns 0, or -1 when a write failed or a buffer could not be
// allocated; after a failure the temporary transform may still be in force
// in the stream, and the job is failed by its caller.
#pragma once

#include "win/types.h"

struct PDEV;

// A device point: signed 32-bit, laid out as the engine's POINTL.
struct XL_POINT {
  LONG x;
  LONG y;
};

// The temporary page transform around one operator (or one chunk of a
// run): the coordinates written were taken relative to the origin and
// divided by the scale.
struct XL_TEMP_TRANSFORM {
  LONG originX;
  LONG originY;
  SHORT angle;      // degrees; 0 as filled by the fitting
  FLOAT scaleX;
  FLOAT scaleY;
};

// PCL XL point types (PointType values).
#define XL_POINT_UBYTE 0
#define XL_POINT_SBYTE 1
#define XL_POINT_UINT16 2
#define XL_POINT_SINT16 3
#define XL_POINT_NONE 255
// Their bits in a type set.
#define XL_POINTSET_UBYTE 0x1u
#define XL_POINTSET_SBYTE 0x2u
#define XL_POINTSET_UINT16 0x4u
#define XL_POINTSET_SINT16 0x8u
#define XL_POINTSET_ALL 0xFu

// Most points that one point-array operator carries.
#define XL_PACK_MAX_POINTS 65535

extern "C" {

// The identity transform: origin (0, 0), angle 0, scale (1.0, 1.0).
void XL_InitTempTransform(XL_TEMP_TRANSFORM* xf);

// Moves the points (in place) into the signed 16-bit range and fills *xf
// with the transform that undoes it. Points already in range leave the
// identity. Always succeeds; null arguments only fill the identity.
void XL_FitPoints(PDEV* pdev, DWORD count, XL_POINT* points, XL_TEMP_TRANSFORM* xf);

// A point mapped through the transform: (x - origin x, y - origin y), each
// divided by its scale when that is not 1.0 (truncated).
XL_POINT XL_MapPoint(const XL_TEMP_TRANSFORM* xf, XL_POINT pt);
// A difference from the reference point, divided by the scale the same way.
XL_POINT XL_MapDelta(const XL_TEMP_TRANSFORM* xf, XL_POINT pt, XL_POINT reference);

// The type set (XL_POINTSET_*) in which one coordinate value fits.
DWORD XL_PointTypeMask(LONG value);
// Bytes per point of the smallest type in the set (2 or 4) and the type in
// *type; 0 and XL_POINT_NONE for an empty set.
DWORD XL_ChoosePointType(DWORD set, BYTE* type);

// Packs as many of the points as one operator can carry with one point type
// (at most 65535). With a reference point the deltas from it are considered
// too; *reference is moved on to the last point packed (with curve grouping
// to the end point of the last whole curve). Returns a new buffer of
// *packed x bytes-per-point bytes, freed with XL_FreePackedPoints, and sets
// *type and *relative (when given). Returns null with *packed 0 and *type
// 255 when not even the first point fits, and null with *packed -1 on a
// failure (no type, or no memory).
BYTE* XL_PackPoints(PDEV* pdev, DWORD count, const XL_POINT* points,
                    const XL_TEMP_TRANSFORM* xf, BYTE* type, LONG* packed,
                    XL_POINT* reference, BOOL* relative, BOOL curveGrouping);
void XL_FreePackedPoints(BYTE* buffer);

// One LinePath (LineRelPath when relative) or BezierPath (BezierRelPath)
// operator with count packed points of the given point type, which follow
// as embedded data.
int XL_LinePath(PDEV* pdev, DWORD count, const BYTE* packed, BYTE type, BOOL relative);
int XL_BezierPath(PDEV* pdev, DWORD count, const BYTE* packed, BYTE type, BOOL relative);

// A whole run of line (or curve) points from the current point, in as many
// operators as needed, each under the temporary transform that its points
// need. *current (required) is the printer's current point and is moved to
// the last point written. Curve runs take a multiple of three points
// (control point, control point, end point per curve); a remainder fails.
int XL_LinePathPoints(PDEV* pdev, DWORD count, const XL_POINT* points, XL_POINT* current);
int XL_BezierPathPoints(PDEV* pdev, DWORD count, const XL_POINT* points, XL_POINT* current);

// Single operators with coordinates, fitted and written under their own
// temporary transform.
int XL_SetCursor(PDEV* pdev, LONG x, LONG y);
int XL_LineTo(PDEV* pdev, LONG x, LONG y);
int XL_Ellipse(PDEV* pdev, LONG x1, LONG y1, LONG x2, LONG y2);
int XL_Rectangle(PDEV* pdev, LONG x1, LONG y1, LONG x2, LONG y2);
// Cached: skipped while a rectangle clip of the same region and corners is
// in force.
int XL_SetClipRect(PDEV* pdev, BYTE region, LONG x1, LONG y1, LONG x2, LONG y2);

// Temporary transforms: SetPageOrigin steps (each within the signed 16-bit
// range) for the origin, then SetPageRotation and SetPageScale when they are
// not plain; the pop writes the inverse in reverse order. XL_MovePageOrigin
// writes at least one SetPageOrigin, also for (0, 0). Each marks the clip
// state of the cache unknown.
int XL_PushTempTransform(PDEV* pdev, const XL_TEMP_TRANSFORM* xf);
int XL_PopTempTransform(PDEV* pdev, const XL_TEMP_TRANSFORM* xf);
int XL_MovePageOrigin(PDEV* pdev, LONG x, LONG y);

// The page transform for a drawing transform of row vectors (x' = x m11 +
// y m21 + dx, y' = x m12 + y m22 + dy, in device units): SetPageDefaultCTM,
// the sheet rotation of the side, then origin, scale and rotation of what
// remains once that rotation is taken out, so that the page lands where the
// matrix puts it. Shear and mirroring cannot be expressed; they
// are marked with the comments "CTM!!!" and "MIRROR!!!".
int XL_WritePageCTM(PDEV* pdev, FLOAT m11, FLOAT m12, FLOAT m21, FLOAT m22, LONG dx, LONG dy);

// The length of the vector (a, b) without overflow.
FLOAT XL_Hypot(FLOAT a, FLOAT b);

}  // extern "C"
