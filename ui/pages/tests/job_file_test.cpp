// The job file controls of page 17: the name rule, the path of the file
// sent, and the controls hidden on sheets that keep no job files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util.h"
#include "pages_test_support.h"
#include "ui/pages/job_file.h"

namespace {

namespace ui = plat::ui;

TEST(JobFileNameTest, TheNamePartHasAtMostEightCharacters) {
  struct Case {
    const char16_t* text;
    bool fits;
  };
  const Case cases[] = {
      {u"", true},          {u"REPORT01", true},         {u"REPORT012", false},
      {u"C:\\Jobs\\A", true}, {u"C:\\Jobs\\REPORT012", false}, {u"C:\\Jobs\\", false},
      {u"C:\\Very long folder name\\SHORT", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fits ? 1 : 0, PAGE_JobFileNameFits(c.text)) << plat::WideToUtf8(c.text);
}

TEST(JobFileNameTest, ThePathGetsOneBackslashAndIsCutAt127Characters) {
  WCHAR out[200] = {};
  ASSERT_EQ(1, PAGE_JobFilePath(u"C:\\Jobs", u"A1", u"prn", out, 200));
  EXPECT_EQ(std::u16string(u"C:\\Jobs\\A1.prn"), out);
  ASSERT_EQ(1, PAGE_JobFilePath(u"C:\\Jobs\\", u"A1", u"prn", out, 200));
  EXPECT_EQ(std::u16string(u"C:\\Jobs\\A1.prn"), out) << "no second backslash";
  const std::u16string longFolder(150, u'f');
  ASSERT_EQ(1, PAGE_JobFilePath(longFolder.c_str(), u"A1", u"prn", out, 200));
  EXPECT_EQ(127u, std::u16string(out).size());
  EXPECT_EQ(0, PAGE_JobFilePath(u"C:\\Jobs", u"A1", u"prn", out, 10)) << "too small a buffer";
}

// A printer without job files (device flag 9 off).
class JobFilePageTest : public pagetest::DocumentSheetTest {
 protected:
  void PrepareDescription() override {
    std::string text = SampleSource();
    const std::string flag = "\n  device_flags [9]\n";
    const size_t at = text.find(flag);
    ASSERT_NE(std::string::npos, at);
    text.replace(at, flag.size(), "\n");
    InstallDescriptionSource(text);
  }
};

TEST_F(JobFilePageTest, ASheetWithoutJobFilesHidesTheirControls) {
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(3), ui::Click(1543), ui::Type(1539, u"C:\\Jobs"), ui::Click(IDOK)})) << Played();
  const auto played = ui::PlayedActions();
  ASSERT_GE(played.size(), 3u);
  EXPECT_FALSE(played[1].done) << played[1].effect;
  EXPECT_FALSE(played[2].done) << played[2].effect;
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace

namespace {

// The sample printer keeps job files: page 17 shows their controls, the
// radio group sets the job file mode and sending a file that is not there
// says so.
class SampleJobFileTest : public pagetest::DocumentSheetTest {};

TEST_F(SampleJobFileTest, TheSamplesSheetOffersTheJobFileControls) {
  ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(3), ui::Click(1366), ui::Type(1539, u"C:\\Jobs"), ui::Type(1542, u"REPORT01"),
                       ui::Click(1543), ui::Click(IDOK)}))
      << Played();
  const auto played = ui::PlayedActions();
  ASSERT_GE(played.size(), 5u);
  for (size_t n = 1; n < 5; ++n) EXPECT_TRUE(played[n].done) << played[n].effect;
  EXPECT_EQ(1, pagetest::NumberOf(after_.data(), 339)) << Played();
  std::vector<BYTE> full, second;
  ASSERT_TRUE(FullSettings(&full, &second));
  EXPECT_EQ(u"C:\\Jobs", pagetest::TextOf(full.data(), 1829, second.data()));
  WCHAR missing[256] = {};
  ASSERT_GT(LoadStringW(UTIL_GetResourceInstance(), 458, missing, 256), 0);
  ASSERT_EQ(1u, Boxes().size()) << Played();
  EXPECT_EQ(std::u16string(missing), Boxes()[0]);
}

}  // namespace
