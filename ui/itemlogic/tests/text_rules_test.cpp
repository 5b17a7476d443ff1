// Typed texts in ANSI bytes (single- and double-byte code pages) and the
// reading of typed fixed-point numbers.
#include <gtest/gtest.h>

#include <string>

#include "plat/sysroot.h"
#include "item_fixture.h"
#include "ui/itemlogic/text_rules.h"

namespace {

// Checks how typed texts are read and limited. One test turns typed decimals into scaled integers;
// the others measure, cut and validate texts by their bytes in an ANSI code page. The code page
// comes from a machine setting, so a test that depends on it must choose it before calling the
// text functions.
class TextRulesTest : public itemtest::DriverTextsTest {
 protected:
  void UseCodePage(const char* cp) { plat::SetMachineSetting("acp", cp); }
};

TEST_F(TextRulesTest, FixedPointEntry) {
  struct Case {
    const char* text;
    // The result is scaled by this many decimal places: "1.5" with 2 gives 150, and "12" with 1
    // gives 120.
    int32_t decimals;
    // Surplus digits are refused unless the flag cuts them: 12.34 with one place then gives 123.
    // The halves flag goes down to the nearest half, so 2.3 gives 20 and 2.7 gives 25.
    uint32_t flags;
    bool ok;
    int32_t value;
  } cases[] = {
      {"12.3", 1, 0, true, 123},          {"12", 1, 0, true, 120},          {"12.34", 1, 0, false, 0},
      {"12.34", 1, UI_FIX_CUT_SURPLUS, true, 123}, {"2.3", 1, UI_FIX_HALVES, true, 20},
      {"2.7", 1, UI_FIX_HALVES, true, 25}, {"2.5", 1, UI_FIX_HALVES, true, 25}, {"-0.5", 1, 0, true, -5},
      {".5", 1, 0, false, 0},             {"1.2.3", 2, 0, false, 0},        {"1.", 1, 0, false, 0},
      {"1.5", 2, 0, true, 150},           {"0.05", 2, 0, true, 5},          {"-2147483648", 0, 0, true, INT32_MIN},
      {"4294967296", 0, 0, false, 0},     {"abc", 0, 0, false, 0},          {"1.-5", 1, 0, false, 0},
      {"", 1, 0, false, 0},
  };
  for (const Case& c : cases) {
    int32_t value = 0;
    EXPECT_EQ(c.ok, UI_ParseFixedPoint(c.text, &value, c.decimals, c.flags) == 1) << c.text;
    // The value is compared only after success; a refused text promises nothing about it.
    if (c.ok) {
      EXPECT_EQ(c.value, value) << c.text;
    }
  }
}

TEST_F(TextRulesTest, ByteLimitsNeverCutADoubleByteCharacter) {
  UseCodePage("932");
  // Two single-byte letters and two double-byte characters: 6 bytes.
  std::u16string text = u"ab\u3042\u3044";
  // Two letters of one byte and two characters of two bytes: 2 + 4 = 6.
  EXPECT_EQ(6, UI_AnsiByteLength(text.c_str()));
  int cut = 0;
  // The first three characters take 4 bytes and the last would need bytes 5 and 6. A limit of 5
  // therefore drops it whole and leaves 4 bytes.
  ASSERT_TRUE(UI_TruncateToAnsiBytes(5, &text[0], &cut));
  EXPECT_EQ(1, cut);
  EXPECT_EQ(u"ab\u3042", std::u16string(text.c_str()));
  // The text now fills the limit exactly, so nothing is cut and the flag goes back to 0.
  ASSERT_TRUE(UI_TruncateToAnsiBytes(4, &text[0], &cut));
  EXPECT_EQ(0, cut);
  // A character the code page cannot hold is refused, not replaced.
  std::u16string euro = u"a\u20AC";
  EXPECT_EQ(0, UI_AnsiByteLength(euro.c_str()));
  EXPECT_FALSE(UI_TruncateToAnsiBytes(10, &euro[0], &cut));
  EXPECT_FALSE(UI_ValidateTextInput(euro.c_str(), nullptr, nullptr, nullptr, nullptr, 0, 0));
}

TEST_F(TextRulesTest, CharacterRulesAndNumberPreparation) {
  UseCodePage("932");
  // Allowed bytes come in pairs of first and last, closed by a pair of zeros: here the range from
  // 0 to 9.
  const uint8_t digits[] = {'0', '9', 0, 0};
  // Excluded bytes are a plain list with a single closing zero, not ranges.
  const uint8_t noSlash[] = {'/', 0};
  // Each end of a range takes two bytes here: 0x829F to 0x82F1. U+3042 lies inside and is
  // accepted, while the katakana U+30A2 lies outside.
  const uint8_t hiragana[] = {0x82, 0x9F, 0x82, 0xF1, 0, 0};  // U+3041..U+3093 in code page 932
  struct Case {
    const char16_t* text;
    const uint8_t* single;
    const uint8_t* dbcs;
    const uint8_t* excluded;
    uint32_t flags;
    int32_t decimals;
    bool ok;
  } cases[] = {
      {u"123", digits, nullptr, nullptr, 0, 0, true},
      {u"12a", digits, nullptr, nullptr, 0, 0, false},
      {u"1.25", digits, nullptr, nullptr, UI_TXT_DECIMAL, 2, true},
      {u"1.255", digits, nullptr, nullptr, UI_TXT_DECIMAL, 2, false},
      {u"1.255", digits, nullptr, nullptr, UI_TXT_DECIMAL | UI_TXT_EMPTY_OK, 2, true},
      {u"-5", digits, nullptr, nullptr, UI_TXT_SIGN | UI_TXT_SKIP_SIGN, 0, true},
      {u"-5", digits, nullptr, nullptr, UI_TXT_SIGN | UI_TXT_REFUSE_SIGN, 0, false},
      {u"a/b", nullptr, nullptr, noSlash, 0, 0, false},
      {u"\u3042", nullptr, hiragana, nullptr, 0, 0, true},
      {u"\u30A2", nullptr, hiragana, nullptr, 0, 0, false},
      {u"   ", nullptr, nullptr, nullptr, UI_TXT_NO_BLANKS_ONLY, 0, false},
      {u" x ", nullptr, nullptr, nullptr, UI_TXT_NO_BLANKS_ONLY, 0, true},
      {u"", nullptr, nullptr, nullptr, 0, 0, false},
      {u"", nullptr, nullptr, nullptr, UI_TXT_EMPTY_OK, 0, true},
  };
  for (const Case& c : cases) {
    // A null table sets no restriction of its own, which is why the blank and empty cases depend
    // on the flags alone.
    EXPECT_EQ(c.ok, UI_ValidateTextInput(c.text, c.single, c.dbcs, c.excluded, nullptr, c.flags, c.decimals) == 1)
        << plat::WideToUtf8(c.text) << " flags " << c.flags;
  }
}

}  // namespace
