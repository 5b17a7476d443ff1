/*
 * Checks the formatter that fills text and number placeholders, in order or by an explicit
 * position. Tables and single cases compare both the text written and the returned length, which
 * does not count the final NUL. The later tests cover its limits: a small buffer and a format with
 * too many pieces.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util.h"

namespace {

// Passes a null buffer for size 0. The buffer is filled with # so that a missing NUL shows up as
// stray characters in the returned text.
std::u16string Format(DWORD size, const char16_t* format, const char16_t* a = nullptr, const char16_t* b = nullptr,
                      const char16_t* c = nullptr, int* length = nullptr) {
  std::u16string buffer(size + 1, u'#');
  const int n = UTIL_FormatPositional(size ? &buffer[0] : nullptr, size, format, a, b, c);
  if (length) *length = n;
  return size ? std::u16string(buffer.c_str()) : std::u16string();
}

struct TextCase {
  const char16_t* format;
  const char16_t* a;
  const char16_t* b;
  const char16_t* c;
  const char16_t* expected;
};

TEST(FormatPositional, TextPlaceholders) {
  // Lowercase s writes its text, while S uses up an argument and writes nothing: "%S:%s" with A
  // and B gives ":B". A percent sign that starts no known placeholder stays as text, also at the
  // very end. "%9s" points past the two placeholders of its format and is copied as it stands.
  const TextCase cases[] = {
      {u"%2s-%1s", u"A", u"B", nullptr, u"B-A"},
      {u"%s-%s", u"A", u"B", nullptr, u"A-B"},
      {u"100%%", nullptr, nullptr, nullptr, u"100%"},
      {u"%%s", nullptr, nullptr, nullptr, u"%s"},
      {u"%S:%s", u"A", u"B", nullptr, u":B"},
      {u"[%3s|%1s|%2S]", u"A", u"B", u"C", u"[C|A|]"},
      {u"50% off %s", u"now", nullptr, nullptr, u"50% off now"},
      {u"%x%s%", u"A", nullptr, nullptr, u"%xA%"},
      {u"%3s", u"A", nullptr, nullptr, u"%3s"},  // position 2 with one placeholder: its own text
      {u"%s and %9s", u"A", nullptr, nullptr, u"A and %9s"},
      {u"%s", nullptr, nullptr, nullptr, u""},  // a missing text writes nothing
      {u"", u"A", nullptr, nullptr, u""},
  };
  for (const TextCase& t : cases) {
    SCOPED_TRACE(std::string(t.format, t.format + std::char_traits<char16_t>::length(t.format)));
    int length = -1;
    EXPECT_EQ(std::u16string(t.expected), Format(64, t.format, t.a, t.b, t.c, &length));
    EXPECT_EQ(static_cast<int>(std::char_traits<char16_t>::length(t.expected)), length);
  }
}

TEST(FormatPositional, NumbersTakeTheirPlaceInPositionOrder) {
  WCHAR buffer[64];
  // The first argument belongs to position 1 wherever that stands in the format, so 3 goes to %1d
  // and 14 to %2d.
  EXPECT_EQ(4, UTIL_FormatPositional(buffer, 64, u"%2d/%1d", 3, 14));
  EXPECT_EQ(std::u16string(u"14/3"), std::u16string(buffer));
}

TEST(FormatPositional, MixedKindsAndLimits) {
  WCHAR buffer[64];
  // The 7 goes to %D, which takes its number without printing it; were it not consumed, the last
  // %d would show 7 instead of 9.
  const std::u16string expected = u"Page: 2 of -2147483648, 9";
  EXPECT_EQ(static_cast<int>(expected.size()),
            UTIL_FormatPositional(buffer, 64, u"%s: %d of %d, %D%d", u"Page", 2, -2147483647 - 1, 7, 9));
  EXPECT_EQ(expected, std::u16string(buffer));
}

TEST(FormatPositional, PiecesThatDoNotFitAreLeftOutAndLaterOnesTried) {
  // Size 4: "long" (4 + NUL) does not fit, "-" and "b" do.
  int length = -1;
  EXPECT_EQ(std::u16string(u"-b"), Format(4, u"%s-%s", u"long", u"b", nullptr, &length));
  EXPECT_EQ(2, length);
  // A size of 1 has room for the NUL alone.
  EXPECT_EQ(std::u16string(u""), Format(1, u"%s", u"A", nullptr, nullptr, &length));
  EXPECT_EQ(0, length);
  EXPECT_EQ(0, UTIL_FormatPositional(nullptr, 10, u"%s", u"A"));
}

TEST(FormatPositional, FormatIsCutAfterNineteenPieces) {
  // 10 literal runs and 10 percent pieces alternate: the 20th piece is dropped.
  std::u16string format;
  for (int i = 0; i < 10; ++i) format += std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"%%";
  std::u16string expected;
  for (int i = 0; i < 10; ++i) expected += std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"%";
  // The twentieth piece is the percent sign after j, so the expected text ends with the letter.
  expected.pop_back();
  EXPECT_EQ(expected, Format(64, format.c_str()));
}

}  // namespace
