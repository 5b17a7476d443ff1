// URL test and path joining of the shell's path helpers.
#include "win/shlwapi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShellPaths, UrlTest) {
  struct Case {
    const char* text;
    BOOL url;
  } cases[] = {
      {"http://server/printers/c45/.printer", TRUE},
      {"https://server:631/ipp", TRUE},
      {"file:C:\\x", TRUE},
      {"x-proto+v1.2:rest", TRUE},
      {"C:\\Windows", FALSE},      // a drive letter is no scheme
      {"\\\\server\\printer", FALSE},
      {"Office Colour MFP C45", FALSE},
      {"1http://x", FALSE},
      {"", FALSE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.url, PathIsURLA(c.text)) << c.text;
    const std::u16string wide(c.text, c.text + std::char_traits<char>::length(c.text));
    EXPECT_EQ(c.url, PathIsURLW(wide.c_str())) << c.text;
  }
  EXPECT_FALSE(PathIsURLA(nullptr));
}

TEST(ShellPaths, CombineJoinsAndCleansUp) {
  struct Case {
    const char* dir;
    const char* file;
    const char* expected;  // NULL: refused
  } cases[] = {
      {"C:\\spool\\drivers\\x64", "3", "C:\\spool\\drivers\\x64\\3"},
      {"C:\\spool\\drivers\\x64\\", "3", "C:\\spool\\drivers\\x64\\3"},
      {"C:\\a\\b", "..\\c\\.\\d.exe", "C:\\a\\c\\d.exe"},
      {"C:\\a", "..\\..\\..\\x", "C:\\x"},  // never above the root
      {"C:\\a", "D:\\other", "D:\\other"},
      {"C:\\a", "\\top", "\\top"},
      {"C:\\a\\b", "", "C:\\a\\b"},
      {nullptr, "x.exe", "x.exe"},
      {"\\\\server\\share", "x", "\\\\server\\share\\x"},
      {nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    char out[MAX_PATH] = "junk";
    const char* r = PathCombineA(out, c.dir, c.file);
    if (!c.expected) {
      EXPECT_EQ(nullptr, r);
      EXPECT_STREQ("", out);
      continue;
    }
    EXPECT_EQ(out, r);
    EXPECT_STREQ(c.expected, out) << (c.dir ? c.dir : "NULL") << " + " << (c.file ? c.file : "NULL");
  }
  // The wide form, and a result that does not fit.
  WCHAR w[MAX_PATH];
  ASSERT_NE(nullptr, PathCombineW(w, u"C:\\x", u"y"));
  EXPECT_EQ(std::u16string(u"C:\\x\\y"), w);
  const std::string longName(MAX_PATH, 'n');
  char out[MAX_PATH];
  EXPECT_EQ(nullptr, PathCombineA(out, "C:\\x", longName.c_str()));
  EXPECT_STREQ("", out);
}

}  // namespace
