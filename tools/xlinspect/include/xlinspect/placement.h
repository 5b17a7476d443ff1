// Where each page's drawing lands on the sheet.
//
// The page transform is followed as a PCL XL printer follows it: page
// coordinates grow right and down from the sheet's physical corner
// (BeginPage's orientation turns that default); SetPageOrigin, SetPageRotation
// and SetPageScale each act on the current transform, the one set last
// acting first on a point; a rotation by t maps (x, y) to
// (x cos t + y sin t, -x sin t + y cos t), so that at 90 degrees the page's
// x axis points up the sheet; SetPageDefaultCTM resets all three; PushGS
// and PopGS save and restore the transform with the graphics state.
//
// A page (BeginPage .. EndPage, one sheet side) is reported as a list of
// drawings: what is drawn from one SetPageDefaultCTM to the next (each
// logical page of an N-up side or a booklet half sets its own transform
// that way). The box of a drawing is the bounding box, in the session's
// units (UnitsPerMeasure of BeginSession) on the sheet, of every point
// that its painting operators use: path points once painted, the boxes of
// Rectangle, Ellipse and the other figures, image destinations and the
// cursor of text. Pen widths, glyph extents and clips are not taken into
// account.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "xlinspect/inspect.h"

namespace xlinspect {

struct Drawing {
  double left = 0, top = 0, right = 0, bottom = 0;  // on the sheet, session units
  // Where the drawing's own top (its -y direction) points on the sheet:
  // "up", "down", "left" or "right".
  std::string up;
  bool mirrored = false;      // the transform turns the page over
  double scale = 1.0;         // length on the sheet of one page unit across
  // The page transform at its first painting operator, mapping row
  // vectors: x' = x t[0] + y t[2] + t[4], y' = x t[1] + y t[3] + t[5]; the
  // page's origin lands at (t[4], t[5]).
  double transform[6] = {1, 0, 0, 1, 0, 0};
  size_t operators = 0;       // painting operators counted
  size_t offset = 0;          // of the first one
};

struct PagePlacement {
  size_t number = 0;          // 1-based, in stream order
  size_t offset = 0;          // of BeginPage
  int orientation = 0;        // BeginPage's Orientation
  double width = 0, height = 0;  // the sheet as fed (portrait), session units; 0 when unknown
  // "simplex", or "duplex-long"/"duplex-short" with "/front" or "/back".
  std::string sides;
  std::vector<Drawing> drawings;  // only those that painted something
};

// Every page of the items with its drawings. False, with the error at the
// offending operator, for a PopGS without PushGS or a page begun inside
// another one; `pages` then holds the pages before it.
bool PagePlacements(const std::vector<Item>& items, std::vector<PagePlacement>* pages, Error* error);

// The report as text: one "PAGE" line per page, one indented "DRAWING"
// line per drawing (see tools/xlinspect/README.md).
std::string FormatPlacements(const std::vector<PagePlacement>& pages);

}  // namespace xlinspect
