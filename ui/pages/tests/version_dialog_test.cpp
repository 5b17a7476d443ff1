// The version dialog of the other-settings page, on the installed sample
// printer: its version number from a format string that must take the
// eight arguments as they are passed, and what the dialog shows.
#include <gtest/gtest.h>

#include <string>

#include "pages_test_support.h"
#include "ui/pages/version_dialog.h"

namespace {

namespace ui = plat::ui;

TEST(VersionFormat, OnlyAFormatTakingTheArgumentsAsPassedIsUsed) {
  const struct {
    const char16_t* format;
    int matches;
  } cases[] = {
      {u"%d.%d.%d.%d (%X, %s, %d, %s)", 1},
      {u"%d.%d.%d.%d", 1},                     // fewer conversions
      {u"Version %u.%u, 100%%", 1},            // a percent sign
      {u"%2d.%02d.%-3d.%d (%08lX, %.4s)", 1},  // widths, precisions, long
      {u"%s.%d", 0},                           // a text where a number is passed
      {u"%d.%d.%d.%d.%s", 0},                  // the version value is a number
      {u"%d.%d.%d.%d (%X, %d)", 0},            // the language is a text
      {u"%*d", 0},                             // a width taken from the arguments
      {u"%d%n", 0},
      {u"%d.%d.%d.%d %X %s %d %s %d", 0},      // a ninth conversion
      {u"%c", 0},
      {u"%d.%", 0},                            // cut short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.matches, PAGE_VersionFormatMatches(c.format)) << plat::WideToUtf8(c.format);
  }
}

class VersionDialogTest : public pagetest::DocumentSheetTest {};

TEST_F(VersionDialogTest, TheVersionNumberFollowsTheDescriptionAndTheHost) {
  const struct {
    DWORD version;
    int32_t host;
    const char16_t* text;
  } cases[] = {
      {0x01000000, 2, u"2.7.2.1 (description 1000000, language 1033, host 2, build 02070301)"},
      // A description of the driver's own 2.7 line shows its build only.
      {0x02070005, 1, u"2.7.2.1 (description 5, language 1033, host 1, build 02070301)"},
      {0x01000000, 0, u"2.7.2.1 (description 1000000, language 1033, host 0, build 02070301)."},
  };
  for (const auto& c : cases) {
    WCHAR text[256] = {};
    ASSERT_EQ(1, PAGE_FormatVersionNumber(c.version, c.host, text, 256));
    EXPECT_EQ(std::u16string(c.text), std::u16string(text));
  }
  WCHAR tiny[8] = {};
  EXPECT_EQ(0, PAGE_FormatVersionNumber(0x01000000, 2, tiny, 8)) << "does not fit";
}

TEST_F(VersionDialogTest, TheDialogShowsTheTitleTheVersionAndTheAdministratorsComment) {
  std::u16string title, text, comment;
  bool commentShown = false;
  const auto look = [&](HWND dialog) {
    SendMessageW(dialog, WM_PAINT, 0, 0);
    WCHAR buffer[1024] = {};
    GetDlgItemTextW(dialog, VERSION_CTRL_TITLE, buffer, 1024);
    title = buffer;
    GetDlgItemTextW(dialog, VERSION_CTRL_TEXT, buffer, 1024);
    text = buffer;
    GetDlgItemTextW(dialog, VERSION_CTRL_COMMENT, buffer, 1024);
    comment = buffer;
    commentShown = (GetWindowLongW(GetDlgItem(dialog, VERSION_CTRL_COMMENT), GWL_STYLE) & WS_VISIBLE) != 0;
  };
  Run({ui::ChooseTabTitled(u"Other"), ui::Click(VERSION_CTRL_BUTTON), ui::Look(look), ui::Click(IDOK),
       ui::Click(IDCANCEL)});
  EXPECT_EQ(0u, ui::PendingActions()) << Played();
  EXPECT_EQ(u"Office Colour MFP C45", title);
  EXPECT_EQ(0u, text.find(u"Office Colour MFP C45 PCL XL 2.7.2.1 (description ")) << plat::WideToUtf8(text);
  EXPECT_NE(std::u16string::npos, text.find(u"\nPCL XL printer driver\n\nSample driver")) << plat::WideToUtf8(text);
  EXPECT_TRUE(commentShown);
  EXPECT_EQ(u"Note from your administrator:\r\nSample settings: colour and one-sided by default, installed options "
            u"locked.",
            comment);
}

}  // namespace
