// Texts built on the string modules and the locale: tenths, the
// letter-paper regions and the description's code page.
#include <gtest/gtest.h>

#include <map>

#include "framework/resource_texts.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"

namespace {

// String modules replaced by a map from id to text; an id not in it fails and leaves the output
// untouched.
struct Strings : Qzpf::IResourceHandler {
  std::map<UINT, std::u16string> texts;
  HMODULE FindResourceModule(const std::u16string&, UINT, const WCHAR*, DWORD) override { return nullptr; }
  void SetResourceFolder(const std::u16string&) override {}
  bool LoadString(const std::u16string& modules, UINT id, std::u16string* text) override {
    EXPECT_EQ(modules, u"S.rsb");
    auto it = texts.find(id);
    if (it == texts.end()) return false;
    *text = it->second;
    return true;
  }
};

TEST(ResourceTexts, TenthsUseTheDecimalTemplateOnlyForATenth) {
  Strings strings;
  // 2159 splits into 215 and 9 for %1 and %2; 2100 leaves no tenth, so it reads 210, not 210,0.
  strings.texts[50128] = u"%1,%2";
  EXPECT_EQ(Qzpf::FormatTenthsText(&strings, u"S.rsb", 2100), u"210");
  EXPECT_EQ(Qzpf::FormatTenthsText(&strings, u"S.rsb", 2159), u"215,9");
  EXPECT_EQ(Qzpf::FormatTenthsText(&strings, u"S.rsb", 0), u"0");
  // Without a template to load, a point separates the tenth.
  strings.texts.clear();
  EXPECT_EQ(Qzpf::FormatTenthsText(&strings, u"S.rsb", 85), u"8.5");
}

class LocaleTest : public pcltest::SysRootTest {};

TEST_F(LocaleTest, LetterRegionsByCountryCode) {
  // The ranges 50 to 59 and 500 to 599 are tried at both ends, with 55 and 593 as exceptions
  // inside and 60 and 600 just past them.
  struct Case {
    const char* country;
    bool letter;
  } cases[] = {{"1", true},   {"2", true},    {"3", false},   {"49", false},  {"50", true},  {"54", true},
               {"55", false}, {"56", true},   {"59", true},   {"60", false},  {"500", true}, {"592", true},
               {"593", false}, {"594", true}, {"599", true},  {"600", false}, {"44", false}};
  for (const auto& c : cases) {
    // The country changes on each pass, so an answer remembered from an earlier one would fail.
    plat::SetMachineSetting("country", c.country);
    EXPECT_EQ(Qzpf::IsLetterRegion(), c.letter) << c.country;
  }
}

}  // namespace
