// The layout arithmetic of stamps: where a stamp's box goes on a page,
// once or tiled, turned by its angle. The printed page and the stamp
// preview of the settings pages both place a stamp with it.
//
// Geometry is in pixels of whatever surface the stamp is drawn on.
#pragma once

#include <cstdint>

#include "win/types.h"

// ---- positions (16-bit) ----
// 0 tiles the area; otherwise a horizontal part (bits 8-11) and a vertical
// part (bits 0-3).
#define STAMP_POS_TILED 0x000
#define STAMP_POS_LEFT 0x100
#define STAMP_POS_CENTRE 0x200
#define STAMP_POS_RIGHT 0x300
#define STAMP_POS_HMASK 0xF00
#define STAMP_POS_TOP 0x1
#define STAMP_POS_MIDDLE 0x2
#define STAMP_POS_BOTTOM 0x3
#define STAMP_POS_VMASK 0x00F

// ---- frame kinds ----
#define STAMP_FRAME_NONE 0
#define STAMP_FRAME_RECTANGLE 1
#define STAMP_FRAME_ELLIPSE 2

// The most placements one tiled layout answers.
#define STAMP_MAX_PLACEMENTS 0x7FFFFFF

// Pixels per metre taken for a picture that gives none (96 dots per inch).
#define STAMP_DEFAULT_PELS_PER_METRE 3780

// Where a box (the stamp's text or frame box) goes in an area: a rotation
// about the box's own origin, an offset, and for a tiled layout the cell
// size and the column and row counts (both 0 for a single placement).
struct STAMP_LAYOUT {
  float m11, m12, m21, m22;  // cos a, sin a, -sin a, cos a
  float dx, dy;
  float cellWidth, cellHeight;
  WORD columns, rows;
};

// A point of the box or of the page, in device pixels.
struct STAMP_POINT {
  float x, y;
};

extern "C" {

// Lays a box of boxWidth x boxHeight, turned by `angle` degrees, into an
// area of areaWidth x areaHeight. Frame kind 2 (a circle) turns about the
// box's centre and keeps its size; any other kind takes the turned box's
// bounding size. A non-zero position places the box once, aligned in the
// area: answer 1. Position 0 tiles the area with cells of the turned size:
// answer columns x rows (each the area divided by the cell, rounded up), at
// most STAMP_MAX_PLACEMENTS. -1 without `layout`; 0 placements for an empty
// area or box when tiled.
int UI_StampComputeLayout(float areaWidth, float areaHeight, float boxWidth, float boxHeight, SHORT angle,
                          int frameKind, WORD position, STAMP_LAYOUT* layout);

// Point `in` of the box, turned and moved by the layout, in placement
// `index` (tiled: column index mod columns, row index div columns). 0, or -1
// for missing arguments or when a tiled layout has no placement `index`
// (a single placement takes index 0 only).
int UI_StampTransformPoint(const STAMP_LAYOUT* layout, const STAMP_POINT* in, DWORD index, STAMP_POINT* out);

}  // extern "C"
