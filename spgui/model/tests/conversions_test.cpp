// Conversions of the special-pages library: decimal and hexadecimal
// parsing and encodings, accelerators, scrambled texts, code pages and the
// paper unit conversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/conversions.h"
#include "sysroot_fixture.h"

using namespace Qzpf;

namespace {

class ConversionsTest : public pcltest::SysRootTest {};

TEST_F(ConversionsTest, StrictDecimalParsing) {
  const struct {
    const char* text;
    bool ok;
    uint32_t value;
  } unsignedCases[] = {
      {"4294967295", true, 4294967295u}, {"4294967296", false, 0}, {"9999999999", false, 0},
      {"12a", false, 0},                 {"", true, 0},             {" 1", false, 0},
      {"-1", false, 0},                  {"007", true, 7},
  };
  for (const auto& c : unsignedCases) {
    uint32_t v = 12345;
    EXPECT_EQ(ParseUnsigned(c.text, &v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 12345u) << c.text;  // written only on success
  }
  const struct {
    const char* text;
    bool ok;
    int32_t value;
  } intCases[] = {
      {"-2147483648", true, INT32_MIN}, {"-2147483649", false, 0}, {"2147483648", false, 0},
      {"2147483647", true, INT32_MAX},  {"-00012", true, -12},     {"-", true, 0},
      {"-1x", false, 0},
  };
  for (const auto& c : intCases) {
    int32_t v = 99;
    EXPECT_EQ(ParseInt(c.text, &v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 99) << c.text;
  }
  uint32_t v = 5;
  EXPECT_TRUE(ParseUnsigned(nullptr, &v));
  EXPECT_EQ(v, 0u);
}

TEST_F(ConversionsTest, NumbersAsTheLibraryReadsThem) {
  EXPECT_EQ(ParseNumber("0x1A"), 26);
  EXPECT_EQ(ParseNumber("0XFFFFFFFF"), INT32_MAX);
  EXPECT_EQ(ParseNumber("12abc"), 12);
  EXPECT_EQ(ParseNumber("abc"), 0);
  EXPECT_EQ(ParseNumber("  -40"), -40);
  EXPECT_EQ(ParseNumber("-99999999999"), INT32_MIN);
  EXPECT_EQ(IntToString(-305), "-305");
}

TEST_F(ConversionsTest, HexadecimalForms) {
  EXPECT_EQ(EncodeHexWide(u"A"), u"0041");
  EXPECT_EQ(EncodeHexWide(u"\u00e9z"), u"00e9007a");
  EXPECT_EQ(DecodeHexWide(u"00E9007a"), u"\u00e9z");
  EXPECT_EQ(DecodeHexWide(u"0041004"), u"");       // not a multiple of 4
  EXPECT_EQ(DecodeHexWide(u"00410g42"), u"A");     // stops at a non-digit
  const uint8_t bytes[] = {0x00, 0xAB};
  EXPECT_EQ(EncodeHexBytes(bytes, 2), "00ab");
  uint8_t out[4] = {};
  uint32_t size = 1;
  EXPECT_EQ(DecodeHexBytes("00ab", out, &size), E_OUTOFMEMORY);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(DecodeHexBytes("00ab", out, &size), S_OK);
  EXPECT_EQ(out[1], 0xAB);
  size = 4;
  EXPECT_EQ(DecodeHexBytes("a", out, &size), S_OK);  // a last odd digit
  EXPECT_EQ(out[0], 0x0A);
  EXPECT_EQ(DecodeHexBytes("zz", out, &size), E_FAIL);
  EXPECT_EQ(DecodeHexBytes("", nullptr, &size), S_OK);
}

TEST_F(ConversionsTest, AcceleratorsAreStripped) {
  EXPECT_EQ(StripAccelerators(u"Paper Size(&P)"), u"Paper Size");
  EXPECT_EQ(StripAccelerators(u"&Cover"), u"Cover");
  EXPECT_EQ(StripAccelerators(u"A && B"), u"A & B");
  EXPECT_EQ(StripAccelerators(u"End&"), u"End");
  EXPECT_EQ(StripAccelerators(u"x(&"), u"x(");
}

TEST_F(ConversionsTest, ScrambledTextsRoundTrip) {
  const std::string one = EncodeScrambledText("a");
  EXPECT_EQ(one.size(), 4u);
  EXPECT_EQ(DecodeScrambledText(one), "a");
  const std::string text = "Account 42 \xE2\x82\xAC";
  EXPECT_EQ(DecodeScrambledText(EncodeScrambledText(text)), text);
  EXPECT_EQ(EncodeScrambledText(""), "");
  EXPECT_EQ(DecodeScrambledText("!!!!"), "");
}

TEST_F(ConversionsTest, TextsAndUnits) {
  EXPECT_EQ(Utf8ToWide("Gr\xC3\xBC\xC3\x9F"), u"Gr\u00fc\u00df");
  EXPECT_EQ(WideToUtf8(u"Gr\u00fc\u00df"), "Gr\xC3\xBC\xC3\x9F");
  EXPECT_EQ(CodePage932ToWide("\x82\xa0"), u"\u3042");
  EXPECT_EQ(ToUpperAscii("a\xC3\xBC-z"), "A\xC3\xBC-Z");
  EXPECT_EQ(MmTenthsToPoints(254), 72);
  EXPECT_EQ(MmTenthsToPoints(100), 28);
  EXPECT_EQ(MmTenthsToPoints(-100), -28);
  EXPECT_EQ(MmTenthsToPoints(2970), 842);
  EXPECT_EQ(MmTenthsToPoints(0), 0);
  EXPECT_TRUE(DebugTrace(u"%d of %s", 3, u"x"));
}

}  // namespace
