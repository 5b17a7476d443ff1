// pclprint's special-pages settings: the words it takes, the records they
// make in the special-pages settings' stored form, and the words it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/print.h"

namespace {

TEST(SpecialPagesSetting, WordsMakeTheirRecords) {
  struct Case {
    const char* text;
    std::vector<uint8_t> record;
  } cases[] = {
      // Type, length, cover option, paper size (2), colour, type, printing,
      // inserter, units, custom Y (2), custom X (2).
      {"cover-front=front", {1, 14, 1, 9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
      {"cover-back=both/letter/thick/blue", {2, 14, 2, 1, 0, 2, 1, 3, 0, 0, 0, 0, 0, 0}},
      // A size of the user's: code 256, length 280.0 mm and width 200.0 mm
      // in tenths.
      {"cover-front=blank/200x280", {1, 14, 1, 0, 1, 0, 0, 0, 0, 0, 0xF0, 0x0A, 0xD0, 0x07}},
      // Type, length, option, size (2), colour, type, inserter, units,
      // count (2), after page (2), custom Y (2), custom X (2).
      {"insert=2", {3, 17, 0, 9, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0}},
      {"insert=300x2/a3/plain/green", {3, 17, 0, 8, 0, 4, 0, 0, 0, 2, 0, 0x2C, 1, 0, 0, 0, 0}},
      // Type, length, size (2), colour, type, duplex, units, first (2),
      // last (2), custom Y (2), custom X (2).
      {"exception=3", {4, 16, 9, 0, 0, 0, 0, 0, 3, 0, 3, 0, 0, 0, 0, 0}},
      {"exception=3-4:two-sided/a5/labels", {4, 16, 11, 0, 0, 5, 2, 0, 3, 0, 4, 0, 0, 0, 0, 0}},
      {"exception=7:one-sided/10x1200", {4, 16, 0, 1, 0, 0, 1, 0, 7, 0, 7, 0, 0xE0, 0x2E, 0x64, 0}},
  };
  for (const Case& c : cases) {
    host::PrintSettings settings;
    std::string why;
    ASSERT_TRUE(host::ParsePrintSetting(c.text, &settings, &why)) << c.text << ": " << why;
    EXPECT_EQ(settings.specialPages, c.record) << c.text;
    EXPECT_TRUE(settings.Empty()) << c.text;  // the device mode is not touched
  }
}

TEST(SpecialPagesSetting, TheBlobHasHeaderRecordsInOrderAndEnd) {
  host::PrintSettings settings;
  EXPECT_TRUE(host::SpecialPagesBlob(settings).empty());
  std::string why;
  ASSERT_TRUE(host::ParsePrintSetting("insert=1", &settings, &why));
  ASSERT_TRUE(host::ParsePrintSetting("cover-front=blank", &settings, &why));
  const std::vector<uint8_t> blob = host::SpecialPagesBlob(settings);
  ASSERT_EQ(blob.size(), 4u + 17 + 14 + 1);
  EXPECT_EQ(blob[4], 3);
  EXPECT_EQ(blob[4 + 17], 1);
  EXPECT_EQ(blob.back(), 0);
}

TEST(SpecialPagesSetting, WrongWordsAreRefusedWithTheChoices) {
  struct Case {
    const char* text;
    const char* said;
  } cases[] = {
      {"cover-front=inside", "blank, front, back, both"},
      {"cover-back=front/b9", "a4, letter"},
      {"cover-back=front/9x200", "WIDTHxLENGTH"},
      {"cover-back=front/200x1201", "WIDTHxLENGTH"},
      {"cover-back=front/200x", "WIDTHxLENGTH"},
      {"cover-back=front/a4/silk", "plain, thick"},
      {"cover-back=front/a4/plain/black", "white, yellow"},
      {"cover-back=front/a4/plain/white/more", "PAPER/TYPE/COLOUR"},
      {"insert=", "PAGE or PAGExCOUNT"},
      {"insert=2x0", "PAGE or PAGExCOUNT"},
      {"insert=-1", "PAGE or PAGExCOUNT"},
      {"insert=99999", "PAGE or PAGExCOUNT"},
      {"exception=0", "FIRST[-LAST]"},
      {"exception=5-3", "FIRST[-LAST]"},
      {"exception=3:both", "same, one-sided, two-sided"},
  };
  for (const Case& c : cases) {
    host::PrintSettings settings;
    std::string why;
    EXPECT_FALSE(host::ParsePrintSetting(c.text, &settings, &why)) << c.text;
    EXPECT_NE(why.find(c.said), std::string::npos) << c.text << ": " << why;
    EXPECT_TRUE(settings.specialPages.empty()) << c.text;
  }
}

}  // namespace
