// The layer converts and compares text in one way only: the plain UTF-8
// helpers read and write as the CP_UTF8 code page does, and names of files
// are matched without case as lstrcmpiW compares them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"
#include "win/locale.h"

namespace {

std::u16string CodePageWide(const std::string& bytes) {
  int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return u"<fail>";
  std::u16string out(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0], n);
  return out;
}

std::string CodePageBytes(const std::u16string& wide) {
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return "<fail>";
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], n, nullptr, nullptr);
  return out;
}

TEST(TextAgreement, Utf8HelpersReadAndWriteAsTheCodePage) {
  const std::vector<std::string> bytes = {
      "plain",
      "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",  // two-, three- and four-byte forms
      "a\xE2\x82z",                            // a cut sequence
      "\xE2\x82",                              // cut at the end
      "\xED\xA0\x80",                          // an encoded surrogate
      "\xC0\xAF",                              // an overlong form
      "\xF4\x90\x80\x80",                      // past U+10FFFF
      "\xF8z\xFF",
  };
  for (const std::string& b : bytes) {
    SCOPED_TRACE(testing::PrintToString(b));
    EXPECT_EQ(plat::Utf8ToWide(b), CodePageWide(b));
  }
  // A cut sequence is one replacement, whichever way it is read.
  EXPECT_EQ(plat::Utf8ToWide("a\xE2\x82z"), u"a\uFFFDz");

  const std::vector<std::u16string> wide = {
      u"plain",
      u"a\u00E9\u20AC\U0001F600",
      std::u16string(u"x") + u'\xD800' + u"y",  // a lone high half
      std::u16string(1, u'\xDC00'),             // a lone low half
  };
  for (const std::u16string& w : wide) {
    SCOPED_TRACE(testing::PrintToString(plat::WideToUtf8(w)));
    EXPECT_EQ(plat::WideToUtf8(w), CodePageBytes(w));
  }
}

class TextAgreementFiles : public pcltest::SysRootTest {};

TEST_F(TextAgreementFiles, FileNamesMatchWithoutCaseAsLstrcmpiW) {
  ASSERT_TRUE(CreateDirectoryW(u"C:\\t", nullptr));
  struct Case {
    std::u16string stored;   // the file's name
    std::u16string pattern;  // the same letter in the other case
  };
  const std::vector<Case> cases = {
      {u"\u0104ngstrom.txt", u"\u0105*"},  // Latin Extended-A
      {u"\u0398eta.txt", u"\u03B8*"},      // Greek
      {u"\u042Fkor.txt", u"\u044F*"},      // Cyrillic
      {u"\u00FFx.txt", u"\u0178*"},        // y with diaeresis and its capital
      {u"Report.TXT", u"rEPORT.*"},
  };
  for (const Case& c : cases) {
    const std::u16string path = u"C:\\t\\" + c.stored;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.stored));
    EXPECT_EQ(0, lstrcmpiW(c.stored.substr(0, 1).c_str(), c.pattern.substr(0, 1).c_str()));
    WIN32_FIND_DATAW d;
    const std::u16string pattern = u"C:\\t\\" + c.pattern;
    HANDLE h = FindFirstFileW(pattern.c_str(), &d);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string(d.cFileName), c.stored);
    EXPECT_FALSE(FindNextFileW(h, &d));
    FindClose(h);
  }
}

}  // namespace
