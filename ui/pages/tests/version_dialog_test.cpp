// The version number of the version dialog: the description's version is
// shown whole, but a description of the driver's own version line (2.7)
// shows only its build; the host kind and the texts' language are named.
#include <gtest/gtest.h>

#include <string>

#include "pages_fixture.h"
#include "ui/pages/version_dialog.h"
#include "win/heap.h"

namespace {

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
