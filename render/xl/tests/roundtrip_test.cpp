// A page written through the encoder, read back by the stream inspector
// operator for operator; the coordinates that went through page-origin
// moves and scales are followed as the device would and land where they
// were asked to.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "xl/coords.h"
#include "xl/encoder.h"
#include "xl/operators.h"
#include "xl_capture.h"
#include "xlinspect/inspect.h"

namespace {

using xltest::Bytes;

// Stands at the very start of the job, ahead of the session, and is written as raw bytes because
// it is not an operator.
const char kHeader[] = ") HP-PCL XL;2;1;QZVKL2-0.0.0,\n";

// The page coordinate system as the device keeps it for the temporary
// transforms: an origin and a scale (no rotation inside one operator).
struct Device {
  double ox = 0, oy = 0, sx = 1, sy = 1;
  double cx = 0, cy = 0;  // current point in device units
  // A move is counted in the units in force at that moment, so it is multiplied by the scale:
  // after a scale of 3, a move of 10 shifts the origin by 30. The order of moves and scales
  // therefore matters.
  void Origin(double x, double y) {
    ox += x * sx;
    oy += y * sy;
  }
  // Scales multiply up and leave the origin where it is, so a scale of 3 is undone by one of 1/3.
  void Scale(double x, double y) {
    sx *= x;
    sy *= y;
  }
  void Absolute(double x, double y) {
    cx = ox + x * sx;
    cy = oy + y * sy;
  }
  void Relative(double x, double y) {
    cx += x * sx;
    cy += y * sy;
  }
};

class RoundTrip : public xltest::XlTest {
 protected:
  void Write(const std::string& name, int result) {
    ASSERT_EQ(0, result) << name;
  }
};

TEST_F(RoundTrip, APageReadsBackOperatorForOperator) {
  // The minus one keeps the string's terminating zero out of the stream.
  ASSERT_EQ(0, XL_WriteBytes(pdev(), sizeof kHeader - 1, reinterpret_cast<const BYTE*>(kHeader)));
  std::vector<std::string> expected;
  // Checks a writer's result and notes the operators it should have added, in stream order. An
  // empty list marks a call that writes no operator, either because the value is cached or because
  // it writes plain data.
  auto W = [&](int result, std::vector<std::string> names) {
    ASSERT_EQ(0, result);
    expected.insert(expected.end(), names.begin(), names.end());
  };

  W(XL_BeginSession(pdev(), 600, 600, 0, 0), {"BeginSession"});
  W(XL_OpenDataSource(pdev(), 0, 1), {"OpenDataSource"});
  W(XL_CommentPageColor(pdev(), 1), {"Comment"});
  W(XL_BeginPage(pdev(), 0, 1, 2, 0, 0, 0, "Plain", XL_OMIT, 0, XL_OMIT, XL_OMIT), {"BeginPage"});
  W(XL_SetColorSpace(pdev(), XL_COLOR_SPACE_RGB), {"SetColorSpace"});
  W(XL_SetBrushRGB(pdev(), 10, 20, 30), {"SetBrushSource"});
  W(XL_SetBrushRGB(pdev(), 10, 20, 30), {});  // cached
  W(XL_SetPenGray(pdev(), 0), {"SetPenSource"});
  W(XL_SetPenWidth(pdev(), 3), {"SetPenWidth"});
  W(XL_SetLineCap(pdev(), 1), {"SetLineCap"});
  const WORD dash[3] = {10, 5, 2};
  W(XL_SetLineDash(pdev(), 3, dash, 4), {"SetLineDash"});
  W(XL_SetMiterLimitReal(pdev(), 2.5f), {"SetMiterLimit"});
  W(XL_SetClipRect(pdev(), 0, 0, 0, 5000, 7000), {"SetClipRectangle"});
  // 40000 is above 32767, the largest sint16. Two origin moves bring the point within reach and
  // two more put the origin back after the cursor is set.
  W(XL_SetCursor(pdev(), 40000, 10),
    {"SetPageOrigin", "SetPageOrigin", "SetCursor", "SetPageOrigin", "SetPageOrigin"});
  W(XL_NewPath(pdev()), {"NewPath"});
  // Must equal the cursor set above, because the path writers take their offsets from it. It is
  // passed by address and has to stand at (100, 100) when the curve begins.
  XL_POINT cur{40000, 10};
  // The steps are (10, 10), (90, 280) and (-40000, -200); the last one lies below -32768. As
  // absolute values, all coordinates stay under 65535.
  const XL_POINT line[3] = {{40010, 20}, {40100, 300}, {100, 100}};
  // The step back to (100, 100) fits no relative type: absolute uint16.
  W(XL_LinePathPoints(pdev(), 3, line, &cur), {"LinePath"});
  // Counted from (100, 100) the three points are (10, 10), (20, 0) and (30, -10), small enough for
  // the relative form.
  const XL_POINT curve[3] = {{110, 110}, {120, 100}, {130, 90}};
  W(XL_BezierPathPoints(pdev(), 3, curve, &cur), {"BezierRelPath"});
  W(XL_CloseSubPath(pdev()), {"CloseSubPath"});
  W(XL_PaintPath(pdev()), {"PaintPath"});
  // A width of 140000 exceeds the 65535 units that 16-bit coordinates span. With the page scaled
  // by 3 it is about 46667 units. The operators after the rectangle undo the scale and the moves.
  W(XL_Rectangle(pdev(), 0, 0, 140000, 10),
    {"SetPageOrigin", "SetPageOrigin", "SetPageOrigin", "SetPageScale", "Rectangle", "SetPageScale",
     "SetPageOrigin", "SetPageOrigin", "SetPageOrigin"});
  W(XL_Ellipse(pdev(), 10, 10, 200, 100), {"Ellipse"});
  const BYTE arial[5] = {'A', 'r', 'i', 'a', 'l'};
  W(XL_SetFont(pdev(), 5, arial, 12.0f, 277), {"SetFont"});
  W(XL_SetCharAngle(pdev(), 0), {"SetCharAngle"});
  // Comes after the rectangle, so the position followed below shows whether the page system was
  // really restored.
  W(XL_SetCursor(pdev(), 100, 500), {"SetCursor"});
  const WORD text[3] = {'a', 'b', 'c'};
  const SHORT spacing[3] = {30, 30, 30};
  W(XL_Text(pdev(), 3, text, TRUE, FALSE, spacing, nullptr), {"Text"});
  // With an angle set before, the scale is followed by the angle once more; from a reset cache the
  // same call writes SetCharScale alone.
  W(XL_SetCharScale(pdev(), 2.0f, 1.0f), {"SetCharScale", "SetCharAngle"});
  const BYTE pixels[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  W(XL_BeginImage(pdev(), 1, 3, 2, 2, 20, 20), {"BeginImage"});
  // Announces 12 bytes, which the next write must supply exactly, or the parser would take the
  // wrong bytes for operators.
  W(XL_ReadImage(pdev(), 0, 2, 0, 0, 12), {"ReadImage"});
  W(XL_WriteImageData(pdev(), 12, pixels), {});
  W(XL_EndImage(pdev()), {"EndImage"});
  const BYTE patternData[2] = {0xAA, 0x55};
  // The braces zero every field, so those not set below are 0.
  XL_PATTERN_DEF pat{};
  pat.colorSpace = XL_COLOR_SPACE_GRAY;
  pat.colorMapping = 1;
  pat.sourceWidth = 8;
  pat.sourceHeight = 2;
  pat.destWidth = 8;
  pat.destHeight = 2;
  pat.patternId = 3;
  pat.dataLength = 2;
  pat.data = patternData;
  W(XL_SetBrushPattern(pdev(), &pat),
    {"SetColorSpace", "BeginRastPattern", "ReadRastPattern", "EndRastPattern", "SetBrushSource"});
  W(XL_PushGS(pdev()), {"PushGS"});
  W(XL_BeginStream(pdev(), "MACRO"), {"BeginStream"});
  // The length has to match the macro's two bytes. They are PushGS and PopGS, but they travel as
  // embedded data and so add nothing to the expected names.
  W(XL_ReadStream(pdev(), 2), {"ReadStream"});
  const BYTE macro[2] = {0x61, 0x60};
  W(XL_WriteEmbeddedData(pdev(), 2, macro), {});
  W(XL_WriteOperator(pdev(), XL_OP_END_STREAM), {"EndStream"});
  W(XL_ExecStream(pdev(), "MACRO"), {"ExecStream"});
  W(XL_PopGS(pdev()), {"PopGS"});
  const BYTE pass[4] = {2, 0, 0x1B, 'E'};
  // Success is the payload length 2 and not 0, so this call cannot go through W and its name is
  // added by hand.
  ASSERT_EQ(2, XL_PassThrough(pdev(), 4, pass));
  expected.push_back("PassThrough");
  W(XL_WritePageCTM(pdev(), 0, -1, 1, 0, 300, 400),
    {"SetPageDefaultCTM", "SetPageOrigin", "SetPageScale", "SetPageRotation"});
  W(XL_EndPage(pdev(), 2), {"EndPage"});
  W(XL_CloseDataSource(pdev()), {"CloseDataSource"});
  W(XL_EndSession(pdev()), {"EndSession"});

  const Bytes job = Take();
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::Parse(job.data(), job.size(), &items, &error)) << xlinspect::FormatError(error);
  EXPECT_EQ(expected, xlinspect::OperatorNames(items));

  // A few attributes as the inspector reads them.
  const xlinspect::Item* page = xlinspect::FindOperator(items, "BeginPage");
  ASSERT_NE(nullptr, page);
  EXPECT_EQ("Plain", page->TextAttr("MediaType").value_or(""));
  // The fallback differs from the expected value, so an absent attribute cannot pass for a written
  // 0.
  EXPECT_EQ(0, page->IntAttr("SimplexPageMode").value_or(-1));
  EXPECT_FALSE(page->HasAttribute("DuplexPageMode"));
  const xlinspect::Item* dashOp = xlinspect::FindOperator(items, "SetLineDash");
  EXPECT_EQ(4, dashOp->IntAttr("DashOffset").value_or(-1));
  EXPECT_EQ(5, dashOp->IntAttr("LineDashStyle", 1).value_or(-1));
  EXPECT_EQ(2.5, xlinspect::FindOperator(items, "SetMiterLimit")->RealAttr("MiterLength").value_or(0));
  EXPECT_EQ("Arial", xlinspect::FindOperator(items, "SetFont")->TextAttr("FontName").value_or(""));
  EXPECT_EQ(std::vector<std::string>{"QZPC=01"}, xlinspect::CommentTexts(items));
  EXPECT_EQ(12u, xlinspect::FindOperator(items, "ReadImage")->data.bytes.size());
  EXPECT_EQ((std::vector<uint8_t>{0x1B, 'E'}), xlinspect::FindOperator(items, "PassThrough")->data.bytes);
  EXPECT_EQ(2, xlinspect::FindOperator(items, "EndPage")->IntAttr("PageCopies").value_or(0));
  EXPECT_EQ(90, xlinspect::FindOperator(items, "SetPageRotation", 0)->IntAttr("PageAngle").value_or(0));

  // Follow the coordinates as the device does.
  Device dev;
  // Positions in device units, gathered in stream order and compared with the requested ones at
  // the end.
  std::vector<std::pair<double, double>> cursor, pathPoints, boxes;
  for (const xlinspect::Item& it : items) {
    if (it.kind != xlinspect::ItemKind::kOperator) continue;
    if (it.name == "SetPageDefaultCTM") break;  // the page transform part is checked above
    if (it.name == "SetPageOrigin") {
      dev.Origin(it.IntAttr("PageOrigin", 0).value(), it.IntAttr("PageOrigin", 1).value());
    } else if (it.name == "SetPageScale") {
      dev.Scale(it.RealAttr("PageScale", 0).value(), it.RealAttr("PageScale", 1).value());
    } else if (it.name == "SetCursor") {
      dev.Absolute(it.IntAttr("Point", 0).value(), it.IntAttr("Point", 1).value());
      cursor.emplace_back(dev.cx, dev.cy);
    } else if (it.name == "LineRelPath" || it.name == "BezierRelPath" || it.name == "LinePath" ||
               it.name == "BezierPath") {
      std::vector<std::pair<int32_t, int32_t>> pts;
      ASSERT_TRUE(xlinspect::DecodePoints(it, &pts));
      const bool rel = it.name.find("Rel") != std::string::npos;
      const bool curves = it.name.find("Bezier") != std::string::npos;
      // The base that relative offsets are added to; it starts at the current point left by the
      // last cursor or path.
      double sx = dev.cx, sy = dev.cy;  // a relative curve counts from its start
      for (size_t i = 0; i < pts.size(); ++i) {
        if (rel) {
          dev.cx = sx + pts[i].first * dev.sx;
          dev.cy = sy + pts[i].second * dev.sy;
          // For lines every point becomes the next base. For curves only the end point does, so
          // both control points and the end count from the same start: from (100, 100), offset
          // (30, -10) gives (130, 90).
          if (!curves || i % 3 == 2) {
            sx = dev.cx;
            sy = dev.cy;
          }
        } else {
          dev.Absolute(pts[i].first, pts[i].second);
        }
        pathPoints.emplace_back(dev.cx, dev.cy);
      }
    } else if (it.name == "Rectangle") {
      const xlinspect::Attribute* box = it.FindAttribute("BoundingBox");
      ASSERT_NE(nullptr, box);
      // The two corners are stored one after the other, each carried through the origin and scale
      // in force at the rectangle.
      boxes.emplace_back(dev.ox + box->value.Real(0) * dev.sx, dev.oy + box->value.Real(1) * dev.sy);
      boxes.emplace_back(dev.ox + box->value.Real(2) * dev.sx, dev.oy + box->value.Real(3) * dev.sy);
    }
  }
  // Two cursor calls were made; the count also guards the indexing that follows.
  ASSERT_EQ(2u, cursor.size());
  EXPECT_NEAR(40000, cursor[0].first, 1e-6);
  EXPECT_NEAR(10, cursor[0].second, 1e-6);
  // After the scale of 3 and its float inverse a trace of rounding stays.
  EXPECT_NEAR(100, cursor[1].first, 1e-2);
  EXPECT_NEAR(500, cursor[1].second, 1e-2);
  const XL_POINT all[6] = {line[0], line[1], line[2], curve[0], curve[1], curve[2]};
  ASSERT_EQ(6u, pathPoints.size());
  for (size_t i = 0; i < 6; ++i) {
    // The paths come before the scaled rectangle, with only whole-number moves behind them, so the
    // match must be practically exact.
    EXPECT_NEAR(all[i].x, pathPoints[i].first, 1e-6) << i;
    EXPECT_NEAR(all[i].y, pathPoints[i].second, 1e-6) << i;
  }
  ASSERT_EQ(2u, boxes.size());
  EXPECT_NEAR(0, boxes[0].first, 3);  // the scale of 3 costs up to 3 units
  // 140000 / 3 is not whole: rounded to 46667 it comes back as 140001.
  EXPECT_NEAR(140000, boxes[1].first, 3);
  EXPECT_NEAR(10, boxes[1].second, 3);
  // Back where it started: only float rounding of 1/3 remains.
  EXPECT_NEAR(1.0, dev.sx, 1e-6);
  EXPECT_NEAR(0.0, dev.ox, 1e-2);
}

}  // namespace
