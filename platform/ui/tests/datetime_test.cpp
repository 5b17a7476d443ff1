// Date and time pickers: the fields a format makes, what the program
// sets and reads, and a person stepping and typing the fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "ui_fixture.h"
#include "win/commctrl.h"

namespace {

// Checks a date and time picker from both sides: what the program sets and reads by message, and
// what a person does with keys, arrows and scripted typing. Picker makes each control with the
// same identifier and starting time, Shown reads its text, and Changes counts its change
// notifications in heard_. Code prints a notification code as a signed number, because these codes
// are negative values held in an unsigned type and must match the text in that record.
std::string Code(UINT code) { return std::to_string(static_cast<int>(code)); }

std::u16string Shown(HWND p) {
  // Zero-filled, so the text ends properly even if nothing is written to it.
  WCHAR text[64] = {};
  GetWindowTextW(p, text, 64);
  return text;
}

class DateTimeTest : public pcltest::UiTest {
 protected:
  HWND Picker(DWORD style, const char16_t* format) {
    HWND p = Control(DATETIMEPICK_CLASSW, style, 90, u"", 140, 22);
    // The third member is the day of the week and the fourth the day, so this is 28 February 2026,
    // 14:30:05. The expected texts in the tests below are worked out from it.
    SYSTEMTIME t{2026, 2, 0, 28, 14, 30, 5, 0};
    EXPECT_TRUE(SendMessageW(p, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t)));
    // With a null format the picker keeps the one that its style gives it.
    if (format) SendMessageW(p, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format));
    // Clearing comes last, so Changes counts only what happens after the newest picker was set up.
    heard_.clear();
    return p;
  }
  static SYSTEMTIME Time(HWND p) {
    SYSTEMTIME t{};
    // For a picker that holds a time; one set to GDT_NONE fails this check.
    EXPECT_EQ(SendMessageW(p, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)), GDT_VALID);
    return t;
  }
  size_t Changes() const {
    size_t n = 0;
    // The whole entry must match, so other notifications from the picker are not counted. Pickers
    // share identifier 90 and are not told apart.
    for (const std::string& h : heard_) n += h == "notify 90 " + Code(DTN_DATETIMECHANGE);
    return n;
  }
};

TEST_F(DateTimeTest, TheFormatLaysOutTheShownText) {
  // Text in single quotes is shown as it stands, and a doubled quote inside it gives one
  // apostrophe. A date picker keeps the time of day too, which is how H can show 14 in the last
  // case.
  const struct {
    DWORD style;
    const char16_t* format;
    std::u16string shown;
  } cases[] = {
      {DTS_TIMEFORMAT, nullptr, u"14:30:05"},
      {0, nullptr, u"2026-02-28"},
      {DTS_LONGDATEFORMAT, nullptr, u"28 February 2026"},
      {DTS_TIMEFORMAT, u"' 'HH' : 'mm", u" 14 : 30"},
      {DTS_TIMEFORMAT, u"h:mm tt", u"2:30 PM"},
      {0, u"d MMM yy 'o''clock' H", u"28 Feb 26 o'clock 14"},
  };
  for (const auto& c : cases) {
    HWND p = Picker(c.style, c.format);
    EXPECT_EQ(Shown(p), c.shown);
    DestroyWindow(p);
  }
}

TEST_F(DateTimeTest, TheProgramSetsOnlyTimesInRangeAndIsNotTold) {
  HWND p = Picker(DTS_TIMEFORMAT, nullptr);
  const SYSTEMTIME refused[] = {
      {2026, 2, 0, 29, 1, 0, 0, 0},   // no 29 February in 2026
      {2026, 13, 0, 1, 1, 0, 0, 0},
      {2026, 1, 0, 1, 24, 0, 0, 0},
      {2026, 1, 0, 1, 1, 60, 0, 0},
  };
  for (const SYSTEMTIME& t : refused)
    EXPECT_FALSE(SendMessageW(p, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t)));
  // None of the refused times has the hour 14, so reading it back shows that a refusal leaves the
  // old time whole.
  EXPECT_EQ(Time(p).wHour, 14);
  EXPECT_EQ(SendMessageW(p, DTM_GETSYSTEMTIME, 0, 0), GDT_ERROR);
  // No time at all only with DTS_SHOWNONE.
  EXPECT_FALSE(SendMessageW(p, DTM_SETSYSTEMTIME, GDT_NONE, 0));
  HWND none = Picker(DTS_TIMEFORMAT | DTS_SHOWNONE, nullptr);
  EXPECT_TRUE(SendMessageW(none, DTM_SETSYSTEMTIME, GDT_NONE, 0));
  // Filled with ones so that a write would show: with GDT_NONE the caller's year must stay 1.
  SYSTEMTIME kept{1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(SendMessageW(none, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&kept)), GDT_NONE);
  EXPECT_EQ(kept.wYear, 1);
  EXPECT_EQ(Changes(), 0u);
}

TEST_F(DateTimeTest, APersonStepsAndTypesTheFields) {
  HWND p = Picker(DTS_TIMEFORMAT | DTS_UPDOWN, u"' 'HH' : 'mm");
  SetFocus(p);  // the hour field is selected
  // The rows build on each other: the time and the selected field carry over from one to the next,
  // so they can't be reordered. Moving between fields is no change, so Right then Down counts as
  // 1. Typing counts once per digit: "0745" gives four, even though its first 0 leaves the hour at
  // 00.
  const struct {
    std::vector<UINT> keys;
    std::u16string chars;
    std::u16string shown;
    size_t changes;
  } cases[] = {
      {{VK_UP}, u"", u" 15 : 30", 1},
      {{VK_DOWN, VK_DOWN}, u"", u" 13 : 30", 2},
      {{VK_END}, u"", u" 23 : 30", 1},
      {{VK_UP}, u"", u" 00 : 30", 1},  // wraps within the day
      {{VK_RIGHT, VK_DOWN}, u"", u" 00 : 29", 1},
      {{VK_HOME}, u"", u" 00 : 00", 1},
      {{VK_DOWN}, u"", u" 00 : 59", 1},
      // Two digits fill a field and move on; a digit that cannot start a
      // second one (a 3 in the hour) moves on at once.
      {{VK_LEFT}, u"0745", u" 07 : 45", 4},
      {{VK_LEFT}, u"39", u" 03 : 09", 2},
  };
  for (const auto& c : cases) {
    heard_.clear();
    for (UINT key : c.keys) SendMessageW(p, WM_KEYDOWN, key, 0);
    for (char16_t ch : c.chars) SendMessageW(p, WM_CHAR, ch, 0);
    EXPECT_EQ(Shown(p), c.shown);
    EXPECT_EQ(Changes(), c.changes) << plat::WideToUtf8(c.shown);
  }
  // The arrows at the right end step the selected field (the minute now).
  SendMessageW(p, WM_LBUTTONDOWN, 0, MAKELPARAM(130, 5));
  EXPECT_EQ(Shown(p), u" 03 : 10");
  SendMessageW(p, WM_LBUTTONDOWN, 0, MAKELPARAM(130, 17));
  SendMessageW(p, WM_LBUTTONDOWN, 0, MAKELPARAM(130, 17));
  EXPECT_EQ(Shown(p), u" 03 : 08");
  SendMessageW(p, WM_LBUTTONDOWN, 0, MAKELPARAM(20, 10));  // the text: nothing changes
  EXPECT_EQ(Shown(p), u" 03 : 08");
}

TEST_F(DateTimeTest, TheScriptedUserTypesTheNumbersOfAllFields) {
  // The typed numbers are taken together or not at all: too few, too many or one out of range
  // leaves the old text. What separates them is free, as "8 5" shows. Judging the date as a whole
  // lets 2024-02-29 through, though 2026 has no such day.
  const struct {
    DWORD style;
    const char16_t* format;
    std::u16string typed;
    bool taken;
    std::u16string shown;
  } cases[] = {
      {DTS_TIMEFORMAT, u"' 'HH' : 'mm", u"08:05", true, u" 08 : 05"},
      {DTS_TIMEFORMAT, u"' 'HH' : 'mm", u"8 5", true, u" 08 : 05"},
      {DTS_TIMEFORMAT, u"' 'HH' : 'mm", u"24:00", false, u" 14 : 30"},
      {DTS_TIMEFORMAT, u"' 'HH' : 'mm", u"08", false, u" 14 : 30"},
      {DTS_TIMEFORMAT, u"' 'HH' : 'mm", u"08:05:07", false, u" 14 : 30"},
      {DTS_TIMEFORMAT, u"h:mm tt", u"9:15", true, u"9:15 PM"},  // AM/PM keeps its value
      {0, nullptr, u"2024-02-29", true, u"2024-02-29"},
      {0, nullptr, u"2026-02-29", false, u"2026-02-28"},
      {0, u"dd.MM.yy", u"31.12.27", true, u"31.12.27"},
  };
  for (const auto& c : cases) {
    HWND p = Picker(c.style, c.format);
    plat::ui::PushAction(plat::ui::Type(90, c.typed));
    // True even when the picker refuses the text, because it says that an action was played;
    // whether it took effect is in the record's done.
    EXPECT_TRUE(plat::ui::PlayNextOn(Parent()));
    const std::vector<plat::ui::PlayedAction> played = plat::ui::PlayedActions();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().done, c.taken) << played.back().effect;
    EXPECT_EQ(Shown(p), c.shown) << plat::WideToUtf8(c.typed);
    // However many fields the typing fills, the program hears of one change, and of none after a
    // refusal.
    EXPECT_EQ(Changes(), c.taken ? 1u : 0u) << plat::WideToUtf8(c.typed);
    DestroyWindow(p);
  }
}

}  // namespace
