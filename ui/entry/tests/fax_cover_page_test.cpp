// The fax cover page at ENDDOC, drawn through a printer DC whose driver
// records what reaches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "job_prep_fixture.h"

namespace fs = std::filesystem;

namespace uipreptest {
namespace {

constexpr DM_FEATURE_ID kPageSetting = 262;

class CoverPageTest : public JobPrepTest {
 protected:
  void SetUp() override {
    JobPrepTest::SetUp();
    if (HasFatalFailure()) return;
    // The printer DC draws text with the machine's TrueType fonts.
    const fs::path fonts = Host(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts);
    for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"}) {
      fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / name, fonts / name);
    }
    Set(334, 5);
    Set(20, 300);
    Set(21, 300);
    OpenDc(true);
    JobDevmode();
  }

  // What 0x5002 hands out: the record's job device mode as it stands.
  void JobDevmode() { Driver().devmode.assign(state_->devmode, state_->devmode + UI_DEVMODE_SIZE); }

  // The cover block the graphics library keeps, packed from these texts.
  void Cover(DWORD flag, BYTE paper, BYTE recipientKind, BYTE sender, std::vector<std::u16string> texts) {
    texts.resize(8);
    FAX_COVER_RECORD record{};
    record.coverFlag = flag;
    record.paper = paper;
    record.recipientKind = recipientKind;
    record.sender = sender;
    for (int i = 0; i < 8; ++i) {
      if (!texts[i].empty()) record.slots[i] = &texts[i][0];
    }
    std::vector<BYTE> block(UI_FaxCoverSize(&record));
    ASSERT_EQ(block.size(), UI_PackFaxCover(&record, block.data(), static_cast<DWORD>(block.size())));
    Driver().cover = block;
  }

  // The 32-bit inputs of the cover-mode escapes, in order.
  std::vector<DWORD> CoverModes() const {
    std::vector<DWORD> modes;
    for (const Escape& e : Driver().escapes) {
      if (e.code != DRVESC_COVER_MODE) continue;
      DWORD v = 0xFFFFFFFF;
      if (e.in.size() == 4) std::memcpy(&v, e.in.data(), 4);
      modes.push_back(v);
    }
    return modes;
  }

  int64_t Feature(const std::vector<BYTE>& devmode, DM_FEATURE_ID id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, devmode.data(), nullptr, &type, &length, &slot) != DMR_OK) return -1;
    return static_cast<int64_t>(slot.u & 0xFFFF);
  }
};

TEST_F(CoverPageTest, PrintedInCoverModeThenTheJobsSettingsComeBack) {
  Set(20, 1200);
  Set(21, 1200);
  Set(kPageSetting, 9);  // the job scales its pages to A4
  JobDevmode();
  Cover(1, 0, 2, 1, {u"", u"Harbour Office, Pier 4", u"Please call back before noon.", u"Ada Lovelace", u"",
                     u"0123 456", u"0123 789"});
  ASSERT_EQ(1, UI_DocEventEndDoc(dc_, state_));

  const std::vector<ULONG> codes = Codes();
  ASSERT_GE(codes.size(), 5u);
  EXPECT_EQ(static_cast<ULONG>(DRVESC_GET_DEVMODE), codes[0]);
  EXPECT_EQ(static_cast<ULONG>(DRVESC_GET_FAX_COVER), codes[1]);
  EXPECT_EQ(static_cast<ULONG>(DRVESC_GET_FAX_COVER), codes[2]);
  EXPECT_EQ(static_cast<ULONG>(DRVESC_COVER_MODE), codes[3]);
  EXPECT_EQ(static_cast<ULONG>(DRVESC_COVER_MODE), codes.back());
  EXPECT_EQ((std::vector<DWORD>{1, 0}), CoverModes());
  EXPECT_FALSE(Driver().coverMode);
  // Selector 0 asks the size into 4 bytes, selector 1 the block itself.
  const Escape& size = Driver().escapes[1];
  const Escape& bytes = Driver().escapes[2];
  EXPECT_EQ((std::vector<BYTE>{0, 0}), size.in);
  EXPECT_EQ(4u, size.outSize);
  EXPECT_EQ((std::vector<BYTE>{1, 0}), bytes.in);
  EXPECT_EQ(Driver().cover.size(), bytes.outSize);

  // One page, drawn with text, between two resets of the device mode: the
  // cover page's own A4 at the job's resolution, then the job's again.
  EXPECT_EQ(1, Driver().pagesStarted);
  EXPECT_EQ(1, Driver().pagesSent);
  EXPECT_GT(Driver().textCalls, 4) << "headings and texts";
  ASSERT_EQ(2u, Driver().resets.size());
  const std::vector<BYTE>& cover = Driver().resets[0];
  ASSERT_EQ(static_cast<size_t>(UI_CONTEXT_DEVMODE_SIZE), cover.size());
  DEVMODEW head{};
  std::memcpy(&head, cover.data(), sizeof head);
  EXPECT_EQ(9, head.dmPaperSize);
  EXPECT_EQ(1200, head.dmPrintQuality) << "the job's resolution";
  EXPECT_EQ(267, Feature(cover, kPageSetting)) << "the cover page is printed at its paper's size";
  const std::vector<BYTE>& job = Driver().resets[1];
  ASSERT_EQ(static_cast<size_t>(UI_CONTEXT_DEVMODE_SIZE), job.size());
  EXPECT_EQ(9, Feature(job, kPageSetting));
}

TEST_F(CoverPageTest, NothingToPrintIsSuccessWithoutAPage) {
  struct Case {
    const char* what;
    bool fax;
    DWORD flag;
    std::vector<std::u16string> texts;
    bool haveBlock;
    size_t escapes;  // escapes sent
  };
  const Case cases[] = {
      {"not a fax job", false, 1, {u"", u"Office"}, true, 1},
      {"no cover block kept", true, 1, {}, false, 2},
      {"cover flag clear", true, 0, {u"", u"Office"}, true, 3},
      {"flag set but no texts", true, 1, {}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver().escapes.clear();
    Set(334, c.fax ? 5 : 0);
    JobDevmode();
    Driver().cover.clear();
    if (c.haveBlock) Cover(c.flag, 0, 2, 0, c.texts);
    EXPECT_EQ(1, UI_DocEventEndDoc(dc_, state_));
    EXPECT_EQ(c.escapes, Driver().escapes.size());
    EXPECT_TRUE(CoverModes().empty());
    EXPECT_EQ(0, Driver().pagesStarted);
    EXPECT_TRUE(Driver().resets.empty());
  }
  // Without a record there is nothing of this job to print; without a DC
  // nothing can be asked.
  EXPECT_EQ(1, UI_DocEventEndDoc(dc_, nullptr));
  EXPECT_EQ(0, UI_DocEventEndDoc(nullptr, state_));
  // The job's device mode cannot be read: the event fails.
  Driver().devmode.clear();
  EXPECT_EQ(0, UI_DocEventEndDoc(dc_, state_));
}

TEST_F(CoverPageTest, LeavingCoverModeIsRetriedAndAlwaysAttempted) {
  Cover(1, 0, 2, 0, {u"", u"Office"});
  Driver().leaveCoverFails = UI_COVER_LEAVE_TRIES - 1;
  EXPECT_EQ(1, UI_DocEventEndDoc(dc_, state_));
  std::vector<DWORD> expected{1};
  expected.insert(expected.end(), UI_COVER_LEAVE_TRIES, 0);
  EXPECT_EQ(expected, CoverModes());
  EXPECT_FALSE(Driver().coverMode);

  // Refused every time: the event reports it.
  Driver().escapes.clear();
  Driver().leaveCoverFails = UI_COVER_LEAVE_TRIES;
  EXPECT_EQ(0, UI_DocEventEndDoc(dc_, state_));
  EXPECT_EQ(expected, CoverModes()) << "the number of tries is bounded";

  // Cover-page mode cannot be entered: nothing is printed, and it is left
  // all the same.
  Driver().escapes.clear();
  Driver().leaveCoverFails = 0;
  Driver().enterCoverFails = 1;
  const int pages = Driver().pagesStarted;
  EXPECT_EQ(0, UI_DocEventEndDoc(dc_, state_));
  EXPECT_EQ((std::vector<DWORD>{1, 0}), CoverModes());
  EXPECT_EQ(pages, Driver().pagesStarted);
}

TEST_F(CoverPageTest, ALongCommentStopsAboveThePageEnd) {
  std::u16string comment;
  for (int i = 0; i < 400; ++i) comment += u"The quick brown fox jumps over the lazy dog. ";
  struct Case {
    BYTE paper;
    LONG limit;  // 11.2 inches on A4, 10.5 on Letter, at 300 dpi
  };
  for (const Case& c : {Case{0, 3360}, Case{1, 3150}}) {
    SCOPED_TRACE(c.paper);
    Driver().textBottoms.clear();
    Driver().resets.clear();
    Cover(1, c.paper, 0, 0, {u"", u"", comment});
    ASSERT_EQ(1, UI_DocEventEndDoc(dc_, state_));
    ASSERT_FALSE(Driver().textBottoms.empty());
    for (LONG bottom : Driver().textBottoms) EXPECT_LE(bottom, c.limit);
    // 15 lines of comment at most, after the heading.
    EXPECT_LE(Driver().textCalls, 64);
    ASSERT_FALSE(Driver().resets.empty());
    DEVMODEW head{};
    std::memcpy(&head, Driver().resets[0].data(), sizeof head);
    EXPECT_EQ(c.paper == 0 ? 9 : 1, head.dmPaperSize);
    Driver().textCalls = 0;
  }
}

}  // namespace
}  // namespace uipreptest
