// Recording a sheet side into the page store and replaying it into the job:
// the recording word's states, the bytes a replay copies and the control
// records it acts upon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "page_record_test_support.h"
#include "colour/colour_detect.h"
#include "core/job_info.h"
#include "render/compose.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "render/xform_state.h"

namespace {

constexpr char kPushGS = 0x61;
constexpr char kPopGS = 0x60;
constexpr char kClipToPage = 0x69;
constexpr char kEndPage = 0x44;
constexpr char kBeginPage = 0x43;

class PageReplayTest : public pagerecord::PageRecordTest {
 protected:
  void SetUp() override {
    PageRecordTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(OpenPdev(u"Replay", JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN));
  }
  // A booklet page recorded with every kind: raw bytes around a page
  // start, a clip to the page, a transform, the page end and its mark.
  void RecordBookletPage(WORD index, const std::string& mark) {
    ASSERT_EQ(0, GFX_BeginRecordedPage(P(), index, PAGE_COLOR_COLOUR, REC_KINDS_BOOKLET));
    Raw("A" + mark);
    REC_PAGE_START_DATA start{};
    start.pageKind = PAGE_COLOR_COLOUR;
    start.mediaSize = 2;
    start.jobInfoColorMode = 2;
    ASSERT_EQ(0, OVL_RecordPageStart(P(), &start));
    Raw("B" + mark);
    ASSERT_EQ(0, OVL_ClipToPageRecorded(P()));
    Raw("C" + mark);
    ASSERT_EQ(0, OVL_EndPage(P()));
    ASSERT_EQ(0, OVL_MarkPageEnd(P()));
    ASSERT_EQ(0, GFX_EndRecordedPage(P(), index));
  }
};

TEST_F(PageReplayTest, EveryCallInTheWrongStateIsRefusedAndChangesNothing) {
  // Idle: nothing to stop, no page to begin or end.
  EXPECT_EQ(0, GFX_StopRecording(P()));
  EXPECT_EQ(-1, GFX_BeginRecordedPage(P(), 0, 1, REC_KINDS_COPIES));
  EXPECT_EQ(0, GFX_EndRecordedPage(P(), 0));
  EXPECT_EQ(0u, P()->jobState.recording);
  // Not before the job's output has begun.
  P()->jobState.state = JPS_JOB_OPEN;
  EXPECT_EQ(-1, GFX_StartRecording(P(), 0, REC_STEP_LONG));
  P()->jobState.state = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN;

  ASSERT_EQ(0, GFX_StartRecording(P(), 3, REC_STEP_ONE));
  EXPECT_EQ(REC_ACTIVE, P()->jobState.recording);
  EXPECT_EQ(-1, GFX_StartRecording(P(), 3, REC_STEP_ONE));  // already recording
  // Kinds outside 0x3e, no kind at all, and a page out of turn.
  const struct {
    WORD index;
    DWORD kinds;
  } refused[] = {{3, 0}, {3, 0x40}, {3, 0x01}, {3, 0x3F}, {2, REC_KINDS_COPIES}, {4, REC_KINDS_COPIES}};
  for (const auto& r : refused) {
    EXPECT_EQ(-1, GFX_BeginRecordedPage(P(), r.index, 1, r.kinds)) << r.index << " " << r.kinds;
    EXPECT_EQ(REC_ACTIVE, P()->jobState.recording);
  }
  ASSERT_EQ(0, GFX_BeginRecordedPage(P(), 3, 1, REC_KINDS_COPIES));
  EXPECT_EQ(REC_ACTIVE | REC_PAGE | REC_KINDS_COPIES, P()->jobState.recording);
  EXPECT_EQ(OUT_SINK_PAGE_STORE, P()->stream->sinkKind);
  EXPECT_EQ(-1, GFX_BeginRecordedPage(P(), 3, 1, REC_KINDS_COPIES));
  EXPECT_EQ(-1, GFX_StopRecording(P()));  // a page is open
  EXPECT_EQ(REC_ACTIVE | REC_PAGE | REC_KINDS_COPIES, P()->jobState.recording);
  ASSERT_EQ(0, GFX_EndRecordedPage(P(), 3));
  EXPECT_EQ(REC_ACTIVE, P()->jobState.recording);
  EXPECT_EQ(OUT_SINK_PRINTER, P()->stream->sinkKind);
  EXPECT_EQ(1, P()->jobState.recordedPages);
  // The next page must be 4.
  EXPECT_EQ(-1, GFX_BeginRecordedPage(P(), 3, 1, REC_KINDS_COPIES));
  ASSERT_EQ(0, GFX_StopRecording(P()));
  EXPECT_EQ(0u, P()->jobState.recording);
  EXPECT_EQ(0, GFX_StopRecording(P()));
}

TEST_F(PageReplayTest, AReplayCopiesTheRawBytesAndActsOnlyOnTheRecordsItIsAskedFor) {
  ASSERT_EQ(0, GFX_StartRecording(P(), 0, REC_STEP_LONG));
  RecordBookletPage(0, "0");
  RecordBookletPage(1, "1");
  // Nothing of the recorded pages reached the job yet.
  Raw("|");
  const DWORD flags[] = {0, REPLAY_CLIP, REPLAY_PAGE_END, REPLAY_PAGE_START};
  for (DWORD f : flags) {
    ASSERT_EQ(0, OVL_ReplayRecordedPage(P(), 0, f, nullptr, -1, 0, -1)) << f;
    Raw("|");
  }
  // A page replayed as the other page of its own side is refused.
  EXPECT_EQ(-1, OVL_ReplayRecordedPage(P(), 1, 0, nullptr, 1, 0, -1));
  EXPECT_EQ(-1, OVL_ReplayRecordedPage(P(), 2, 0, nullptr, -1, 0, -1));  // not recorded
  ASSERT_EQ(0, GFX_StopRecording(P()));
  // Without a recording there is nothing to replay.
  EXPECT_EQ(0, OVL_ReplayRecordedPage(P(), 0, REPLAY_PAGE_START, nullptr, -1, 0, -1));

  const std::vector<std::string> parts = JobParts();
  ASSERT_EQ(6u, parts.size());
  EXPECT_EQ("", parts[0]);
  const std::string body = std::string("A0") + kPushGS + "B0";
  EXPECT_EQ(body + "C0" + kPopGS, parts[1]);
  EXPECT_EQ(body + kClipToPage + "C0" + kPopGS, parts[2]);
  EXPECT_EQ(body + "C0" + kPopGS + kEndPage, parts[3]);
  // The page start: the colour class marker and BeginPage in place of the
  // record, before the page's own graphics state is pushed.
  const std::string& started = parts[4];
  ASSERT_GT(started.size(), body.size() + 4);
  EXPECT_EQ("A0", started.substr(0, 2));
  const size_t push = started.find(std::string(1, kPushGS) + "B0");
  ASSERT_NE(std::string::npos, push);
  EXPECT_EQ(kBeginPage, started[push - 1]);
  EXPECT_NE(std::string::npos, started.find("QZPC=03"));
  EXPECT_EQ("", parts[5]);
}

TEST_F(PageReplayTest, AReplayedSideTellsTheJobInformationTheColoursOfBothItsPages) {
  // The device detects colours: each page's colour set is kept with it.
  P()->layout.deviceColorDetection = 1;
  P()->jobInfo = JOB_JobInfoCreate(4, 4);
  ASSERT_NE(nullptr, P()->jobInfo);
  ASSERT_EQ(0, GFX_StartRecording(P(), 0, REC_STEP_LONG));
  const DWORD colours[2][2] = {{0xFF0000, 0x00FF00}, {0x00FF00, 0x0000FF}};
  for (WORD page = 0; page < 2; ++page) {
    ASSERT_EQ(0, GFX_InitColorTable(&P()->jobState.colorTable, 1, 15, COLOUR_SET_MODE_NO_WHITE));
    COLOUR_SET set;
    std::memcpy(&set, &P()->jobState.colorTable, sizeof set);
    for (DWORD c : colours[page]) ASSERT_EQ(0, CLR_ColourSetAdd(&set, c));
    std::memcpy(&P()->jobState.colorTable, &set, sizeof set);
    RecordBookletPage(page, std::to_string(page));
  }
  // What the job's current side holds is not the replayed side's business.
  ASSERT_EQ(0, GFX_InitColorTable(&P()->jobState.colorTable, 0, 0, 0));
  const PAGE_COLOR_TABLE before = P()->jobState.colorTable;
  ASSERT_EQ(0, OVL_ReplayRecordedPage(P(), 1, REPLAY_PAGE_START, nullptr, 0, 0, -1));
  ASSERT_EQ(0, OVL_ReplayRecordedPage(P(), 0, REPLAY_PAGE_START, nullptr, -1, 0, -1));
  EXPECT_EQ(0, std::memcmp(&before, &P()->jobState.colorTable, sizeof before));
  ASSERT_EQ(2u, JOB_ArrayCount(&P()->jobInfo->pages));
  const auto* both = static_cast<JOB_PAGE_INFO*>(JOB_ArraySeek(&P()->jobInfo->pages, 1));
  EXPECT_EQ(JOB_PAGE_MODE_COLOR, both->mode);
  EXPECT_EQ(3, both->colors) << "red, green and blue";
  const auto* alone = static_cast<JOB_PAGE_INFO*>(JOB_ArraySeek(&P()->jobInfo->pages, 2));
  EXPECT_EQ(2, alone->colors);
  ASSERT_EQ(0, GFX_StopRecording(P()));
  JOB_JobInfoDestroy(P()->jobInfo);
  P()->jobInfo = nullptr;
}

TEST_F(PageReplayTest, APieceOfExactlyTheCopySizeIsFollowedByTheRecordBehindIt) {
  ASSERT_EQ(0, GFX_StartRecording(P(), 0, REC_STEP_ONE));
  ASSERT_EQ(0, GFX_BeginRecordedPage(P(), 0, 1, REC_KINDS_COPIES));
  const std::string first = streamtest::Pattern(REPLAY_PIECE, 7);
  const std::string second = streamtest::Pattern(2 * REPLAY_PIECE + 5, 9);
  std::string cleanFirst = first, cleanSecond = second;
  for (char& c : cleanFirst) if (c == '|') c = 'x';
  for (char& c : cleanSecond) if (c == '|') c = 'y';
  Raw(cleanFirst);
  ASSERT_EQ(0, OVL_ClipToPageRecorded(P()));
  Raw(cleanSecond);
  ASSERT_EQ(0, GFX_EndRecordedPage(P(), 0));
  Raw("|");
  ASSERT_EQ(0, OVL_ReplayRecordedPage(P(), 0, REPLAY_CLIP, nullptr, -1, 0, -1));
  ASSERT_EQ(0, GFX_StopRecording(P()));
  const std::vector<std::string> parts = JobParts();
  ASSERT_EQ(2u, parts.size());
  // (Compared as a truth: a difference of 3 kB would flood the log.)
  EXPECT_TRUE(cleanFirst + kClipToPage + cleanSecond == parts[1]) << parts[1].size();
}

TEST_F(PageReplayTest, ARecordOfAnUnknownTypeOrWrongLengthFailsTheReplay) {
  struct Bad {
    WORD type;
    WORD length;
  };
  const Bad bad[] = {{PAGE_RECORD_PAGE_START, 10}, {PAGE_RECORD_TRANSFORM, 52}, {PAGE_RECORD_PAGE_END, 4},
                     {PAGE_RECORD_CLIP_TO_PAGE, 1}, {7, 0}};
  ASSERT_EQ(0, GFX_StartRecording(P(), 0, REC_STEP_ONE));
  WORD index = 0;
  for (const Bad& b : bad) {
    ASSERT_EQ(0, GFX_BeginRecordedPage(P(), index, 1, REC_KINDS_COPIES));
    BYTE data[64] = {};
    ASSERT_EQ(0, OUT_WritePageRecord(P()->stream, b.type, b.length, data));
    ASSERT_EQ(0, GFX_EndRecordedPage(P(), index));
    EXPECT_EQ(-1, OVL_ReplayRecordedPage(P(), index, 0x1F, nullptr, -1, 0, -1)) << b.type << " " << b.length;
    // The reader is idle again: the next page can be recorded and read.
    ++index;
  }
  ASSERT_EQ(0, GFX_StopRecording(P()));
}

}  // namespace
