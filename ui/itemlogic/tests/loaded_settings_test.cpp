// Loaded settings made valid again on the sample printer: damaged or
// inconsistent settings and what they become, the text that lists the
// corrections, and the output tray that the finishing settings lead to.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/dm_defaults.h"
#include "core/util.h"
#include "item_fixture.h"
#include "ui/itemlogic/loaded_settings.h"
#include "win/heap.h"

namespace {

class LoadedSettingsTest : public itemtest::SampleSettingsTest {
 protected:
  void SetUp() override {
    itemtest::SampleSettingsTest::SetUp();
    // An ASSERT that fails in the base SetUp leaves just that function, so without this test Fresh
    // would run with a model that may be null.
    if (HasFatalFailure()) return;
    Fresh();
  }
  // The model's defaults, as a sheet starts from them; the paper is the
  // description's default for the user's country.
  void Fresh() {
    // Runs again before each damaged case, so that one case's settings can't leak into the next.
    // The default paper is read after the fill, because only then does feature 8 hold it.
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    DM_FillDefaults(model_, set_.devmode, set_.second, name.c_str());
    defaultPaper_ = Get(8);
  }
  int64_t defaultPaper_ = 0;
};

// Marks a table entry whose expected paper is known only at run time; the comparison swaps in
// defaultPaper_ for it.
constexpr int64_t kDefaultPaper = -1;

// Answer 4 means something was corrected and a text came back; 3 means the settings stood and the
// text stays null. The pass code rows turn on 4366, set to 4: with "12" in 5159 job type 1 falls
// back to 0, with "1234" it stays.
TEST_F(LoadedSettingsTest, DamagedSettingsAreRepairedAndListed) {
  // Type 6 entries are written from text and ignore value; the other types use value and leave
  // text null.
  struct Setting {
    uint16_t id;
    unsigned type;
    unsigned value;
    const char16_t* text;  // for type 6
  };
  struct Case {
    const char* what;
    std::vector<Setting> damage;
    int32_t answer;
    std::vector<std::pair<uint16_t, int64_t>> after;
    const char16_t* listed;  // a line of the text
  } cases[] = {
      {"a paper the model does not know", {{8, 2, 70, nullptr}}, 4, {{8, kDefaultPaper}}, u"Paper size: "},
      {"a known paper stays", {{8, 2, 8, nullptr}}, 3, {{8, 8}}, nullptr},
      // The sample shows the job type, so its reset is listed. It keeps
      // pass codes scrambled (device flag 30): the check reads feature 5159.
      {"secure print without a pass code", {{334, 8, 2, nullptr}, {5129, 6, 0, u""}}, 4, {{334, 0}}, u"Job type: "},
      {"job type 1 without a pass code", {{334, 8, 1, nullptr}, {5129, 6, 0, u""}}, 4, {{334, 0}}, u"Job type: "},
      {"job type 1 with a short pass code", {{334, 8, 1, nullptr}, {5129, 6, 0, u"Box"}, {4366, 3, 4, nullptr},
        {5159, 6, 0, u"12"}}, 4, {{334, 0}}, u"Job type: "},
      {"job type 1 with a whole pass code", {{334, 8, 1, nullptr}, {5129, 6, 0, u"Box"}, {4366, 3, 4, nullptr},
        {5159, 6, 0, u"1234"}}, 3, {{334, 1}}, nullptr},
      {"job type 1 with the whole pass code in the plain field", {{334, 8, 1, nullptr}, {5129, 6, 0, u"Box"},
        {4366, 3, 4, nullptr}, {5130, 6, 0, u"1234"}}, 4, {{334, 0}}, u"Job type: "},
      {"secure print with a pass code", {{334, 8, 2, nullptr}, {5129, 6, 0, u"Box 12"}}, 3, {{334, 2}}, nullptr},
      {"nothing to repair", {}, 3, {{8, kDefaultPaper}}, nullptr},
  };
  for (const Case& c : cases) {
    Fresh();
    for (const Setting& s : c.damage) {
      if (s.type == 6 && s.id == 5159) {
        // The scrambled pass code, as the pages store it.
        LPWSTR scrambled = nullptr;
        // UTIL_ScrambleText hands back a buffer that belongs to the test, which must release it
        // with GlobalFree.
        ASSERT_TRUE(UTIL_ScrambleText(1, s.text, &scrambled));
        SetText(s.id, scrambled);
        GlobalFree(scrambled);
      } else if (s.type == 6) {
        SetText(s.id, s.text);
      } else {
        SetNumber(s.id, s.type, s.value);
      }
    }
    // Reset for each case, so that a null text after answer 3 is the check's own result and not a
    // pointer left from the case before, which was already freed.
    LPWSTR text = nullptr;
    const int32_t answer = UI_CheckLoadedSettings(0, nullptr, printer_, &ctx_, &text, UI_LIST_TEXT_PLAIN, &options_);
    EXPECT_EQ(c.answer, answer) << c.what;
    for (const auto& value : c.after) {
      EXPECT_EQ(value.second == kDefaultPaper ? defaultPaper_ : value.second, Get(value.first))
          << c.what << " " << value.first;
    }
    if (c.answer == 3) {
      EXPECT_EQ(nullptr, text) << c.what;
    }
    if (c.answer == 4) {
      EXPECT_NE(nullptr, text) << c.what;
      if (text != nullptr && c.listed != nullptr) {
        // A search and not a full comparison: the row names one expected line, and others may
        // stand around it.
        EXPECT_NE(std::u16string::npos, std::u16string(text).find(c.listed)) << c.what << ": " << plat::WideToUtf8(text);
      }
    }
    if (text != nullptr) GlobalFree(text);
  }
}

TEST_F(LoadedSettingsTest, TheCorrectionsAreToldWithTheCallersString) {
  // Paper 70 is unknown to the model, so the text has a line to carry; finding the heading at
  // position 0 proves that string 712 opens the text.
  SetNumber(8, 2, 70);
  LPWSTR text = nullptr;
  ASSERT_EQ(4, UI_CheckLoadedSettings(0, nullptr, printer_, &ctx_, &text, 712, &options_));
  ASSERT_NE(nullptr, text);
  EXPECT_EQ(0u, std::u16string(text).find(u"The following settings will be changed:\nPaper size: "));
  GlobalFree(text);
  const uint16_t never[] = {348, 0};
  EXPECT_EQ(nullptr, UI_BuildFeatureListText(nullptr, &ctx_, never, 0, 712, &options_)) << "no lines, no text";
}

TEST_F(LoadedSettingsTest, TheFormNameChoosesTheModelPaper) {
  // The paper number names the spooler's built-in A3 form: the model's A3.
  SetNumber(8, 2, 8);
  EXPECT_EQ(0, UI_SelectFormByName(printer_, &ctx_));
  EXPECT_EQ(8, Get(8));
  // A form the spooler does not have is no paper of the model either.
  SetNumber(8, 2, 250);
  // A failed lookup leaves the unknown number 250 in place. Falling back to the default paper is
  // the job of UI_CheckPaperSelection, which also reports feature 8 as changed.
  EXPECT_NE(0, UI_SelectFormByName(printer_, &ctx_));
  EXPECT_EQ(250, Get(8));
  WORD room[CST_ROOM_ACTIONS] = {};
  // The list goes in by address, so the result is read through list and not through room.
  WORD* list = room;
  WORD count = 0;
  EXPECT_EQ(0, UI_CheckPaperSelection(1, printer_, &ctx_, &list, &count));
  EXPECT_EQ(defaultPaper_, Get(8)) << "the description's default";
  ASSERT_EQ(1, count);
  EXPECT_EQ(8, list[0]);
}

TEST_F(LoadedSettingsTest, TheOutputTrayFollowsTheFinishingSettings) {
  struct Case {
    const char* what;
    // Filled by position, so the order of the thirteen members matters: moving one in the struct
    // would shift the meaning of the rows without any error from the compiler.
    UI_OUTPUT_TRAY_INPUTS in;
    int64_t tray;
  } cases[] = {
      // finisher, 4368, selection 444, 4098, 331, staple 320, layout 321,
      // colour, stapling, punch 341, 448, 4126, device flag 58
      {"bin 3 chosen", {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
      {"bin 12 chosen", {0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 11},
      {"bin 2 chosen", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 15},
      {"selection 18", {0, 0, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 27},
      {"selection 1", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12},
      {"no finisher, mailbox", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 28},
      {"no finisher, side tray", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 26},
      {"no finisher", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"finisher 1 stapling", {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, 12},
      {"finisher 1, staple code 11", {1, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"finisher 1 with 331", {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 12},
      {"finisher 1 with 331 and 4098", {1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"finisher 2 plain", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 24},
      {"finisher 4 staple code 11", {4, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0}, 21},
      {"finisher 4 booklet", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0}, 20},
      {"finisher 4 folding", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0}, 21},
      {"finisher 4 colour layout", {4, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0}, 21},
      {"finisher 4 mailbox, no stapling", {4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 28},
      {"finisher 4 mailbox with stapling", {4, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, 1},
      {"finisher 7 plain", {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 24},
      {"finisher 7 punching", {7, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, 12},
      {"finisher 3 plain", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 23},
      {"finisher 3 plain with flag 58", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 24},
      {"finisher 5 stapling", {5, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, 12},
      {"finisher 10", {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12},
      {"finisher 8", {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"selection 13 with a side tray", {0, 0, 13, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 25},
      {"selection 13, finisher 3", {3, 0, 13, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 1},
      {"selection 14, finisher 5", {5, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 23},
      {"selection 14, finisher 1", {1, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"selection 20", {0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
  };
  // With a selection of 0 the tray follows from the finisher and its settings: finisher 1 with
  // staple code 2 gives 12, with code 11 it gives 1. Selections 3 and 12 give the number less one,
  // but 1, 2 and 18 have trays of their own: 12, 15 and 27.
  for (const Case& c : cases) EXPECT_EQ(c.tray, UI_DeriveOutputTray(&c.in)) << c.what;
  const UI_OUTPUT_TRAY_INPUTS bin3 = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(2, UI_DeriveOutputTray(&bin3));

  // From the settings into feature 266.
  SetNumber(444, 8, 3);
  // Same result as the row for bin 3: selection 3 in 444 gives tray 2, which must come back
  // through the pointer and be stored in 266 as well.
  int64_t tray = 0;
  ASSERT_EQ(1, UI_UpdateOutputTray(&ctx_, &tray));
  EXPECT_EQ(2, tray);
  EXPECT_EQ(2, Get(266));
}

}  // namespace
