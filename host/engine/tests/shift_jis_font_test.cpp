// A Shift-JIS device font (character set 128) as the engine sees it: it is
// reported with the glyph set of the resource module (its handles are the
// codes the font prints), and its PCL XL name keeps its double-byte
// characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine_job_fixture.h"
#include "render/device_fonts.h"
#include "render/pdev.h"

namespace {

typedef IFIMETRICS* (*QueryFontFn)(DHPDEV, ULONG_PTR, ULONG, ULONG_PTR*);
typedef PVOID (*QueryFontTreeFn)(DHPDEV, ULONG_PTR, ULONG, ULONG, ULONG_PTR*);

// The handle of `c` in the glyph set; 0xFFFFFFFF when it has none.
ULONG HandleOf(const FD_GLYPHSET* set, WCHAR c) {
  for (ULONG r = 0; r < set->cRuns; ++r) {
    const WCRUN& run = set->awcrun[r];
    if (c >= run.wcLow && c < run.wcLow + run.cGlyphs) return run.phg[c - run.wcLow];
  }
  return 0xFFFFFFFF;
}

class ShiftJisFontTest : public enginejob::EngineJobTest {
 protected:
  void SetUp() override {
    EngineJobTest::SetUp();
    if (HasFatalFailure()) return;
    // A Japanese system: its ANSI code page is 932, in which the
    // description's texts are read.
    plat::SetMachineSetting("acp", "932");
    // A third resident font: the sample's Courier record as a Shift-JIS
    // font named "JGothic", whose PCL XL name has two kanji.
    InstallSampleVariant([](std::string* source) {
      const size_t first = source->find("  font 1 {");
      const size_t second = source->find("  font 2 {");
      ASSERT_NE(first, std::string::npos);
      ASSERT_NE(second, std::string::npos);
      std::string font = source->substr(first, second - first);
      auto change = [&font](const std::string& from, const std::string& to) {
        size_t at = 0;
        int n = 0;
        while ((at = font.find(from, at)) != std::string::npos) {
          font.replace(at, from.size(), to);
          at += to.size();
          ++n;
        }
        EXPECT_GT(n, 0) << from;
      };
      change("font 1 {", "font 3 {");
      change("\"Courier\"", "\"JGothic\"");
      change("0x43 0x6F 0x75 0x72 0x69 0x65 0x72 0", "0x4A 0x47 0x6F 0x74 0x68 0x69 0x63 0");
      change("0                         # character set 0 (ANSI)", "0x80                      # Shift-JIS");
      change("0x30 0x31 0x30 0x31 0", "0x30 0x31 0x30 0x33 0");
      change("text \"Courier         \"", "text \"JGothic\xE6\x98\x8E\xE6\x9C\x9D\"");
      const size_t end = source->find("\n  }\n", second);
      ASSERT_NE(end, std::string::npos);
      source->insert(end + 5, font);
      // The description's texts are kept in code page 932, which holds the
      // kanji (and the sample's plain texts alike).
      source->insert(0, "codepage 932\n");
    });
  }
};

TEST_F(ShiftJisFontTest, TheFontIsListedWithItsGlyphSetAndItsDoubleByteName) {
  Enable();
  auto query = Entry<QueryFontFn>(INDEX_DrvQueryFont);
  auto tree = Entry<QueryFontTreeFn>(INDEX_DrvQueryFontTree);
  ULONG japanese = 0;
  const FD_GLYPHSET* plain = nullptr;
  for (ULONG face = 1; face <= device_.devInfo.cFonts; ++face) {
    ULONG_PTR id = 0;
    const IFIMETRICS* ifi = query(device_.pdev, 0, face, &id);
    ASSERT_NE(ifi, nullptr) << face;
    if (ifi->jWinCharSet == SHIFTJIS_CHARSET) {
      japanese = face;
      EXPECT_EQ(ifi->wcBreakChar, u' ');
      EXPECT_EQ(ifi->wcDefaultChar, 0xFF65);
    } else if (plain == nullptr) {
      plain = static_cast<const FD_GLYPHSET*>(tree(device_.pdev, 0, face, QFT_GLYPHSET, &id));
    }
  }
  ASSERT_NE(japanese, 0u) << "the Shift-JIS font is reported";
  ASSERT_NE(plain, nullptr);
  ULONG_PTR id = 0;
  const auto* set = static_cast<const FD_GLYPHSET*>(tree(device_.pdev, 0, japanese, QFT_GLYPHSET, &id));
  ASSERT_NE(set, nullptr);
  EXPECT_NE(set, plain);
  EXPECT_EQ(tree(device_.pdev, 0, japanese, QFT_GLYPHSET, &id), set) << "built once, then kept";
  EXPECT_EQ(set->flAccel, static_cast<FLONG>(GS_16BIT_HANDLES));
  EXPECT_GT(set->cGlyphsSupported, 7000u);
  // Each character's handle is its Shift-JIS code.
  struct Case {
    WCHAR c;
    ULONG code;
  } cases[] = {
      {u'A', 0x41}, {0xFF71, 0xB1} /* half-width katakana A */, {0x3042, 0x82A0} /* hiragana a */,
      {0x660E, 0x96BE}, {0x671D, 0x92A9}, {0x00E9, 0xFFFFFFFF} /* not in the code page */,
  };
  for (const Case& c : cases) EXPECT_EQ(HandleOf(set, c.c), c.code) << std::hex << c.c;
  // The single-byte fonts keep the 256-code set.
  EXPECT_EQ(plain->cGlyphsSupported, 256u);

  // The PCL XL name in the font's code page, padded to 16 bytes.
  const PDEV* pdev = reinterpret_cast<const PDEV*>(device_.pdev);
  const DEVICE_FONT_ENTRY* entry = nullptr;
  for (DWORD i = 0; i < pdev->fontCount; ++i)
    if (pdev->fontTable[i]->charSet == SHIFTJIS_CHARSET) entry = pdev->fontTable[i];
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(std::string(entry->xlName, DEVICE_FONT_XL_NAME_BYTES), std::string("JGothic\x96\xBE\x92\xA9     "));
}

}  // namespace
