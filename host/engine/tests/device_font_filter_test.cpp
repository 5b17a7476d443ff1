// The printer's own fonts as the engine sees them when the machine has a
// TrueType face of the same name: that font is not offered to the engine
// (the application keeps the TrueType face), yet stays in the driver's list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine_job_fixture.h"
#include "render/device_fonts.h"
#include "render/pdev.h"

namespace fs = std::filesystem;

namespace {

using enginejob::EngineJobTest;

typedef IFIMETRICS* (*QueryFontFn)(DHPDEV, ULONG_PTR, ULONG, ULONG_PTR*);

uint16_t Be16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]));
}
uint32_t Be32(const std::string& b, size_t at) { return uint32_t(Be16(b, at)) << 16 | Be16(b, at + 2); }
void PutBe16(std::string* b, size_t at, uint16_t v) {
  (*b)[at] = static_cast<char>(v >> 8);
  (*b)[at + 1] = static_cast<char>(v);
}

// A real TrueType file whose family names (name IDs 1 and 16) are rewritten
// to `family` (no longer than the old names) in place.
std::string RenamedFont(const std::string& path, const std::string& family) {
  std::ifstream in(path, std::ios::binary);
  std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (font.size() < 12) return std::string();
  const uint16_t tables = Be16(font, 4);
  for (uint16_t t = 0; t < tables; ++t) {
    const size_t entry = 12 + 16u * t;
    if (font.compare(entry, 4, "name") != 0) continue;
    const size_t name = Be32(font, entry + 8);
    const uint16_t count = Be16(font, name + 2);
    const size_t strings = name + Be16(font, name + 4);
    for (uint16_t r = 0; r < count; ++r) {
      const size_t rec = name + 6 + 12u * r;
      const uint16_t platform = Be16(font, rec), id = Be16(font, rec + 6);
      if (id != 1 && id != 16) continue;
      const bool wide = platform == 0 || platform == 3;
      const size_t at = strings + Be16(font, rec + 10);
      std::string text;
      for (char c : family) {
        if (wide) text.push_back(0);
        text.push_back(c);
      }
      if (text.size() > Be16(font, rec + 8)) return std::string();
      font.replace(at, text.size(), text);
      PutBe16(&font, rec + 8, static_cast<uint16_t>(text.size()));
    }
  }
  return font;
}

class DeviceFontFilterTest : public EngineJobTest {
 protected:
  void InstallFont(const std::string& file, const std::string& family) {
    const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts);
    const std::string bytes = RenamedFont(std::string(PCLDRV_FONT_DIR) + "/liberation/" + file, family);
    ASSERT_FALSE(bytes.empty());
    std::ofstream(fs::path(fonts) / file, std::ios::binary) << bytes;
  }
  std::vector<std::string> ReportedFamilies() {
    std::vector<std::string> out;
    auto query = Entry<QueryFontFn>(INDEX_DrvQueryFont);
    for (ULONG face = 1; face <= device_.devInfo.cFonts; ++face) {
      ULONG_PTR id = 0;
      const IFIMETRICS* ifi = query(device_.pdev, 0, face, &id);
      if (ifi == nullptr) {
        out.push_back("(none)");
        continue;
      }
      const auto* name = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName);
      out.push_back(plat::WideToUtf8(name));
    }
    return out;
  }
  const PDEV* Pdev() const { return reinterpret_cast<const PDEV*>(device_.pdev); }
};

TEST_F(DeviceFontFilterTest, AFontNamedLikeAnInstalledTrueTypeFaceIsNotReported) {
  // Other TrueType faces hide nothing.
  InstallFont("LiberationSans-Regular.ttf", "Liberation Sans");
  Enable();
  EXPECT_EQ(ReportedFamilies(), (std::vector<std::string>{"Courier", "Line Printer"}));
  EngUnlockSurface(surface_);
  surface_ = nullptr;
  host::DisableDevice(driver_, &device_);

  // A TrueType "Courier": the engine is offered the other device font only,
  // and every face it may ask for answers.
  InstallFont("LiberationMono-Regular.ttf", "Courier");
  Enable();
  EXPECT_EQ(ReportedFamilies(), (std::vector<std::string>{"Line Printer"}));
  ULONG_PTR id = 0;
  EXPECT_EQ(Entry<QueryFontFn>(INDEX_DrvQueryFont)(device_.pdev, 0, 2, &id), nullptr);
  // Substitution still finds it among the driver's fonts.
  ASSERT_EQ(Pdev()->fontCount, 2u);
  EXPECT_EQ(plat::WideToUtf8(Pdev()->fontTable[0]->faceName), "Courier");
}

}  // namespace
