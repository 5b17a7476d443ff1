// The downloaded-font list: codes per font, the 1,023-code budget of the
// inline map, most-recently-used order and removal from the printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../xl/tests/xl_capture.h"
#include "text/font_download_list.h"

namespace {

class DownloadList : public xltest::XlTest {
 protected:
  void TearDown() override { FONT_ReleaseDownloadedFonts(pdev()); }

  int Make(const char* name, DWORD glyphMap = 0, WORD capacity = 0) {
    int existed = -1;
    EXPECT_EQ(FONT_FindDownloadedFont(pdev(), TEXT_MODE_TRUETYPE, glyphMap, capacity, name, &existed), 0);
    return existed;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (DOWNLOADED_FONT* f = FONT_DownloadedFonts(pdev())->head; f != nullptr; f = f->next) names.push_back(f->name);
    return names;
  }
  // The font names of the RemoveFont operators written since the last call,
  // in order (each name is written as a byte array just before it).
  std::vector<std::string> Removed(const std::vector<std::string>& candidates) {
    const xltest::Bytes bytes = Take();
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::pair<size_t, std::string>> found;
    for (const auto& name : candidates) {
      for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        found.emplace_back(at, name);
      }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& f : found) names.push_back(f.second);
    return names;
  }
};

TEST_F(DownloadList, CodesAreGivenInOrderOfFirstUse) {
  EXPECT_EQ(Make("F1"), 0);
  struct Case {
    WORD glyph, code;
    int known;
  } cases[] = {{500, 0, 0}, {17, 1, 0}, {500, 0, 1}, {9, 2, 0}, {17, 1, 1}};
  for (const Case& k : cases) {
    WORD code = 0xFFFF;
    int known = -1;
    ASSERT_EQ(FONT_AssignCharCode(pdev(), k.glyph, &code, "F1", &known), 0);
    EXPECT_EQ(code, k.code) << k.glyph;
    EXPECT_EQ(known, k.known) << k.glyph;
  }
  EXPECT_EQ(FONT_DownloadedFonts(pdev())->head->usedCodes, 3);
  // Codes go only to the head font, which the run just asked for.
  EXPECT_EQ(Make("F2"), 0);
  WORD code = 0;
  int known = 0;
  EXPECT_EQ(FONT_AssignCharCode(pdev(), 1, &code, "F1", &known), -1);
  // Finding F1 again moves it to the head; its codes are kept.
  EXPECT_EQ(Make("F1"), 1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"F1", "F2"}));
  ASSERT_EQ(FONT_AssignCharCode(pdev(), 9, &code, "F1", &known), 0);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(known, 1);
  EXPECT_EQ(FONT_DownloadedFonts(pdev())->count, 2);
}

TEST_F(DownloadList, InlineMapIsFullPast1023Codes) {
  Make("F1");
  WORD code = 0;
  int known = 0;
  for (WORD g = 0; g < 1000; ++g) ASSERT_EQ(FONT_AssignCharCode(pdev(), g, &code, "F1", &known), 0);
  struct Case {
    DWORD run;
    int full;
  } cases[] = {{23, 0}, {24, 1}, {30, 1}};
  for (const Case& k : cases) EXPECT_EQ(FONT_IsFontFull(pdev(), "F1", k.run), k.full) << k.run;
  EXPECT_EQ(FONT_IsFontFull(pdev(), "Unknown", 5000), 0);
  // Full: removed from the printer and the list, made anew with codes from 0.
  ASSERT_EQ(FONT_RemoveFontByName(pdev(), "F1"), 0);
  EXPECT_EQ(Removed({"F1"}), std::vector<std::string>{"F1"});
  EXPECT_EQ(Make("F1"), 0);
  ASSERT_EQ(FONT_AssignCharCode(pdev(), 999, &code, "F1", &known), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(known, 0);

  // A font with a map of its own is never full, and holds what it was made for.
  Make("Big", 1, 3);
  EXPECT_EQ(FONT_IsFontFull(pdev(), "Big", 60000), 0);
  for (WORD g = 0; g < 3; ++g) ASSERT_EQ(FONT_AssignCharCode(pdev(), g, &code, "Big", &known), 0);
  EXPECT_EQ(FONT_AssignCharCode(pdev(), 2, &code, "Big", &known), 0);
  EXPECT_EQ(FONT_AssignCharCode(pdev(), 3, &code, "Big", &known), -1);
}

TEST_F(DownloadList, PageEndRemovesLeastRecentlyUsedFirst) {
  Make("FntA");
  Make("FntB");
  Make("FntC");
  Make("FntA");  // A is now the most recent
  EXPECT_EQ(Order(), (std::vector<std::string>{"FntA", "FntC", "FntB"}));
  Take();
  ASSERT_EQ(FONT_DiscardDownloadedFonts(pdev()), 0);
  EXPECT_EQ(Removed({"FntA", "FntB", "FntC"}), (std::vector<std::string>{"FntB", "FntC", "FntA"}));
  EXPECT_EQ(FONT_DownloadedFonts(pdev())->count, 0);
  EXPECT_EQ(FONT_DownloadedFonts(pdev())->head, nullptr);
  // The printer's font is no longer known: the next SetFont is written.
  EXPECT_NE(cache().fontUnknown, 0u);
  EXPECT_EQ(FONT_RemoveOldestFont(pdev()), 0);  // empty list
  EXPECT_EQ(FONT_RemoveFontByName(pdev(), "FntA"), -1);
}

TEST_F(DownloadList, RemovalByNameAnywhereInTheList) {
  Make("FntA");
  Make("FntB");
  Make("FntC");
  Take();
  ASSERT_EQ(FONT_RemoveFontByName(pdev(), "FntB"), 0);
  EXPECT_EQ(Order(), (std::vector<std::string>{"FntC", "FntA"}));
  ASSERT_EQ(FONT_RemoveFontByName(pdev(), "FntC"), 0);
  EXPECT_EQ(Order(), (std::vector<std::string>{"FntA"}));
  EXPECT_EQ(Removed({"FntA", "FntB", "FntC"}), (std::vector<std::string>{"FntB", "FntC"}));
  EXPECT_EQ(FONT_DownloadedFonts(pdev())->count, 1);
  // Names the list cannot hold are refused.
  int existed = 0;
  const std::string tooLong(96, 'x');
  EXPECT_EQ(FONT_FindDownloadedFont(pdev(), TEXT_MODE_BITMAP, 0, 0, tooLong.c_str(), &existed), -1);
  EXPECT_EQ(FONT_FindDownloadedFont(pdev(), TEXT_MODE_BITMAP, 0, 0, "", &existed), -1);
  EXPECT_EQ(FONT_FindDownloadedFont(pdev(), 7, 0, 0, "FntD", &existed), -1);
}

TEST_F(DownloadList, FailedRemovalStillUnlinksAndReportsFailure) {
  Make("FntA");
  Make("FntB");
  Take();
  cap_.FailAfter(2);
  EXPECT_EQ(FONT_RemoveFontByName(pdev(), "FntA"), -1);
  cap_.Disarm();
  EXPECT_EQ(Order(), std::vector<std::string>{"FntB"});
  EXPECT_EQ(FONT_DownloadedFonts(pdev())->count, 1);
}

}  // namespace
