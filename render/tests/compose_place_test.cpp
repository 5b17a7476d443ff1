// N-up placement: the grid, the turn and the scale of logical pages on a
// sheet side, checked as tables of cases by where the page's corners land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "render/compose.h"
#include "render/pdev.h"

namespace {

struct PointF {
  float x, y;
};

PointF Apply(const FLOAT m[6], float x, float y) { return {x * m[0] + y * m[2] + m[4], x * m[1] + y * m[3] + m[5]}; }

OVL_LAYOUT Layout(LONG sheetW, LONG sheetH, LONG pageW, LONG pageH, WORD n) {
  OVL_LAYOUT l;
  std::memset(&l, 0, sizeof(l));
  l.resolutionX = l.resolutionY = 254;  // one pixel per tenth of a millimetre
  l.sheetWidth = sheetW;
  l.sheetHeight = sheetH;
  l.pageWidth = pageW;
  l.pageHeight = pageH;
  l.nUp = n;
  return l;
}

struct NUpCase {
  const char* name;
  LONG sheetW, sheetH, pageW, pageH;
  WORD n;
  LONG columns, rows, turned;
  float scale;
};

// A4 is 2100 x 2970; A3 2970 x 4200; A5 1480 x 2100. The grid is the page
// count's (1 x 2, 2 x 2, 2 x 4, 4 x 4, 4 x 8 on a portrait sheet, the other
// way on a landscape one); 2, 8 and 32 pages lie across their slots.
const NUpCase kCases[] = {
    {"1-up A4 on A4", 2100, 2970, 2100, 2970, 1, 1, 1, 0, 1.0f},
    {"1-up A3 on A4 shrinks", 2100, 2970, 2970, 4200, 1, 1, 1, 0, 2100.0f / 2970},
    {"1-up A5 on A4 grows", 2100, 2970, 1480, 2100, 1, 1, 1, 0, 2970.0f / 2100},
    {"2-up portrait pages turn", 2100, 2970, 2100, 2970, 2, 1, 2, 1, 2100.0f / 2970},
    {"2-up on a landscape sheet stays upright", 2970, 2100, 2100, 2970, 2, 2, 1, 0, 2100.0f / 2970},
    {"2-up landscape pages on portrait sheet", 2100, 2970, 2970, 2100, 2, 1, 2, 0, 2100.0f / 2970},
    {"2-up landscape on landscape turns", 2970, 2100, 2970, 2100, 2, 2, 1, 1, 2100.0f / 2970},
    {"4-up", 2100, 2970, 2100, 2970, 4, 2, 2, 0, 0.5f},
    {"4-up landscape", 2970, 2100, 2970, 2100, 4, 2, 2, 0, 0.5f},
    {"8-up turns", 2100, 2970, 2100, 2970, 8, 2, 4, 1, 1050.0f / 2970},
    {"8-up landscape turns", 2970, 2100, 2970, 2100, 8, 4, 2, 1, 1050.0f / 2970},
    {"16-up", 2100, 2970, 2100, 2970, 16, 4, 4, 0, 0.25f},
    {"32-up turns", 2100, 2970, 2100, 2970, 32, 4, 8, 1, 525.0f / 2970},
};

TEST(NUpPlacement, GridTurnAndScaleAndEveryPageInsideItsSlot) {
  for (const NUpCase& c : kCases) {
    SCOPED_TRACE(c.name);
    OVL_LAYOUT l = Layout(c.sheetW, c.sheetH, c.pageW, c.pageH, c.n);
    l.orderCode = c.n == 2 ? OVL_ORDER_CODE_LTR : OVL_ORDER_CODE_ACROSS;
    LONG cols = 0, rows = 0, turned = -1;
    ASSERT_EQ(0, OVL_NUpGrid(&l, &cols, &rows, &turned));
    EXPECT_EQ(c.columns, cols);
    EXPECT_EQ(c.rows, rows);
    EXPECT_EQ(c.turned, turned);
    bool used[OVL_MAX_SLOTS] = {};
    for (LONG slot = 0; slot < c.n; ++slot) {
      SCOPED_TRACE(slot);
      FLOAT m[6];
      RECTL r;
      ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, slot, 0, m));
      ASSERT_EQ(0, OVL_SlotRectangle(&l, slot, 0, &r));
      // Scale: the length of the image of the page's x axis.
      EXPECT_NEAR(c.scale, std::hypot(m[0], m[1]), 1e-4);
      EXPECT_EQ(turned != 0, m[0] == 0.0f);
      const PointF corners[4] = {Apply(m, 0, 0), Apply(m, float(c.pageW), 0), Apply(m, 0, float(c.pageH)),
                                 Apply(m, float(c.pageW), float(c.pageH))};
      for (const PointF& p : corners) {
        EXPECT_GE(p.x, r.left - 1.0f);
        EXPECT_LE(p.x, r.right + 1.0f);
        EXPECT_GE(p.y, r.top - 1.0f);
        EXPECT_LE(p.y, r.bottom + 1.0f);
      }
      const LONG w = c.sheetW / cols, h = c.sheetH / rows;
      ASSERT_GT(w, 0);
      const LONG cell = (r.top + h / 2) / h * cols + (r.left + w / 2) / w;
      ASSERT_LT(cell, LONG(OVL_MAX_SLOTS));
      EXPECT_FALSE(used[cell]) << "two pages in one slot";
      used[cell] = true;
    }
  }
}

TEST(NUpPlacement, OrderStatesFromPagesOrderAndTurn) {
  // p = 1 always 4; p = 2 by (turn, code in {1, 3, 4}); others by the
  // code with the turn (3 -> 1, 4 -> 0, 5 -> 5, 6 -> 4) or without it
  // (3 -> 4, 4 -> 5, 5 -> 6, 6 -> 7); other codes 0.
  const struct {
    LONG p, o, t, state;
  } cases[] = {
      {1, 0, 0, 4}, {1, 5, 1, 4}, {2, 1, 1, 1}, {2, 2, 1, 5}, {2, 1, 0, 5}, {2, 2, 0, 1}, {2, 0, 0, 1},
      {4, 3, 0, 4}, {4, 4, 0, 5}, {4, 5, 0, 6}, {4, 6, 0, 7}, {4, 0, 0, 0}, {4, 7, 0, 0},
      {8, 3, 1, 1}, {8, 4, 1, 0}, {8, 5, 1, 5}, {8, 6, 1, 4}, {8, 1, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.state, OVL_PlacementState(c.p, c.o, c.t)) << c.p << " " << c.o << " " << c.t;
}

struct SlotCase {
  const char* name;
  LONG sheetW, sheetH;   // the page has the sheet's size
  WORD n;
  BYTE order;
  LONG slot;
  RECTL rect;            // of the slot (y from the sheet's top)
  FLOAT m[6];            // the page's placement
};

// On A4 (2100 x 2970) at one pixel per tenth of a millimetre, no margins,
// no alignment. Rows count from the bottom: row 0 of 2 x 2 is y 1485-2970.
// Pages across their slot turn with their top to the sheet's left:
// (0, -s, s, 0, x0, y0 + 2100 s).
constexpr FLOAT kHalf = 2100.0f / 2970;   // 2-up
constexpr FLOAT kEighth = 1050.0f / 2970; // 8-up
const SlotCase kSlots[] = {
    // 4-up, states 4 to 7 (codes 3 to 6) and 0 (no code): slots 1 and 2.
    {"4-up across: 1 top left", 2100, 2970, 4, 3, 0, {0, 0, 1050, 1485}, {0.5f, 0, 0, 0.5f, 0, 0}},
    {"4-up across: 2 top right", 2100, 2970, 4, 3, 1, {1050, 0, 2100, 1485}, {0.5f, 0, 0, 0.5f, 1050, 0}},
    {"4-up across: 3 bottom left", 2100, 2970, 4, 3, 2, {0, 1485, 1050, 2970}, {0.5f, 0, 0, 0.5f, 0, 1485}},
    {"4-up down: 2 bottom left", 2100, 2970, 4, 4, 1, {0, 1485, 1050, 2970}, {0.5f, 0, 0, 0.5f, 0, 1485}},
    {"4-up down: 3 top right", 2100, 2970, 4, 4, 2, {1050, 0, 2100, 1485}, {0.5f, 0, 0, 0.5f, 1050, 0}},
    {"4-up right to left: 1 top right", 2100, 2970, 4, 5, 0, {1050, 0, 2100, 1485}, {0.5f, 0, 0, 0.5f, 1050, 0}},
    {"4-up right to left: 2 top left", 2100, 2970, 4, 5, 1, {0, 0, 1050, 1485}, {0.5f, 0, 0, 0.5f, 0, 0}},
    {"4-up down, right to left: 2", 2100, 2970, 4, 6, 1, {1050, 1485, 2100, 2970}, {0.5f, 0, 0, 0.5f, 1050, 1485}},
    {"4-up state 0: 1 bottom left", 2100, 2970, 4, 0, 0, {0, 1485, 1050, 2970}, {0.5f, 0, 0, 0.5f, 0, 1485}},
    {"4-up state 0: 3 top left", 2100, 2970, 4, 0, 2, {0, 0, 1050, 1485}, {0.5f, 0, 0, 0.5f, 0, 0}},
    // 2-up, states 1 and 5: the reader turns the sheet clockwise, its
    // bottom half becomes the left page.
    {"2-up left to right: 1 below", 2100, 2970, 2, 1, 0, {0, 1485, 2100, 2970},
     {0, -kHalf, kHalf, 0, 0, 1485 + 2100 * kHalf}},
    {"2-up left to right: 2 above", 2100, 2970, 2, 1, 1, {0, 0, 2100, 1485}, {0, -kHalf, kHalf, 0, 0, 2100 * kHalf}},
    {"2-up right to left: 1 above", 2100, 2970, 2, 2, 0, {0, 0, 2100, 1485}, {0, -kHalf, kHalf, 0, 0, 2100 * kHalf}},
    {"2-up landscape sheet: 1 left", 2970, 2100, 2, 1, 0, {0, 0, 1485, 2100},
     {0, -kHalf, kHalf, 0, 0, 2970 * kHalf}},
    {"2-up landscape sheet: 2 right", 2970, 2100, 2, 1, 1, {1485, 0, 2970, 2100},
     {0, -kHalf, kHalf, 0, 1485, 2970 * kHalf}},
    // 8-up, states 1, 0, 5 and 4 (codes 3 to 6 with the turn).
    {"8-up across: 1 bottom left", 2100, 2970, 8, 3, 0, {0, 2228, 1050, 2970},
     {0, -kEighth, kEighth, 0, 0, 2227.5f + 2100 * kEighth}},
    {"8-up across: 2 above it", 2100, 2970, 8, 3, 1, {0, 1485, 1050, 2228},
     {0, -kEighth, kEighth, 0, 0, 1485 + 2100 * kEighth}},
    {"8-up across: 5 bottom right", 2100, 2970, 8, 3, 4, {1050, 2228, 2100, 2970},
     {0, -kEighth, kEighth, 0, 1050, 2227.5f + 2100 * kEighth}},
    {"8-up down: 2 bottom right", 2100, 2970, 8, 4, 1, {1050, 2228, 2100, 2970},
     {0, -kEighth, kEighth, 0, 1050, 2227.5f + 2100 * kEighth}},
    {"8-up right to left: 1 top left", 2100, 2970, 8, 5, 0, {0, 0, 1050, 743}, {0, -kEighth, kEighth, 0, 0, 2100 * kEighth}},
    {"8-up down, right to left: 2 top right", 2100, 2970, 8, 6, 1, {1050, 0, 2100, 743},
     {0, -kEighth, kEighth, 0, 1050, 2100 * kEighth}},
};

TEST(NUpPlacement, OrientationKindOneTurnsUprightPagesTheOtherWay) {
  // Kind 1: the pages that would stand upright turn by 270 degrees (top
  // to the sheet's right), at the fit of the turned page; those that lie
  // across their slots do not turn.
  OVL_LAYOUT l = Layout(2100, 2970, 2100, 2970, 4);
  l.orderCode = OVL_ORDER_CODE_ACROSS;
  l.orientation = 1;
  FLOAT m[6];
  ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, 1, 0, m));
  const FLOAT s = 1050.0f / 2970;
  const FLOAT want[6] = {0, s, -s, 0, 1050 + 2970 * s, 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], m[i], 0.05f) << i;
  l.nUp = 2;
  l.orderCode = OVL_ORDER_CODE_LTR;
  ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, 0, 0, m));
  EXPECT_NEAR(1485.0f / 2970, m[0], 1e-4);
  EXPECT_EQ(0.0f, m[1]);
}

void ExpectMatrix(const FLOAT want[6], const FLOAT got[6]) {
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], got[i], 0.05f) << "coefficient " << i;
}

TEST(NUpPlacement, EachOrderStatePutsThePageInItsSlot) {
  for (const SlotCase& c : kSlots) {
    SCOPED_TRACE(c.name);
    OVL_LAYOUT l = Layout(c.sheetW, c.sheetH, c.sheetW, c.sheetH, c.n);
    l.orderCode = c.order;
    RECTL r;
    FLOAT m[6];
    ASSERT_EQ(0, OVL_SlotRectangle(&l, c.slot, 0, &r));
    ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, c.slot, 0, m));
    EXPECT_EQ(c.rect.left, r.left);
    EXPECT_EQ(c.rect.top, r.top);
    EXPECT_EQ(c.rect.right, r.right);
    EXPECT_EQ(c.rect.bottom, r.bottom);
    ExpectMatrix(c.m, m);
  }
}

struct BindingCase {
  const char* name;
  BYTE bindingSide;
  LONG side;
  RECTL rect;   // the page's slot, narrowed by the binding margin
  FLOAT scale;
  FLOAT x;      // where the page starts across: backs align to the binding edge
};

// 1-up A4 on A4, inner margin 100 (fronts), outer 50 (backs), no
// unprintable edges: the margin moves the binding edge, which backs
// mirror (3 - edge).
const BindingCase kBindings[] = {
    {"left binding, front", 1, 0, {100, 0, 2100, 2970}, 2000.0f / 2100, 100},
    {"left binding, back: right edge", 1, 1, {0, 0, 2050, 2970}, 2050.0f / 2100, 0},
    {"top binding, front", 2, 0, {0, 100, 2100, 2970}, 2870.0f / 2970, 0},
    {"top binding, back: bottom edge", 2, 1, {0, 0, 2100, 2920}, 2920.0f / 2970, 2100 - 2100 * 2920.0f / 2970},
    {"right binding, front", 3, 0, {0, 0, 2000, 2970}, 2000.0f / 2100, 0},
    {"right binding, back: left edge", 3, 1, {50, 0, 2100, 2970}, 2050.0f / 2100, 50},
};

TEST(NUpPlacement, BindingMarginNarrowsTheBindingEdge) {
  for (const BindingCase& c : kBindings) {
    SCOPED_TRACE(c.name);
    OVL_LAYOUT l = Layout(2100, 2970, 2100, 2970, 1);
    l.bindingSide = c.bindingSide;
    l.marginAdjust = 1;
    l.innerMargin = 100;
    l.outerMargin = 50;
    RECTL r;
    FLOAT m[6];
    ASSERT_EQ(0, OVL_SlotRectangle(&l, 0, c.side, &r));
    ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, 0, c.side, m));
    EXPECT_EQ(c.rect.left, r.left);
    EXPECT_EQ(c.rect.top, r.top);
    EXPECT_EQ(c.rect.right, r.right);
    EXPECT_EQ(c.rect.bottom, r.bottom);
    EXPECT_NEAR(c.scale, m[0], 1e-4);
    EXPECT_NEAR(c.x, m[4], 0.05f);
    EXPECT_NEAR(static_cast<FLOAT>(c.rect.top), m[5], 0.05f);
  }
  // The margin only counts where it exceeds the unprintable edge.
  OVL_LAYOUT l = Layout(2100, 2970, 2100, 2970, 1);
  l.marginLeft = 42;
  l.bindingSide = 1;
  l.marginAdjust = 1;
  l.innerMargin = 30;
  RECTL r;
  ASSERT_EQ(0, OVL_SlotRectangle(&l, 0, 0, &r));
  EXPECT_EQ(42, r.left);
  // The shift moves the opposite edge along; extra offsets move the area.
  l.innerMargin = 100;
  l.shiftOn = 1;
  l.shift = -60;
  ASSERT_EQ(0, OVL_SlotRectangle(&l, 0, 0, &r));
  EXPECT_EQ(100, r.left);
  EXPECT_EQ(2040, r.right);
  OVL_LAYOUT o = Layout(2100, 2970, 2100, 2970, 1);
  o.extraOffsets = 1;
  o.offsetX = 30;
  o.offsetY = 40;
  ASSERT_EQ(0, OVL_SlotRectangle(&o, 0, 0, &r));
  EXPECT_EQ((std::vector<LONG>{30, 40, 2130, 3010}), (std::vector<LONG>{r.left, r.top, r.right, r.bottom}));
  // A page moved by pixels: the same offsets at 600 dpi.
  OVL_LAYOUT dpi = Layout(2100, 2970, 2100, 2970, 1);
  dpi.resolutionX = dpi.resolutionY = 600;
  FLOAT m[6];
  ASSERT_EQ(0, OVL_PlaceShiftedPage(&dpi, 0, 0, 600, -300, m));
  EXPECT_NEAR(600.0f, m[4], 0.5f);
  EXPECT_NEAR(-300.0f, m[5], 0.5f);
}

TEST(NUpPlacement, AlignmentKindsAndTheirMirrorOnBacks) {
  // An A5 page at 100 % on A4: 620 free across, 870 along.
  const struct {
    BYTE kind;
    BYTE bindingSide;
    LONG side;
    FLOAT dx, dy;
  } cases[] = {
      {OVL_ALIGN_NONE, 0, 0, 0, 0},        {OVL_ALIGN_RIGHT, 0, 0, 620, 0},  {OVL_ALIGN_BOTTOM, 0, 0, 0, 870},
      {OVL_ALIGN_BOTTOM_RIGHT, 0, 0, 620, 870}, {OVL_ALIGN_CENTRE, 0, 0, 310, 435},
      // A bound document's back mirrors the page across.
      {OVL_ALIGN_RIGHT, 1, 1, 0, 0},       {OVL_ALIGN_NONE, 1, 1, 620, 0},   {OVL_ALIGN_BOTTOM, 1, 1, 620, 870},
      {OVL_ALIGN_CENTRE, 1, 1, 310, 435},  {OVL_ALIGN_RIGHT, 1, 0, 620, 0},
  };
  for (const auto& c : cases) {
    OVL_LAYOUT l = Layout(2100, 2970, 1480, 2100, 1);
    l.fixedScale = 1;
    l.scalePercent = 100;
    l.align = c.kind;
    l.bindingSide = c.bindingSide;
    FLOAT m[6];
    ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, 0, c.side, m));
    EXPECT_NEAR(c.dx, m[4], 0.01f) << int(c.kind) << " side " << c.side;
    EXPECT_NEAR(c.dy, m[5], 0.01f) << int(c.kind) << " side " << c.side;
  }
}

TEST(NUpPlacement, BookletFitTurnsThePageOntoHalfTheSheet) {
  // Each extent of the sheet against the page's other one, the sheet
  // halved: A4 gives 2100 / 2970, Letter (2159 x 2794) 1397 / 2159.
  const struct {
    LONG w, h;
    FLOAT scale;
  } cases[] = {{2100, 2970, 2100.0f / 2970}, {2159, 2794, 1397.0f / 2159}, {2970, 4200, 2100.0f / 2970}};
  for (const auto& c : cases) {
    OVL_LAYOUT l = Layout(c.w, c.h, c.w, c.h, 1);
    l.booklet = 1;
    FLOAT m[6];
    ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, 0, 1, m));
    EXPECT_NEAR(c.scale, std::hypot(m[0], m[1]), 1e-4) << c.w << " x " << c.h;
  }
}

TEST(NUpPlacement, MarginsFixedScaleMirrorAndWrap) {
  OVL_LAYOUT l = Layout(2100, 2970, 2100, 2970, 4);
  l.orderCode = OVL_ORDER_CODE_ACROSS;
  l.marginLeft = l.marginRight = 50;
  l.marginTop = l.marginBottom = 85;
  RECTL r;
  ASSERT_EQ(0, OVL_SlotRectangle(&l, 3, 0, &r));
  EXPECT_EQ(1050, r.left);
  EXPECT_EQ(1485, r.top);
  EXPECT_EQ(2050, r.right);
  EXPECT_EQ(2885, r.bottom);

  // Slot 5 of a 2 x 2 grid is slot 1 of the next sheet.
  PLACEMENT_PARAMS p;
  ASSERT_EQ(0, OVL_MakePlacementParams(&l, &p));
  FLOAT a[6], b[6];
  ASSERT_EQ(0, OVL_ComputePlacement(a, &p, 1, 0, nullptr));
  ASSERT_EQ(0, OVL_ComputePlacement(b, &p, 5, 0, nullptr));
  EXPECT_EQ(0, std::memcmp(a, b, sizeof(a)));

  // A fixed scale of 100 keeps the page unscaled whatever the slot.
  l.fixedScale = 1;
  l.scalePercent = 100;
  ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, 0, 0, a));
  EXPECT_EQ(1.0f, a[0]);
  EXPECT_EQ(1.0f, a[3]);

  // Mirror kind 3: turned by 180 degrees within the same place.
  OVL_LAYOUT m = Layout(2100, 2970, 2100, 2970, 1);
  m.mirror = 3;
  ASSERT_EQ(0, OVL_PlaceLogicalPage(&m, 0, 0, a));
  const PointF origin = Apply(a, 0, 0);
  EXPECT_NEAR(2100.0f, origin.x, 0.01f);
  EXPECT_NEAR(2970.0f, origin.y, 0.01f);
  EXPECT_EQ(-1.0f, a[0]);

  // The whole sheet: one slot, scale 1, no margins.
  ASSERT_EQ(0, OVL_PlaceFullSheet(&l, a));
  const FLOAT identity[6] = {1, 0, 0, 1, 0, 0};
  EXPECT_EQ(0, std::memcmp(identity, a, sizeof(a)));
}

TEST(NUpPlacement, BindingPositionsMirrorOnOddPages) {
  const struct {
    LONG odd, flag, position, result;
  } cases[] = {{0, 0, 2, 2}, {0, 1, 0, 0}, {1, 1, 0, 3}, {1, 1, 1, 2}, {1, 0, 0, 1},
               {1, 0, 3, 2}, {1, 0, 4, 4}, {0, 0, -1, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(c.result, OVL_BindingPosition(c.odd, c.flag, c.position)) << c.odd << c.flag << c.position;
}

TEST(NUpPlacement, MarkGridsStepWithThePlacement) {
  const struct {
    FLOAT m[6];
    LONG rowStep, firstRow;
    int result;
  } cases[] = {
      {{0.5f, 0, 0, 0.5f, 0, 0}, 1, 0, 0},
      {{-0.5f, 0, 0, -0.5f, 10, 10}, 1, 0, 0},
      {{0.5f, 0, 0, -0.5f, 0, 10}, -1, 3, 0},
      {{0, -0.5f, 0.5f, 0, 0, 10}, -1, 3, 0},
      {{0, 0.5f, 0.5f, 0, 0, 0}, 1, 0, 0},
      {{0.5f, 0.1f, 0, 0.5f, 0, 0}, 0, 0, -1},
  };
  for (const auto& c : cases) {
    OVL_MARK_LAYOUT r{};
    r.columns = 2;
    r.rows = 4;
    ASSERT_EQ(c.result, OVL_PlacementStepping(c.m, &r));
    if (c.result != 0) continue;
    EXPECT_EQ(1, r.columnStep);
    EXPECT_EQ(c.rowStep, r.rowStep);
    EXPECT_EQ(c.firstRow, r.firstRow);
    EXPECT_EQ(c.firstRow == 0 ? 3 : 0, r.lastRow);
  }
  OVL_MARK_LAYOUT r{};
  const OVL_LAYOUT l = Layout(2100, 2970, 2100, 2970, 8);
  const FLOAT turned[6] = {0, -0.35f, 0.35f, 0, 0, 700};
  ASSERT_EQ(0, OVL_MarkLayout(turned, &l, &r));
  EXPECT_EQ(2, r.columns);
  EXPECT_EQ(4, r.rows);
  EXPECT_EQ(-1, r.rowStep);
}

TEST(NUpPlacement, SheetTurnFromTheFeedClass) {
  PDEV pdev{};
  const struct {
    WORD first, second;
    SHORT paper;
    LONG trayOption, trayKind, flag, orientation, forced, own, paperKind, result;
  } cases[] = {
      {0x0303, 0, 9, 0, 0, 0, 1, 0, 0, 0, 0},      // class 2, portrait expects 2
      {0x0303, 0, 9, 0, 0, 0, 2, 0, 0, 0, 1},      // landscape expects 1
      {0x0101, 0, 9, 0, 0, 0, 1, 0, 0, 0, 1},
      {0x0606, 0, 9, 0, 0, 0, 1, 0, 0, 0, 0},      // A4 by the long edge
      {0x0606, 0, 8, 0, 0, 0, 1, 0, 0, 0, 1},      // A3 by the short edge
      {0x0606, 0x0202, 5, 0, 0, 0, 1, 0, 0, 0, 1}, // paper unknown: the second code
      {0, 0, 9, 2, 0, 0, 1, 0, 0, 0, 0},           // the description's option
      {0, 0, 9, 3, 4, 0, 1, 0, 0, 0, 1},           // option 3 on tray kind 4 without the flag
      {0, 0, 9, 3, 4, 1, 1, 0, 0, 0, 0},
      {0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 0},           // no class at all
      {0x0101, 0, 9, 0, 0, 0, 1, 1, 1, 0, 0},      // forced: the request's own class
      {0x0101, 0, 9, 0, 0, 0, 2, 2, 0, 0, 0},      // forced by orientation
      {0x0101, 0, 9, 0, 0, 0, 1, 0, 0, 2, 0},      // paper kind 2 portrait expects 1
  };
  for (const auto& c : cases) {
    OVL_PAGE_REQUEST r{};
    r.feedCodes[0] = c.first;
    r.feedCodes[1] = c.second;
    r.paperCode = c.paper;
    r.trayOption = c.trayOption;
    r.trayKind = c.trayKind;
    r.flag = c.flag;
    r.orientation = c.orientation;
    r.forcedDirection = c.forced;
    r.ownClass = c.own;
    r.paperKind = c.paperKind;
    EXPECT_EQ(c.result, OVL_SheetTurnNeeded(&pdev, &r)) << std::hex << c.first << " " << std::dec << c.paper;
  }
}

TEST(NUpPlacement, BadRequestsAreRefused) {
  OVL_LAYOUT l = Layout(2100, 2970, 2100, 2970, 4);
  FLOAT m[6];
  EXPECT_EQ(-1, OVL_PlaceLogicalPage(&l, 32, 0, m));
  EXPECT_EQ(-1, OVL_PlaceLogicalPage(&l, -1, 0, m));
  EXPECT_EQ(-1, OVL_PlaceLogicalPage(&l, 0, 2, m));
  EXPECT_EQ(-1, OVL_PlaceLogicalPage(nullptr, 0, 0, m));
  OVL_LAYOUT bad = l;
  bad.nUp = 3;
  EXPECT_EQ(-1, OVL_PlaceLogicalPage(&bad, 0, 0, m));
  bad = l;
  bad.pageWidth = 0;
  EXPECT_EQ(-1, OVL_PlaceLogicalPage(&bad, 0, 0, m));
  bad = l;
  bad.marginLeft = 1100;
  bad.marginRight = 1000;
  EXPECT_EQ(-1, OVL_PlaceLogicalPage(&bad, 0, 0, m));
  PLACEMENT_PARAMS p;
  ASSERT_EQ(0, OVL_MakePlacementParams(&l, &p));
  EXPECT_EQ(-1, OVL_ComputePlacement(m, &p, 0, 0, nullptr));
  EXPECT_EQ(-1, OVL_InitTransform(nullptr));
}

TEST(NUpPlacement, CurrentPageOfThePdev) {
  std::unique_ptr<PDEV> pdev(new PDEV());
  pdev->sheet.resolutionX = pdev->sheet.resolutionY = 600;
  pdev->sheet.sheetPaper.width = 2100;
  pdev->sheet.sheetPaper.length = 2970;
  pdev->sheet.nUp = 2;
  EXPECT_TRUE(OVL_IsPageRotated(pdev.get()));
  pdev->jobState.pagesOnSide = 1;
  FLOAT m[6];
  ASSERT_EQ(0, OVL_PlaceCurrentPage(pdev.get(), m));
  // The second page: the lower half of the sheet (2970 tenths = 7015 px).
  EXPECT_NEAR(7015.7f / 2, m[5], 2.0f);
  pdev->sheet.nUp = 4;
  EXPECT_FALSE(OVL_IsPageRotated(pdev.get()));
  // Landscape pages: the sheet is fed upright and a page of its own is
  // turned onto it as a whole, its top to the sheet's left (x' = y,
  // y' = 7015.7 - x), which the escapes do not see as a turned placement;
  // two a sheet stand upright, one above the other.
  pdev->sheet.landscape = 1;
  pdev->sheet.nUp = 1;
  EXPECT_FALSE(OVL_IsPageRotated(pdev.get()));
  pdev->jobState.pagesOnSide = 0;
  ASSERT_EQ(0, OVL_PlaceCurrentPage(pdev.get(), m));
  EXPECT_EQ(0.0f, m[0]);
  EXPECT_NEAR(-1.0f, m[1], 1e-5);
  EXPECT_NEAR(1.0f, m[2], 1e-5);
  EXPECT_EQ(0.0f, m[4]);
  EXPECT_NEAR(7015.7f, m[5], 1.0f);
  pdev->sheet.nUp = 2;
  EXPECT_FALSE(OVL_IsPageRotated(pdev.get()));
  pdev->sheet.landscape = 0;
  pdev->sheet.sheetPaper.width = 0;
  EXPECT_EQ(-1, OVL_PlaceCurrentPage(pdev.get(), m));
}

}  // namespace
