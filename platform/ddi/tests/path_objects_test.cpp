// The engine's path, clip, brush, line and transform objects as a driver
// sees them: records with their subpath flags, bounds, clip rectangles in
// the asked order, and the clip region as a path.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "win/error.h"
#include "win/winddi.h"

namespace {

// Builds path and clip objects through engine calls, reads them back by enumeration and compares
// flags, points, bounds and counts. Records and Enumerate each restart the enumeration, drain it
// and copy the results into vectors, so a test can call them again after changing the object. Path
// coordinates are 28.4 fixed point, 16 to a pixel, while clip rectangles are whole pixels until
// CLIPOBJ_ppoGetPath converts them. The unique_ptr types give objects back to the engine even when
// an ASSERT leaves a test early.
struct Record {
  FLONG flags;
  std::vector<POINTFIX> points;
};

// PATHOBJ_bEnum returns TRUE while more records follow, so the last record arrives together with
// FALSE and has to be stored before the loop condition is tested. The points are copied, which
// keeps a record valid after the path is changed or deleted.
std::vector<Record> Records(PATHOBJ* path) {
  std::vector<Record> out;
  PATHOBJ_vEnumStart(path);
  PATHDATA pd;
  BOOL more;
  do {
    more = PATHOBJ_bEnum(path, &pd);
    // An empty path answers with a count of zero; without this check it would yield one record
    // with no points.
    if (pd.count == 0) break;
    out.push_back(Record{pd.flags, std::vector<POINTFIX>(pd.pptfx, pd.pptfx + pd.count)});
  } while (more);
  return out;
}

// unique_ptr calls this only for a non-null pointer, so a failed create never reaches
// EngDeletePath.
struct PathDeleter {
  void operator()(PATHOBJ* p) const { EngDeletePath(p); }
};
using PathPtr = std::unique_ptr<PATHOBJ, PathDeleter>;

TEST(EnginePath, SubpathsCarryBeginEndAndCloseFlags) {
  PathPtr path(EngCreatePath());
  ASSERT_NE(nullptr, path);
  const POINTFIX lines[2] = {{160, 0}, {160, 160}};
  const POINTFIX curve[3] = {{200, 200}, {240, 200}, {280, 160}};
  ASSERT_TRUE(PATHOBJ_bMoveTo(path.get(), POINTFIX{0, 0}));
  ASSERT_TRUE(PATHOBJ_bPolyLineTo(path.get(), lines, 2));
  ASSERT_TRUE(PATHOBJ_bPolyBezierTo(path.get(), curve, 3));
  ASSERT_TRUE(PATHOBJ_bCloseFigure(path.get()));
  ASSERT_TRUE(PATHOBJ_bMoveTo(path.get(), POINTFIX{-32, 48}));
  // Only the first of the two points is used, so this subpath is a single line to (160, 0).
  ASSERT_TRUE(PATHOBJ_bPolyLineTo(path.get(), lines, 1));

  const std::vector<Record> recs = Records(path.get());
  // A record holds one kind of segment, so the first figure splits into lines and curve. Only its
  // first record carries the begin flag, only its last the end and close flags. The Bezier record
  // has just its own three points; the curve starts at the last point of the record before it,
  // (160, 160).
  ASSERT_EQ(3u, recs.size());
  EXPECT_EQ(static_cast<FLONG>(PD_BEGINSUBPATH), recs[0].flags);
  EXPECT_EQ(3u, recs[0].points.size());  // start point and two lines
  EXPECT_EQ(static_cast<FLONG>(PD_BEZIERS | PD_ENDSUBPATH | PD_CLOSEFIGURE), recs[1].flags);
  EXPECT_EQ(3u, recs[1].points.size());
  EXPECT_EQ(static_cast<FLONG>(PD_BEGINSUBPATH | PD_ENDSUBPATH), recs[2].flags);
  EXPECT_EQ(-32, recs[2].points[0].x);
  // Two lines, one Bezier and the line of the second subpath; the edge that closes the first
  // figure isn't counted.
  EXPECT_EQ(4u, path->cCurves);
  EXPECT_EQ(static_cast<FLONG>(PO_BEZIERS), path->fl);

  RECTFX b;
  PATHOBJ_vGetBounds(path.get(), &b);
  EXPECT_EQ(-32, b.xLeft);
  EXPECT_EQ(0, b.yTop);
  EXPECT_EQ(280, b.xRight);
  // The bounds enclose the control points, not just the drawn curve: between y 160 and control
  // points at 200 the curve itself peaks at 190.
  EXPECT_EQ(200, b.yBottom);
}

TEST(EnginePath, AResetPathServesTheNextCallWithNothingOfTheLast) {
  PathPtr path(EngCreatePath());
  ASSERT_NE(nullptr, path);
  const POINTFIX curve[3] = {{200, 200}, {240, 200}, {280, 160}};
  ASSERT_TRUE(PATHOBJ_bMoveTo(path.get(), POINTFIX{16, 16}));
  ASSERT_TRUE(PATHOBJ_bPolyBezierTo(path.get(), curve, 3));
  ASSERT_TRUE(PATHOBJ_bCloseFigure(path.get()));
  Records(path.get());  // left mid-way through nothing: enumerated to the end

  ASSERT_TRUE(PlatDdi_ResetPath(path.get()));
  EXPECT_EQ(0u, path->fl);
  EXPECT_EQ(0u, path->cCurves);
  EXPECT_TRUE(Records(path.get()).empty());
  // A line without a move starts at the origin again, not at the old start.
  const POINTFIX line[1] = {{320, 0}};
  ASSERT_TRUE(PATHOBJ_bPolyLineTo(path.get(), line, 1));
  const std::vector<Record> recs = Records(path.get());
  ASSERT_EQ(1u, recs.size());
  EXPECT_EQ(static_cast<FLONG>(PD_BEGINSUBPATH | PD_ENDSUBPATH), recs[0].flags);
  ASSERT_EQ(2u, recs[0].points.size());
  // A position left over from before the reset would show here as 16, the start point to which the
  // close had returned.
  EXPECT_EQ(0, recs[0].points[0].x);
  EXPECT_EQ(320, recs[0].points[1].x);
  EXPECT_EQ(1u, path->cCurves);
  EXPECT_FALSE(PlatDdi_ResetPath(nullptr));
}

// One subpath set in a single call (or written into the room a call gives)
// must be the path the step-by-step calls build, also for what comes after
// it (a line appended, a close), on a path that held another figure before.
TEST(EnginePath, ASubpathSetAtOnceIsThePathTheStepsBuild) {
  const POINTFIX pts[7] = {{16, 16}, {200, 40}, {240, 200}, {-32, 160}, {48, 48}, {96, 0}, {8, 8}};
  const struct {
    const char* name;
    // Counts the start point too, so Beziers need 1 + 3n points: 4 for one curve, 7 for two.
    ULONG count;
    FLONG flags;
  } cases[] = {
      {"two-point line", 2, 0},
      {"open polyline", 4, 0},
      {"closed polygon", 4, PD_CLOSEFIGURE},
      {"open Beziers", 7, PD_BEZIERS},
      {"closed Bezier", 4, PD_BEZIERS | PD_CLOSEFIGURE},
      {"lone point", 1, 0},
  };
  const POINTFIX after[1] = {{400, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool intoRoom : {false, true}) {
      SCOPED_TRACE(intoRoom ? "written into the room" : "set from points");
      PathPtr steps(EngCreatePath()), once(EngCreatePath());
      ASSERT_NE(nullptr, steps);
      ASSERT_NE(nullptr, once);
      // Something of an earlier call in the path that is set at once.
      const RECTFX old{0, 0, 800, 800};
      // The ellipse leaves points, flags and bounds behind that the new subpath must replace, not
      // extend. For the two-point line a leftover would give xRight 800 where the steps give 200.
      ASSERT_TRUE(PATHOBJ_bAddEllipse(once.get(), &old));
      Records(once.get());

      ASSERT_TRUE(PATHOBJ_bMoveTo(steps.get(), pts[0]));
      // A lone point is just the move, so no line or curve call with zero points is made.
      if (c.count > 1) {
        ASSERT_TRUE((c.flags & PD_BEZIERS) ? PATHOBJ_bPolyBezierTo(steps.get(), pts + 1, c.count - 1)
                                           : PATHOBJ_bPolyLineTo(steps.get(), pts + 1, c.count - 1));
      }
      if (c.flags & PD_CLOSEFIGURE) {
        ASSERT_TRUE(PATHOBJ_bCloseFigure(steps.get()));
      }
      if (intoRoom) {
        // The points are written only after this call has returned, and no call follows to say
        // they are complete. Bounds therefore can't be settled inside it; they have to reflect
        // what is in the room when they are asked for.
        POINTFIX* room = PlatDdi_SubpathRoom(once.get(), c.count, c.flags);
        ASSERT_NE(nullptr, room);
        std::copy(pts, pts + c.count, room);
      } else {
        ASSERT_TRUE(PlatDdi_SetSubpath(once.get(), pts, c.count, c.flags));
      }

      // The first round compares the subpath as it was set, the second what the line and the close
      // at the end of this loop made of it. That also catches a wrong current point or start
      // point, which the first comparison alone would not show.
      for (int round = 0; round < 2; ++round) {
        const std::vector<Record> a = Records(steps.get()), b = Records(once.get());
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
          EXPECT_EQ(a[i].flags, b[i].flags);
          ASSERT_EQ(a[i].points.size(), b[i].points.size());
          for (size_t j = 0; j < a[i].points.size(); ++j) {
            EXPECT_EQ(a[i].points[j].x, b[i].points[j].x);
            EXPECT_EQ(a[i].points[j].y, b[i].points[j].y);
          }
        }
        EXPECT_EQ(steps->fl, once->fl);
        EXPECT_EQ(steps->cCurves, once->cCurves);
        RECTFX ba, bb;
        PATHOBJ_vGetBounds(steps.get(), &ba);
        PATHOBJ_vGetBounds(once.get(), &bb);
        EXPECT_EQ(ba.xLeft, bb.xLeft);
        EXPECT_EQ(ba.yTop, bb.yTop);
        EXPECT_EQ(ba.xRight, bb.xRight);
        EXPECT_EQ(ba.yBottom, bb.yBottom);
        // Then both go on the same way: a line from where the subpath left
        // off (or from its start once closed), closed again.
        ASSERT_TRUE(PATHOBJ_bPolyLineTo(steps.get(), after, 1));
        ASSERT_TRUE(PATHOBJ_bPolyLineTo(once.get(), after, 1));
        ASSERT_TRUE(PATHOBJ_bCloseFigure(steps.get()));
        ASSERT_TRUE(PATHOBJ_bCloseFigure(once.get()));
      }
    }
  }
}

TEST(EnginePath, ASubpathSetAtOnceRefusesWhatTheStepsRefuse) {
  PathPtr path(EngCreatePath());
  ASSERT_NE(nullptr, path);
  const POINTFIX pts[3] = {{0, 0}, {16, 16}, {32, 0}};
  const struct {
    PATHOBJ* path;
    const POINTFIX* points;
    ULONG count;
    FLONG flags;
  } cases[] = {
      {nullptr, pts, 2, 0},
      {path.get(), nullptr, 2, 0},
      {path.get(), pts, 0, 0},
      {path.get(), pts, 3, PD_BEZIERS},  // two control points: no whole curve
  };
  for (const auto& c : cases) {
    // Reset before each call, since the previous refusal left the same error code behind.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(PlatDdi_SetSubpath(c.path, c.points, c.count, c.flags));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
    // PlatDdi_SubpathRoom takes no points, so for the case with null points its arguments would be
    // valid and no refusal could be expected.
    if (c.points != nullptr) {
      SetLastError(ERROR_SUCCESS);
      EXPECT_EQ(nullptr, PlatDdi_SubpathRoom(c.path, c.count, c.flags));
      EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
    }
  }
}

TEST(EnginePath, EllipseIsFlaggedOnlyWhenAlone) {
  const RECTFX box{0, 0, 320, 160};
  PathPtr alone(EngCreatePath());
  ASSERT_TRUE(PATHOBJ_bAddEllipse(alone.get(), &box));
  EXPECT_EQ(static_cast<FLONG>(PO_ELLIPSE | PO_BEZIERS), alone->fl);
  const std::vector<Record> recs = Records(alone.get());
  ASSERT_EQ(1u, recs.size());
  // One start point and four Beziers of three points each: 1 + 4 * 3 = 13.
  EXPECT_EQ(13u, recs[0].points.size());
  RECTFX b;
  PATHOBJ_vGetBounds(alone.get(), &b);
  EXPECT_EQ(0, b.xLeft);
  EXPECT_EQ(320, b.xRight);
  EXPECT_EQ(160, b.yBottom);

  PathPtr mixed(EngCreatePath());
  ASSERT_TRUE(PATHOBJ_bAddRectangle(mixed.get(), &box));
  ASSERT_TRUE(PATHOBJ_bAddEllipse(mixed.get(), &box));
  // The flag speaks for the path as a whole, so it can't be set once another figure is in it, even
  // if an ellipse was added last.
  EXPECT_EQ(0u, mixed->fl & PO_ELLIPSE);
}

TEST(EnginePath, RectangleIsOneClosedRecordOfFourCorners) {
  const RECTFX box{16, 32, 160, 320};
  PathPtr path(EngCreatePath());
  ASSERT_TRUE(PATHOBJ_bAddRectangle(path.get(), &box));
  const std::vector<Record> recs = Records(path.get());
  ASSERT_EQ(1u, recs.size());
  EXPECT_EQ(static_cast<FLONG>(PD_BEGINSUBPATH | PD_ENDSUBPATH | PD_CLOSEFIGURE), recs[0].flags);
  // The first corner isn't repeated at the end; the close flag stands for the last edge. The
  // corners run from the top left to the top right (160, 32), then down and back to the bottom
  // left (16, 320).
  ASSERT_EQ(4u, recs[0].points.size());
  EXPECT_EQ(160, recs[0].points[1].x);
  EXPECT_EQ(32, recs[0].points[1].y);
  EXPECT_EQ(16, recs[0].points[3].x);
  EXPECT_EQ(320, recs[0].points[3].y);
}

TEST(EnginePath, BadArgumentsAndEmptyPath) {
  PathPtr path(EngCreatePath());
  const POINTFIX pts[2] = {{1, 1}, {2, 2}};
  SetLastError(0);
  // Beziers are appended in groups of three points, two controls and an end, so two points are
  // refused.
  EXPECT_FALSE(PATHOBJ_bPolyBezierTo(path.get(), pts, 2));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(PATHOBJ_bPolyLineTo(nullptr, pts, 2));
  EXPECT_FALSE(PATHOBJ_bPolyLineTo(path.get(), nullptr, 2));
  PATHDATA pd;
  // Also shows that the refused calls above added nothing to the path. Records relies on the zero
  // count seen here to stop.
  PATHOBJ_vEnumStart(path.get());
  EXPECT_FALSE(PATHOBJ_bEnum(path.get(), &pd));
  EXPECT_EQ(0u, pd.count);
  // A line without a move starts at the origin.
  ASSERT_TRUE(PATHOBJ_bPolyLineTo(path.get(), pts, 1));
  const std::vector<Record> recs = Records(path.get());
  ASSERT_EQ(1u, recs.size());
  EXPECT_EQ(0, recs[0].points[0].x);
}

struct ClipDeleter {
  void operator()(CLIPOBJ* c) const { EngDeleteClip(c); }
};
using ClipPtr = std::unique_ptr<CLIPOBJ, ClipDeleter>;

// The buffer is laid out as ENUMRECTS: one word for the count, then four for each rectangle, so
// bufferRects of 1 gives 5 words or 20 bytes. As with paths, the last batch comes with FALSE and
// is stored before the loop ends. A small bufferRects forces several calls and so tests that the
// enumeration resumes where it stopped.
std::vector<RECTL> Enumerate(CLIPOBJ* clip, ULONG direction, ULONG bufferRects) {
  std::vector<RECTL> out;
  CLIPOBJ_cEnumStart(clip, FALSE, CT_RECTANGLES, direction, 0);
  std::vector<ULONG> buffer(1 + 4 * bufferRects);
  BOOL more;
  do {
    more = CLIPOBJ_bEnum(clip, static_cast<ULONG>(buffer.size() * sizeof(ULONG)), buffer.data());
    const ENUMRECTS* e = reinterpret_cast<const ENUMRECTS*>(buffer.data());
    for (ULONG i = 0; i < e->c; ++i) out.push_back(e->arcl[i]);
  } while (more);
  return out;
}

TEST(EngineClip, ComplexityFollowsTheRectangles) {
  ClipPtr clip(EngCreateClip());
  ASSERT_NE(nullptr, clip);
  EXPECT_EQ(DC_TRIVIAL, clip->iDComplexity);
  // Kept to show that setting rectangles changes iUniq, by which a driver can tell that a clip it
  // has seen before is no longer the same.
  const ULONG firstUniq = clip->iUniq;

  const RECTL one{50, 40, 10, 20};  // unordered on purpose
  ASSERT_TRUE(CLIPOBJ_bSetRects(clip.get(), &one, 1));
  EXPECT_EQ(DC_RECT, clip->iDComplexity);
  // The edges come out swapped into order: left 10, top 20, right 50, bottom 40.
  EXPECT_EQ(10, clip->rclBounds.left);
  EXPECT_EQ(20, clip->rclBounds.top);
  EXPECT_EQ(50, clip->rclBounds.right);
  EXPECT_EQ(40, clip->rclBounds.bottom);
  EXPECT_NE(firstUniq, clip->iUniq);

  const RECTL three[3] = {{0, 0, 10, 10}, {20, 0, 30, 10}, {0, 20, 10, 30}};
  ASSERT_TRUE(CLIPOBJ_bSetRects(clip.get(), three, 3));
  EXPECT_EQ(DC_COMPLEX, clip->iDComplexity);
  EXPECT_EQ(FC_RECT4, clip->iFComplexity);
  EXPECT_EQ(30, clip->rclBounds.right);
  EXPECT_EQ(30, clip->rclBounds.bottom);

  EXPECT_EQ(3u, CLIPOBJ_cEnumStart(clip.get(), FALSE, CT_RECTANGLES, CD_ANY, 0));
  // The last argument limits the counting: 0 means no limit, while 2 is fewer than the three
  // rectangles held, so the total is reported as unknown.
  EXPECT_EQ(CLIP_COUNT_UNKNOWN, CLIPOBJ_cEnumStart(clip.get(), FALSE, CT_RECTANGLES, CD_ANY, 2));

  // Bottom-up, right to left; a buffer of one rectangle takes three calls.
  const std::vector<RECTL> up = Enumerate(clip.get(), CD_LEFTUP, 1);
  ASSERT_EQ(3u, up.size());
  // The lower row, top 20, comes first. The two rectangles at top 0 follow from right to left,
  // first left 20, then left 0.
  EXPECT_EQ(20, up[0].top);
  EXPECT_EQ(20, up[1].left);
  EXPECT_EQ(0, up[2].left);

  // Null is refused only with a non-zero count, and the refusal leaves the old rectangles in
  // place.
  EXPECT_FALSE(CLIPOBJ_bSetRects(clip.get(), nullptr, 2));
  EXPECT_EQ(DC_COMPLEX, clip->iDComplexity);  // unchanged

  // Eight bytes have room for the count but not for one rectangle, which takes 20. The count must
  // be overwritten with 0, and FALSE keeps a caller from looping without progress.
  ULONG tiny[2] = {7, 7};
  CLIPOBJ_cEnumStart(clip.get(), FALSE, CT_RECTANGLES, CD_ANY, 0);
  EXPECT_FALSE(CLIPOBJ_bEnum(clip.get(), sizeof tiny, tiny));
  EXPECT_EQ(0u, tiny[0]);
}

TEST(EngineClip, RegionAsPathOfClosedRectangles) {
  ClipPtr clip(EngCreateClip());
  // A new clip is trivial and has no region to turn into a path, so the result is null.
  EXPECT_EQ(nullptr, CLIPOBJ_ppoGetPath(clip.get()));
  const RECTL two[2] = {{0, 0, 10, 10}, {20, 0, 30, 5}};
  ASSERT_TRUE(CLIPOBJ_bSetRects(clip.get(), two, 2));
  // The caller owns the returned path and deletes it, here through PathPtr.
  PathPtr path(CLIPOBJ_ppoGetPath(clip.get()));
  ASSERT_NE(nullptr, path);
  const std::vector<Record> recs = Records(path.get());
  ASSERT_EQ(2u, recs.size());
  EXPECT_EQ(static_cast<FLONG>(PD_BEGINSUBPATH | PD_ENDSUBPATH | PD_CLOSEFIGURE), recs[1].flags);
  // Pixels become fixed point: LTOFX(20) is 320 and LTOFX(5) is 80. Point 0 is the top left
  // corner, point 2 the bottom right.
  EXPECT_EQ(LTOFX(20), recs[1].points[0].x);
  EXPECT_EQ(LTOFX(5), recs[1].points[2].y);

  // An empty set draws nothing: an empty rectangle clip.
  ASSERT_TRUE(CLIPOBJ_bSetRects(clip.get(), nullptr, 0));
  // Must not fall back to DC_TRIVIAL, which would mean no clipping at all and let everything be
  // drawn.
  EXPECT_EQ(DC_RECT, clip->iDComplexity);
  EXPECT_EQ(0u, CLIPOBJ_cEnumStart(clip.get(), FALSE, CT_RECTANGLES, CD_ANY, 0));
}

TEST(EngineObjects, TransformComplexityColourAndLineDefaults) {
  struct Case {
    XFORML m;
    ULONG expected;
  };
  // Values stand in the order eM11, eM12, eM21, eM22, eDx, eDy. The result names the most complex
  // part: a scale with an offset is still GX_SCALE, and the quarter turn with its off-diagonal
  // terms is GX_GENERAL.
  const Case cases[] = {
      {{1, 0, 0, 1, 0, 0}, GX_IDENTITY},
      {{1, 0, 0, 1, 5, 0}, GX_OFFSET},
      {{2, 0, 0, 3, 5, 0}, GX_SCALE},
      {{0, 1, -1, 0, 0, 0}, GX_GENERAL},
  };
  for (const Case& c : cases) {
    XFORMOBJ xo;
    XFORMOBJ_vInit(&xo, &c.m);
    XFORML back;
    EXPECT_EQ(c.expected, XFORMOBJ_iGetXform(&xo, &back));
    // Only the quarter turn has a non-zero value here, -1, which would come back as 1 if the two
    // off-diagonal terms were swapped.
    EXPECT_EQ(c.m.eM21, back.eM21);
  }
  EXPECT_EQ(static_cast<ULONG>(GX_IDENTITY), XFORMOBJ_iGetXform(nullptr, nullptr));

  // A COLORREF has red in its low byte: red 0x11, green 0x22, blue 0x33. The result has red in the
  // third byte and blue in the lowest.
  EXPECT_EQ(0x00112233u, EngColorRefToBgr(0x00332211u));
  BRUSHOBJ bo;
  BRUSHOBJ_vInitSolid(&bo, 0x00FF0000u);
  EXPECT_EQ(0x00FF0000u, bo.iSolidColor);

  LINEATTRS la;
  // elWidth is a union: a geometric line has its width as a float in e, a cosmetic one as an
  // integer in l, and LA_GEOMETRIC tells which to read.
  LINEATTRS_vInitGeometric(&la, 4.5f, JOIN_MITER, ENDCAP_SQUARE);
  EXPECT_EQ(static_cast<FLONG>(LA_GEOMETRIC), la.fl);
  EXPECT_EQ(4.5f, la.elWidth.e);
  EXPECT_EQ(nullptr, la.pstyle);
  // Reuses the same record, so the geometric flag set above has to be cleared by this call.
  LINEATTRS_vInitCosmetic(&la, 2);
  EXPECT_EQ(0u, la.fl);
  EXPECT_EQ(2, la.elWidth.l);
}

}  // namespace
