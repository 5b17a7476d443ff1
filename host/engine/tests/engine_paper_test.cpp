// Paper selection and the capabilities that follow from it, on the sample
// printer: the device mode names the paper by form, by code or by size;
// edge to edge and the trailer's margins change the printable area.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/ui_services.h"
#include "core/value_access.h"
#include "host/engine.h"
#include "host/install.h"
#include "plat/ddi_engine.h"
#include "plat/sysroot.h"
#include "render/pdev.h"
#include "sysroot_fixture.h"
#include "win/winspool.h"

namespace {

class EnginePaperTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, nullptr));
    ASSERT_TRUE(host::LoadGraphicsDriver(printer_, &driver_, &error)) << error;
    ASSERT_TRUE(host::BuildSetupDevmode(printer_, name, &device_.devmode, &error)) << error;
  }
  void TearDown() override {
    host::DisableDevice(driver_, &device_);
    host::UnloadGraphicsDriver(&driver_);
    if (printer_) ClosePrinter(printer_);
  }
  DEVMODEW Public() {
    DEVMODEW dm;
    std::memcpy(&dm, device_.devmode.data(), sizeof(dm));
    return dm;
  }
  void SetPublic(const DEVMODEW& dm) { std::memcpy(device_.devmode.data(), &dm, sizeof(dm)); }
  void SetFeature(DM_FEATURE_ID id, WORD value) {
    ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, id, DMT_UINT16, value), DMR_OK) << id;
  }
  void Enable() {
    std::string error;
    ASSERT_TRUE(host::EnableDevice(driver_, host::kSamplePrinterName, &device_, &error)) << error;
  }
  PDEV* Pdev() { return reinterpret_cast<PDEV*>(device_.pdev); }
  // The paper given by size only.
  void BySize(SHORT width, SHORT length) {
    DEVMODEW dm = Public();
    dm.dmFields &= ~(DM_FORMNAME | DM_PAPERSIZE);
    dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    dm.dmPaperWidth = width;
    dm.dmPaperLength = length;
    SetPublic(dm);
  }

  HANDLE printer_ = nullptr;
  host::EngineDriver driver_;
  host::EngineDevice device_;
};

TEST_F(EnginePaperTest, ASizeOneMillimetreOffStillSelectsTheModelPaper) {
  BySize(2110, 2980);  // A4 is 2100 x 2970
  Enable();
  const PAPER_GEOMETRY& g = Pdev()->logicalPaper;
  ASSERT_NE(g.modelPaper, nullptr);
  EXPECT_EQ(g.modelPaper->hdr.id, 9);
  EXPECT_EQ(plat::WideToUtf8(g.formName), "A4");  // the spooler's name of the built-in form
  EXPECT_EQ(g.width, 152390u);                     // the model paper's own size
  EXPECT_EQ(device_.gdiInfo.szlPhysSize.cx, 4961);
}

TEST_F(EnginePaperTest, ASizeFurtherOffIsACustomSize) {
  BySize(2111, 2970);
  Enable();
  const PAPER_GEOMETRY& g = Pdev()->logicalPaper;
  EXPECT_EQ(g.modelPaper, nullptr);
  EXPECT_EQ(g.formName[0], 0);
  EXPECT_EQ(g.width, 153188u);  // 211.1 mm
  // Without a model paper the printable area is centred on the paper.
  const GDIINFO& caps = device_.gdiInfo;
  EXPECT_EQ(caps.szlPhysSize.cx, 4987);  // 2111 x 600 / 254 = 4986.6
  EXPECT_EQ(caps.ptlPhysOffset.x, 99);   // the custom paper's 4.2 mm margins
}

TEST_F(EnginePaperTest, TheCustomPaperIsNeverChosenBySize) {
  // Paper 262's own size; the user-defined paper 256 has the same one and
  // is the variable paper found.
  BySize(980, 1480);
  Enable();
  const PAPER_GEOMETRY& g = Pdev()->logicalPaper;
  ASSERT_NE(g.modelPaper, nullptr);
  EXPECT_EQ(g.modelPaper->hdr.id, 256);
  EXPECT_EQ(g.formName[0], 0);
  // Its printable area is its own rectangle (no form names it).
  EXPECT_EQ(device_.gdiInfo.szlPhysSize.cx, 2315);  // 98 mm
  EXPECT_EQ(device_.gdiInfo.ptlPhysOffset.x, 99);
}

TEST_F(EnginePaperTest, AnUnknownFormNameFallsBackToThePaperCode) {
  DEVMODEW dm = Public();
  std::memset(dm.dmFormName, 0, sizeof(dm.dmFormName));
  const char16_t name[] = u"No Such Form";
  std::memcpy(dm.dmFormName, name, sizeof(name));
  dm.dmFields |= DM_FORMNAME | DM_PAPERSIZE;
  dm.dmFields &= ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
  dm.dmPaperSize = 8;  // A3
  SetPublic(dm);
  Enable();
  const PAPER_GEOMETRY& g = Pdev()->logicalPaper;
  ASSERT_NE(g.modelPaper, nullptr);
  EXPECT_EQ(g.modelPaper->hdr.id, 8);
  EXPECT_EQ(plat::WideToUtf8(g.formName), "A3");
}

TEST_F(EnginePaperTest, WithoutAnyPaperTheDefaultPaperIsTaken) {
  DEVMODEW dm = Public();
  dm.dmFields &= ~(DM_FORMNAME | DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH);
  SetPublic(dm);
  Enable();
  ASSERT_NE(Pdev()->logicalPaper.modelPaper, nullptr);
  EXPECT_EQ(Pdev()->logicalPaper.modelPaper->hdr.id, 1);  // Letter in a letter-paper country
}

TEST_F(EnginePaperTest, EdgeToEdgePrintsThePaperWhole) {
  SetFeature(383, 1);
  Enable();
  const PAPER_GEOMETRY& g = Pdev()->logicalPaper;
  EXPECT_EQ(g.left, 0u);
  EXPECT_EQ(g.top, 0u);
  EXPECT_EQ(g.right, g.width);
  EXPECT_EQ(g.bottom, g.length);
  const GDIINFO& caps = device_.gdiInfo;
  EXPECT_EQ(caps.ptlPhysOffset.x, 0);
  EXPECT_EQ(caps.ptlPhysOffset.y, 0);
  EXPECT_EQ(caps.szlPhysSize.cx, static_cast<LONG>(caps.ulHorzRes));
  EXPECT_EQ(caps.szlPhysSize.cy, static_cast<LONG>(caps.ulVertRes));
  EXPECT_EQ(caps.ulHorzRes, 5100u);
}

TEST_F(EnginePaperTest, TheTrailersMarginsCountOnlyForTheirPaper) {
  SetFeature(387, 1);
  PDEV_SETUP_TRAILER trailer;
  std::memcpy(&trailer, device_.devmode.data() + PDEV_SETUP_TRAILER_OFFSET, sizeof(trailer));
  // Portrait: left = margin 1, top = margin 3, right = margin 2, bottom = margin 4.
  trailer.margins[0] = 100;
  trailer.margins[1] = 200;
  trailer.margins[2] = 50;
  trailer.margins[3] = 80;
  std::memcpy(device_.devmode.data() + PDEV_SETUP_TRAILER_OFFSET, &trailer, sizeof(trailer));
  Enable();
  const GDIINFO& caps = device_.gdiInfo;
  EXPECT_EQ(caps.ptlPhysOffset.x, 236);  // 10 mm
  EXPECT_EQ(caps.ptlPhysOffset.y, 118);  // 5 mm
  EXPECT_EQ(caps.ulHorzRes, 4391u);    // (215.9 - 10 - 20) mm: 4391.3
  EXPECT_EQ(caps.ulVertRes, 6293u);    // (279.4 - 5 - 8) mm: 6292.9
  host::DisableDevice(driver_, &device_);

  // For another paper the model's margins stay.
  trailer.paperCode = 9;
  std::memcpy(device_.devmode.data() + PDEV_SETUP_TRAILER_OFFSET, &trailer, sizeof(trailer));
  Enable();
  EXPECT_EQ(device_.gdiInfo.ptlPhysOffset.x, 99);
}

TEST_F(EnginePaperTest, MonochromeReportsOneBitAndTwoColours) {
  DEVMODEW dm = Public();
  dm.dmColor = 1;
  SetPublic(dm);
  Enable();
  EXPECT_EQ(device_.gdiInfo.cBitsPixel, 1u);
  EXPECT_EQ(device_.gdiInfo.ulNumColors, 2u);
  EXPECT_EQ(device_.gdiInfo.ulHTOutputFormat, static_cast<ULONG>(HT_FORMAT_1BPP));
}

TEST_F(EnginePaperTest, ColourWithBlackAndWhiteModeHalftonesInOneBit) {
  SetFeature(270, 1);
  Enable();
  EXPECT_EQ(device_.gdiInfo.cBitsPixel, 24u);
  EXPECT_EQ(device_.gdiInfo.ulHTOutputFormat, static_cast<ULONG>(HT_FORMAT_1BPP));
}

}  // namespace
