// The check of a colour profile the user picks: the header rules in their
// order, short and missing files, and the engine's own refusal of a file
// whose header alone looks right.
#include <gtest/gtest.h>

#include <string>

#include "icc_test_profiles.h"
#include "pages_fixture.h"
#include "ui/pages/colour_profiles.h"

namespace {

using icctest::Bytes;
using icctest::Profile;

Bytes Header(const char* deviceClass, const char* space, const char* pcs, const char* magic, size_t size = 132) {
  Bytes bytes(size, 0);
  auto put = [&](size_t offset, const char* text) {
    for (size_t n = 0; n < 4 && offset + n < size; ++n) bytes[offset + n] = static_cast<uint8_t>(text[n]);
  };
  put(12, deviceClass);
  put(16, space);
  put(20, pcs);
  put(36, magic);
  return bytes;
}

TEST(IccHeader, RulesRunInTheirOrder) {
  const struct {
    const char *deviceClass, *space, *pcs, *magic;
    int32_t result;
  } cases[] = {
      {"mntr", "RGB ", "XYZ ", "acsp", PAGE_ICC_ACSP},
      {"mntr", "RGB ", "Lab ", "acsp", PAGE_ICC_ACSP},
      {"scnr", "RGB ", "XYZ ", "qicc", PAGE_ICC_QICC},
      {"scnr", "RGB ", "Lab ", "acsp", PAGE_ICC_ACSP},
      // The signature is looked at first, whatever else the header holds.
      {"prtr", "CMYK", "Lab ", "xxxx", PAGE_ICC_BAD_SIGNATURE},
      {"mntr", "RGB ", "XYZ ", "psca", PAGE_ICC_BAD_SIGNATURE},  // reversed
      {"prtr", "CMYK", "Lab ", "acsp", PAGE_ICC_NOT_RGB_INPUT},
      {"mntr", "GRAY", "XYZ ", "acsp", PAGE_ICC_NOT_RGB_INPUT},
      // An RGB file with a wrong connection space reports that before its class.
      {"prtr", "RGB ", "Luv ", "acsp", PAGE_ICC_BAD_CONNECTION},
      {"prtr", "RGB ", "XYZ ", "acsp", PAGE_ICC_NOT_RGB_INPUT},
      {"link", "RGB ", "Lab ", "acsp", PAGE_ICC_NOT_RGB_INPUT},
  };
  for (const auto& c : cases) {
    const Bytes bytes = Header(c.deviceClass, c.space, c.pcs, c.magic);
    EXPECT_EQ(c.result, PAGE_CheckIccHeader(bytes.data(), bytes.size()))
        << c.deviceClass << "/" << c.space << "/" << c.pcs << "/" << c.magic;
  }
  const Bytes full = Header("mntr", "RGB ", "XYZ ", "acsp", 131);
  EXPECT_EQ(PAGE_ICC_SHORT, PAGE_CheckIccHeader(full.data(), full.size())) << "the header is complete at 128";
  EXPECT_EQ(PAGE_ICC_SHORT, PAGE_CheckIccHeader(nullptr, 500));
}

class IccFileTest : public pagetest::PageTest {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::u16string path = u"C:\\Profiles\\" + uitest::W(name);
    uitest::WriteLayerFile(path, std::string(bytes.begin(), bytes.end()));
    return "C:\\Profiles\\" + name;
  }
};

TEST_F(IccFileTest, FilesAreReadOnlyAsFarAsTheHeader) {
  EXPECT_EQ(PAGE_ICC_NO_PATH, PAGE_CheckIccProfile(nullptr));
  EXPECT_EQ(PAGE_ICC_NO_PATH, PAGE_CheckIccProfile(""));
  EXPECT_EQ(PAGE_ICC_CANNOT_OPEN, PAGE_CheckIccProfile("C:\\Profiles\\missing.icc"));
  EXPECT_EQ(PAGE_ICC_SHORT, PAGE_CheckIccProfile(Write("short.icc", Header("mntr", "RGB ", "XYZ ", "acsp", 131)).c_str()));
  EXPECT_EQ(PAGE_ICC_ACSP, PAGE_CheckIccProfile(Write("header.icc", Header("mntr", "RGB ", "Lab ", "acsp")).c_str()));
  EXPECT_EQ(PAGE_ICC_NOT_RGB_INPUT,
            PAGE_CheckIccProfile(Write("cmyk.icc", Header("prtr", "CMYK", "Lab ", "acsp", 4000)).c_str()));
}

// A usable file is one the colour engine loads too: a header without the
// tags the engine needs is refused as unusable, a missing file names itself.
TEST_F(IccFileTest, ValidationWarnsWithTheRightText) {
  MakePage(nullptr, 0);
  const std::string good = Write("srgb.icc", icctest::SrgbLikeMatrixProfile().Build());
  const std::string headerOnly = Write("header.icc", Header("mntr", "RGB ", "XYZ ", "acsp"));
  const std::string cmyk = Write("cmyk.icc", Header("prtr", "CMYK", "Lab ", "acsp"));
  struct Case {
    std::string path;
    int accepted;
    std::u16string box;  // empty: none
  } cases[] = {
      {good, 1, u""},
      {headerOnly, 0, ResourceText(388)},
      {cmyk, 0, ResourceText(388)},
      {"C:\\Profiles\\gone.icc", 0, ResourceText(381) + u"\ngone.icc"},
  };
  for (const Case& c : cases) {
    plat::ui::ClearMessageBoxes();
    EXPECT_EQ(c.accepted, PAGE_ValidateIccFile(window_, nullptr, uitest::W(c.path).c_str())) << c.path;
    const auto boxes = Boxes();
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty()) << c.path;
    } else {
      ASSERT_EQ(1u, boxes.size()) << c.path;
      EXPECT_EQ(c.box, boxes[0]) << c.path;
    }
  }
  // A path longer than the settings keep is refused before any file is read.
  plat::ui::ClearMessageBoxes();
  const std::u16string longPath = u"C:\\" + std::u16string(200, u'a') + u".icc";
  EXPECT_EQ(0, PAGE_ValidateIccFile(window_, nullptr, longPath.c_str()));
}

}  // namespace
