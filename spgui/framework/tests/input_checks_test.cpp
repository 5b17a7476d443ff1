// Typed names checked against the sample's byte ranges, and lengths shown
// in the user's units.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/input_checks.h"
#include "session_fixture.h"

namespace {

class InputChecksTest : public spguitest::SessionTest {};

TEST_F(InputChecksTest, NamesKeepToTheRangesOfTheirFeature) {
  const struct {
    const char* feature;
    const char16_t* text;
    bool valid;
  } cases[] = {
      {"SettingName", u"Weekly report", true},
      {"SettingName", u"", true},
      {"SettingName", u"a/b", false},           // excluded
      {"SettingName", u"tab\there", false},     // below the range
      {"SettingName", u"K\u00f6ln", false},     // beyond the range
      {"SettingName", u"\u65e5\u672c", false},  // no such character in the code page
      {"DocumentOwner", u"a/b \u65e5", true},   // a feature without ranges takes anything
  };
  for (const auto& c : cases)
    EXPECT_EQ(Qzpf::CCheckStringCode(Data(), c.feature).IsValid(c.text), c.valid)
        << c.feature << " " << plat::WideToUtf8(c.text);
  EXPECT_EQ(Qzpf::ReadByteList(Data(), "SettingName", "*MinMaxSb:"), (std::vector<uint8_t>{0x20, 0x7E}));
}

TEST(LengthTexts, LengthsInEachUnitRoundHalfUp) {
  const struct {
    uint32_t mm, inch;
    bool round;
    int decimals, unit;
    const char* text;
  } cases[] = {
      {1234567, 0, true, 1, 1, "1234.6"}, {0, 2362204, true, 2, 2, "23.62"}, {0, 2362204, true, 0, 3, "1701"},
      {1500, 0, true, 0, 1, "2"},         {1499, 0, true, 0, 1, "1"},        {0, 100000, true, 1, 3, "72.0"},
      {1500, 0, false, 0, 1, "1"},        {2105, 0, false, 0, 0, "2105"},
      // Far beyond a sheet of paper the text still tells the length.
      {0, 4000000000u, true, 0, 3, "2880000"},
  };
  for (const auto& c : cases) {
    Qzpf::LengthValue length;
    length.thousandthsMm = c.mm;
    length.hundredThousandthsInch = c.inch;
    length.round = c.round;
    std::string text;
    ASSERT_TRUE(Qzpf::FormatLengthText(length, &text, c.decimals, c.unit));
    EXPECT_EQ(text, c.text) << c.mm << " " << c.inch << " unit " << c.unit;
  }
  EXPECT_THROW(Qzpf::GetLengthInUnit(Qzpf::LengthValue{}, 0, 4), std::invalid_argument);
}

}  // namespace
