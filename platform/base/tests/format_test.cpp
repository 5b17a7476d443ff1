// printf-style formatting and the bounded string functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "sysroot_fixture.h"
#include "win/locale.h"

namespace {

// Checks printf-style formatting and the bounded string functions by their text, counts and result
// codes. Fmt runs FormatWideV on a 512-unit buffer and Ws runs wvsprintfW; both also check that
// the returned count equals the length of the text. The conversion table is filled through Fmt and
// then compared in one loop, while the later tests call the functions directly with small buffers
// to see where text is cut.
std::u16string Fmt(const WCHAR* format, ...) {
  WCHAR buf[512];
  va_list args;
  va_start(args, format);
  int n = FormatWideV(buf, 512, format, args);
  va_end(args);
  if (n < 0) return u"<cut>";
  EXPECT_EQ(static_cast<size_t>(n), std::u16string(buf).size());
  return buf;
}

// The function takes no buffer size. The buffer of 1100 units has room for the 1023 characters and
// terminator at which the limit test below expects output to stop.
std::u16string Ws(const WCHAR* format, ...) {
  WCHAR buf[1100];
  va_list args;
  va_start(args, format);
  int n = wvsprintfW(buf, format, args);
  va_end(args);
  EXPECT_EQ(static_cast<size_t>(n), std::u16string(buf).size());
  return buf;
}

struct Row {
  const char* format;
  std::u16string got;
  std::u16string want;
};
// The stringized format names the row when it fails. The arguments go through a variadic call, so
// each must have the type its conversion reads.
#define ROW(want, format, ...) \
  Row { #format, Fmt(format, __VA_ARGS__), want }

class FormatTest : public pcltest::SysRootTest {};

TEST_F(FormatTest, ConversionTable) {
  const WCHAR* nullText = nullptr;
  // A precision sets the least number of digits and switches off zero padding, so %08.5d gives
  // three blanks and 00042, and %.0d of 0 gives nothing. %hhd keeps the low 8 bits: 0x180 becomes
  // 0x80, which is -128. The %d after a 64-bit conversion shows that the arguments stay in step.
  // The unknown %q prints its letter and takes no argument, so the 5 goes to %d.
  const Row rows[] = {
      ROW(u"42", u"%d", 42),
      ROW(u"-42", u"%i", -42),
      ROW(u"  42|42  |0042|-042", u"%4d|%-4d|%04d|%04d", 42, 42, 42, -42),
      ROW(u"+42| 42|+0", u"%+d|% d|%+d", 42, 42, 0),
      ROW(u"00042|   00042|   00042", u"%.5d|%8.5d|%08.5d", 42, 42, 42),
      ROW(u"[]", u"[%.0d]", 0),
      ROW(u"-2147483648|4294967295", u"%d|%u", INT32_MIN, 0xFFFFFFFFu),
      ROW(u"ff|FF|0xff|0|0X00FF", u"%x|%X|%#x|%#x|%#06X", 255, 255, 255, 0, 255),
      ROW(u"17|017", u"%o|%#o", 15, 15),
      // "l" is 32 bits as on the original, whatever the host's long is.
      ROW(u"-1|4294967295", u"%ld|%lu", static_cast<LONG>(-1), static_cast<DWORD>(0xFFFFFFFF)),
      ROW(u"-9223372036854775808|18446744073709551615", u"%I64d|%llu", INT64_MIN, UINT64_MAX),
      ROW(u"ffffffffffffffff|7", u"%I64x|%d", UINT64_MAX, 7),
      ROW(u"-1|65535|-128", u"%hd|%hu|%hhd", 65535, -1, 0x180),
      ROW(sizeof(size_t) == 8 ? u"18446744073709551615|5" : u"4294967295|5", u"%Iu|%d", SIZE_MAX, 5),
      ROW(u"hi|hi|hi|hi", u"%s|%ls|%hs|%S", u"hi", u"hi", "hi", "hi"),
      ROW(u"   hi|hi   |he|  he|he  |", u"%5s|%-5s|%.2s|%*.*s|%*s|", u"hi", u"hi", u"hello", 4, 2, u"hello", -4,
          u"he"),
      ROW(u"(null)", u"%s", nullText),
      ROW(u"x|\u3042|y|y|  z", u"%c|%c|%hc|%C|%3c", u'x', 0x3042, 'y', 'y', u'z'),
      // Narrow text is read in the ANSI code page.
      ROW(u"caf\u00E9", u"%hs", "caf\xe9"),
      ROW(u"100%", u"%d%%", 100),
      ROW(u"q|5", u"%q|%d", 5),
      ROW(u"3.14|1.500000e+00|  2.5|-0.5|1e+10", u"%.2f|%e|%5.1f|%g|%g", 3.14159, 1.5, 2.5, -0.5, 1e10),
  };
  for (const auto& r : rows) EXPECT_EQ(r.want, r.got) << r.format;

  std::u16string p = Fmt(u"%p", reinterpret_cast<void*>(0xAB));
  // A pointer is padded to two hex digits per byte, with no prefix: 16 digits where pointers have
  // 8 bytes.
  EXPECT_EQ(sizeof(void*) * 2, p.size());
  EXPECT_EQ(u"AB", p.substr(p.size() - 2));
}

TEST_F(FormatTest, AnsiCodePageForNarrowText) {
  root_.Set("acp", "932");
  EXPECT_EQ(u"\u3042!", Fmt(u"%hs!", "\x82\xa0"));
  char out[16];
  // The count is in bytes: the one wide character becomes two bytes in code page 932, and the
  // exclamation mark is the third.
  EXPECT_EQ(3, wsprintfA(out, "%S!", u"\u3042"));
  EXPECT_STREQ("\x82\xa0!", out);
}

TEST_F(FormatTest, WsprintfLimitsAndLacksFloatingPoint) {
  std::u16string longText(2000, u'a');
  WCHAR buf[1100];
  // Cut output is no error here: the answer is the number of characters kept, 1023, and the
  // terminator follows them.
  EXPECT_EQ(1023, wsprintfW(buf, u"%s", longText.c_str()));
  EXPECT_EQ(std::u16string(1023, u'a'), std::u16string(buf));
  // A conversion it lacks stands for itself and takes no argument.
  EXPECT_EQ(u"f|7", Ws(u"%f|%d", 7));
  EXPECT_EQ(u"k=5 \u00E9", Ws(u"%s=%d %hs", u"k", 5, "\xe9"));

  char narrow[1100];
  std::string longNarrow(1500, 'b');
  EXPECT_EQ(1023, wsprintfA(narrow, "%s", longNarrow.c_str()));
  EXPECT_EQ(5, wsprintfA(narrow, "%s=%d|%S", "k", 5, u"x"));
  EXPECT_STREQ("k=5|x", narrow);
}

TEST_F(FormatTest, BoundedFormatCutsAndTerminates) {
  WCHAR buf[8];
  EXPECT_EQ(6, FormatWide(buf, 7, u"%s", u"abcdef"));
  // Six characters need seven units. With six, the answer is -1 rather than the length needed, and
  // five characters and a terminator are kept.
  EXPECT_EQ(-1, FormatWide(buf, 6, u"%s", u"abcdef"));
  EXPECT_EQ(std::u16string(u"abcde"), std::u16string(buf));
  // The padding is cut like any other text: 00000001 leaves 000 in four units.
  EXPECT_EQ(-1, FormatWide(buf, 4, u"%08d", 1));
  EXPECT_EQ(std::u16string(u"000"), std::u16string(buf));
  // With a size of 0 not even a terminator may be written, which this marker shows.
  buf[0] = u'x';
  EXPECT_EQ(-1, FormatWide(buf, 0, u"%d", 1));
  EXPECT_EQ(u'x', buf[0]);
  // A huge width is cut at the buffer, not built in full.
  EXPECT_EQ(-1, FormatWide(buf, 8, u"%*d", 2000000000, 5));
}

TEST_F(FormatTest, SafeStringResultCodes) {
  WCHAR buf[8];
  EXPECT_EQ(S_OK, StringCchCopyW(buf, 4, u"abc"));
  EXPECT_EQ(std::u16string(u"abc"), std::u16string(buf));
  EXPECT_EQ(STRSAFE_E_INSUFFICIENT_BUFFER, StringCchCopyW(buf, 3, u"abc"));
  EXPECT_EQ(std::u16string(u"ab"), std::u16string(buf));
  EXPECT_EQ(STRSAFE_E_INVALID_PARAMETER, StringCchCopyW(buf, 0, u"abc"));
  // The 3 limits the characters taken from the source; the 8 is the size of the target.
  EXPECT_EQ(S_OK, StringCchCopyNW(buf, 8, u"abcdef", 3));
  EXPECT_EQ(std::u16string(u"abc"), std::u16string(buf));

  lstrcpyW(buf, u"ab");
  // The size covers the whole buffer, not the room left: of 5 units, "ab" uses two and the
  // terminator one, so "cd" fits.
  EXPECT_EQ(STRSAFE_E_INSUFFICIENT_BUFFER, StringCchCatW(buf, 5, u"cde"));
  EXPECT_EQ(std::u16string(u"abcd"), std::u16string(buf));
  EXPECT_EQ(S_OK, StringCchCatW(buf, 8, u"xyz"));
  EXPECT_EQ(std::u16string(u"abcdxyz"), std::u16string(buf));
  // No terminator lies within the three units, so the end of the old text cannot be found. That is
  // an invalid parameter, not a lack of room.
  WCHAR full[3] = {u'a', u'b', u'c'};
  EXPECT_EQ(STRSAFE_E_INVALID_PARAMETER, StringCchCatW(full, 3, u"d"));

  size_t n = 99;
  EXPECT_EQ(S_OK, StringCchLengthW(u"abc", 4, &n));
  EXPECT_EQ(3u, n);
  // The limit counts the terminator, so three characters need 4. On failure the length is set to
  // 0, not left at the 3 from before.
  EXPECT_EQ(STRSAFE_E_INVALID_PARAMETER, StringCchLengthW(u"abc", 3, &n));
  EXPECT_EQ(0u, n);
  EXPECT_EQ(STRSAFE_E_INVALID_PARAMETER, StringCchLengthW(nullptr, 3, &n));

  EXPECT_EQ(STRSAFE_E_INSUFFICIENT_BUFFER, StringCchPrintfW(buf, 4, u"%d", 12345));
  EXPECT_EQ(std::u16string(u"123"), std::u16string(buf));
  EXPECT_EQ(S_OK, StringCchPrintfW(buf, 8, u"%s-%d", u"a", 7));
  EXPECT_EQ(std::u16string(u"a-7"), std::u16string(buf));

  char narrow[8];
  EXPECT_EQ(S_OK, StringCchPrintfA(narrow, 8, "%s-%S", "a", u"\u00E9"));
  EXPECT_STREQ("a-\xe9", narrow);
  EXPECT_EQ(STRSAFE_E_INSUFFICIENT_BUFFER, StringCchCopyA(narrow, 4, "abcdef"));
  EXPECT_STREQ("abc", narrow);
}

}  // namespace
