// Feature objects over the sample printer's description: the options,
// attributes and current values that the dialogs and the ticket ask.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/feature.h"
#include "model/feature_cache.h"
#include "model/plugin_model.h"
#include "sample_printer.h"
#include "stub_model_mgr.h"

using namespace Qzpf;

namespace {

class SampleFeaturesTest : public spguitest::SamplePrinterTest {
 protected:
  void SetUp() override {
    FeatureCacheReset();
    SamplePrinterTest::SetUp();
    manager_.description = Description();
    ASSERT_EQ(container_.CreatePlugInModel(Description(), devmode_.data()), S_OK);
  }
  void TearDown() override {
    SamplePrinterTest::TearDown();
    FeatureCacheReset();
  }
  std::vector<std::string> Options(const char* name) {
    CFeature_PlugIn feature(&manager_, &container_, name);
    OptionNames options;
    EXPECT_EQ(feature.GetOptionList(&options, nullptr, 0), S_OK) << name;
    return {options.begin(), options.end()};
  }

  std::vector<uint8_t> devmode_ = std::vector<uint8_t>(4096, 0);
  spguitest::StubModelMgr manager_;
  CDeviceModelContainer container_;
};

TEST_F(SampleFeaturesTest, OptionsAndAttributesOfTheDescription) {
  EXPECT_EQ(Options("PaperSize"),
            (std::vector<std::string>{"A4", "Letter", "Legal", "A3", "A5", "B5", "B4", "Tabloid", "SpecifySize"}));
  EXPECT_EQ(Options("SwitchPaperSize"), (std::vector<std::string>{"Taiwan", "GCO"}));
  EXPECT_EQ(Options("AccountMode"), (std::vector<std::string>{"Administrator", "User"}));

  CFeature_PlugIn paper(&manager_, &container_, "SPPaperSize");
  EXPECT_FALSE(paper.IsTied());
  EXPECT_EQ(paper.GetInputType(), kInputPickOne);
  NString text;
  ASSERT_EQ(paper.GetFeatureAttributeText("DefaultOption", &text), S_OK);
  EXPECT_EQ(text, "A4");
  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  ASSERT_EQ(paper.GetOptionAttribute("Legal", "*TAVIValue:", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "(21590,35560)");
  EXPECT_LT(paper.GetOptionAttribute("Tabloid", "*Value:", &type, &value, &size), 0);
}

TEST_F(SampleFeaturesTest, CurrentValuesLiveInTheStores) {
  CFeature_PlugIn sheets(&manager_, &container_, "SheetsPerSide");
  DWORD result = 5;
  ASSERT_EQ(sheets.SetOption("Four", &result), S_OK);
  EXPECT_EQ(result, 0u);
  const char* option = nullptr;
  ASSERT_EQ(sheets.GetCurrentOption(&option), S_OK);
  EXPECT_STREQ(option, "Four");
  EXPECT_LT(sheets.SetOption("Sixteen", &result), 0);

  // A feature of no store has no current value.
  CFeature_PlugIn paper(&manager_, &container_, "PaperSize");
  EXPECT_LT(paper.GetCurrentOption(&option), 0);
}

}  // namespace
