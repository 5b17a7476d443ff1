// Paths drawn through the path worker into a real output stream and read
// back with the stream inspector: strokes, fills, ellipses, curves, dashes,
// clips and the clip state, and coordinates beyond the 16-bit range.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "render/output_stream.h"
#include "render/paths.h"
#include "render/pdev.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/winddi.h"
#include "xl/state_cache.h"
#include "xlinspect/inspect.h"

namespace {

using xlinspect::Item;

const char kHeader[] = ") HP-PCL XL;2;1;QZVKL2-0.0.0,\n";
const char16_t kStreamPath[] = u"C:\\path_capture.bin";

struct PathDeleter {
  void operator()(PATHOBJ* p) const { EngDeletePath(p); }
};
using PathPtr = std::unique_ptr<PATHOBJ, PathDeleter>;
struct ClipDeleter {
  void operator()(CLIPOBJ* c) const { EngDeleteClip(c); }
};
using ClipPtr = std::unique_ptr<CLIPOBJ, ClipDeleter>;

POINTFIX Px(LONG x, LONG y) { return POINTFIX{LTOFX(x), LTOFX(y)}; }

PathPtr Line(LONG x1, LONG y1, LONG x2, LONG y2) {
  PathPtr p(EngCreatePath());
  const POINTFIX to = Px(x2, y2);
  EXPECT_TRUE(PATHOBJ_bMoveTo(p.get(), Px(x1, y1)));
  EXPECT_TRUE(PATHOBJ_bPolyLineTo(p.get(), &to, 1));
  return p;
}

PathPtr Rect(LONG l, LONG t, LONG r, LONG b) {
  PathPtr p(EngCreatePath());
  const RECTFX box{LTOFX(l), LTOFX(t), LTOFX(r), LTOFX(b)};
  EXPECT_TRUE(PATHOBJ_bAddRectangle(p.get(), &box));
  return p;
}

ClipPtr RectClip(LONG l, LONG t, LONG r, LONG b) {
  ClipPtr c(EngCreateClip());
  const RECTL rect{l, t, r, b};
  EXPECT_TRUE(CLIPOBJ_bSetRects(c.get(), &rect, 1));
  return c;
}

// A PDEV on an open page whose stream goes to a file in a fresh system
// root.
class PathTest : public ::testing::Test {
 protected:
  PathTest() : pdev_(new PDEV()) {
    pdev_->tag = PDEV_TAG;
    pdev_->closingTag = PDEV_TAG;
    pdev_->heap = HeapCreate(0, PDEV_HEAP_INITIAL_SIZE, 0);
    pdev_->logicalDpi = 600;
    // Job open, output begun, side and logical page open.
    pdev_->jobState.state = 0x000F;
    stream_ = OUT_StreamCreate(nullptr);
    DWORD size = 0;
    EXPECT_EQ(0, OUT_StreamOpenFile(stream_, kStreamPath, &size, 1));
    hostPath_ = plat::ToHostPath(kStreamPath);
    pdev_->stream = stream_;
    XL_ResetStateCache(&pdev_->xlCache);
    surface_.dhpdev = reinterpret_cast<DHPDEV>(pdev_.get());
    LINEATTRS_vInitCosmetic(&thin_, 1);
    BRUSHOBJ_vInitSolid(&red_, 0x00FF0000u);
  }
  ~PathTest() override {
    PATH_FreeClipState(pdev_.get());
    OUT_StreamDestroy(stream_);
    HeapDestroy(pdev_->heap);
  }

  // The operators written since the last call.
  std::vector<Item> Take() {
    EXPECT_EQ(0, OUT_StreamFlush(stream_));
    std::ifstream in(hostPath_, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string fresh = kHeader + all.substr(taken_ < all.size() ? taken_ : all.size());
    taken_ = all.size();
    lastBytes_ = fresh.size() - (sizeof kHeader - 1);
    std::vector<Item> items;
    xlinspect::Error error;
    EXPECT_TRUE(xlinspect::Parse(fresh, &items, &error)) << xlinspect::FormatError(error);
    if (!items.empty()) items.erase(items.begin());  // the stream header
    return items;
  }
  static std::vector<std::string> Names(const std::vector<Item>& items) { return xlinspect::OperatorNames(items); }

  BOOL Stroke(PATHOBJ* p, CLIPOBJ* clip = nullptr, LINEATTRS* la = nullptr) {
    return PATH_DrawPath(&surface_, p, clip, nullptr, &red_, la != nullptr ? la : &thin_, nullptr, nullptr,
                         MIX_COPYPEN, 0, PATH_MODE_STROKE);
  }
  BOOL Fill(PATHOBJ* p, CLIPOBJ* clip = nullptr, FLONG options = FP_ALTERNATEMODE) {
    return PATH_DrawPath(&surface_, p, clip, nullptr, nullptr, nullptr, &red_, nullptr, MIX_COPYPEN, options,
                         PATH_MODE_FILL);
  }

  std::unique_ptr<PDEV> pdev_;
  pcltest::ScopedSysRoot root_;
  OUTPUT_STREAM* stream_ = nullptr;
  std::string hostPath_;
  size_t taken_ = 0;
  size_t lastBytes_ = 0;
  SURFOBJ surface_{};
  LINEATTRS thin_;
  BRUSHOBJ red_;
};

bool Has(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names) {
    if (n == name) return true;
  }
  return false;
}

TEST_F(PathTest, StrokedLineIsAPathWithPenAndNullBrush) {
  PathPtr line = Line(10, 20, 300, 400);
  ASSERT_TRUE(Stroke(line.get()));
  const std::vector<Item> items = Take();
  const std::vector<std::string> names = Names(items);
  EXPECT_TRUE(Has(names, "SetPenWidth"));
  EXPECT_TRUE(Has(names, "SetLineDash"));  // solid line
  EXPECT_TRUE(Has(names, "SetROP"));
  EXPECT_TRUE(Has(names, "SetBrushSource"));  // null brush
  EXPECT_FALSE(Has(names, "SetClipToPage"));
  const Item* pen = xlinspect::FindOperator(items, "SetPenSource");
  ASSERT_NE(nullptr, pen);
  const xlinspect::Attribute* rgb = pen->FindAttribute("RGBColor");
  ASSERT_NE(nullptr, rgb);
  EXPECT_EQ(255, rgb->value.Int(0));
  EXPECT_EQ(0, rgb->value.Int(2));
  const Item* cursor = xlinspect::FindOperator(items, "SetCursor");
  ASSERT_NE(nullptr, cursor);
  EXPECT_EQ(10, cursor->IntAttr("Point", 0));
  EXPECT_EQ(20, cursor->IntAttr("Point", 1));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "NewPath"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "PaintPath"));
  // NewPath, SetCursor, the line, PaintPath, in that order, at the end.
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ("NewPath", names[names.size() - 4]);
  EXPECT_EQ("PaintPath", names.back());
  EXPECT_NE(std::string::npos, names[names.size() - 2].find("Line"));
}

TEST_F(PathTest, FilledRectangleAndEllipseUseTheirOwnOperators) {
  PathPtr rect = Rect(100, 120, 200, 150);
  ASSERT_TRUE(Fill(rect.get(), nullptr, FP_WINDINGMODE));
  std::vector<Item> items = Take();
  const Item* r = xlinspect::FindOperator(items, "Rectangle");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(100, r->IntAttr("BoundingBox", 0));
  EXPECT_EQ(120, r->IntAttr("BoundingBox", 1));
  EXPECT_EQ(200, r->IntAttr("BoundingBox", 2));
  EXPECT_EQ(150, r->IntAttr("BoundingBox", 3));
  const Item* fill = xlinspect::FindOperator(items, "SetFillMode");
  ASSERT_NE(nullptr, fill);
  EXPECT_EQ(0, fill->IntAttr("FillMode"));  // non-zero winding
  EXPECT_TRUE(Has(Names(items), "SetPenSource"));  // null pen
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "PaintPath"));

  PathPtr ellipse(EngCreatePath());
  const RECTFX box{LTOFX(10), LTOFX(20), LTOFX(110), LTOFX(70)};
  ASSERT_TRUE(PATHOBJ_bAddEllipse(ellipse.get(), &box));
  ASSERT_TRUE(Fill(ellipse.get()));
  items = Take();
  const Item* e = xlinspect::FindOperator(items, "Ellipse");
  ASSERT_NE(nullptr, e);
  EXPECT_EQ(10, e->IntAttr("BoundingBox", 0));
  EXPECT_EQ(20, e->IntAttr("BoundingBox", 1));
  EXPECT_EQ(111, e->IntAttr("BoundingBox", 2));  // right and bottom one past
  EXPECT_EQ(71, e->IntAttr("BoundingBox", 3));
  EXPECT_EQ(1, xlinspect::FindOperator(items, "SetFillMode")->IntAttr("FillMode"));

  // An unknown fill rule is refused.
  EXPECT_FALSE(Fill(rect.get(), nullptr, 7));
}

TEST_F(PathTest, StyledEllipseStrokeAndBeziersArePaths) {
  PathPtr curve(EngCreatePath());
  const POINTFIX c[6] = {Px(20, 0), Px(40, 0), Px(60, 20), Px(80, 40), Px(90, 40), Px(100, 30)};
  ASSERT_TRUE(PATHOBJ_bMoveTo(curve.get(), Px(0, 20)));
  ASSERT_TRUE(PATHOBJ_bPolyBezierTo(curve.get(), c, 6));
  ASSERT_TRUE(PATHOBJ_bCloseFigure(curve.get()));
  ASSERT_TRUE(Stroke(curve.get()));
  std::vector<Item> items = Take();
  std::vector<std::string> names = Names(items);
  ASSERT_GE(names.size(), 4u);
  EXPECT_NE(std::string::npos, names[names.size() - 3].find("Bezier"));
  EXPECT_EQ("CloseSubPath", names[names.size() - 2]);

  // A dashed outline of an ellipse is not a plain line: drawn as curves.
  FLOAT_LONG style[2];
  style[0].l = 2;
  style[1].l = 1;
  LINEATTRS dashed = thin_;
  dashed.cstyle = 2;
  dashed.pstyle = style;
  PathPtr ellipse(EngCreatePath());
  const RECTFX box{0, 0, LTOFX(50), LTOFX(50)};
  ASSERT_TRUE(PATHOBJ_bAddEllipse(ellipse.get(), &box));
  ASSERT_TRUE(Stroke(ellipse.get(), nullptr, &dashed));
  items = Take();
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "Ellipse"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "PaintPath"));
}

TEST_F(PathTest, BezierRecordOfFivePointsFails) {
  POINTFIX pts[6] = {Px(0, 0), Px(1, 1), Px(2, 2), Px(3, 3), Px(4, 4), Px(5, 5)};
  FLAT_PATH_COPY copy{};
  copy.records[0] = FLAT_PATH_RECORD{PD_BEGINSUBPATH | PD_ENDSUBPATH | PD_BEZIERS, 6, pts};
  SetLastError(0);
  EXPECT_EQ(0, PATH_WritePath(pdev_.get(), nullptr, &copy, 1, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  copy.records[0].count = 4;  // start point and one curve
  BOOL wrote = FALSE;
  EXPECT_EQ(1, PATH_WritePath(pdev_.get(), nullptr, &copy, 1, &wrote));
  EXPECT_TRUE(wrote);
}

TEST_F(PathTest, DashesScaleAndStartGap) {
  struct Scale {
    LONG unit;
    DWORD dpi;
    DWORD expected;
  };
  for (const Scale& s : {Scale{0, 600, 24}, Scale{3, 1200, 6}, Scale{25, 600, 24}, Scale{1, 300, 0}}) {
    EXPECT_EQ(s.expected, PATH_StyleScale(s.unit, s.dpi)) << s.unit << " " << s.dpi;
  }

  // Geometric: floats at scale 1; the start gap puts the last element first
  // and adds it to the offset. A miter limit under 1 is raised to 1.
  FLOAT_LONG style[3];
  style[0].e = 10.7f;
  style[1].e = 4.0f;
  style[2].e = 6.0f;
  LINEATTRS la;
  LINEATTRS_vInitGeometric(&la, 5.9f, JOIN_BEVEL, ENDCAP_SQUARE);
  la.fl |= LA_STARTGAP;
  la.cstyle = 3;
  la.pstyle = style;
  la.elStyleState.e = 2.0f;
  la.eMiterLimit = 0.5f;
  PathPtr line = Line(0, 0, 100, 0);
  ASSERT_TRUE(Stroke(line.get(), nullptr, &la));
  std::vector<Item> items = Take();
  const Item* dash = xlinspect::FindOperator(items, "SetLineDash");
  ASSERT_NE(nullptr, dash);
  const xlinspect::Attribute* values = dash->FindAttribute("LineDashStyle");
  ASSERT_NE(nullptr, values);
  ASSERT_EQ(3u, values->value.Count());
  EXPECT_EQ(6, values->value.Int(0));
  EXPECT_EQ(10, values->value.Int(1));
  EXPECT_EQ(4, values->value.Int(2));
  EXPECT_EQ(8, dash->IntAttr("DashOffset"));
  EXPECT_EQ(5, xlinspect::FindOperator(items, "SetPenWidth")->IntAttr("PenWidth"));
  EXPECT_EQ(2, xlinspect::FindOperator(items, "SetLineJoin")->IntAttr("LineJoinStyle"));
  EXPECT_EQ(2, xlinspect::FindOperator(items, "SetLineCap")->IntAttr("LineCapStyle"));
  const Item* miter = xlinspect::FindOperator(items, "SetMiterLimit");
  ASSERT_NE(nullptr, miter);
  EXPECT_EQ(1.0, miter->RealAttr("MiterLength").value_or(miter->IntAttr("MiterLength").value_or(-1)));

  // Cosmetic alternate: {1, 1}.
  LINEATTRS alt = thin_;
  alt.fl = LA_ALTERNATE;
  ASSERT_TRUE(Stroke(line.get(), nullptr, &alt));
  items = Take();
  dash = xlinspect::FindOperator(items, "SetLineDash");
  ASSERT_NE(nullptr, dash);
  EXPECT_EQ(2u, dash->FindAttribute("LineDashStyle")->value.Count());
  EXPECT_EQ(1, dash->FindAttribute("LineDashStyle")->value.Int(0));

  // Cosmetic styled at 600 dpi, unit unreadable (24): elements x 24.
  FLOAT_LONG cs[2];
  cs[0].l = 3;
  cs[1].l = 1;
  LINEATTRS styled = thin_;
  styled.cstyle = 2;
  styled.pstyle = cs;
  ASSERT_TRUE(Stroke(line.get(), nullptr, &styled));
  items = Take();
  dash = xlinspect::FindOperator(items, "SetLineDash");
  ASSERT_NE(nullptr, dash);
  EXPECT_EQ(72, dash->FindAttribute("LineDashStyle")->value.Int(0));
  EXPECT_EQ(24, dash->FindAttribute("LineDashStyle")->value.Int(1));

  // Lengths that all come out 0 are drawn solid, not as an empty dash.
  FLOAT_LONG zero[2];
  zero[0].e = 0.4f;
  zero[1].e = 0.2f;
  LINEATTRS tiny;
  LINEATTRS_vInitGeometric(&tiny, 1.0f, JOIN_ROUND, ENDCAP_ROUND);
  tiny.cstyle = 2;
  tiny.pstyle = zero;
  ASSERT_TRUE(Stroke(line.get(), nullptr, &tiny));
  items = Take();
  dash = xlinspect::FindOperator(items, "SetLineDash");
  ASSERT_NE(nullptr, dash);
  EXPECT_FALSE(dash->HasAttribute("LineDashStyle"));
}

TEST_F(PathTest, EmptyClipRectangleDrawsNothing) {
  ClipPtr clip(EngCreateClip());
  ASSERT_TRUE(CLIPOBJ_bSetRects(clip.get(), nullptr, 0));
  PathPtr rect = Rect(0, 0, 10, 10);
  EXPECT_TRUE(Fill(rect.get(), clip.get()));
  const std::vector<Item> items = Take();
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "Rectangle"));
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "SetClipRectangle"));
}

TEST_F(PathTest, ClipRectanglesFollowTheClipState) {
  PathPtr line = Line(10, 10, 90, 90);
  ClipPtr outer = RectClip(0, 0, 50, 50);
  ASSERT_TRUE(Stroke(line.get(), outer.get()));
  std::vector<Item> items = Take();
  const Item* clip = xlinspect::FindOperator(items, "SetClipRectangle");
  ASSERT_NE(nullptr, clip);
  EXPECT_EQ(50, clip->IntAttr("BoundingBox", 2));
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "SetClipToPage"));
  EXPECT_EQ(static_cast<DWORD>(PATH_CLIP_RECT), pdev_->clip.kind);

  // The same clip again: nothing.
  ASSERT_TRUE(Stroke(line.get(), outer.get()));
  items = Take();
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "SetClipRectangle"));

  // Inside the one in force: intersected, no reset.
  ClipPtr inner = RectClip(5, 5, 40, 40);
  ASSERT_TRUE(Stroke(line.get(), inner.get()));
  items = Take();
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "SetClipRectangle"));
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "SetClipToPage"));

  // Larger: back to the page first.
  ASSERT_TRUE(Stroke(line.get(), outer.get()));
  items = Take();
  const std::vector<std::string> names = Names(items);
  ASSERT_EQ(1u, xlinspect::CountOperators(items, "SetClipToPage"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "SetClipRectangle"));

  // A drawing inside the clip needs none: the clip goes.
  PathPtr small = Line(20, 20, 30, 30);
  ASSERT_TRUE(Stroke(small.get(), outer.get()));
  items = Take();
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "SetClipToPage"));
  EXPECT_EQ(static_cast<DWORD>(PATH_CLIP_NONE), pdev_->clip.kind);

  // After a page start (which also resets the stream's state cache) the
  // first drawing without a clip resets the clip.
  XL_ResetStateCache(&pdev_->xlCache);
  PATH_ResetClipState(pdev_.get());
  ASSERT_TRUE(Stroke(small.get()));
  items = Take();
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "SetClipToPage"));
}

// While a stamp is drawn the application's clip does not count: a stamp of
// kind 1 (and the second section) stays inside the clip in force (the
// stamp rectangle), any other stamp covers the page; the stamp option
// paints every path a second time.
TEST_F(PathTest, StampSectionKeepsOrRemovesTheClipAndPaintsTwiceWithItsOption) {
  struct Case {
    const char* what;
    LONG open, second, kind1, kind2, optionalSecond, option;
    bool kept;
    size_t paints;
  };
  const Case cases[] = {
      {"tiled stamp", 1, 0, 1, 0, 0, 0, true, 1},
      {"tiled stamp, option on", 1, 0, 1, 0, 0, 1, true, 2},
      {"placed stamp", 1, 0, 0, 1, 0, 0, false, 1},
      {"placed stamp, option on", 1, 0, 0, 1, 0, 1, false, 2},
      {"second section", 0, 1, 1, 0, 0, 1, true, 1},
      {"second section of sheet annotations", 0, 1, 1, 0, 1, 1, false, 1},
  };
  PathPtr line = Line(10, 10, 90, 90);
  ClipPtr stampRect = RectClip(0, 0, 50, 50);
  ClipPtr application = RectClip(5, 5, 40, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stamp rectangle is the clip in force when the stamp is drawn.
    pdev_->jobState.stampSectionOpen = 0;
    pdev_->jobState.secondSection = 0;
    XL_ResetStateCache(&pdev_->xlCache);
    PATH_ResetClipState(pdev_.get());
    ASSERT_TRUE(Stroke(line.get(), stampRect.get()));
    Take();
    pdev_->jobState.stampSectionOpen = c.open;
    pdev_->jobState.secondSection = c.second;
    pdev_->layout.stampKind1 = c.kind1;
    pdev_->layout.stampKind2 = c.kind2;
    pdev_->layout.optionalSecondFlag = static_cast<DWORD>(c.optionalSecond);
    pdev_->layout.stampOptions[1] = c.option;
    ASSERT_TRUE(Stroke(line.get(), application.get()));
    const std::vector<Item> items = Take();
    EXPECT_EQ(0u, xlinspect::CountOperators(items, "SetClipRectangle"));
    EXPECT_EQ(c.kept ? 0u : 1u, xlinspect::CountOperators(items, "SetClipToPage"));
    EXPECT_EQ(c.paints, xlinspect::CountOperators(items, "PaintPath"));
  }
  pdev_->jobState.stampSectionOpen = 0;
  pdev_->jobState.secondSection = 0;
}

TEST_F(PathTest, FilledRectangleOutOfARectClipIsIntersectedWithoutClip) {
  PathPtr rect = Rect(40, 40, 200, 200);
  ClipPtr clip = RectClip(0, 0, 100, 120);
  ASSERT_TRUE(Fill(rect.get(), clip.get()));
  const std::vector<Item> items = Take();
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "SetClipRectangle"));
  const Item* r = xlinspect::FindOperator(items, "Rectangle");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(40, r->IntAttr("BoundingBox", 0));
  EXPECT_EQ(40, r->IntAttr("BoundingBox", 1));
  EXPECT_EQ(100, r->IntAttr("BoundingBox", 2));
  EXPECT_EQ(120, r->IntAttr("BoundingBox", 3));
}

TEST_F(PathTest, SameComplexClipIsWrittenOnce) {
  ClipPtr clip(EngCreateClip());
  const RECTL two[2] = {{0, 0, 10, 10}, {20, 0, 30, 10}};
  ASSERT_TRUE(CLIPOBJ_bSetRects(clip.get(), two, 2));
  PathPtr line = Line(0, 5, 30, 5);
  ASSERT_TRUE(Stroke(line.get(), clip.get()));
  std::vector<Item> items = Take();
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "SetClipReplace"));
  EXPECT_EQ(1, xlinspect::FindOperator(items, "SetClipMode")->IntAttr("ClipMode"));
  EXPECT_EQ(2u, xlinspect::CountOperators(items, "NewPath"));  // clip and drawing
  EXPECT_EQ(static_cast<DWORD>(PATH_CLIP_PATH), pdev_->clip.kind);

  ASSERT_TRUE(Stroke(line.get(), clip.get()));
  items = Take();
  EXPECT_EQ(0u, xlinspect::CountOperators(items, "SetClipReplace"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "NewPath"));

  // A different region of the same size replaces it.
  const RECTL other[2] = {{0, 0, 10, 10}, {20, 0, 30, 11}};
  ASSERT_TRUE(CLIPOBJ_bSetRects(clip.get(), other, 2));
  ASSERT_TRUE(Stroke(line.get(), clip.get()));
  items = Take();
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "SetClipToPage"));
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "SetClipReplace"));
}

TEST_F(PathTest, PathBeyondTheSixteenBitRangeMovesTheOrigin) {
  PathPtr line = Line(100, 200, 70000, 300);
  ASSERT_TRUE(Stroke(line.get()));
  const std::vector<Item> items = Take();
  // Follow the page origin as the device does and land on the end point.
  double ox = 0, oy = 0, cx = 0, cy = 0;
  bool reached = false;
  for (const Item& it : items) {
    if (it.kind != xlinspect::ItemKind::kOperator) continue;
    if (it.name == "SetPageOrigin") {
      ox += static_cast<double>(it.IntAttr("PageOrigin", 0).value_or(0));
      oy += static_cast<double>(it.IntAttr("PageOrigin", 1).value_or(0));
    } else if (it.name == "SetCursor") {
      cx = ox + static_cast<double>(*it.IntAttr("Point", 0));
      cy = oy + static_cast<double>(*it.IntAttr("Point", 1));
      EXPECT_EQ(100, cx);
      EXPECT_EQ(200, cy);
    } else if (it.name == "LinePath") {
      ASSERT_TRUE(it.data.present || it.HasAttribute("EndPoint"));
      reached = true;
    } else if (it.name == "SetPageScale") {
      ADD_FAILURE() << "no scale needed for a span under 65536";
    }
  }
  EXPECT_TRUE(reached);
  EXPECT_GE(xlinspect::CountOperators(items, "SetPageOrigin"), 2u);  // moved and moved back
  EXPECT_EQ(0, ox);
  EXPECT_EQ(0, oy);
}

TEST_F(PathTest, RefusedWithoutOpenPageOrOnFailedPdev) {
  PathPtr line = Line(0, 0, 10, 10);
  pdev_->jobState.state = 0x0001;  // job open, no page
  EXPECT_FALSE(Stroke(line.get()));
  pdev_->jobState.state = 0x000F;
  pdev_->state |= PDEV_DOC_FAILED;
  EXPECT_FALSE(Stroke(line.get()));
  EXPECT_TRUE(Take().empty());
  SURFOBJ other{};
  EXPECT_FALSE(PATH_DrawPath(&other, line.get(), nullptr, nullptr, &red_, &thin_, nullptr, nullptr, MIX_COPYPEN, 0,
                             PATH_MODE_STROKE));
}

TEST_F(PathTest, DotRectangleIsStrokedWithRoundJoinAndWidened) {
  LINEATTRS la;
  LINEATTRS_vInitGeometric(&la, 3.0f, JOIN_MITER, ENDCAP_BUTT);
  PathPtr dot = Rect(50, 60, 50, 60);
  ASSERT_TRUE(Stroke(dot.get(), nullptr, &la));
  const std::vector<Item> items = Take();
  EXPECT_EQ(1, xlinspect::FindOperator(items, "SetLineJoin")->IntAttr("LineJoinStyle"));
  const Item* r = xlinspect::FindOperator(items, "Rectangle");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(50, r->IntAttr("BoundingBox", 0));
  EXPECT_EQ(50, r->IntAttr("BoundingBox", 2));  // one 28.4 unit wider: same pixel
}

TEST_F(PathTest, CopiesCompareAndClipsSave) {
  PathPtr a = Rect(0, 0, 10, 10);
  FLAT_PATH_COPY* copy = nullptr;
  DWORD bytes = 0, records = 0;
  ASSERT_EQ(PATH_COPY_DONE, PATH_CopyPath(a.get(), &copy, &bytes, &records));
  EXPECT_EQ(1u, records);
  EXPECT_EQ((2u * 1 + 4) * 8, bytes);
  EXPECT_TRUE(PATH_CopiesEqual(copy, copy, records));
  PathPtr empty(EngCreatePath());
  EXPECT_EQ(PATH_COPY_EMPTY, PATH_CopyPath(empty.get(), nullptr, nullptr, nullptr));
  EXPECT_EQ(PATH_CACHE_EMPTY, PATH_CacheClipPath(pdev_.get(), empty.get(), nullptr, 0, 0));
  PATH_FreeCopy(copy);

  ClipPtr clip(EngCreateClip());
  const RECTL two[2] = {{0, 0, 10, 10}, {20, 0, 30, 10}};
  ASSERT_TRUE(CLIPOBJ_bSetRects(clip.get(), two, 2));
  const BYTE caller[16] = {1, 2, 3};
  CLIP_COPY saved;
  ASSERT_EQ(0, PATH_CopyClip(caller, clip.get(), &saved));
  EXPECT_EQ(2u, saved.pathRecords);
  EXPECT_EQ(3, saved.callerData[2]);
  // Applying the saved clip writes the path; the live clip then is in force.
  ASSERT_EQ(1, PATH_ApplyClipObj(pdev_.get(), nullptr, nullptr, nullptr, &saved));
  ASSERT_EQ(1, PATH_ApplyClip(pdev_.get(), clip.get(), nullptr));
  const std::vector<Item> items = Take();
  EXPECT_EQ(1u, xlinspect::CountOperators(items, "SetClipReplace"));
  PATH_FreeClipCopy(&saved);
  EXPECT_EQ(-1, PATH_CopyClip(nullptr, clip.get(), &saved));
}

}  // namespace

namespace {

TEST_F(PathTest, FailedWriteFailsTheDrawing) {
  ASSERT_EQ(0, OUT_StreamFlush(stream_));
  // A printer sink without a handle behind an almost full buffer: the
  // first flush fails.
  const DWORD padding = OUT_BUFFER_SIZE - 8;
  stream_->bufferFill = padding;
  stream_->sinkKind = OUT_SINK_PRINTER;
  stream_->sinkHandle = nullptr;
  PathPtr line = Line(0, 0, 1000, 1000);
  EXPECT_FALSE(Stroke(line.get()));
  PathPtr rect = Rect(0, 0, 10, 10);
  stream_->bufferFill = padding;
  EXPECT_FALSE(Fill(rect.get()));
  stream_->bufferFill = 0;
  stream_->sinkKind = OUT_SINK_FILE;
}

}  // namespace
