// Code pages, locale information and wide text.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/locale.h"

namespace {

// Checks code page conversion, locale queries and wide-text helpers by comparing the Win32-style
// calls with literal tables. The code page tests mostly go through ToWide and ToBytes, which ask
// for a length first and then convert, so a table row also checks that the two passes agree; Info
// does the same for locale text. Both fixtures derive from SysRootTest: a test changes a machine
// setting with root_.Set and expects the next call to answer from it, so the order of Set and
// EXPECT lines matters. The wide-text tests use plain TEST and set nothing.
class CodePageTest : public pcltest::SysRootTest {};

// A null buffer of size 0 asks for the length, then the same call must write exactly that many
// characters. Passing the byte count rather than -1 keeps a terminator out of the result. A length
// of 0 or less comes back as the text <fail>, and so does empty input, since a source length of 0
// is refused.
std::u16string ToWide(UINT cp, const std::string& bytes, DWORD flags = 0) {
  int n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return u"<fail>";
  std::u16string out(static_cast<size_t>(n), u'\0');
  EXPECT_EQ(n, MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), &out[0], n));
  return out;
}

// Works in two passes like ToWide. usedDefault goes to both, so on return it holds what the second
// pass reported. For CP_UTF8 both usedDefault and defaultChar must stay null, because that code
// page refuses them.
std::string ToBytes(UINT cp, const std::u16string& wide, BOOL* usedDefault = nullptr, LPCSTR defaultChar = nullptr,
                    DWORD flags = 0) {
  int n = WideCharToMultiByte(cp, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0, defaultChar,
                              usedDefault);
  if (n <= 0) return "<fail>";
  std::string out(static_cast<size_t>(n), '\0');
  EXPECT_EQ(n, WideCharToMultiByte(cp, flags, wide.data(), static_cast<int>(wide.size()), &out[0], n, defaultChar,
                                   usedDefault));
  return out;
}

// A row must convert both ways without loss, so only mappings that lead back to the same bytes
// belong here. In the first 932 row seven bytes make five characters: the pairs 82 A0 and 8A BF,
// and the single bytes 61, B1 and 5C.
TEST_F(CodePageTest, RoundTripsEachCodePage) {
  struct Case {
    UINT cp;
    std::string bytes;
    std::u16string wide;
  };
  // The strings are built from plain literals, so a row cannot hold a zero byte: the text would
  // end there.
  const std::vector<Case> cases = {
      {1252, "A\x80\x9f\xe9\xff", u"A\u20AC\u0178\u00E9\u00FF"},
      // The five bytes 1252 leaves undefined stand for the control characters.
      {1252, "\x81\x8d\x8f\x90\x9d", u"\u0081\u008D\u008F\u0090\u009D"},
      {932, "a\x82\xa0\x8a\xbf\xb1\x5c", u"a\u3042\u6F22\uFF71\\"},
      // The original's mappings of 932, not JIS X 0208's.
      {932, "\x81\x60\x81\x7c\x87\x40\xfa\x40", u"\uFF5E\uFF0D\u2460\u2170"},
      {932, "\x80\xa0\xfd\xff", u"\u0080\uF8F0\uF8F1\uF8F3"},
      {437, "\x80\xe1\xdb", u"\u00C7\u00DF\u2588"},
      {850, "\xd5\x9b", u"\u0131\u00F8"},
      {28591, "\x80\xff", u"\u0080\u00FF"},
      {20127, "Az~", u"Az~"},
      {CP_UTF8, "\xe2\x82\xac\xf0\x9f\x98\x80", u"\u20AC\U0001F600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.cp);
    EXPECT_EQ(c.wide, ToWide(c.cp, c.bytes));
    // Starts as TRUE so that the EXPECT_FALSE below shows the call itself cleared it.
    BOOL used = TRUE;
    EXPECT_EQ(c.bytes, ToBytes(c.cp, c.wide, c.cp == CP_UTF8 ? nullptr : &used));
    if (c.cp != CP_UTF8) {
      EXPECT_FALSE(used);
    }
  }
}

// Sizes count units of the destination: 16-bit characters one way, bytes the other. In 932 two
// kana and the terminator take 2 * 2 + 1 = 5 bytes, so room for 4 fails and room for 5 just fits.
TEST_F(CodePageTest, LengthsTerminatorsAndShortBuffers) {
  WCHAR wide[8];
  // -1 takes the terminator along and counts it.
  EXPECT_EQ(4, MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0));
  EXPECT_EQ(4, MultiByteToWideChar(1252, 0, "abc", -1, wide, 8));
  EXPECT_EQ(std::u16string(u"abc"), std::u16string(wide));
  EXPECT_EQ(3, MultiByteToWideChar(932, 0, "\x82\xa0\x82\xa2z", 5, nullptr, 0));

  // Clearing the last error first means the code read afterwards comes from this call. Three
  // characters would hold abc without its terminator, yet the call fails rather than leave it off.
  SetLastError(0);
  EXPECT_EQ(0, MultiByteToWideChar(1252, 0, "abc", -1, wide, 3));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());

  char mb[8];
  EXPECT_EQ(5, WideCharToMultiByte(932, 0, u"\u3042\u3044", -1, nullptr, 0, nullptr, nullptr));
  SetLastError(0);
  EXPECT_EQ(0, WideCharToMultiByte(932, 0, u"\u3042\u3044", -1, mb, 4, nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_EQ(5, WideCharToMultiByte(932, 0, u"\u3042\u3044", -1, mb, 5, nullptr, nullptr));
  EXPECT_STREQ("\x82\xa0\x82\xa2", mb);

  struct Bad {
    int result;
    DWORD error;
  };
  // The argument r is worked out before the body reads GetLastError(), and a braced list runs its
  // elements from left to right. Each entry of bad therefore pairs a result with its own error,
  // before the next call can overwrite it.
  auto call = [](int r) { return Bad{r, GetLastError()}; };
  const Bad bad[] = {
      call(MultiByteToWideChar(1252, 0, "abc", 0, wide, 8)),
      call(MultiByteToWideChar(1252, 0, nullptr, 3, wide, 8)),
      call(MultiByteToWideChar(1253, 0, "abc", 3, wide, 8)),
      call(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "abc", 3, wide, 8)),
      call(WideCharToMultiByte(CP_UTF8, 0, u"abc", 3, mb, 8, "?", nullptr)),
      call(WideCharToMultiByte(CP_UTF8, WC_NO_BEST_FIT_CHARS, u"abc", 3, mb, 8, nullptr, nullptr)),
  };
  // Matched to bad by index, so a row added there needs its error here at the same place. In
  // order: zero length, null source, a code page that is not converted, a flag UTF-8 does not
  // take, a default character with UTF-8, and again a flag UTF-8 does not take.
  const DWORD expected[] = {ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER,
                            ERROR_INVALID_FLAGS,     ERROR_INVALID_PARAMETER, ERROR_INVALID_FLAGS};
  for (size_t i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(0, bad[i].result);
    EXPECT_EQ(expected[i], bad[i].error);
  }
}

// Each row runs twice. Without flags the bad part is replaced, by U+FFFD in UTF-8, U+30FB in 932
// and a question mark in 20127; with MB_ERR_INVALID_CHARS the whole call fails.
TEST_F(CodePageTest, InvalidSequences) {
  struct Case {
    UINT cp;
    std::string bytes;
    std::u16string lenient;  // without MB_ERR_INVALID_CHARS
  };
  // E2 82 is a good start of a three-byte form, so it counts as one error when z cuts it off. A0
  // cannot follow ED at all, so there each of the three bytes is an error of its own. A plain
  // letter right after a hex escape must not be a to f, or the escape would take it in.
  const std::vector<Case> cases = {
      {CP_UTF8, "a\xe2\x82z", u"a\uFFFDz"},            // a cut sequence is one replacement
      {CP_UTF8, "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate is no character
      {CP_UTF8, "\xc0\xaf", u"\uFFFD\uFFFD"},            // nor an overlong form
      {CP_UTF8, "\xf8z", u"\uFFFDz"},
      {932, "a\x82", u"a\u30FB"},         // a lead byte at the end
      {932, "\x82 z", u"\u30FB z"},       // a lead byte before a byte that cannot follow it
      {932, "\x85\x40z", u"\u30FBz"},     // a pair the code page leaves undefined
      {20127, "\xe9", u"?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.cp << " bytes " << testing::PrintToString(c.bytes));
    EXPECT_EQ(c.lenient, ToWide(c.cp, c.bytes));
    SetLastError(0);
    WCHAR out[16];
    // The longest lenient result has three characters, so room for 16 rules out a short buffer as
    // the cause of the 0.
    EXPECT_EQ(0, MultiByteToWideChar(c.cp, MB_ERR_INVALID_CHARS, c.bytes.data(), static_cast<int>(c.bytes.size()),
                                     out, 16));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION), GetLastError());
  }
}

TEST_F(CodePageTest, UnmappableCharactersTakeTheDefault) {
  BOOL used = FALSE;
  EXPECT_EQ("a?b", ToBytes(1252, u"a\u3042b", &used));
  EXPECT_TRUE(used);
  EXPECT_EQ("a*b", ToBytes(1252, u"a\u3042b", &used, "*"));
  // A character beyond the BMP is one character, and a lone half is one too.
  EXPECT_EQ("?x?", ToBytes(932, u"\U0001F600x\xD800", &used));
  // A two-byte default character of 932.
  EXPECT_EQ("\x81\x45", ToBytes(932, u"\U0001F600", &used, "\x81\x45"));
  // Yen sign: a best fit to the backslash byte unless asked not to.
  EXPECT_EQ("\\", ToBytes(932, u"\u00A5", &used));
  // A best fit does not count as using the default character, so the flag is cleared here although
  // the calls before it had to replace characters.
  EXPECT_FALSE(used);
  EXPECT_EQ("?", ToBytes(932, u"\u00A5", &used, nullptr, WC_NO_BEST_FIT_CHARS));
  EXPECT_TRUE(used);
  // UTF-8 writes a lone surrogate as the replacement character unless strict.
  EXPECT_EQ("\xef\xbf\xbd", ToBytes(CP_UTF8, u"\xDC00"));
  char out[8];
  SetLastError(0);
  // The replacement character takes three bytes and out has eight, so the failure can only come
  // from the lone surrogate.
  EXPECT_EQ(0, WideCharToMultiByte(CP_UTF8, 0x80 /* WC_ERR_INVALID_CHARS */, u"\xDC00", 1, out, 8, nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION), GetLastError());
}

// Byte E9 reads as U+00E9 in 1252 and as U+0398 in 437, which shows that CP_ACP and CP_OEMCP are
// looked up separately.
TEST_F(CodePageTest, SystemCodePagesComeFromTheSettings) {
  EXPECT_EQ(1252u, GetACP());
  EXPECT_EQ(437u, GetOEMCP());
  EXPECT_FALSE(IsDBCSLeadByte(0x82));
  EXPECT_EQ(u"\u00E9", ToWide(CP_ACP, "\xe9"));
  EXPECT_EQ(u"\u0398", ToWide(CP_OEMCP, "\xe9"));

  root_.Set("acp", "932");
  root_.Set("oemcp", "850");
  EXPECT_EQ(932u, GetACP());
  EXPECT_EQ(850u, GetOEMCP());
  EXPECT_TRUE(IsDBCSLeadByte(0x82));
  // Lead bytes of 932 run from 81 to 9F and from E0 to FC. FC is the last of them, A0 falls in the
  // gap between the ranges, and 7F is still ASCII.
  EXPECT_TRUE(IsDBCSLeadByte(0xFC));
  EXPECT_FALSE(IsDBCSLeadByte(0xA0));
  EXPECT_FALSE(IsDBCSLeadByte(0x7F));
  // The Ex form goes by the code page it is given: 1252 has no lead bytes, even while the
  // machine's ANSI page is 932.
  EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0x82));
  EXPECT_TRUE(IsDBCSLeadByteEx(CP_THREAD_ACP, 0xE0));
  EXPECT_EQ(u"\u3042", ToWide(CP_ACP, "\x82\xa0"));
  EXPECT_EQ(u"\u3042", ToWide(CP_THREAD_ACP, "\x82\xa0"));

  // A setting that names no code page this machine converts is not taken.
  root_.Set("acp", "1253");
  // The answer falls back to the default 1252, not to the 932 that was in force just before.
  EXPECT_EQ(1252u, GetACP());
  root_.Set("acp", "junk");
  EXPECT_EQ(1252u, GetACP());
}

// The code pages are kept between calls; whatever makes the settings read
// otherwise (another root, a setting set from another thread) is seen at
// the next call.
TEST_F(CodePageTest, KeptCodePagesFollowEveryChangeOfTheSettings) {
  // This first read gives the layer a value to keep; without it a stale answer could not show up
  // below.
  EXPECT_EQ(1252u, GetACP());
  {
    pcltest::ScopedSysRoot other;  // forgets the state, as a new root does
    {
      // The inner block closes the stream, so both lines are in the file, not in a buffer, before
      // anything reads the settings.
      std::ofstream conf(other.path() + "/machine.conf");
      conf << "acp = 932\noemcp = 850\n";
    }
    // The file was written directly and not through Set, so what is kept has to be dropped
    // explicitly before the new values can be expected.
    plat::ResetMachineState();
    EXPECT_EQ(932u, GetACP());
    EXPECT_EQ(850u, GetOEMCP());
  }
  // Nothing is reset here: the end of the block, which destroys other, must be enough to bring the
  // old answers back.
  EXPECT_EQ(1252u, GetACP()) << "back on the test's own root";
  std::thread setter([&] { root_.Set("acp", "932"); });
  // The join puts the other thread's Set before the read below, so the result does not depend on
  // timing.
  setter.join();
  EXPECT_EQ(932u, GetACP());
  // oemcp was not set on this root, so 437 also shows that nothing of the other root's 850 is
  // left.
  EXPECT_EQ(437u, GetOEMCP());
}

TEST_F(CodePageTest, ValidCodePages) {
  for (UINT cp : {1252u, 932u, 437u, 850u, 20127u, 28591u, 65001u, 1200u}) EXPECT_TRUE(IsValidCodePage(cp)) << cp;
  for (UINT cp : {0u, 1u, 3u, 1253u, 936u, 12345u}) EXPECT_FALSE(IsValidCodePage(cp)) << cp;
}

class LocaleTest : public pcltest::SysRootTest {
 protected:
  // The length counts the terminator, which is checked and then taken off so that results compare
  // with plain literals. For English n is 8 and the text returned has 7 characters.
  std::u16string Info(LCID lcid, LCTYPE type) {
    int n = GetLocaleInfoW(lcid, type, nullptr, 0);
    if (n <= 0) return u"<fail>";
    std::u16string s(static_cast<size_t>(n), u'\0');
    EXPECT_EQ(n, GetLocaleInfoW(lcid, type, &s[0], n));
    EXPECT_EQ(u'\0', s.back());
    s.pop_back();
    return s;
  }
  // With LOCALE_RETURN_NUMBER the buffer receives a DWORD instead of digits. Sizes still count
  // 16-bit characters, so its four bytes are the 2 passed in and given back. v starts with a value
  // that no test expects, so a result left unwritten would show.
  DWORD Number(LCID lcid, LCTYPE type) {
    DWORD v = 0xDEADBEEF;
    EXPECT_EQ(2, GetLocaleInfoW(lcid, type | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&v), 2));
    return v;
  }
};

TEST_F(LocaleTest, MachineLocaleFromSettings) {
  EXPECT_EQ(1033u, GetUserDefaultLCID());
  EXPECT_EQ(u"1", Info(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY));
  EXPECT_EQ(u"1", Info(LOCALE_USER_DEFAULT, LOCALE_IMEASURE));
  EXPECT_EQ(u"English", Info(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE));
  EXPECT_EQ(u"0409", Info(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE));

  root_.Set("lcid", "1041");
  root_.Set("country", "81");
  root_.Set("acp", "932");
  EXPECT_EQ(1041u, GetUserDefaultLCID());
  EXPECT_EQ(1041u, GetSystemDefaultLCID());
  // 1041 is 0x0411, and the language ID is the low word of the locale ID.
  EXPECT_EQ(0x0411, GetUserDefaultLangID());
  EXPECT_EQ(0x0411, GetUserDefaultUILanguage());
  EXPECT_EQ(u"81", Info(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY));
  EXPECT_EQ(81u, Number(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY));
  EXPECT_EQ(81u, Number(LOCALE_SYSTEM_DEFAULT | LOCALE_NOUSEROVERRIDE, LOCALE_ICOUNTRY));
  EXPECT_EQ(0u, Number(LOCALE_USER_DEFAULT, LOCALE_IMEASURE));
  EXPECT_EQ(u"932", Info(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE));
  EXPECT_EQ(u"Japanese", Info(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE));
  EXPECT_EQ(u"JP", Info(LOCALE_USER_DEFAULT, LOCALE_SISO3166CTRYNAME));

  // The settings speak for the machine's locale only.
  root_.Set("country", "44");
  // lcid is still 1041, so 0x0411 is the machine's locale and answers the 44 just set rather than
  // Japan's usual 81. 0x0409 is now another locale and keeps its 1.
  EXPECT_EQ(44u, Number(0x0411, LOCALE_ICOUNTRY));
  EXPECT_EQ(1u, Number(0x0409, LOCALE_ICOUNTRY));
  // Until this is set the UI language follows lcid, as the 0x0411 above shows; now the two part.
  root_.Set("ui_language", "1033");
  EXPECT_EQ(0x0409, GetUserDefaultUILanguage());
}

// No setting is changed here, so 1033 is the machine's own locale and its row must agree with the
// default settings too. The other rows ask for locales the settings do not speak for.
TEST_F(LocaleTest, TableOfLanguages) {
  struct Case {
    LCID lcid;
    const char16_t* language;
    const char16_t* abbrev;
    const char16_t* country;
    const char16_t* iso639;
    DWORD countryCode;
    DWORD ansi;
  };
  const Case cases[] = {
      {1033, u"English", u"ENU", u"United States", u"en", 1, 1252},
      {2057, u"English", u"ENG", u"United Kingdom", u"en", 44, 1252},
      {1041, u"Japanese", u"JPN", u"Japan", u"ja", 81, 932},
      {1031, u"German", u"DEU", u"Germany", u"de", 49, 1252},
      {1036, u"French", u"FRA", u"France", u"fr", 33, 1252},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lcid);
    EXPECT_EQ(c.language, Info(c.lcid, LOCALE_SENGLANGUAGE));
    EXPECT_EQ(c.abbrev, Info(c.lcid, LOCALE_SABBREVLANGNAME));
    EXPECT_EQ(c.country, Info(c.lcid, LOCALE_SENGCOUNTRY));
    EXPECT_EQ(c.iso639, Info(c.lcid, LOCALE_SISO639LANGNAME));
    EXPECT_EQ(c.countryCode, Number(c.lcid, LOCALE_ICOUNTRY));
    EXPECT_EQ(c.ansi, Number(c.lcid, LOCALE_IDEFAULTANSICODEPAGE));
    // LOCALE_IMEASURE is 0 for metric and 1 for the U.S. system, so only the row with country code
    // 1 expects 1.
    EXPECT_EQ(c.countryCode == 1 ? 1u : 0u, Number(c.lcid, LOCALE_IMEASURE));
  }
  // A neutral sub-language stands for the language's first country.
  EXPECT_EQ(u"Germany", Info(MAKELANGID(0x07, SUBLANG_NEUTRAL), LOCALE_SENGCOUNTRY));
}

// English takes 7 + 1 = 8 characters: a size of 0 reports that, 7 fails and 8 fits. An unknown
// locale is a bad parameter, while an unknown item, or a number asked of an item that is text, is
// a bad flag.
TEST_F(LocaleTest, SizesAndErrors) {
  WCHAR buf[8];
  EXPECT_EQ(8, GetLocaleInfoW(1033, LOCALE_SENGLANGUAGE, nullptr, 0));
  SetLastError(0);
  EXPECT_EQ(0, GetLocaleInfoW(1033, LOCALE_SENGLANGUAGE, buf, 7));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_EQ(8, GetLocaleInfoW(1033, LOCALE_SENGLANGUAGE, buf, 8));
  EXPECT_EQ(2, GetLocaleInfoW(1033, LOCALE_ICOUNTRY | LOCALE_RETURN_NUMBER, nullptr, 0));
  SetLastError(0);
  // A number needs room for two characters, the size of a DWORD, so one is too short.
  EXPECT_EQ(0, GetLocaleInfoW(1033, LOCALE_ICOUNTRY | LOCALE_RETURN_NUMBER, buf, 1));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  SetLastError(0);
  EXPECT_EQ(0, GetLocaleInfoW(1033, LOCALE_SENGLANGUAGE | LOCALE_RETURN_NUMBER, buf, 8));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_FLAGS), GetLastError());
  SetLastError(0);
  EXPECT_EQ(0, GetLocaleInfoW(0x0999, LOCALE_SENGLANGUAGE, buf, 8));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  SetLastError(0);
  EXPECT_EQ(0, GetLocaleInfoW(1033, 0x7777, buf, 8));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_FLAGS), GetLastError());
}

// The distance between small and capital is not fixed: E0 to C0 goes down by 20 hex, 04CF to 04C0
// by F, and FF to 0178 goes up by 79. A single offset could not pass these rows.
TEST(WideTextTest, CaseMappingTables) {
  // (small, capital) pairs of each script the tables hold.
  const std::pair<char16_t, char16_t> pairs[] = {
      {u'a', u'A'},       {u'z', u'Z'},       {0x00E0, 0x00C0}, {0x00FE, 0x00DE}, {0x00FF, 0x0178},
      {0x0101, 0x0100},   {0x0133, 0x0132},   {0x0142, 0x0141}, {0x0148, 0x0147}, {0x014B, 0x014A},
      {0x017E, 0x017D},   {0x03B1, 0x0391},   {0x03C9, 0x03A9}, {0x03AC, 0x0386}, {0x03AF, 0x038A},
      {0x03CC, 0x038C},   {0x03CE, 0x038F},   {0x0430, 0x0410}, {0x044F, 0x042F}, {0x0451, 0x0401},
      {0x045F, 0x040F},   {0x0463, 0x0462},   {0x04C2, 0x04C1}, {0x04CF, 0x04C0}, {0x04D1, 0x04D0},
      {0xFF41, 0xFF21},   {0xFF5A, 0xFF3A},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(p.first));
    // Holds both forms, so each call is also checked on a character that already has the case
    // asked for. After CharUpperW both are capital, after CharLowerBuffW both are small.
    WCHAR s[] = {p.first, p.second, 0};
    CharUpperW(s);
    EXPECT_EQ(p.second, s[0]);
    EXPECT_EQ(p.second, s[1]);
    CharLowerBuffW(s, 2);
    EXPECT_EQ(p.first, s[0]);
    EXPECT_EQ(p.first, s[1]);
  }
  // Characters without a simple pair stay as they are.
  for (char16_t c : {u'1', u'_', char16_t(0x00DF), char16_t(0x00F7), char16_t(0x00D7), char16_t(0x0131),
                     char16_t(0x0130), char16_t(0x0138), char16_t(0x3042)}) {
    // Must be a writable array, since the calls change the text in place.
    WCHAR s[] = {c, 0};
    EXPECT_EQ(c, CharUpperW(s)[0]) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(c, CharLowerW(s)[0]) << std::hex << static_cast<unsigned>(c);
  }
  // Final sigma has a capital but is not the small form of it.
  WCHAR sigma[] = {0x03C2, 0};
  EXPECT_EQ(0x03A3, CharUpperW(sigma)[0]);
  // The array now holds 03A3, so lowering it gives the ordinary 03C3 and the final form 03C2 does
  // not come back.
  EXPECT_EQ(0x03C3, CharLowerW(sigma)[0]);
  // A character in place of the pointer is mapped and given back.
  EXPECT_EQ(reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(u'Q')),
            CharUpperW(reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(u'q'))));
  EXPECT_EQ(0u, CharUpperBuffW(sigma, 0));
}

// Only the sign of a comparison is tested: EXPECT_GT(0, x) wants x below zero, EXPECT_LT(0, x)
// wants it above.
TEST(WideTextTest, CopiesAndComparisons) {
  WCHAR buf[8];
  EXPECT_EQ(5, lstrlenW(u"hello"));
  EXPECT_EQ(0, lstrlenW(nullptr));
  // The 4 includes the terminator, so three characters are copied and the rest is dropped without
  // an error.
  EXPECT_EQ(buf, lstrcpynW(buf, u"abcdefghij", 4));
  EXPECT_EQ(std::u16string(u"abc"), std::u16string(buf));
  // These two calls take no size, so the buffer must be large enough beforehand: abcd and its
  // terminator use 5 of the 8.
  lstrcpyW(buf, u"ab");
  lstrcatW(buf, u"cd");
  EXPECT_EQ(std::u16string(u"abcd"), std::u16string(buf));

  EXPECT_EQ(0, lstrcmpiW(u"Stra\u00DFe \u00C9t\u00C9 \u0416", u"STRA\u00DFE \u00E9T\u00E9 \u0436"));
  EXPECT_EQ(0, lstrcmpiW(u"\uFF21bc", u"\uFF41BC"));
  EXPECT_GT(0, lstrcmpiW(u"abc", u"ABD"));
  EXPECT_LT(0, lstrcmpiW(u"abcd", u"ABC"));
  // Case-blind order first, small letters before capitals on a tie.
  EXPECT_GT(0, lstrcmpW(u"apple", u"Banana"));
  EXPECT_GT(0, lstrcmpW(u"abc", u"Abc"));
  EXPECT_LT(0, lstrcmpW(u"ABC", u"abc"));
  EXPECT_EQ(0, lstrcmpW(u"same", u"same"));
  EXPECT_GT(0, lstrcmpW(u"a_b", u"aab"));  // punctuation before letters
  // A null text sorts before any text that has characters.
  EXPECT_GT(0, lstrcmpW(nullptr, u"a"));

  // Bytes E9 and C9 are the small and capital e with acute in 1252, so the byte version must fold
  // case beyond ASCII as well.
  EXPECT_EQ(0, lstrcmpiA("caf\xe9", "CAF\xc9"));
  EXPECT_EQ(3, lstrlenA("abc"));
}

}  // namespace
