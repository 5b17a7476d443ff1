// Sides recorded only to learn their colour (automatic colour mode): which
// sides are held back, when the held side is written, and what it looks
// like once written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "page_record_test_support.h"
#include "render/compose.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "render/xform_state.h"

namespace {

constexpr char kBeginPage = 0x43;
constexpr char kEndPage = 0x44;
constexpr DWORD kPageOpen = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN | JPS_LOGICAL_PAGE_OPEN;

class ColourRecordTest : public pagerecord::PageRecordTest {
 protected:
  void SetUp() override {
    PageRecordTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(OpenPdev(u"Colour", kPageOpen));
    pdev_->layout.colorMode = 0;  // automatic
  }
  // A side held back for its colour, as the side begin makes it: the
  // recording, then the page start as its record.
  void RecordSide() {
    ASSERT_EQ(0, GFX_RecordSideBegin(P()));
    ASSERT_EQ(REC_ACTIVE | REC_PAGE | REC_KINDS_COLOUR, P()->jobState.recording);
    REC_PAGE_START_DATA start{};
    start.mediaSize = 2;
    start.jobInfoColorMode = 2;
    ASSERT_EQ(0, OVL_RecordPageStart(P(), &start));
  }
};

TEST_F(ColourRecordTest, OnlyAnAutomaticColourSideWhoseClassIsOpenIsHeldBack) {
  struct Case {
    const char* what;
    LONG colorMode;
    LONG sideClass;  // the class the side begins with
    DWORD coverPage;
    DWORD pagesKept;
    DWORD word;  // the recording word after the side begin
  } cases[] = {
      {"automatic", 0, PAGE_COLOR_UNDECIDED, 0, 0, REC_ACTIVE | REC_PAGE | REC_KINDS_COLOUR},
      {"class given by the override", 0, PAGE_COLOR_COLOUR, 0, 0, 0},
      {"cover page of the UI library", 0, PAGE_COLOR_UNDECIDED, 1, 0, 0},
      {"monochrome", 1, PAGE_COLOR_MONOCHROME, 0, 0, 0},
      {"colour", 2, PAGE_COLOR_COLOUR, 0, 0, 0},
      {"automatic, pages kept", 0, PAGE_COLOR_UNDECIDED, 0, 1, REC_ACTIVE | REC_PAGE | REC_KINDS_COPIES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    P()->layout.colorMode = c.colorMode;
    P()->layout.pagesKept = c.pagesKept;
    P()->jobState.coverPage = c.coverPage;
    P()->jobState.colorClass = c.sideClass;
    ASSERT_EQ(0, GFX_RecordSideBegin(P()));
    EXPECT_EQ(c.word, P()->jobState.recording);
    if (P()->jobState.recording & REC_PAGE) {
      ASSERT_EQ(0, GFX_EndRecordedPage(P(), 0));
    }
    ASSERT_EQ(0, GFX_StopRecording(P()));
  }
}

TEST_F(ColourRecordTest, TheFirstDrawingAfterTheClassIsDecidedWritesTheSideAndTheRestGoesDirectly) {
  RecordSide();
  Raw("x");
  // Still open: the drawing so far was black.
  ASSERT_EQ(0, OVL_ReplayIfColourKnown(P()));
  EXPECT_EQ(REC_ACTIVE | REC_PAGE | REC_KINDS_COLOUR, P()->jobState.recording);
  Raw("y");
  // A coloured drawing; what it changed in the printer's state the caches
  // followed while it was recorded.
  GFX_MarkPageColor(P());
  ASSERT_EQ(PAGE_COLOR_COLOUR, P()->jobState.colorClass);
  P()->xlCache.fillMode = 1;
  const FLOAT placed[6] = {0.5f, 0, 0, 0.5f, 100, 200};
  OVL_TransformCacheStore(P()->xform->cache, placed);
  Raw("z");
  EXPECT_EQ(OUT_SINK_PAGE_STORE, P()->stream->sinkKind) << "the side is held back";
  ASSERT_EQ(0, OVL_ReplayIfColourKnown(P()));
  EXPECT_EQ(0u, P()->jobState.recording);
  EXPECT_EQ(OUT_SINK_PRINTER, P()->stream->sinkKind);
  EXPECT_EQ(1, P()->xlCache.fillMode);
  EXPECT_TRUE(OVL_TransformCacheEqual(P()->xform->cache, placed));
  Raw("w");
  // Nothing more to replay on this side.
  ASSERT_EQ(0, OVL_ReplayIfColourKnown(P()));

  const std::vector<std::string> parts = JobParts();
  ASSERT_EQ(1u, parts.size());
  const std::string& job = parts[0];
  // The colour marker and BeginPage in place of the record, the drawing
  // right after it (no graphics state pushed), then the direct rest.
  EXPECT_NE(std::string::npos, job.find("QZPC=03"));
  EXPECT_EQ(std::string::npos, job.find("QZPC=01"));
  const std::string tail = std::string(1, kBeginPage) + "xyzw";
  ASSERT_GE(job.size(), tail.size());
  EXPECT_EQ(tail, job.substr(job.size() - tail.size()));
}

TEST_F(ColourRecordTest, ASideThatNeverDrewColourIsWrittenMonochromeAtItsEnd) {
  RecordSide();
  Raw("x");
  ASSERT_EQ(0, OVL_EndPage(P()));  // EndPage is part of the recorded bytes
  ASSERT_EQ(0, GFX_RecordSideEnd(P()));
  EXPECT_EQ(0u, P()->jobState.recording);
  Raw("|");
  // The next side records anew, from its own index.
  P()->jobState.sidesEnded = 1;
  RecordSide();
  EXPECT_EQ(1, P()->jobState.firstRecordedPage);
  ASSERT_EQ(0, GFX_RecordSideEnd(P()));

  const std::vector<std::string> parts = JobParts();
  ASSERT_EQ(2u, parts.size());
  for (const std::string& side : parts) {
    EXPECT_NE(std::string::npos, side.find("QZPC=01"));
    EXPECT_EQ(std::string::npos, side.find("QZPC=03"));
  }
  const std::string drawn = std::string(1, kBeginPage) + "x" + kEndPage;
  ASSERT_GE(parts[0].size(), drawn.size());
  EXPECT_EQ(drawn, parts[0].substr(parts[0].size() - drawn.size()));
  EXPECT_EQ(kBeginPage, parts[1].back());
}

TEST_F(ColourRecordTest, OtherRecordingsAreNeverReplayedForTheirColour) {
  // Kept for copies: its class is decided, but it waits for the document end.
  P()->layout.pagesKept = 1;
  ASSERT_EQ(0, GFX_RecordSideBegin(P()));
  P()->jobState.colorClass = PAGE_COLOR_COLOUR;
  EXPECT_EQ(0, OVL_ReplayIfColourKnown(P()));
  EXPECT_EQ(-1, OVL_ReplayColourPage(P()));
  EXPECT_EQ(REC_ACTIVE | REC_PAGE | REC_KINDS_COPIES, P()->jobState.recording);
  ASSERT_EQ(0, GFX_EndRecordedPage(P(), 0));
  EXPECT_EQ(-1, OVL_ReplayColourPage(P())) << "no page being recorded";
  ASSERT_EQ(0, GFX_StopRecording(P()));

  // Only an open logical page is replayed early.
  P()->layout.pagesKept = 0;
  P()->jobState.colorClass = PAGE_COLOR_UNDECIDED;
  RecordSide();
  GFX_MarkPageColor(P());
  P()->jobState.state = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN;
  EXPECT_EQ(-1, OVL_ReplayIfColourKnown(P()));
  EXPECT_EQ(REC_ACTIVE | REC_PAGE | REC_KINDS_COLOUR, P()->jobState.recording);
  // A forced colour mode never holds a side for its colour: such a
  // recording at its side end is refused.
  P()->layout.colorMode = 1;
  EXPECT_EQ(-1, GFX_RecordSideEnd(P()));
  P()->layout.colorMode = 0;
  ASSERT_EQ(0, GFX_RecordSideEnd(P()));
  EXPECT_EQ(0u, P()->jobState.recording);
}

}  // namespace

namespace {

TEST_F(ColourRecordTest, APendingSideIsWrittenWhenAPageCannotBeStarted) {
  // Nothing pending, or no page open: nothing happens.
  EXPECT_EQ(0, OVL_ReplayAfterFailedStart(P()));
  EXPECT_EQ(0, OVL_ReplayPendingPage(P()));
  EXPECT_EQ(0, GFX_BeginSheetStep(P(), 0));
  EXPECT_EQ(0, GFX_EndSheetStep(P()));
  EXPECT_EQ(-1, GFX_BeginSheetStep(nullptr, 0));
  EXPECT_EQ(-1, GFX_EndSheetStep(nullptr));
  EXPECT_EQ(-1, OVL_ReplayAfterFailedStart(nullptr));

  RecordSide();
  Raw("x");
  const DWORD state = P()->jobState.state;
  P()->jobState.state &= ~static_cast<DWORD>(JPS_LOGICAL_PAGE_OPEN);
  EXPECT_EQ(0, OVL_ReplayAfterFailedStart(P()));
  EXPECT_EQ(REC_ACTIVE | REC_PAGE | REC_KINDS_COLOUR, P()->jobState.recording) << "the side stays held back";
  P()->jobState.state = state;
  // With the page open the held side goes out with its start, between
  // the sheet steps: the recording is over.
  ASSERT_EQ(0, OVL_ReplayAfterFailedStart(P()));
  EXPECT_EQ(0u, P()->jobState.recording);
  EXPECT_EQ(OUT_SINK_PRINTER, P()->stream->sinkKind);
  const std::vector<std::string> parts = JobParts();
  ASSERT_EQ(1u, parts.size());
  const std::string drawn = std::string(1, kBeginPage) + "x";
  ASSERT_GE(parts[0].size(), drawn.size());
  EXPECT_EQ(drawn, parts[0].substr(parts[0].size() - drawn.size()));
}

TEST_F(ColourRecordTest, SidesKeptForLaterAreNotPending) {
  P()->layout.pagesKept = 1;
  ASSERT_EQ(0, GFX_RecordSideBegin(P()));
  ASSERT_EQ(REC_ACTIVE | REC_PAGE | REC_KINDS_COPIES, P()->jobState.recording);
  EXPECT_EQ(0, OVL_ReplayAfterFailedStart(P()));
  EXPECT_EQ(REC_ACTIVE | REC_PAGE | REC_KINDS_COPIES, P()->jobState.recording);
  ASSERT_EQ(0, GFX_EndRecordedPage(P(), 0));
  ASSERT_EQ(0, GFX_StopRecording(P()));
}

}  // namespace
