// The device-option maps, the item texts of option rows and the picture
// header reads.
#include <gtest/gtest.h>

#include <string>

#include "sysroot_fixture.h"
#include "ui/framework/option_maps.h"
#include "ui/framework/text_helpers.h"
#include "win/heap.h"
#include "win/wingdi.h"

namespace {

// Runs lookups and text functions over tables of cases and compares each answer with the row's
// expected values. The number maps fill ids through output pointers and return 1 or 0, so found
// and not-found rows share one loop. The text functions that answer through a pointer hand out a
// global memory block; Take copies it into a string and frees it, so a returned pointer may go
// through Take once. The picture header test builds its own memory block and header structures by
// hand.
std::u16string Take(LPWSTR text) {
  std::u16string out = text != nullptr ? std::u16string(text) : u"(null)";
  if (text != nullptr) GlobalFree(text);
  return out;
}

TEST(OptionMapsTest, OptionTypesNameTheirSettingsFeatures) {
  struct Case {
    uint16_t type;
    int found;
    uint16_t a, b, c, d, e, f;
  };
  // The first four ids come from the option type; the last two come from a second lookup that
  // starts from the first id. Type 1 gives 6145, and 6145 then gives 6190 and 6205.
  const Case cases[] = {
      {1, 1, 6145, 6160, 6175, 6295, 6190, 6205},   {3, 1, 6146, 6161, 6176, 6296, 6191, 6206},
      {271, 1, 6159, 6174, 6189, 6309, 6204, 6219}, {276, 1, 6223, 6238, 6253, 6313, 6268, 6283},
      {4, 0, 0, 0, 0, 0, 0, 0},                     {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    uint16_t entry[6] = {};
    EXPECT_EQ(c.found, UI_FeatureToStringIds(c.type, entry));
    // A type that is not found has no id to feed into the help lookup.
    if (!c.found) continue;
    EXPECT_EQ(c.a, entry[0]);
    EXPECT_EQ(c.b, entry[1]);
    EXPECT_EQ(c.c, entry[2]);
    EXPECT_EQ(c.d, entry[3]);
    uint16_t e = 0, f = 0;
    ASSERT_EQ(1, UI_OptionHelpIds(c.a, &e, &f));
    EXPECT_EQ(c.e, e);
    EXPECT_EQ(c.f, f);
  }
  // Type 1 is known, yet without a place for the ids the answer is 0.
  EXPECT_EQ(0, UI_FeatureToStringIds(1, nullptr));
  EXPECT_EQ(0, UI_OptionHelpIds(6160, nullptr, nullptr)) << "only feature A finds a row";
}

TEST(OptionMapsTest, ValueMapsAnswerOnlyTheirFiveValues) {
  struct Case {
    int32_t map, value;
    int found;
    uint16_t feature;
  };
  // Map 0 takes 13 to 17 and map 1 takes 11 to 15, each in step with its ids: 13 gives 6401 and 17
  // gives 6405. The rows just outside test both ends, and map 2 does not exist.
  const Case cases[] = {
      {0, 13, 1, 6401}, {0, 17, 1, 6405}, {0, 12, 0, 0}, {0, 18, 0, 0},
      {1, 11, 1, 6411}, {1, 15, 1, 6415}, {1, 16, 0, 0}, {2, 13, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + "/" + std::to_string(c.value));
    // Starts at zero because the not-found rows expect zero here after the call.
    uint16_t feature = 0;
    EXPECT_EQ(c.found, UI_MapOptionValue(c.map, c.value, &feature));
    EXPECT_EQ(c.feature, feature);
  }
  uint16_t feature = 0;
  EXPECT_EQ(0, UI_MapSlotToStringId(16, &feature));
  EXPECT_EQ(1, UI_MapSlotToStringId(15, &feature));
  // The slot lookup agrees with map 1 (15 gives 6415), the value lookup below with map 0 (14 gives
  // 6402).
  EXPECT_EQ(6415, feature);
  EXPECT_EQ(1, UI_MapValueToStringId(14, &feature));
  EXPECT_EQ(6402, feature);
}

TEST(OptionMapsTest, DeviceOptionRangesIncludeTheirEnds) {
  struct Case {
    std::vector<uint16_t> ids;
    int answer;
  };
  // 4097 and 4371 are the ends of one range, 4096 and 4372 its neighbours. In {12, 6420} the
  // second id decides, so the search must go past a first id that does not match.
  const Case cases[] = {
      {{4097}, 1},       {{4371}, 1}, {{4096, 4372}, 0}, {{12, 6420}, 1}, {{6265}, 0},
      {{6401, 0, 1}, 1}, {{}, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> list = c.ids;
    // The function gets no length, so a zero ends the list; the empty case becomes a lone zero.
    list.push_back(0);
    EXPECT_EQ(c.answer, UI_ListHasDeviceOptionIds(list.data())) << (c.ids.empty() ? 0 : c.ids[0]);
  }
  EXPECT_EQ(0, UI_ListHasDeviceOptionIds(nullptr));
}

class ItemTextTest : public pcltest::SysRootTest {};

TEST_F(ItemTextTest, CopiesEndAtTheLastCarriageReturnAndLoseTheirBracket) {
  LPWSTR copy = nullptr;
  ASSERT_EQ(1, UI_CopyItemText(u"Tray 2 (A4) large\rhelp\rmore", 0, &copy));
  EXPECT_EQ(u"Tray 2 (A4) large\rhelp", Take(copy));
  // Taking out "(A4)" leaves the space on either side of it, hence two spaces in the result.
  ASSERT_EQ(1, UI_CopyItemText(u"Tray 2 (A4) large", 1, &copy));
  EXPECT_EQ(u"Tray 2  large", Take(copy));
  EXPECT_EQ(0, UI_CopyItemText(nullptr, 0, &copy));
  // The pointer still held the block freed above, so null here proves that a failed copy clears
  // it.
  EXPECT_EQ(nullptr, copy);
}

TEST_F(ItemTextTest, JoinedNamesTakeTheBracketOrLoseTheSuffix) {
  struct Case {
    const char16_t* first;
    const char16_t* second;
    int bracket;
    const char16_t* joined;
  };
  // With the bracket flag the text inside the brackets stands for the first name; without it the
  // name is cut at the bracket, round or square. The joining space stays even when the first name
  // is empty.
  const Case cases[] = {
      {u"Large tray (LCT)", u"Tray 3", 1, u"LCT Tray 3"},
      {u"Large tray (LCT)", u"Tray 3", 0, u"Large tray Tray 3"},
      {u"Finisher [SR]", u"Unit", 0, u"Finisher Unit"},
      {u"Plain", u"Unit", 0, u"Plain Unit"},
      {u"", u"Unit", 0, u" Unit"},
  };
  for (const Case& c : cases) {
    LPWSTR text = nullptr;
    ASSERT_EQ(1, UI_JoinItemTexts(c.first, c.second, c.bracket, &text));
    EXPECT_EQ(std::u16string(c.joined), Take(text));
  }
}

TEST(DibHeaderTest, ImageSizeAndPaletteFollowTheHeader) {
  BITMAPINFOHEADER header = {};
  header.biSize = 40;
  header.biWidth = 3;
  header.biHeight = 2;
  header.biBitCount = 24;
  // The block is movable, so its handle must be locked to get a pointer; the read below takes the
  // handle itself. biSizeImage stays zero in it, so the size expected later has to be computed.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(header));
  ASSERT_NE(nullptr, block);
  *static_cast<BITMAPINFOHEADER*>(GlobalLock(block)) = header;
  GlobalUnlock(block);
  BITMAPINFOHEADER read = {};
  ASSERT_EQ(1, PAGE_ReadDibHeader(block, &read));
  EXPECT_EQ(24u, read.biSizeImage) << "rows of 9 bytes padded to 12, two of them";
  // Reading does not take over the block; the test still frees it.
  GlobalFree(block);
  EXPECT_EQ(0, PAGE_ReadDibHeader(nullptr, &read));

  struct Case {
    DWORD size;
    WORD bits;
    DWORD used;
    int32_t colours, bytes;
  };
  // Without a used count the colours are two to the power of the bits, and 24 bits have no
  // palette. An entry takes 4 bytes after a 40-byte header and 3 after a 12-byte one: 20 used
  // colours make 80 bytes, 256 in the short form 768.
  const Case cases[] = {
      {40, 1, 0, 2, 8}, {40, 4, 0, 16, 64}, {40, 8, 0, 256, 1024}, {40, 8, 20, 20, 80},
      {40, 24, 0, 0, 0}, {12, 8, 0, 256, 768}, {12, 4, 0, 16, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + "/" + std::to_string(c.bits));
    BITMAPINFOHEADER h = {};
    h.biSize = c.size;
    h.biClrUsed = c.used;
    if (c.size == 12) {
      // The 12-byte form: width, height, planes and the bit count at byte 10.
      auto* bytes = reinterpret_cast<BYTE*>(&h);
      // Byte 10 lies inside biHeight of the longer structure, so the bit count cannot be set
      // through a field name.
      bytes[10] = static_cast<BYTE>(c.bits);
    } else {
      h.biBitCount = c.bits;
    }
    EXPECT_EQ(c.colours, PAGE_DibColorCount(&h));
    EXPECT_EQ(c.bytes, PAGE_DibPaletteSize(&h));
  }
}

TEST_F(ItemTextTest, SuffixModesCutOrTakeOutTheBracket) {
  struct Case {
    const char16_t* text;
    int32_t mode;
    const char16_t* result;
  };
  // Mode 0 cuts at the first opening bracket of either kind and keeps the space before it. Mode 2
  // takes out just the bracketed part; a closing bracket ahead of the opening one is no pair, so
  // that text stays whole.
  const Case cases[] = {
      {u"A4 (210 x 297 mm)", 0, u"A4 "},
      {u"Letter [US] (8.5 x 11 in)", 0, u"Letter "},
      {u"Name (A4) rest", 2, u"Name  rest"},
      {u"Name", 2, u"Name"},
      {u"Name) (", 2, u"Name) ("},
  };
  for (const Case& c : cases) {
    // The text is shortened in place, so each case works on a writable copy.
    std::u16string buffer = c.text;
    ASSERT_EQ(1, UI_StripItemTextSuffix(&buffer[0], c.mode));
    // The string object keeps its old length after the cut; going through c_str() compares up to
    // the new terminator.
    EXPECT_EQ(std::u16string(c.result), std::u16string(buffer.c_str()));
  }
}

}  // namespace
