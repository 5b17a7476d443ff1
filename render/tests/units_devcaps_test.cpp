// Unit conversions of the page geometry and the fixed device capability
// values.
#include <gtest/gtest.h>

#include <cstring>

#include "render/devcaps.h"
#include "render/pdev.h"
#include "render/units.h"
#include "win/error.h"

namespace {

TEST(Units, ConversionsTruncateAndRoundAsStated) {
  // A4: 210 x 297 mm.
  EXPECT_EQ(GFX_TenthMmToUnits(2100), 152390);  // 2100 x 100 x 18432 / 25400 = 152390.5...
  EXPECT_EQ(GFX_TenthMmToUnits(2970), 215523);
  EXPECT_EQ(OVL_MicronsToUnits(210000), 152390);
  EXPECT_EQ(OVL_UnitsToMicrons(18432), 25400);
  EXPECT_EQ(GFX_UnitsToTenthMm(152390), 2100);
  EXPECT_EQ(OVL_UnitsToPixels(18432, 600), 600);
  EXPECT_EQ(OVL_UnitsToPixels(18431, 600), 599);
  // Pixels from tenths of a millimetre round half up.
  EXPECT_EQ(GFX_TenthMmToPixels(2100, 600), 4961);  // 4960.6
  EXPECT_EQ(GFX_TenthMmToPixels(2016, 600), 4762);  // 4762.2
  EXPECT_EQ(GFX_TenthMmToPixels(42, 600), 99);      // 99.2
  EXPECT_EQ(GFX_TenthMmToPixels(127, 600), 300);    // exactly 300
  EXPECT_EQ(GFX_TenthMmToPixels(254, 300), 300);
}

TEST(Devcaps, HalftonePatternSteps) {
  struct {
    ULONG dpi;
    ULONG pattern;
  } cases[] = {{2400, 15}, {1800, 13}, {1200, 11}, {900, 9}, {600, 7}, {400, 7}, {399, 5}, {300, 5}, {180, 5},
               {179, 3}, {72, 3}};
  for (const auto& c : cases) EXPECT_EQ(GFX_PickHalftonePattern(c.dpi, c.dpi, FALSE), c.pattern) << c.dpi;
  EXPECT_EQ(GFX_PickHalftonePattern(1200, 600, FALSE), 7u);  // the smaller resolution decides
  EXPECT_EQ(GFX_PickHalftonePattern(600, 600, TRUE), 5u);
}

TEST(Devcaps, ColourInfoOfTheDevice) {
  COLORINFO ci;
  GFX_FillColorInfo(&ci);
  EXPECT_EQ(ci.Red.x, 6380);
  EXPECT_EQ(ci.Red.y, 3350);
  EXPECT_EQ(ci.Blue.y, 932);
  EXPECT_EQ(ci.AlignmentWhite.x, 3127);
  EXPECT_EQ(ci.AlignmentWhite.y, 3290);
  EXPECT_EQ(ci.GreenGamma, 12500);
  EXPECT_EQ(ci.MagentaInCyanDye, 585);
  EXPECT_EQ(ci.YellowInCyanDye, 120);
  EXPECT_EQ(ci.MagentaInYellowDye, 10000);
}

TEST(PdevCheck, BothTagsMustHold) {
  static PDEV pdev;
  std::memset(&pdev, 0, sizeof(pdev));
  pdev.tag = PDEV_TAG;
  pdev.closingTag = PDEV_TAG;
  EXPECT_TRUE(GFX_CheckPdev(&pdev));
  const BYTE* tagBytes = reinterpret_cast<const BYTE*>(&pdev.tag);
  EXPECT_EQ(std::memcmp(tagBytes, "DLPX", 4), 0);
  // The closing tag is the last field but one 32-bit word.
  EXPECT_EQ(offsetof(PDEV, closingTag) + 2 * sizeof(DWORD), sizeof(PDEV));

  pdev.closingTag = 0x58504C45;
  SetLastError(0);
  EXPECT_FALSE(GFX_CheckPdev(&pdev));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  pdev.closingTag = PDEV_TAG;
  pdev.tag = 0;
  EXPECT_FALSE(GFX_CheckPdev(&pdev));
  SetLastError(0);
  EXPECT_FALSE(GFX_CheckPdev(nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
