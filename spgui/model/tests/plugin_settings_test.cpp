// The plug-in model's current settings through its stores, and the
// attribute names it answers itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/feature_cache.h"
#include "model/plugin_model.h"
#include "sample_printer.h"

using namespace Qzpf;

namespace {

class PlugInSettingsTest : public spguitest::SamplePrinterTest {
 protected:
  void SetUp() override {
    FeatureCacheReset();
    SamplePrinterTest::SetUp();
  }
  void TearDown() override {
    SamplePrinterTest::TearDown();
    FeatureCacheReset();
  }
};

TEST_F(PlugInSettingsTest, OptionsAreSetAndReadThroughTheStores) {
  std::vector<uint8_t> devmode(4096, 0);
  CDeviceModel_PlugIn model(Description(), devmode.data());
  DWORD result = 77;
  ASSERT_EQ(model.SetOption({"CollateSets", "On"}, &result), S_OK);
  EXPECT_EQ(result, 0u);
  const char* option = nullptr;
  ASSERT_EQ(model.GetOption("CollateSets", &option), S_OK);
  EXPECT_STREQ(option, "On");
  EXPECT_EQ(devmode[kDevmodeStoreOffset + 523] & 1, 1);
  result = 77;
  EXPECT_LT(model.SetOption({"CollateSets", "Sideways"}, &result), 0);
  EXPECT_EQ(result, 77u);
  EXPECT_EQ(model.GetOption(nullptr, &option), E_FAIL);

  // Only the first pair is set; with the resolve flag only one is taken.
  const PRINT_FEATURE_OPTION pairs[] = {{"AccountMode", "User"}, {"AccountPopup_Admin", "On"}, {"X", "Y"}};
  uint32_t written = 0;
  EXPECT_EQ(model.SetOptions(nullptr, 0, true, pairs, 3, &written, &result), E_FAIL);
  ASSERT_EQ(model.SetOptions(nullptr, 0, false, pairs, 3, &written, &result), S_OK);
  EXPECT_EQ(written, 1u);
  ASSERT_EQ(model.GetOption("AccountMode", &option), S_OK);
  EXPECT_STREQ(option, "User");
  ASSERT_EQ(model.GetOption("AccountPopup_Admin", &option), S_OK);
  EXPECT_STREQ(option, "Off");

  // Saved to the printer and read by another model.
  model.SaveSettings(printer_, 0);
  std::vector<uint8_t> other(4096, 0);
  CDeviceModel_PlugIn second(Description(), other.data());
  second.LoadSettings(printer_, 0);
  ASSERT_EQ(second.GetOption("AccountMode", &option), S_OK);
  EXPECT_STREQ(option, "User");
}

TEST_F(PlugInSettingsTest, AttributeNamesGoToTheirAnswers) {
  CDeviceModel_PlugIn model(Description(), nullptr);
  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  ASSERT_EQ(model.GetOptionAttribute("PageSize", "CustomPageSize", "PaperDimension", &type, &value, &size), S_OK);
  EXPECT_EQ(type, static_cast<uint32_t>(kAttrSize));
  ASSERT_EQ(size, 8u);
  int32_t pair[2] = {};
  std::memcpy(pair, value, 8);
  EXPECT_EQ(pair[0], 210000);
  EXPECT_EQ(pair[1], 297000);
  ASSERT_EQ(model.GetOptionAttribute("PageSize", "A4", "MaxMediaWidth", &type, &value, &size), S_OK);
  uint32_t width = 0;
  std::memcpy(&width, value, 4);
  EXPECT_EQ(width, 840000u);
  const void* again = nullptr;
  ASSERT_EQ(model.GetOptionAttribute("PageSize", "A4", "MaxMediaWidth", &type, &again, &size), S_OK);
  EXPECT_EQ(again, value);
  // The fixed values belong to their own options; the others are keywords.
  EXPECT_LT(model.GetOptionAttribute("PageSize", "A4", "PaperDimension", &type, &value, &size), 0);
  EXPECT_LT(model.GetOptionAttribute("PageSize", "CustomPageSize", "HWMargins", &type, &value, &size), 0);

  ASSERT_EQ(model.GetFeatureAttribute("DocPropFileName", "*DataType:", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "STR(260)");
  ASSERT_EQ(model.GetFeatureAttribute("PaperSize", "DefaultOption", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "A4");
  ASSERT_EQ(model.GetOptionAttribute("SPPaperSize", "Letter", "*Value:", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "1");
  EXPECT_LT(model.GetFeatureAttribute("NoSuchFeature", "*DataType:", &type, &value, &size), 0);
  EXPECT_EQ(model.GetFeatureAttribute("PaperSize", nullptr, &type, &value, &size), E_FAIL);
  ASSERT_EQ(model.GetGlobalAttribute("*ModelName:", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "Office Colour MFP C45");
}

}  // namespace
