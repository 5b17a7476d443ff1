// N-up placement: the grid, the turn and the scale of logical pages on a
// sheet side, checked as tables of cases by where the page's corners land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/compose.h"
#include "render/pdev.h"

namespace {

struct PointF {
  float x, y;
};

PointF Apply(const FLOAT m[6], float x, float y) { return {x * m[0] + y * m[2] + m[4], x * m[1] + y * m[3] + m[5]}; }

OVL_LAYOUT Layout(LONG sheetW, LONG sheetH, LONG pageW, LONG pageH, WORD n, BYTE orientation = 0) {
  OVL_LAYOUT l;
  std::memset(&l, 0, sizeof(l));
  l.resolutionX = l.resolutionY = 254;  // one pixel per tenth of a millimetre
  l.sheetWidth = sheetW;
  l.sheetHeight = sheetH;
  l.pageWidth = pageW;
  l.pageHeight = pageH;
  l.nUp = n;
  l.orientation = orientation;
  return l;
}

struct NUpCase {
  const char* name;
  LONG sheetW, sheetH, pageW, pageH;
  WORD n;
  BYTE orientation;
  LONG columns, rows, turned;
  float scale;
};

// A4 is 2100 x 2970; A3 2970 x 4200; A5 1480 x 2100.
const NUpCase kCases[] = {
    {"1-up A4 on A4", 2100, 2970, 2100, 2970, 1, 0, 1, 1, 0, 1.0f},
    {"1-up A3 on A4 shrinks", 2100, 2970, 2970, 4200, 1, 0, 1, 1, 0, 2100.0f / 2970},
    {"1-up A5 on A4 grows", 2100, 2970, 1480, 2100, 1, 0, 1, 1, 0, 2970.0f / 2100},
    {"2-up portrait pages turn", 2100, 2970, 2100, 2970, 2, 0, 1, 2, 1, 1485.0f / 2100},
    {"2-up anticlockwise", 2100, 2970, 2100, 2970, 2, 1, 1, 2, 1, 1485.0f / 2100},
    {"2-up on a landscape sheet stays upright", 2970, 2100, 2100, 2970, 2, 0, 2, 1, 0, 2100.0f / 2970},
    {"2-up landscape pages on portrait sheet", 2100, 2970, 2970, 2100, 2, 0, 1, 2, 0, 2100.0f / 2970},
    {"4-up", 2100, 2970, 2100, 2970, 4, 0, 2, 2, 0, 0.5f},
    {"4-up landscape", 2970, 2100, 2970, 2100, 4, 1, 2, 2, 0, 0.5f},
    {"8-up turns", 2100, 2970, 2100, 2970, 8, 0, 2, 4, 1, 742.5f / 2100},
    {"16-up", 2100, 2970, 2100, 2970, 16, 0, 4, 4, 0, 0.25f},
    {"32-up turns", 2100, 2970, 2100, 2970, 32, 0, 4, 8, 1, 371.25f / 2100},
};

TEST(NUpPlacement, GridTurnAndScaleAndEveryPageInsideItsSlot) {
  for (const NUpCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const OVL_LAYOUT l = Layout(c.sheetW, c.sheetH, c.pageW, c.pageH, c.n, c.orientation);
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

struct OrderCase {
  const char* name;
  WORD n;
  BYTE orientation;
  BYTE order;
  LONG slot;
  LONG left, top;  // of the slot rectangle
};

// On A4 (2100 x 2970) at one pixel per tenth of a millimetre.
const OrderCase kOrders[] = {
    {"4-up Z: first top left", 4, 0, OVL_ORDER_ACROSS_DOWN, 0, 0, 0},
    {"4-up Z: second top right", 4, 0, OVL_ORDER_ACROSS_DOWN, 1, 1050, 0},
    {"4-up Z: third bottom left", 4, 0, OVL_ORDER_ACROSS_DOWN, 2, 0, 1485},
    {"4-up N: second bottom left", 4, 0, OVL_ORDER_DOWN_ACROSS, 1, 0, 1485},
    {"4-up right to left: first top right", 4, 0, OVL_ORDER_ACROSS_DOWN_RTL, 0, 1050, 0},
    {"4-up down, right to left: second", 4, 0, OVL_ORDER_DOWN_ACROSS_RTL, 1, 1050, 1485},
    // Turned clockwise (tops to the right): the reader turns the sheet
    // anticlockwise, so the sheet's top half is the reader's left page.
    {"2-up clockwise: first on top", 2, 0, OVL_ORDER_ACROSS_DOWN, 0, 0, 0},
    {"2-up clockwise: second below", 2, 0, OVL_ORDER_ACROSS_DOWN, 1, 0, 1485},
    {"2-up anticlockwise: first below", 2, 1, OVL_ORDER_ACROSS_DOWN, 0, 0, 1485},
    {"8-up clockwise: first top right", 8, 0, OVL_ORDER_ACROSS_DOWN, 0, 1050, 0},
    {"8-up clockwise: second below it", 8, 0, OVL_ORDER_ACROSS_DOWN, 1, 1050, 742},
    {"8-up clockwise: fifth top left", 8, 0, OVL_ORDER_ACROSS_DOWN, 4, 0, 0},
};

TEST(NUpPlacement, ReadingOrderPicksTheSlot) {
  for (const OrderCase& c : kOrders) {
    SCOPED_TRACE(c.name);
    OVL_LAYOUT l = Layout(2100, 2970, 2100, 2970, c.n, c.orientation);
    l.order = c.order;
    RECTL r;
    ASSERT_EQ(0, OVL_SlotRectangle(&l, c.slot, 0, &r));
    EXPECT_EQ(c.left, r.left);
    EXPECT_EQ(c.top, r.top);
  }
}

TEST(NUpPlacement, TurnDirectionFollowsTheOrientation) {
  FLOAT m[6];
  OVL_LAYOUT l = Layout(2100, 2970, 2100, 2970, 2, 0);
  ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, 0, 0, m));
  // Clockwise: the page's top left corner lands at the slot's top right.
  PointF p = Apply(m, 0, 0);
  EXPECT_NEAR(2100.0f, p.x, 1.0f);
  EXPECT_NEAR(0.0f, p.y, 1.0f);
  l.orientation = 1;
  ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, 1, 0, m));
  // Anticlockwise: at the bottom left of the (upper) slot.
  p = Apply(m, 0, 0);
  EXPECT_NEAR(0.0f, p.x, 1.0f);
  EXPECT_NEAR(1485.0f, p.y, 1.0f);
}

TEST(NUpPlacement, MarginsFixedScaleCentringMirrorAndWrap) {
  OVL_LAYOUT l = Layout(2100, 2970, 2100, 2970, 4, 0);
  l.marginLeft = l.marginRight = 50;
  l.marginTop = l.marginBottom = 85;
  RECTL r;
  ASSERT_EQ(0, OVL_SlotRectangle(&l, 3, 0, &r));
  EXPECT_EQ((RECTL{1050, 1485, 2050, 2885}).left, r.left);
  EXPECT_EQ(2050, r.right);
  EXPECT_EQ(2885, r.bottom);

  // Slot 5 of a 2 x 2 grid is slot 1 of the next sheet.
  PLACEMENT_PARAMS p;
  ASSERT_EQ(0, OVL_MakePlacementParams(&l, &p));
  FLOAT a[6], b[6];
  ASSERT_EQ(0, OVL_ComputePlacement(a, &p, 1, 0, nullptr));
  ASSERT_EQ(0, OVL_ComputePlacement(b, &p, 5, 1, nullptr));
  EXPECT_EQ(0, std::memcmp(a, b, sizeof(a)));

  // A fixed scale of 100 keeps the page unscaled whatever the slot.
  l.fixedScale = 1;
  l.scalePercent = 100;
  ASSERT_EQ(0, OVL_PlaceLogicalPage(&l, 0, 0, a));
  EXPECT_EQ(1.0f, a[0]);
  EXPECT_EQ(1.0f, a[3]);

  // Centred: an A5 page on an A4 sheet at 100 % sits in the middle.
  OVL_LAYOUT c = Layout(2100, 2970, 1480, 2100, 1, 0);
  c.fixedScale = 1;
  c.scalePercent = 100;
  c.align = OVL_ALIGN_CENTRE;
  ASSERT_EQ(0, OVL_PlaceLogicalPage(&c, 0, 0, a));
  EXPECT_NEAR(310.0f, a[4], 0.01f);
  EXPECT_NEAR(435.0f, a[5], 0.01f);

  // Mirror kind 3: turned by 180 degrees within the same place.
  OVL_LAYOUT m = Layout(2100, 2970, 2100, 2970, 1, 0);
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

TEST(NUpPlacement, BadRequestsAreRefused) {
  OVL_LAYOUT l = Layout(2100, 2970, 2100, 2970, 4, 0);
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
  // Landscape sides: the sheet runs along its long edge like the page.
  pdev->sheet.landscape = 1;
  pdev->sheet.nUp = 1;
  EXPECT_FALSE(OVL_IsPageRotated(pdev.get()));
  pdev->jobState.pagesOnSide = 0;
  ASSERT_EQ(0, OVL_PlaceCurrentPage(pdev.get(), m));
  EXPECT_NEAR(1.0f, m[0], 1e-5);
  EXPECT_EQ(0.0f, m[4]);
  pdev->sheet.nUp = 2;
  EXPECT_TRUE(OVL_IsPageRotated(pdev.get()));
  pdev->sheet.landscape = 0;
  pdev->sheet.sheetPaper.width = 0;
  EXPECT_EQ(-1, OVL_PlaceCurrentPage(pdev.get(), m));
}

}  // namespace
