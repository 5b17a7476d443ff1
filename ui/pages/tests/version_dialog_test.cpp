// The version number of the version dialog: the description's version is
// shown whole, but a description of the driver's own version line (2.7)
// shows only its build; the host kind and the texts' language are named.
#include <gtest/gtest.h>

#include <string>

#include "pages_fixture.h"
#include "ui/pages/version_dialog.h"
#include "win/heap.h"

namespace {

TEST(VersionFormat, OnlyAFormatTakingTheArgumentsAsPassedIsUsed) {
  const struct {
    const char16_t* format;
    int matches;
  } cases[] = {
      {u"%d.%d.%d.%d (%X, %s, %d, %s)", 1},
      {u"%d.%d.%d.%d", 1},                     // fewer conversions
      {u"Version %u.%u, 100%%", 1},            // a percent sign
      {u"%2d.%02d.%-3d.%d (%08lX, %.4s)", 1},  // widths, precisions, long
      {u"%s.%d", 0},                           // a text where a number is passed
      {u"%d.%d.%d.%d.%s", 0},                  // the version value is a number
      {u"%d.%d.%d.%d (%X, %d)", 0},            // the language is a text
      {u"%*d", 0},                             // a width taken from the arguments
      {u"%d%n", 0},
      {u"%d.%d.%d.%d %X %s %d %s %d", 0},      // a ninth conversion
      {u"%c", 0},
      {u"%d.%", 0},                            // cut short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.matches, PAGE_VersionFormatMatches(c.format)) << plat::WideToUtf8(c.format);
  }
}


class VersionNumberTest : public pagetest::PageTest {};

TEST_F(VersionNumberTest, TheDescriptionsVersionAndTheHostKindAreShown) {
  const struct {
    DWORD packed;
    WORD host;
    const char16_t* shown;
  } cases[] = {
      {0x01000000, 2, u"Version 2.7.2.1 (description 1000000, language 1033, host 2, build 02070301)"},
      {0x02070305, 1, u"Version 2.7.2.1 (description 305, language 1033, host 1, build 02070301)"},
      {0x02080305, 0, u"Version 2.7.2.1 (description 2080305, language 1033, host 0, build 02070301)"},
  };
  for (const auto& c : cases) {
    DDD_READER reader = {};
    reader.packedVersion = c.packed;
    DDD_MODEL model = {};
    model.mainReader = &reader;
    LPWSTR text = nullptr;
    ASSERT_TRUE(PAGE_FormatVersionNumber(&model, &text, c.host));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(std::u16string(c.shown), std::u16string(text)) << std::hex << c.packed;
    GlobalFree(text);
  }
  LPWSTR none = nullptr;
  EXPECT_FALSE(PAGE_FormatVersionNumber(nullptr, nullptr, 0));
  EXPECT_TRUE(PAGE_FormatVersionNumber(nullptr, &none, 2)) << "no description: version 0";
  if (none != nullptr) GlobalFree(none);
}

}  // namespace
