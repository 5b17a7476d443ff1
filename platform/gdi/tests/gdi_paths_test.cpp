// Paths of a memory DC: what the figure and text calls record between
// BeginPath and EndPath, and the path drawn with the pen and the DC brush.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "memory_surface.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/wingdi.h"

namespace {

// Checks path recording on a 64 x 64 memory DC from two sides: GetPath tells which points were
// stored, and the bitmap tells whether a pixel changed. Each test opens a bracket with BeginPath,
// makes figure or text calls, closes it with EndPath, then reads, strokes, fills or aborts the
// path. Bitmap and path both belong to the one DC, so a path left over or a brush still selected
// carries into the next step of the same test. The handles in dc_ and bits_ are borrowed from
// surface_, which frees them in TearDown.
class GdiPathsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    ASSERT_TRUE(surface_.Make(kSize, kSize));
    dc_ = surface_.dc;
    bits_ = surface_.bits;
    // A new DIB section is all zero, which is black; without this white fill the default black pen
    // would leave no visible mark.
    for (int i = 0; i < kSize * kSize; ++i) bits_[i] = 0xFFFFFF;
  }
  void TearDown() override {
    surface_.Free();
    pcltest::SysRootTest::TearDown();
  }
  // Masks off the unused high byte and trusts the caller's range: At(20, 4) reads bits_[4 * 64 +
  // 20], the fifth row from the top.
  DWORD At(int x, int y) const { return bits_[y * kSize + x] & 0xFFFFFF; }
  // Asks GetPath for the count first, with a size of 0, then fetches that many. The -1 of a DC
  // without a finished path becomes an empty vector, so a caller that needs points must check for
  // that.
  std::vector<BYTE> Types() {
    const int n = GetPath(dc_, nullptr, nullptr, 0);
    std::vector<POINT> points(n > 0 ? n : 0);
    std::vector<BYTE> types(points.size());
    if (n > 0) {
      EXPECT_EQ(GetPath(dc_, points.data(), types.data(), n), n);
    }
    return types;
  }

  static constexpr int kSize = 64;
  gditest::MemorySurface surface_;
  HDC dc_ = nullptr;
  DWORD* bits_ = nullptr;
};

// The first three are whole values (6, 2 and 4), while PT_CLOSEFIGURE is the flag 1 added to a
// figure's last point: L | C is 3 and B | C is 5.
constexpr BYTE M = PT_MOVETO, L = PT_LINETO, B = PT_BEZIERTO, C = PT_CLOSEFIGURE;

TEST_F(GdiPathsTest, FigureCallsRecordTheirPointsAndDrawNothing) {
  const POINT tri[3] = {{1, 1}, {9, 1}, {5, 8}};
  const POINT curve[3] = {{20, 0}, {30, 10}, {40, 10}};
  const struct {
    const char* what;
    std::function<void(HDC)> calls;
    // The expected point types in order. A closed figure does not repeat its start: a rectangle is
    // four points with the flag on the fourth. An ellipse is one start and four curves of three
    // points, 13 in all.
    std::vector<BYTE> types;
  } cases[] = {
      {"rectangle", [](HDC dc) { Rectangle(dc, 2, 2, 12, 10); }, {M, L, L, static_cast<BYTE>(L | C)}},
      {"polygon", [&](HDC dc) { Polygon(dc, tri, 3); }, {M, L, static_cast<BYTE>(L | C)}},
      {"polyline", [&](HDC dc) { Polyline(dc, tri, 3); }, {M, L, L}},
      {"Bézier curve",
       [&](HDC dc) {
         const POINT bez[4] = {{0, 0}, {20, 0}, {30, 10}, {40, 10}};
         PolyBezier(dc, bez, 4);
       },
       {M, B, B, B}},
      {"ellipse", [](HDC dc) { Ellipse(dc, 0, 0, 20, 10); },
       {M, B, B, B, B, B, B, B, B, B, B, B, static_cast<BYTE>(B | C)}},
      {"lines, a curve and a close",
       [&](HDC dc) {
         // The move gives M, the line L and the curve three B points, since PolyBezierTo starts at
         // the current position. CloseFigure adds no point; it flags the last B.
         MoveToEx(dc, 5, 5, nullptr);
         LineTo(dc, 20, 0);
         PolyBezierTo(dc, curve, 3);
         CloseFigure(dc);
         LineTo(dc, 1, 1);  // after a close, a line starts a figure of its own
       },
       {M, L, B, B, static_cast<BYTE>(B | C), L}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(BeginPath(dc_));
    c.calls(dc_);
    EXPECT_EQ(GetPath(dc_, nullptr, nullptr, 0), -1) << "no path before EndPath: " << c.what;
    ASSERT_TRUE(EndPath(dc_));
    EXPECT_EQ(Types(), c.types) << c.what;
    for (int i = 0; i < kSize * kSize; ++i) ASSERT_EQ(bits_[i] & 0xFFFFFF, 0xFFFFFFu) << c.what;
    // Types() only reads the path and leaves it in the DC, so it is dropped here before the next
    // case.
    AbortPath(dc_);
  }
  // Points come back as given, and a short buffer gets nothing.
  BeginPath(dc_);
  Polygon(dc_, tri, 3);
  EndPath(dc_);
  POINT points[3];
  BYTE types[3];
  // Three points do not fit a buffer of two, and the answer is -1, not a partial count.
  EXPECT_EQ(GetPath(dc_, points, types, 2), -1);
  ASSERT_EQ(GetPath(dc_, points, types, 3), 3);
  EXPECT_EQ(points[2].x, 5);
  EXPECT_EQ(points[2].y, 8);
}

// A figure call remembers the DC it last drew on; what happened to that DC
// since (a path bracket opened, the DC deleted) must still count.
TEST_F(GdiPathsTest, AFigureAfterADrawnOneSeesTheBracketAndTheDeletedDc) {
  const POINT line[2] = {{4, 4}, {40, 4}};
  const POINT other[2] = {{4, 20}, {40, 20}};
  ASSERT_TRUE(Polyline(dc_, line, 2));
  EXPECT_EQ(At(20, 4), 0u) << "drawn with the black pen";

  ASSERT_TRUE(BeginPath(dc_));
  ASSERT_TRUE(Polyline(dc_, other, 2));
  ASSERT_TRUE(EndPath(dc_));
  EXPECT_EQ(Types(), (std::vector<BYTE>{M, L})) << "recorded into the path";
  EXPECT_EQ(At(20, 20), 0xFFFFFFu) << "and not drawn";
  // EndPath closes the bracket but keeps the path selected; this discards it unpainted, so (20,
  // 20) is still white for the next check.
  AbortPath(dc_);
  ASSERT_TRUE(Polyline(dc_, other, 2));
  EXPECT_EQ(At(20, 20), 0u) << "drawn again once the bracket is gone";

  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(Polyline(dc_, line, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(Polyline(dc_, nullptr, 2));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  // A second DC drawn on, then deleted: its handle is refused, and the first
  // DC draws on.
  HDC second = CreateCompatibleDC(nullptr);
  ASSERT_NE(second, nullptr);
  Polyline(second, line, 2);  // on its one-pixel bitmap: found, whatever it draws
  ASSERT_TRUE(DeleteDC(second));
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(Polyline(second, line, 2));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(Polyline(dc_, line, 2));
}

TEST_F(GdiPathsTest, CallsOutOfOrderFail) {
  SetLastError(0);
  EXPECT_FALSE(EndPath(dc_));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CAN_NOT_COMPLETE));
  EXPECT_FALSE(StrokePath(dc_));
  EXPECT_FALSE(FillPath(dc_));
  EXPECT_EQ(GetPath(dc_, nullptr, nullptr, 0), -1);
  BeginPath(dc_);
  EXPECT_FALSE(CloseFigure(dc_)) << "no figure yet";
  EXPECT_FALSE(FillPath(dc_)) << "the bracket is still open";
  EXPECT_FALSE(BeginPath(nullptr));
  const POINT two[2] = {{1, 1}, {2, 2}};
  // Each curve takes two control points and an end point, so a count that is no multiple of three
  // is refused, even inside an open bracket.
  EXPECT_FALSE(PolyBezierTo(dc_, two, 2));
}

TEST_F(GdiPathsTest, FillingUsesTheDcBrushAndDropsThePath) {
  SelectObject(dc_, GetStockObject(DC_BRUSH));
  // The setter answers the previous colour, which is white in a fresh DC.
  EXPECT_EQ(SetDCBrushColor(dc_, RGB(255, 0, 0)), RGB(255, 255, 255));
  SelectObject(dc_, GetStockObject(NULL_PEN));
  BeginPath(dc_);
  Rectangle(dc_, 10, 10, 30, 20);
  EndPath(dc_);
  ASSERT_TRUE(FillPath(dc_));
  EXPECT_EQ(At(20, 15), 0xFF0000u);  // red in the DIB's blue-green-red order
  EXPECT_EQ(At(5, 5), 0xFFFFFFu);
  EXPECT_EQ(At(35, 15), 0xFFFFFFu);
  EXPECT_EQ(GetPath(dc_, nullptr, nullptr, 0), -1) << "drawing drops the path";

  // Stroking draws the outline only, with the pen.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  SelectObject(dc_, pen);
  BeginPath(dc_);
  Rectangle(dc_, 40, 40, 60, 60);
  EndPath(dc_);
  ASSERT_TRUE(StrokePath(dc_));
  // (40, 50) lies on the left edge of the rectangle and (50, 50) in its middle, which a stroke
  // must leave white.
  EXPECT_EQ(At(40, 50), 0x0000FFu);
  EXPECT_EQ(At(50, 50), 0xFFFFFFu);
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST_F(GdiPathsTest, TextAddsItsGlyphOutlinesWithTheirHoles) {
  LOGFONTW asked{};
  asked.lfHeight = -48;
  HFONT font = CreateFontIndirectW(&asked);
  HGDIOBJ oldFont = SelectObject(dc_, font);
  SetBkMode(dc_, TRANSPARENT);
  BeginPath(dc_);
  ASSERT_TRUE(TextOutW(dc_, 4, 4, u"O", 1));
  // Empty text succeeds and adds no points, so the figure count below is still that of one letter.
  ASSERT_TRUE(TextOutW(dc_, 4, 4, u"", 0));
  EndPath(dc_);
  const std::vector<BYTE> types = Types();
  int figures = 0, curves = 0;
  for (BYTE t : types) {
    // PT_MOVETO (6) shares bits with the line and curve types, so the close flag is removed and
    // the rest compared whole; testing single bits would miscount.
    figures += (t & ~C) == M;
    curves += (t & ~C) == B;
  }
  EXPECT_EQ(figures, 2) << "the ring and its hole";
  EXPECT_GT(curves, 0);
  ASSERT_FALSE(types.empty());
  EXPECT_TRUE(types.back() & C);
  for (int i = 0; i < kSize * kSize; ++i) ASSERT_EQ(bits_[i] & 0xFFFFFF, 0xFFFFFFu) << "nothing drawn";

  // Filled: the ring is painted, its hole is not.
  BeginPath(dc_);
  TextOutW(dc_, 4, 4, u"O", 1);
  EndPath(dc_);
  SelectObject(dc_, GetStockObject(BLACK_BRUSH));
  SelectObject(dc_, GetStockObject(NULL_PEN));
  ASSERT_TRUE(FillPath(dc_));
  int painted = 0;
  for (int i = 0; i < kSize * kSize; ++i) painted += (bits_[i] & 0xFFFFFF) == 0;
  EXPECT_GT(painted, 100);
  // The middle of the letter's box is its hole.
  SIZE size{};
  GetTextExtentPoint32W(dc_, u"O", 1, &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  const int midX = 4 + size.cx / 2;
  // Text hangs from its top at y = 4, so the baseline is 4 + ascent, and the probe sits three
  // eighths of the ascent above it. With an ascent of 44 that is 48 - 16 = 32.
  const int midY = 4 + metrics.tmAscent - metrics.tmAscent * 3 / 8;
  EXPECT_EQ(At(midX, midY), 0xFFFFFFu);
  SelectObject(dc_, oldFont);
  DeleteObject(font);
}

}  // namespace
