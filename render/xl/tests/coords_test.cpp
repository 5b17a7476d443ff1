// Coordinates beyond the 16-bit range, point arrays and page transforms.

#include "xl/coords.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "xl/operators.h"
#include "xl_capture.h"

namespace {

using xltest::Bytes;
using xltest::Hex;

class Coords : public xltest::XlTest {};

TEST_F(Coords, CursorInRangeNeedsNoTransform) {
  ASSERT_EQ(0, XL_SetCursor(pdev(), 100, 200));
  EXPECT_BYTES("D0 64 C8 F8 4C 6B", Take());
}

TEST_F(Coords, FarCursorMovesTheOriginThereAndBack) {
  ASSERT_EQ(0, XL_SetCursor(pdev(), 40000, 10));
  EXPECT_BYTES(
      "D3 FF 7F 0A 00 F8 2A 75 "  // SetPageOrigin (32767, 10)
      "D3 41 1C 00 00 F8 2A 75 "  // SetPageOrigin (7233, 0)
      "D0 00 00 F8 4C 6B "        // SetCursor (0, 0)
      "D3 00 80 F6 FF F8 2A 75 "  // SetPageOrigin (-32768, -10)
      "D3 C0 E3 00 00 F8 2A 75",  // SetPageOrigin (-7232, 0)
      Take());
}

TEST_F(Coords, WideRectangleIsCentredAndScaled) {
  ASSERT_EQ(0, XL_Rectangle(pdev(), 0, 0, 140000, 10));
  EXPECT_BYTES(
      "D3 FF 7F 05 00 F8 2A 75 "                    // origin (32767, 5)
      "D3 FF 7F 00 00 F8 2A 75 "                    // origin (32767, 0)
      "D3 72 11 00 00 F8 2A 75 "                    // origin (4466, 0)
      "D5 00 00 40 40 00 00 40 40 F8 2B 77 "        // SetPageScale (3, 3)
      "E3 DB A4 FF FF 25 5B 01 00 F8 42 A0 "        // Rectangle (-23333, -1, 23333, 1)
      "D5 AB AA AA 3E AB AA AA 3E F8 2B 77 "        // SetPageScale (1/3, 1/3)
      "D3 00 80 FB FF F8 2A 75 "                    // origin (-32768, -5)
      "D3 00 80 00 00 F8 2A 75 "                    // origin (-32768, 0)
      "D3 90 EE 00 00 F8 2A 75",                    // origin (-4464, 0)
      Take());
}

TEST_F(Coords, SingleOperatorsTakeTheirAttributes) {
  ASSERT_EQ(0, XL_LineTo(pdev(), -1, 5));
  EXPECT_BYTES("D3 FF FF 05 00 F8 45 9B", Take());
  ASSERT_EQ(0, XL_Ellipse(pdev(), 0, 0, 40000, 40000));
  const Bytes out = Take();
  // Centred at (20000, 20000): the box is (-20000, -20000, 20000, 20000).
  EXPECT_NE(std::string::npos,
            xltest::ToHex(out).find(xltest::ToHex(Hex("E3 E0 B1 E0 B1 20 4E 20 4E F8 42 98"))));
}

TEST_F(Coords, ClipRectangleFitsLikeTheOthers) {
  ASSERT_EQ(0, XL_SetClipRect(pdev(), 1, -40000, 0, 0, 10));
  // Centred at (-20000, 5): the region first, then the box.
  EXPECT_BYTES(
      "D3 E0 B1 05 00 F8 2A 75 "                          // origin (-20000, 5)
      "C0 01 F8 53 E3 E0 B1 FB FF 20 4E 05 00 F8 42 68 "  // (-20000, -5, 20000, 5)
      "D3 20 4E FB FF F8 2A 75",                          // origin (20000, -5)
      Take());
}

TEST(CoordsFit, PointsInRangeKeepTheIdentity) {
  XL_POINT pts[2] = {{-32768, 32767}, {0, 0}};
  XL_TEMP_TRANSFORM xf;
  XL_FitPoints(nullptr, 2, pts, &xf);
  EXPECT_EQ(-32768, pts[0].x);
  EXPECT_EQ(32767, pts[0].y);
  EXPECT_EQ(0, xf.originX);
  EXPECT_EQ(0, xf.originY);
  EXPECT_EQ(1.0f, xf.scaleX);
  EXPECT_EQ(1.0f, xf.scaleY);
  EXPECT_EQ(0, xf.angle);
}

// Whatever the points, the fitted ones are in the signed 16-bit range, and
// scaled back they land within one scale step of where they were.
TEST(CoordsFit, FittedPointsAreAlwaysInRangeAndClose) {
  std::mt19937 rng(5);
  const LONG extremes[] = {INT32_MIN, INT32_MAX, 0, 65535, -65536, 32768, -32769, 131071, 65536};
  std::uniform_int_distribution<LONG> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<int> pick(0, 8);
  for (int round = 0; round < 3000; ++round) {
    std::vector<XL_POINT> pts(1 + round % 4);
    for (XL_POINT& p : pts) {
      p.x = round % 3 == 0 ? extremes[pick(rng)] : any(rng) >> (round % 17);
      p.y = round % 5 == 0 ? extremes[pick(rng)] : any(rng) >> (round % 13);
    }
    if (round % 7 == 0) {  // spans of exactly 65535 and 65536k + 65535
      pts.resize(2);
      pts[0] = {1000, 0};
      pts[1] = {1000 + 65535 + 65536 * (round % 4), 40000};
    }
    std::vector<XL_POINT> fitted = pts;
    XL_TEMP_TRANSFORM xf;
    XL_FitPoints(nullptr, static_cast<DWORD>(fitted.size()), fitted.data(), &xf);
    ASSERT_EQ(xf.scaleX, xf.scaleY);
    for (size_t i = 0; i < pts.size(); ++i) {
      SCOPED_TRACE(std::to_string(pts[i].x) + "," + std::to_string(pts[i].y));
      ASSERT_GE(fitted[i].x, -32768);
      ASSERT_LE(fitted[i].x, 32767);
      ASSERT_GE(fitted[i].y, -32768);
      ASSERT_LE(fitted[i].y, 32767);
      const double backX = static_cast<double>(fitted[i].x) * xf.scaleX + xf.originX;
      const double backY = static_cast<double>(fitted[i].y) * xf.scaleY + xf.originY;
      ASSERT_LT(std::fabs(backX - pts[i].x), xf.scaleX);
      ASSERT_LT(std::fabs(backY - pts[i].y), xf.scaleY);
    }
  }
}

TEST(CoordsFit, TypeSetsOfValues) {
  const struct {
    LONG v;
    DWORD set;
  } cases[] = {{-32769, 0},        {-32768, 8}, {-129, 8},   {-128, 10},  {-1, 10},     {0, 15},
               {127, 15},          {128, 13},   {255, 13},   {256, 12},   {32767, 12},  {32768, 4},
               {65535, 4},         {65536, 0},  {INT32_MIN, 0}, {INT32_MAX, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.set, XL_PointTypeMask(c.v)) << c.v;
  }
  const struct {
    DWORD set;
    DWORD bytes;
    BYTE type;
  } choices[] = {{15, 2, XL_POINT_SBYTE}, {13, 2, XL_POINT_UBYTE}, {1, 2, XL_POINT_UBYTE}, {12, 4, XL_POINT_SINT16},
                 {8, 4, XL_POINT_SINT16}, {4, 4, XL_POINT_UINT16}, {0, 0, XL_POINT_NONE}};
  for (const auto& c : choices) {
    BYTE type = 0;
    EXPECT_EQ(c.bytes, XL_ChoosePointType(c.set, &type)) << c.set;
    EXPECT_EQ(c.type, type) << c.set;
  }
}

TEST(CoordsFit, MappingThroughATransform) {
  XL_TEMP_TRANSFORM xf{100, 50, 0, 3.0f, 2.0f};
  XL_POINT p = XL_MapPoint(&xf, XL_POINT{110, 45});
  EXPECT_EQ(3, p.x);   // 10 / 3
  EXPECT_EQ(-2, p.y);  // -5 / 2, toward zero
  XL_POINT d = XL_MapDelta(&xf, XL_POINT{110, 45}, XL_POINT{104, 40});
  EXPECT_EQ(2, d.x);
  EXPECT_EQ(2, d.y);
  XL_TEMP_TRANSFORM id;
  XL_InitTempTransform(&id);
  p = XL_MapPoint(&id, XL_POINT{INT32_MAX, INT32_MIN});
  EXPECT_EQ(INT32_MAX, p.x);
  EXPECT_EQ(INT32_MIN, p.y);
}

struct PackCase {
  const char* name;
  std::vector<XL_POINT> points;
  XL_POINT reference;
  bool curves;
  LONG packed;
  BYTE type;
  BOOL relative;
  const char* hex;
  XL_POINT referenceAfter;
};

TEST(CoordsPack, TypeAndFormChoice) {
  const std::vector<PackCase> cases = {
      {"bytes either way: relative wins", {{10, 10}, {20, 20}}, {0, 0}, false, 2, XL_POINT_SBYTE, TRUE,
       "0A 0A 0A 0A", {20, 20}},
      {"16-bit either way: relative wins", {{0, 0}, {5, 5}, {300, 5}}, {0, 0}, false, 3, XL_POINT_SINT16, TRUE,
       "00 00 00 00 05 00 05 00 27 01 00 00", {300, 5}},
      {"absolute bytes beat relative 16-bit", {{10, 10}, {12, 12}}, {-30000, 0}, false, 2, XL_POINT_SBYTE, FALSE,
       "0A 0A 0C 0C", {12, 12}},
      {"unsigned bytes", {{200, 200}, {250, 10}}, {-30000, 0}, false, 2, XL_POINT_UBYTE, FALSE, "C8 C8 FA 0A",
       {250, 10}},
      {"unsigned 16-bit", {{40000, 1}}, {-30000, 0}, false, 1, XL_POINT_UINT16, FALSE, "40 9C 01 00", {40000, 1}},
      {"stops before the point that fits neither", {{1, 1}, {2, 2}, {100000, 0}}, {0, 0}, false, 2, XL_POINT_SBYTE,
       TRUE, "01 01 01 01", {2, 2}},
      {"curves: deltas from the curve start",
       {{10, 10}, {20, 20}, {30, 0}, {40, 0}, {50, 0}, {60, 0}}, {0, 0}, true, 6, XL_POINT_SBYTE, TRUE,
       "0A 0A 14 14 1E 00 0A 00 14 00 1E 00", {60, 0}},
      {"nothing fits", {{100000, 0}}, {0, 0}, false, 0, XL_POINT_NONE, FALSE, "", {0, 0}},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.name);
    XL_TEMP_TRANSFORM xf;
    XL_InitTempTransform(&xf);
    BYTE type = 0;
    LONG packed = -5;
    BOOL relative = 7;
    XL_POINT ref = c.reference;
    BYTE* buf = XL_PackPoints(nullptr, static_cast<DWORD>(c.points.size()), c.points.data(), &xf, &type, &packed,
                              &ref, &relative, c.curves ? TRUE : FALSE);
    EXPECT_EQ(c.packed, packed);
    EXPECT_EQ(c.type, type);
    EXPECT_EQ(c.relative, relative);
    EXPECT_EQ(c.referenceAfter.x, ref.x);
    EXPECT_EQ(c.referenceAfter.y, ref.y);
    const DWORD bytes = c.type == XL_POINT_NONE ? 0 : (c.type <= XL_POINT_SBYTE ? 2 : 4);
    if (packed > 0) {
      ASSERT_NE(nullptr, buf);
      EXPECT_BYTES(c.hex, Bytes(buf, buf + packed * bytes));
    } else {
      EXPECT_EQ(nullptr, buf);
    }
    XL_FreePackedPoints(buf);
  }
}

TEST(CoordsPack, WithoutReferenceOnlyAbsolute) {
  const XL_POINT pts[3] = {{1, 1}, {300, 2}, {-70000, 0}};
  BYTE type;
  LONG packed;
  BOOL relative = TRUE;
  BYTE* buf = XL_PackPoints(nullptr, 3, pts, nullptr, &type, &packed, nullptr, &relative, FALSE);
  EXPECT_EQ(2, packed);
  EXPECT_EQ(XL_POINT_SINT16, type);
  EXPECT_FALSE(relative);
  XL_FreePackedPoints(buf);
}

TEST(CoordsPack, AtMost65535Points) {
  std::vector<XL_POINT> pts(70000, XL_POINT{1, 1});
  XL_POINT ref{0, 0};
  BYTE type;
  LONG packed;
  BYTE* buf = XL_PackPoints(nullptr, 70000, pts.data(), nullptr, &type, &packed, &ref, nullptr, FALSE);
  EXPECT_EQ(65535, packed);
  XL_FreePackedPoints(buf);
}

TEST_F(Coords, LineRunsPickTheirForm) {
  XL_POINT cur{0, 0};
  const XL_POINT a[3] = {{0, 0}, {5, 5}, {300, 5}};
  ASSERT_EQ(0, XL_LinePathPoints(pdev(), 3, a, &cur));
  EXPECT_BYTES("C1 03 00 F8 4D C0 03 F8 50 9D FB 0C 00 00 00 00 05 00 05 00 27 01 00 00", Take());
  EXPECT_EQ(300, cur.x);
  EXPECT_EQ(5, cur.y);

  cur = XL_POINT{0, 0};
  const XL_POINT b[2] = {{10, 10}, {20, 20}};
  ASSERT_EQ(0, XL_LinePathPoints(pdev(), 2, b, &cur));
  EXPECT_BYTES("C1 02 00 F8 4D C0 01 F8 50 9D FB 04 0A 0A 0A 0A", Take());
}

TEST_F(Coords, LineRunToAFarPointMovesTheOrigin) {
  XL_POINT cur{0, 0};
  const XL_POINT a[2] = {{100000, 0}, {100010, 0}};
  ASSERT_EQ(0, XL_LinePathPoints(pdev(), 2, a, &cur));
  EXPECT_BYTES(
      "D3 FF 7F 00 00 F8 2A 75 D3 FF 7F 00 00 F8 2A 75 D3 FF 7F 00 00 F8 2A 75 D3 A3 06 00 00 F8 2A 75 "
      // under the origin moved to the first point both go as absolute bytes
      "C1 02 00 F8 4D C0 01 F8 50 9B FB 04 00 00 0A 00 "
      "D3 00 80 00 00 F8 2A 75 D3 00 80 00 00 F8 2A 75 D3 00 80 00 00 F8 2A 75 D3 60 F9 00 00 F8 2A 75",
      Take());
  EXPECT_EQ(100010, cur.x);
}

TEST_F(Coords, LongLineRunIsSplit) {
  std::vector<XL_POINT> pts(70000);
  for (size_t i = 0; i < pts.size(); ++i) pts[i] = XL_POINT{static_cast<LONG>(i % 2), 0};
  XL_POINT cur{0, 0};
  ASSERT_EQ(0, XL_LinePathPoints(pdev(), 70000, pts.data(), &cur));
  const Bytes out = Take();
  // Two LineRelPath operators of signed bytes: 65535 and 4465 points.
  ASSERT_EQ(15u + 131070u + 15u + 4465u * 2, out.size());
  EXPECT_BYTES("C1 FF FF F8 4D C0 01 F8 50 9D FA FE FF 01 00", Bytes(out.begin(), out.begin() + 15));
  const size_t second = 15 + 131070;
  EXPECT_BYTES("C1 71 11 F8 4D C0 01 F8 50 9D FA E2 22 00 00", Bytes(out.begin() + second, out.begin() + second + 15));
  EXPECT_EQ(1, cur.x);
}

TEST_F(Coords, CurveRuns) {
  XL_POINT cur{0, 0};
  const XL_POINT c[3] = {{10, 10}, {20, 20}, {30, 0}};
  ASSERT_EQ(0, XL_BezierPathPoints(pdev(), 3, c, &cur));
  EXPECT_BYTES("C1 03 00 F8 4D C0 01 F8 50 95 FB 06 0A 0A 14 14 1E 00", Take());
  EXPECT_EQ(30, cur.x);
  EXPECT_EQ(0, cur.y);

  // A remainder of one or two points is refused before anything is written.
  EXPECT_EQ(-1, XL_BezierPathPoints(pdev(), 2, c, &cur));
  EXPECT_EQ(-1, XL_BezierPathPoints(pdev(), 4, c, &cur));
  EXPECT_TRUE(Take().empty());
}

TEST_F(Coords, FarCurveGetsATransformOfItsOwn) {
  XL_POINT cur{0, 0};
  const XL_POINT c[6] = {{100000, 0}, {100010, 0}, {100020, 10}, {100030, 10}, {100040, 10}, {100050, 10}};
  ASSERT_EQ(0, XL_BezierPathPoints(pdev(), 6, c, &cur));
  const Bytes out = Take();
  // Origin (100010, 5): 32767 x 3 + 1709, then all six points as signed bytes.
  const std::string hex = xltest::ToHex(out);
  EXPECT_EQ(0u, hex.find(xltest::ToHex(Hex("D3 FF 7F 05 00 F8 2A 75 D3 FF 7F 00 00 F8 2A 75 D3 FF 7F 00 00 F8 2A 75 "
                                           "D3 AD 06 00 00 F8 2A 75"))));
  EXPECT_NE(std::string::npos,
            hex.find(xltest::ToHex(Hex("C1 06 00 F8 4D C0 01 F8 50 93 FB 0C F6 FB 00 FB 0A 05 14 05 1E 05 28 05"))));
  EXPECT_EQ(100050, cur.x);
  EXPECT_EQ(10, cur.y);
}

TEST_F(Coords, TemporaryTransformsUndoThemselves) {
  XL_TEMP_TRANSFORM xf{0, 0, 90, 2.0f, 4.0f};
  ASSERT_EQ(0, XL_PushTempTransform(pdev(), &xf));
  ASSERT_EQ(0, XL_PopTempTransform(pdev(), &xf));
  EXPECT_BYTES(
      "C3 5A 00 F8 29 76 D5 00 00 00 40 00 00 80 40 F8 2B 77 "
      "D5 00 00 00 3F 00 00 80 3E F8 2B 77 C3 A6 FF F8 29 76",
      Take());
  XL_TEMP_TRANSFORM id;
  XL_InitTempTransform(&id);
  ASSERT_EQ(0, XL_PushTempTransform(pdev(), &id));
  ASSERT_EQ(0, XL_PopTempTransform(pdev(), &id));
  EXPECT_TRUE(Take().empty());
  ASSERT_EQ(0, XL_MovePageOrigin(pdev(), 0, 0));
  EXPECT_BYTES("D3 00 00 00 00 F8 2A 75", Take());
  ASSERT_EQ(0, XL_MovePageOrigin(pdev(), INT32_MIN, 0));
  EXPECT_EQ(65536u * 8u, Take().size()) << "2^31 / 32768 steps";
}

struct CtmCase {
  const char* name;
  float m11, m12, m21, m22;
  LONG sheetKind;
  const char* comment;  // hex of the comment operator, or ""
  SHORT sheetAngle;     // written after SetPageDefaultCTM unless 0
  SHORT ox, oy;         // the origin written for (100, 200)
  float sx, sy;
  SHORT angle;
};

TEST_F(Coords, PageTransformOfADrawingTransform) {
  // With a turned sheet the origin and the page's own turn are what is
  // left once the sheet's turn is taken out: the printer applies that turn
  // last, and the page lands where the matrix says.
  const CtmCase cases[] = {
      {"identity", 1, 0, 0, 1, 0, "", 0, 100, 200, 1, 1, 0},
      {"scaled", 2, 0, 0, 3, 0, "", 0, 100, 200, 2, 3, 0},
      {"half turn", -1, 0, 0, -2, 0, "", 0, 100, 200, 1, 2, 180},
      {"mirrored", -1, 0, 0, 1, 0, "C8 C0 09 4D 49 52 52 4F 52 21 21 21 F8 81 47", 0, 100, 200, 1, 1, 0},
      {"quarter turn", 0, -1, 2, 0, 0, "", 0, 100, 200, 1, 2, 90},
      {"three quarters", 0, 1, -1, 0, 0, "", 0, 100, 200, 1, 1, 270},
      {"turned mirror", 0, 1, 1, 0, 0, "C8 C0 09 4D 49 52 52 4F 52 21 21 21 F8 81 47", 0, 100, 200, 1, 1, 90},
      {"sheared", 3, 4, 0, 1, 0, "C8 C0 06 43 54 4D 21 21 21 F8 81 47", 0, 100, 200, 5, 1, 0},
      // Sheet turn 180, 90, 270: the point (100, 200) turned back by it.
      {"sheet half turn", 1, 0, 0, 1, 2, "", 180, -100, -200, 1, 1, 180},
      {"sheet quarter", 1, 0, 0, 1, 3, "", 90, -200, 100, 1, 1, 270},
      {"sheet three quarters", 1, 0, 0, 1, 4, "", 270, 200, -100, 1, 1, 90},
      {"page turned on a turned sheet", 0, -1, 1, 0, 3, "", 90, -200, 100, 1, 1, 0},
      {"other sheet kind", 1, 0, 0, 1, 7, "", 0, 100, 200, 1, 1, 0},
  };
  for (const CtmCase& c : cases) {
    SCOPED_TRACE(c.name);
    pdev()->jobState.sheetRotationKind = c.sheetKind;
    ASSERT_EQ(0, XL_WritePageCTM(pdev(), c.m11, c.m12, c.m21, c.m22, 100, 200));
    Bytes expected = Hex(c.comment);
    auto add = [&expected](const Bytes& b) { expected.insert(expected.end(), b.begin(), b.end()); };
    auto le16 = [](SHORT v) { return Bytes{static_cast<BYTE>(v & 0xFF), static_cast<BYTE>((v >> 8) & 0xFF)}; };
    auto f32 = [](float f) {
      DWORD b;
      std::memcpy(&b, &f, 4);
      return Bytes{static_cast<BYTE>(b), static_cast<BYTE>(b >> 8), static_cast<BYTE>(b >> 16),
                   static_cast<BYTE>(b >> 24)};
    };
    add(Hex("74"));
    if (c.sheetAngle != 0) {
      add({0xC3});
      add(le16(c.sheetAngle));
      add(Hex("F8 29 76"));
    }
    add({0xD3});
    add(le16(c.ox));
    add(le16(c.oy));
    add(Hex("F8 2A 75 D5"));
    add(f32(c.sx));
    add(f32(c.sy));
    add(Hex("F8 2B 77 C3"));
    add(le16(c.angle));
    add(Hex("F8 29 76"));
    EXPECT_EQ(xltest::ToHex(expected), xltest::ToHex(Take()));
  }
}

TEST(CoordsHypot, LengthsWithoutOverflow) {
  EXPECT_NEAR(5.0f, XL_Hypot(3.0f, 4.0f), 1e-5f);
  EXPECT_NEAR(5.0f, XL_Hypot(-4.0f, 3.0f), 1e-5f);
  EXPECT_EQ(2.0f, XL_Hypot(0.0f, -2.0f));
  EXPECT_EQ(0.0f, XL_Hypot(0.0f, 0.0f));
  EXPECT_NEAR(1.41421356e30f, XL_Hypot(1e30f, 1e30f), 1e24f);
}

}  // namespace
