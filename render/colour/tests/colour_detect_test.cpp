// Colour classes of images, the page's colour mark and the page colour set.
#include "colour/colour_detect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "render/job_state.h"
#include "render/pdev.h"

namespace {

using Pixels = std::vector<BYTE>;

TEST(NearGreyTest, ToleranceByMean) {
  struct Case {
    BYTE r, g, b;
    bool nearGrey;
  } cases[] = {
      {200, 201, 203, true},   // mean 201.33, tolerance 2: 200 >= 199.33, 203 <= 203.33
      {100, 104, 110, false},  // mean 104.67, tolerance 5: 110 > 109.67
      {250, 250, 247, true},   // mean 249, bounds 247 and 251 inclusive
      {250, 250, 246, false},  // mean 248.67: 246 < 246.67
      {0, 0, 0, true},         {255, 255, 255, true},
      {10, 18, 12, true},      // mean 13.33, tolerance 5: 10 >= 8.33, 18 <= 18.33
      {190, 195, 196, false},  // mean 193.67, tolerance 2 from 192 up: 190 < 191.67
      {186, 192, 192, true},   // mean 190, still tolerance 5
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.nearGrey, CLR_IsNearGrey(c.r, c.g, c.b) != FALSE) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST(ClassifyRowsTest, RgbRowsByMode) {
  const Pixels grey = {10, 10, 10, 200, 200, 200};
  const Pixels nearGrey = {10, 10, 10, 200, 201, 203};
  const Pixels colour = {10, 10, 10, 0, 0, 255};
  EXPECT_EQ(CLR_CLASS_GREY, CLR_ClassifyRGBRows(grey.data(), 2, 1, CLR_MODE_EXACT));
  EXPECT_EQ(CLR_CLASS_NEAR_GREY, CLR_ClassifyRGBRows(grey.data(), 1, 2, CLR_MODE_TOLERANT));
  EXPECT_EQ(CLR_CLASS_COLOUR, CLR_ClassifyRGBRows(nearGrey.data(), 2, 1, CLR_MODE_EXACT));
  EXPECT_EQ(CLR_CLASS_NEAR_GREY, CLR_ClassifyRGBRows(nearGrey.data(), 2, 1, CLR_MODE_TOLERANT));
  EXPECT_EQ(CLR_CLASS_COLOUR, CLR_ClassifyRGBRows(colour.data(), 1, 2, CLR_MODE_TOLERANT));
  EXPECT_EQ(CLR_CLASS_UNKNOWN, CLR_ClassifyRGBRows(colour.data(), 2, 1, 3));
  // An empty image is grey in either mode.
  EXPECT_EQ(CLR_CLASS_GREY, CLR_ClassifyRGBRows(nullptr, 0, 5, CLR_MODE_EXACT));
  EXPECT_EQ(CLR_CLASS_NEAR_GREY, CLR_ClassifyRGBRows(nullptr, 5, 0, CLR_MODE_TOLERANT));
}

TEST(ClassifyRowsTest, IndexedRows) {
  const BYTE blackWhite[6] = {0, 0, 0, 255, 255, 255};
  const BYTE withRed[9] = {0, 0, 0, 255, 255, 255, 0, 0, 255};
  // A 1-bit image whose palette is grey is grey without its pixels being
  // looked at (none are given).
  EXPECT_EQ(CLR_CLASS_GREY, CLR_ClassifyIndexedRows(nullptr, 100, 100, blackWhite, 2, 1, CLR_MODE_EXACT));
  EXPECT_EQ(CLR_CLASS_NEAR_GREY, CLR_ClassifyIndexedRows(nullptr, 100, 100, blackWhite, 2, 1, CLR_MODE_TOLERANT));
  // 4 bits, 3 pixels a row, 2 rows: entries 0 1 0 / 1 0 1 (red unused), then
  // the last pixel of the second row uses the red entry.
  const Pixels unused = {0x01, 0x00, 0x10, 0x10};
  const Pixels used = {0x01, 0x00, 0x10, 0x20};
  EXPECT_EQ(CLR_CLASS_GREY, CLR_ClassifyIndexedRows(unused.data(), 3, 2, withRed, 3, 4, CLR_MODE_EXACT));
  EXPECT_EQ(CLR_CLASS_COLOUR, CLR_ClassifyIndexedRows(used.data(), 3, 2, withRed, 3, 4, CLR_MODE_EXACT));
  EXPECT_EQ(CLR_CLASS_COLOUR, CLR_ClassifyIndexedRows(used.data(), 3, 2, withRed, 3, 4, CLR_MODE_TOLERANT));
  // 8 bits: each byte names its entry.
  const Pixels eight = {1, 0, 2};
  EXPECT_EQ(CLR_CLASS_COLOUR, CLR_ClassifyIndexedRows(eight.data(), 3, 1, withRed, 3, 8, CLR_MODE_EXACT));
  EXPECT_EQ(CLR_CLASS_GREY, CLR_ClassifyIndexedRows(eight.data(), 2, 1, withRed, 3, 8, CLR_MODE_EXACT));
  // 1 bit rows are (width + 7) / 8 bytes: the second row starts at byte 2.
  const BYTE redSecond[6] = {0, 0, 0, 255, 0, 0};
  const Pixels rows = {0x00, 0x00, 0x00, 0x01};
  EXPECT_EQ(CLR_CLASS_COLOUR, CLR_ClassifyIndexedRows(rows.data(), 16, 2, redSecond, 2, 1, CLR_MODE_EXACT));
  EXPECT_EQ(CLR_CLASS_GREY, CLR_ClassifyIndexedRows(rows.data(), 15, 2, redSecond, 2, 1, CLR_MODE_EXACT));
  // A pixel naming an entry past the palette is not read; the class stays open.
  const Pixels past = {5};
  EXPECT_EQ(CLR_CLASS_UNKNOWN, CLR_ClassifyIndexedRows(past.data(), 1, 1, withRed, 3, 8, CLR_MODE_EXACT));
  EXPECT_EQ(CLR_CLASS_UNKNOWN, CLR_ClassifyIndexedRows(eight.data(), 3, 1, withRed, 3, 2, CLR_MODE_EXACT));
  EXPECT_EQ(CLR_CLASS_UNKNOWN, CLR_ClassifyIndexedRows(eight.data(), 3, 1, nullptr, 3, 8, CLR_MODE_EXACT));
}

TEST(ClassifyRowsTest, CachedClassIsReusedOnlyWhenAsked) {
  const Pixels colour = {0, 0, 255};
  DWORD holder = CLR_CLASS_GREY;
  EXPECT_EQ(CLR_CLASS_GREY, CLR_ClassifyCached(&holder, colour.data(), 1, 1, CLR_FORMAT_RGB, 24, TRUE));
  EXPECT_EQ(CLR_CLASS_COLOUR, CLR_ClassifyCached(&holder, colour.data(), 1, 1, CLR_FORMAT_RGB, 24, FALSE));
  holder = CLR_CLASS_NEAR_GREY;  // not a class that stands for another object
  EXPECT_EQ(CLR_CLASS_COLOUR, CLR_ClassifyCached(&holder, colour.data(), 1, 1, CLR_FORMAT_RGB, 24, TRUE));
  EXPECT_EQ(-1, CLR_ClassifyCached(&holder, colour.data(), 1, 1, CLR_FORMAT_PALETTE, 8, FALSE));
}

// ---- the page colour set ----

COLOUR_SET Set(DWORD capacity, DWORD mode) {
  COLOUR_SET s{};
  EXPECT_EQ(0, CLR_ColourSetInit(&s, capacity, mode));
  return s;
}

TEST(ColourSetTest, ModesCountColoursDifferently) {
  struct Case {
    DWORD mode;
    std::vector<DWORD> colours;
    WORD count;
  } cases[] = {
      {COLOUR_SET_MODE_NO_WHITE, {0xFFFFFF, 0x808080, 0x000000, 0x808080}, 2},
      {COLOUR_SET_MODE_ALL, {0xFFFFFF, 0x808080, 0x000000, 0xFFFFFF}, 3},
      // Greys count as black: (128, 128, 128) and (0, 0, 0) are one colour.
      {COLOUR_SET_MODE_GREY_AS_BLACK, {0x808080, 0x000000, 0xFFFFFF, 0xFF0000}, 2},
  };
  for (const Case& c : cases) {
    COLOUR_SET s = Set(15, c.mode);
    for (DWORD colour : c.colours) ASSERT_EQ(0, CLR_ColourSetAdd(&s, colour));
    EXPECT_EQ(c.count, s.count) << "mode " << c.mode;
    EXPECT_EQ(1u, s.active);
    EXPECT_EQ(COLOUR_SET_EMPTY_SLOT, s.slots[c.count]);
  }
  COLOUR_SET grey = Set(15, COLOUR_SET_MODE_GREY_AS_BLACK);
  CLR_ColourSetAdd(&grey, 0x808080);
  EXPECT_EQ(0u, grey.slots[0]);
}

TEST(ColourSetTest, TooManyColoursMakeTheSetInactive) {
  COLOUR_SET s = Set(2, COLOUR_SET_MODE_NO_WHITE);
  for (DWORD colour : {0x010203u, 0x040506u, 0x070809u}) CLR_ColourSetAdd(&s, colour);
  EXPECT_EQ(0u, s.active);
  EXPECT_EQ(3, s.count);
  EXPECT_EQ(COLOUR_SET_EMPTY_SLOT, s.slots[2]);  // the third colour is not kept
  CLR_ColourSetAdd(&s, 0x0A0B0C);
  EXPECT_EQ(3, s.count);  // nothing happens once past the capacity
  COLOUR_SET big = Set(40, COLOUR_SET_MODE_ALL);
  EXPECT_EQ(COLOUR_SET_MAX_CAPACITY, big.capacity);
}

TEST(ColourSetTest, BadArguments) {
  COLOUR_SET s = Set(4, COLOUR_SET_MODE_ALL);
  EXPECT_EQ(-1, CLR_ColourSetAdd(nullptr, 0));
  s.mode = 3;
  EXPECT_EQ(-1, CLR_ColourSetAdd(&s, 0));
  EXPECT_EQ(-1, CLR_ColourSetInit(&s, 4, 3));
  EXPECT_EQ(-1, CLR_ColourSetInit(nullptr, 4, 0));
  s = Set(4, COLOUR_SET_MODE_ALL);
  const Pixels row = {1, 2, 3};
  EXPECT_EQ(-1, CLR_ColourSetAddRows(&s, row.data(), 1, 1, 16, TRUE, nullptr, 0));
  EXPECT_EQ(-1, CLR_ColourSetAddRows(&s, row.data(), 1, 1, 8, TRUE, nullptr, 0));
  EXPECT_EQ(-1, CLR_ColourSetAddRows(&s, nullptr, 1, 1, 24, TRUE, nullptr, 0));
}

TEST(ColourSetTest, RowsOfEachDepth) {
  const BYTE palette[12] = {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255};
  struct Case {
    const char* what;
    DWORD bits;
    BOOL colourPalette;
    Pixels data;
    DWORD width, height;
    std::vector<DWORD> colours;
  } cases[] = {
      // Two rows of 9 pixels: 2 bytes a row.
      {"1 bit", 1, TRUE, {0x80, 0x00, 0x00, 0x80}, 9, 2, {0x000000}},
      {"4 bits", 4, TRUE, {0x23, 0x10}, 3, 1, {0xFF0000, 0x0000FF}},  // entry 1 is white
      {"8 bits", 8, TRUE, {2, 2, 0}, 3, 1, {0xFF0000, 0x000000}},
      {"24 bits", 24, TRUE, {1, 2, 3, 255, 255, 255, 1, 2, 3}, 3, 1, {0x010203}},
      {"24 bits of grey bytes", 24, FALSE, {7, 9, 7}, 3, 1, {0x070707, 0x090909}},
      // One byte an entry: entry 1 is 0 (black), entry 3 is 255 (white, not counted).
      {"8 bits through a grey palette", 8, FALSE, {1, 3}, 2, 1, {0x000000}},
  };
  for (const Case& c : cases) {
    COLOUR_SET s = Set(15, COLOUR_SET_MODE_NO_WHITE);
    ASSERT_EQ(0, CLR_ColourSetAddRows(&s, c.data.data(), c.width, c.height, c.bits, c.colourPalette, palette, 4))
        << c.what;
    ASSERT_EQ(c.colours.size(), s.count) << c.what;
    for (size_t i = 0; i < c.colours.size(); ++i) EXPECT_EQ(c.colours[i], s.slots[i]) << c.what << " slot " << i;
  }
  // Pixel values past the palette are skipped.
  COLOUR_SET s = Set(15, COLOUR_SET_MODE_ALL);
  const Pixels past = {9, 1};
  ASSERT_EQ(0, CLR_ColourSetAddRows(&s, past.data(), 2, 1, 8, TRUE, palette, 4));
  EXPECT_EQ(1, s.count);
}

TEST(ColourSetTest, KeptListIsAddedAndAShortListRefused) {
  const BYTE list[] = {2, 0, 0x03, 0x02, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x00};
  COLOUR_SET s = Set(15, COLOUR_SET_MODE_NO_WHITE);
  ASSERT_EQ(0, CLR_ColourSetAddList(&s, list, sizeof list));
  EXPECT_EQ(1, s.count);
  EXPECT_EQ(0x010203u, s.slots[0]);
  EXPECT_EQ(-1, CLR_ColourSetAddList(&s, list, sizeof list - 1));
  EXPECT_EQ(-1, CLR_ColourSetAddList(&s, list, 1));
  EXPECT_EQ(-1, CLR_ColourSetAddList(nullptr, list, sizeof list));
}

// ---- images on a page ----

class ClassifyImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdev_ = std::make_unique<PDEV>();
    pdev_->jobState.state = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN;
    pdev_->jobState.colorClass = PAGE_COLOR_UNDECIDED;
    set_ = Set(15, COLOUR_SET_MODE_NO_WHITE);
  }
  int Classify(const Pixels& rgb, DWORD width) {
    return CLR_ClassifyImage(&holder_, &set_, pdev_.get(), rgb.data(), width, static_cast<DWORD>(rgb.size() / 3 / width),
                             nullptr, 0, CLR_FORMAT_RGB, 24);
  }
  std::unique_ptr<PDEV> pdev_;
  COLOUR_SET set_{};
  DWORD holder_ = 0;
};

TEST_F(ClassifyImageTest, GreyThenColourImageMarksThePageAtTheSecond) {
  ASSERT_EQ(0, Classify({50, 50, 50, 90, 90, 90}, 2));
  EXPECT_EQ(static_cast<DWORD>(CLR_CLASS_GREY), holder_);
  EXPECT_EQ(PAGE_COLOR_UNDECIDED, pdev_->jobState.colorClass);
  ASSERT_EQ(0, Classify({0, 0, 255}, 1));
  EXPECT_EQ(static_cast<DWORD>(CLR_CLASS_COLOUR), holder_);
  EXPECT_EQ(PAGE_COLOR_COLOUR, pdev_->jobState.colorClass);
  // Later images are not classified, but their colours still go into the set.
  ASSERT_EQ(0, Classify({0, 255, 0}, 1));
  EXPECT_EQ(static_cast<DWORD>(CLR_CLASS_UNKNOWN), holder_);
  EXPECT_EQ(4, set_.count);
  EXPECT_EQ(0x00FF00u, set_.slots[3]);
}

TEST_F(ClassifyImageTest, PaletteImageAndWhatCannotBeClassified) {
  const BYTE blackWhite[6] = {0, 0, 0, 255, 255, 255};
  const Pixels bits = {0xF0};
  ASSERT_EQ(0, CLR_ClassifyImage(&holder_, &set_, pdev_.get(), bits.data(), 8, 1, blackWhite, 2, CLR_FORMAT_PALETTE, 1));
  EXPECT_EQ(static_cast<DWORD>(CLR_CLASS_GREY), holder_);
  EXPECT_EQ(1, set_.count);  // black; white is not counted
  // A 16-bit image has no class here: a failed step, the set untouched.
  EXPECT_EQ(-1, CLR_ClassifyImage(&holder_, &set_, pdev_.get(), bits.data(), 1, 1, nullptr, 0, CLR_FORMAT_RGB, 16));
  EXPECT_EQ(static_cast<DWORD>(CLR_CLASS_UNKNOWN), holder_);
  EXPECT_EQ(1, set_.count);
  // Without a PDEV, set or data: class 4 and nothing else.
  holder_ = 0;
  EXPECT_EQ(0, CLR_ClassifyImage(&holder_, &set_, nullptr, bits.data(), 1, 1, nullptr, 0, CLR_FORMAT_RGB, 24));
  EXPECT_EQ(static_cast<DWORD>(CLR_CLASS_UNKNOWN), holder_);
}

TEST_F(ClassifyImageTest, AColourImageOutsideAnOpenPageFailsToMarkIt) {
  pdev_->jobState.state = JPS_JOB_OPEN;  // no side open: the page is settled
  ASSERT_EQ(0, Classify({0, 0, 255}, 1));
  EXPECT_EQ(static_cast<DWORD>(CLR_CLASS_UNKNOWN), holder_);
  EXPECT_EQ(0, GFX_UseExactGreyTest(pdev_.get()));
  pdev_->jobState.state = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN;
  EXPECT_EQ(1, GFX_UseExactGreyTest(pdev_.get()));
}

TEST(ClassHolderTest, CreatedZeroAndFreed) {
  DWORD* holder = CLR_CreateClassHolder();
  ASSERT_NE(nullptr, holder);
  EXPECT_EQ(0u, *holder);
  CLR_FreeClassHolder(holder);
  CLR_FreeClassHolder(nullptr);
}

}  // namespace
