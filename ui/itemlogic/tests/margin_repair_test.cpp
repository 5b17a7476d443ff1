// Custom papers of the sample printer whose stored margins no longer fit:
// found, set back to the default in either store, and told in a text; and
// a margin or size proposed on a page checked before it is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/dm_rules.h"
#include "item_fixture.h"
#include "ui/framework/handler_context.h"
#include "core/dm_defaults.h"
#include "ui/itemlogic/margin_repair.h"
#include "ui/itemlogic/settings_notice.h"
#include "win/heap.h"

namespace {

class MarginRepairTest : public itemtest::SampleSettingsTest {
 protected:
  void SetUp() override {
    itemtest::SampleSettingsTest::SetUp();
    if (HasFatalFailure()) return;
    Papers();
  }
  void Papers() {
    SetNumber(7, 2, 1);
    // The first custom slot: 100 x 150 mm; the user-defined size A4.
    const WORD slot = DM_CustomPaperSlotOfCode(262);
    // The slot's width, length and name sit in three blocks of features that start 20 apart, at
    // 5889, 5909 and 5929. A slot of 20 would write the width into the first length entry.
    ASSERT_LT(slot, 20);
    SetNumber(5889 + slot, 3, 1000);
    SetNumber(5909 + slot, 3, 1500);
    SetText(5929 + slot, u"Label");
    SetNumber(1863, 3, 2100);
    SetNumber(1864, 3, 2970);
  }
  // Stores a printer-wide margin for the paper.
  void StoreWide(uint16_t code, const PAPER_MARGIN& margin) {
    // The margin is set in the loaded array and reaches the printer with the save. The listings
    // are given the printer and not this array, so the save can't be left out; the array is freed
    // here.
    PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(printer_);
    ASSERT_NE(nullptr, array);
    ASSERT_EQ(MARGIN_OK, STORE_SetPaperMargin(array, code, &margin, 1));
    ASSERT_EQ(MARGIN_OK, STORE_SavePaperMarginArray(printer_, array));
    STORE_FreePaperMarginArray(array);
  }
  // The expected answer is 1 when the papers all fit and -1 when some don't. Entries of 0 in the
  // fixed-size array hold no paper and are left out.
  std::vector<uint16_t> Listed(int32_t perUser, int expected) {
    uint16_t codes[UI_MARGIN_PAPERS];
    EXPECT_EQ(expected, UI_ListPapersWithBadMargins(printer_, &ctx_, perUser, codes));
    std::vector<uint16_t> listed;
    for (uint16_t code : codes) {
      if (code != 0) listed.push_back(code);
    }
    return listed;
  }
};

// 60 mm on each side: 600 + 600 = 1200 exceeds the label's width of 1000, yet stays under the 2100
// of the user-defined size, so just paper 262 turns bad.
const PAPER_MARGIN kWide = {{600, 600, 600, 600}};

TEST_F(MarginRepairTest, PrinterWideMarginsThatCoverAPaperAreFoundResetAndTold) {
  EXPECT_TRUE(Listed(0, 1).empty()) << "default margins fit every paper";
  StoreWide(262, kWide);
  EXPECT_EQ(std::vector<uint16_t>{262}, Listed(0, -1));
  EXPECT_EQ(std::vector<uint16_t>{262}, Listed(1, -1)) << "a user without own margins has the printer's";

  uint16_t codes[UI_MARGIN_PAPERS];
  ASSERT_EQ(-1, UI_ListPapersWithBadMargins(printer_, &ctx_, 0, codes));
  LPWSTR text = nullptr;
  ASSERT_TRUE(UI_BuildBadMarginText(nullptr, &ctx_, UI_MARGIN_TEXT_PLAIN, codes, &text, 0));
  ASSERT_NE(nullptr, text);
  EXPECT_EQ(u"Label (100 x 150mm) - margins set back to the default: 4.6 mm\n", std::u16string(text));
  // Appended to the caller's own text.
  std::u16string head = u"Settings:\n";
  // The buffer from the first call is reused: the heading has 10 characters and fits within the
  // longer text already there. The terminator cuts off the rest, and the next call appends, as its
  // last argument is 1. That call takes the pointer's address, so only the pointer left in text
  // afterwards is freed.
  std::copy(head.begin(), head.end(), text);
  text[head.size()] = 0;
  ASSERT_TRUE(UI_BuildBadMarginText(nullptr, &ctx_, 0, codes, &text, 1));
  EXPECT_EQ(u"Settings:\nLabel (100 x 150mm) - margins set back to the default: 4.6 mm\n", std::u16string(text));
  GlobalFree(text);

  // Set to 1 first, so that the 0 read after the reset shows that the reset wrote it.
  SetNumber(463, 8, 1);
  ASSERT_TRUE(UI_ResetPaperMargins(printer_, &ctx_, 0, codes));
  EXPECT_EQ(0, Get(463)) << "the margins are printer-wide now";
  EXPECT_TRUE(Listed(0, 1).empty());

  // Nothing listed: nothing to tell.
  const uint16_t none[UI_MARGIN_PAPERS] = {};
  text = nullptr;
  EXPECT_TRUE(UI_BuildBadMarginText(nullptr, &ctx_, UI_MARGIN_TEXT_PLAIN, none, &text, 0));
  EXPECT_EQ(nullptr, text);
}

TEST_F(MarginRepairTest, ThePerUserMarginsAreResetInTheUsersStore) {
  ASSERT_EQ(MARGIN_OK, STORE_WriteUserPaperMargin(printer_, model_, nullptr, 256, &kWide, 1));
  // 1100 + 1100 = 2200 covers both the label's width of 1000 and its length of 1500.
  const PAPER_MARGIN tall = {{1100, 1100, 1100, 1100}};
  ASSERT_EQ(MARGIN_OK, STORE_WriteUserPaperMargin(printer_, model_, nullptr, 262, &tall, 1));
  std::vector<uint16_t> listed = Listed(1, -1);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ((std::vector<uint16_t>{262}), listed) << "A4 still has room for 60 mm margins";
  uint16_t codes[UI_MARGIN_PAPERS];
  ASSERT_EQ(-1, UI_ListPapersWithBadMargins(printer_, &ctx_, 1, codes));
  ASSERT_TRUE(UI_ResetPaperMargins(printer_, &ctx_, 1, codes));
  EXPECT_EQ(1, Get(463));
  EXPECT_TRUE(Listed(1, 1).empty());
  PAPER_MARGIN kept = {};
  ASSERT_EQ(MARGIN_OK, STORE_GetPaperMargin(printer_, model_, 256, &kept, nullptr, nullptr, TRUE, 1));
  EXPECT_EQ(600, kept.value[0]) << "a paper not listed keeps its margins";
}

TEST_F(MarginRepairTest, AProposedMarginOrSizeIsCheckedWithoutBeingStored) {
  UI_HANDLER_CTX context = {};
  context.model = model_;
  context.devmode = set_.devmode;
  context.second = set_.second;
  const PAPER_MARGIN none = {};
  struct Case {
    const char* what;
    // Index 0 to 3 names one margin and 4 all four; with sizeFlag 1 the value is a paper size
    // instead, index 0 the width and 1 the length. A sum equal to the side is refused: 1050 + 1050
    // = 2100, and 46 + 46 = 92 for the default margins of 4.6 mm.
    int32_t index, value, sizeFlag;
    int answer;
  } cases[] = {
      {"one margin of the width", 0, 1050, 0, 1},
      {"one margin of the length", 3, 2969, 0, 1},
      {"one margin as long as the paper", 1, 2970, 0, -1},
      {"all four at half the width", 4, 1050, 0, -1},
      {"all four below half the width", 4, 1049, 0, 1},
      {"a width narrower than the default margins", 0, 92, 1, -1},
      {"a width wider than them", 0, 93, 1, 1},
      {"a length", 1, 93, 1, 1},
      {"no such value", 5, 10, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.answer, UI_SetPaperMarginValue(&context, &none, 256, c.index, c.value, c.sizeFlag)) << c.what;
  }
  EXPECT_TRUE(Listed(0, 1).empty()) << "nothing was stored";
}

TEST_F(MarginRepairTest, TheWholeSettingsCheckJoinsItsTexts) {
  std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
  DM_FillDefaults(model_, set_.devmode, set_.second, name.c_str());
  // The papers are set again after the defaults are filled in, so that the label and the
  // user-defined size hold whatever the fill wrote.
  Papers();
  StoreWide(262, kWide);
  SetNumber(8, 2, 70);  // unknown to the model
  // A poster that no longer fits its paper.
  SetNumber(262, 3, 267);
  SetNumber(321, 3, 1);
  SetNumber(296, 3, 0x0202);
  SetNumber(1281, 1, 1);
  SetNumber(263, 3, 250);
  UI_TEXT_PAIR* pair = nullptr;
  // One call runs both checks: entry 0 of the pair joins the corrected settings and the reset
  // margins, entry 1 tells of the poster that doesn't fit.
  ASSERT_EQ(1, UI_BuildItemTexts(nullptr, printer_, &ctx_, UI_ITEMS_LOADED | UI_ITEMS_TILES, 1, 0, 711, &options_,
                                 &pair));
  ASSERT_NE(nullptr, pair);
  const std::u16string first(UI_TextPairGet(pair, 0, nullptr)), second(UI_TextPairGet(pair, 1, nullptr));
  EXPECT_EQ(0u, first.find(u"The following settings were changed:\nPaper size: ")) << plat::WideToUtf8(first);
  EXPECT_NE(std::u16string::npos, first.find(u"\nLabel (100 x 150mm) - margins set back to the default: 4.6 mm\n"))
      << plat::WideToUtf8(first);
  EXPECT_EQ(0u, second.find(u"The pages do not fit on the paper with these settings:\n")) << plat::WideToUtf8(second);
  UI_TextPairFree(&pair);
  EXPECT_TRUE(Listed(0, 1).empty()) << "the margins were reset";

  // Nothing left to tell: no texts at all.
  SetNumber(321, 3, 0);
  // Setting 321 to 0 removes the poster, and the first call already stored the paper and margin
  // corrections, so the same flags now find nothing and pair must end null.
  ASSERT_EQ(1, UI_BuildItemTexts(nullptr, printer_, &ctx_, UI_ITEMS_LOADED | UI_ITEMS_TILES, 1, 0, 711, &options_,
                                 &pair));
  EXPECT_EQ(nullptr, pair);
}

}  // namespace
