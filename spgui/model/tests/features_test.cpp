// Feature objects over a small description: plain and tied features, their
// option lists with the condition-macro filter, input and feature types,
// and the output paper size with its inheritance, form checksum and
// custom sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "description_test_util.h"
#include "model/feature.h"
#include "model/feature_cache.h"
#include "model/output_paper_size.h"
#include "model/plugin_model.h"
#include "model/pml_tree.h"
#include "stub_model_mgr.h"
#include "sysroot_fixture.h"

using namespace Qzpf;

namespace {

const char kDescription[] =
    "*Feature: Tray\n{\n*PPDKeywordMap: InputSlot\n*InputType: PickOne\n"
    "*Option: Auto\n{\n*PPDKeywordMap: AutoSelect\n}\n"
    "*Option: Upper\n{\n*PPDKeywordMap: Tray1\n}\n"
    "*Option: Also\n{\n*PPDKeywordMap: Tray1\n}\n"
    "*Option: Manual\n*Option: Bottom\n}\n"
    "*Feature: Empty\n{\n*PPDKeywordMap: CoreOnly\n}\n"
    "*Feature: Copies\n{\n*InputType: Integer\n*Featuretype: PRINTER_PROPERTY\n}\n"
    "*Feature: Clean\n{\n*Action: Run\n}\n"
    "*Feature: Note\n{\n*InputType: Text\n}\n"
    "*Feature: Shade\n{\n*InputType: Boolean\n*Featuretype: DOC_PROPERTY\n*Option: Light\n*Option: Dark\n}\n"
    "*Feature: OutputPaperSize\n{\n*OEMDataType: TEMPORARY\n*InputType: PickOne\n*DataType: BYTE\n"
    "*Option: A4\n{\n*Value: 1\n}\n*Option: Letter\n{\n*Value: 2\n}\n*Option: A3\n{\n*Value: 3\n}\n"
    "*Option: Tabloid\n{\n*Value: 4\n}\n}\n";

// The core driver's model: options of its own keywords.
class CoreModel : public CDeviceModel {
 public:
  std::map<NString, std::vector<const char*>> lists = {{"InputSlot", {"AutoSelect", "Tray1", "Manual", nullptr}},
                                                       {"CoreOnly", {"X", "Y", nullptr}}};
  std::map<NString, NString> current = {{"InputSlot", "Tray1"}};
  std::vector<std::pair<NString, NString>> sets;

  HRESULT EnumOptions(const char* feature, const char* const** options, uint32_t* count) override {
    auto it = lists.find(feature);
    if (it == lists.end()) return E_FAIL;
    *options = it->second.data();
    *count = static_cast<uint32_t>(it->second.size() - 1);
    return S_OK;
  }
  HRESULT GetOption(const char* feature, const char** option) override {
    auto it = current.find(feature);
    if (it == current.end()) return E_FAIL;
    *option = it->second.c_str();
    return S_OK;
  }
  HRESULT SetOption(const PRINT_FEATURE_OPTION& pair, DWORD*) override {
    sets.emplace_back(pair.pszFeature, pair.pszOption);
    return S_OK;
  }
  HRESULT GetFeatureAttribute(const char* feature, const char* attribute, uint32_t* type, const void** value,
                              uint32_t* size) override {
    if (NString(feature) != "InputSlot" || NString(attribute) != "DisplayName") return E_FAIL;
    *type = kAttrWide;
    *value = u"Paper Source";
    *size = sizeof(u"Paper Source");
    return S_OK;
  }
};

std::vector<std::string> Names(const OptionNames& options) { return {options.begin(), options.end()}; }

class FeaturesTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    FeatureCacheReset();
    ASSERT_TRUE(spguitest::WriteLayerFile(u"C:\\desc\\f.pmlt", kDescription));
    CPmlTree tree(u"C:\\desc\\f.pmlt");
    description_ = std::make_unique<CDeviceDescription_PlugIn_bin>(CPmlTable(tree));
    manager_.description = description_.get();
    std::unique_ptr<CDeviceModel> plugIn = std::make_unique<CDeviceModel_PlugIn>(description_.get(), nullptr);
    container_.SetModel(kModelPlugIn, plugIn);
  }
  void TearDown() override {
    SetConditionMacroEvaluator(nullptr);
    FeatureCacheReset();
  }
  CoreModel* AddCore() {
    auto core = std::make_unique<CoreModel>();
    CoreModel* kept = core.get();
    std::unique_ptr<CDeviceModel> model(std::move(core));
    container_.SetModel(kModelCore, model);
    return kept;
  }

  std::unique_ptr<CDeviceDescription_PlugIn_bin> description_;
  spguitest::StubModelMgr manager_;
  CDeviceModelContainer container_;
};

TEST_F(FeaturesTest, TiedFeaturesTravelUnderTheCoreKeywords) {
  CoreModel* core = AddCore();
  CFeature_PlugIn tray(&manager_, &container_, "Tray");
  ASSERT_TRUE(tray.IsTied());
  EXPECT_EQ(tray.GetCoreKeyword(), "InputSlot");
  OptionNames options;
  uint32_t count = 0;
  ASSERT_EQ(tray.GetOptionList(&options, &count, 0), S_OK);
  // "Manual" has no map entry but is a core option; "Bottom" is neither.
  EXPECT_EQ(Names(options), (std::vector<std::string>{"Auto", "Upper", "Also", "Manual"}));
  EXPECT_EQ(count, 4u);

  const char* option = nullptr;
  ASSERT_EQ(tray.GetCurrentOption(&option), S_OK);
  EXPECT_STREQ(option, "Also");  // the first of the two in key order
  DWORD result = 0;
  ASSERT_EQ(tray.SetOption("Upper", &result), S_OK);
  ASSERT_EQ(tray.SetOption("Manual", &result), S_OK);
  EXPECT_EQ(core->sets, (std::vector<std::pair<NString, NString>>{{"InputSlot", "Tray1"}, {"InputSlot", "Manual"}}));
  NString mapped;
  EXPECT_FALSE(tray.MapOptionToCore("Manual", &mapped));
  EXPECT_EQ(mapped, "Manual");

  // The plug-in model has no display name: the core driver's is taken.
  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  ASSERT_EQ(tray.GetFeatureAttribute("DisplayName", &type, &value, &size), S_OK);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(value)), u"Paper Source");

  // Without options of its own a tied feature offers the core's.
  CFeature_PlugIn empty(&manager_, &container_, "Empty");
  ASSERT_EQ(empty.GetOptionList(&options, &count, 0), S_OK);
  EXPECT_EQ(Names(options), (std::vector<std::string>{"X", "Y"}));
}

TEST_F(FeaturesTest, WithoutACoreModelTiedValuesFailButAttributesAnswer) {
  CFeature_PlugIn tray(&manager_, &container_, "Tray");
  const char* option = nullptr;
  DWORD result = 0;
  EXPECT_EQ(tray.GetCurrentOption(&option), E_FAIL);
  EXPECT_EQ(tray.SetOption("Upper", &result), E_FAIL);
  OptionNames options;
  EXPECT_EQ(tray.GetOptionList(&options, nullptr, 0), E_FAIL);
  NString text;
  ASSERT_EQ(tray.GetFeatureAttributeText("*InputType:", &text), S_OK);
  EXPECT_EQ(text, "PickOne");
}

TEST_F(FeaturesTest, InputAndFeatureTypes) {
  struct Case {
    const char* feature;
    int input;
    int type;
  };
  const Case cases[] = {{"Tray", kInputPickOne, kFeatureTypeDocument}, {"Copies", kInputInteger, kFeatureTypePrinter},
                        {"Clean", kInputAction, kFeatureTypeDocument}, {"Note", kInputText, kFeatureTypeDocument},
                        {"Shade", kInputPickOne, kFeatureTypeDocument}, {"Empty", kInputPickOne, kFeatureTypeDocument}};
  for (const Case& c : cases) {
    CFeature_PlugIn feature(&manager_, &container_, c.feature);
    EXPECT_EQ(feature.GetInputType(), c.input) << c.feature;
    EXPECT_EQ(feature.GetFeatureType(), c.type) << c.feature;
  }
  CFeature base(&manager_, &container_, "Shade");
  EXPECT_EQ(base.GetInputType(), kInputNone);
  EXPECT_EQ(base.GetFeatureType(), kFeatureTypeNone);
}

TEST_F(FeaturesTest, OptionsAreNarrowedByTheFeaturesMacro) {
  struct Case {
    bool answers;
    std::vector<NString> texts;
    std::vector<std::string> expected;
  };
  const Case cases[] = {{false, {"Dark"}, {"Light", "Dark"}},
                        {true, {"Dark", "Other"}, {"Dark"}},
                        {true, {}, {}}};
  for (const Case& c : cases) {
    SetConditionMacroEvaluator([&](CDeviceDescription_PlugIn* d, IDeviceModelMgr* m, const NString& macro,
                                   const NString& value, std::list<NString>* texts) {
      EXPECT_EQ(d, description_.get());
      EXPECT_EQ(m, &manager_);
      EXPECT_EQ(macro, "@CM_Shade");
      EXPECT_EQ(value, "");
      texts->assign(c.texts.begin(), c.texts.end());
      return c.answers;
    });
    CFeature_PlugIn shade(&manager_, &container_, "Shade");
    OptionNames options;
    ASSERT_EQ(shade.GetOptionList(&options, nullptr, 0), S_OK);
    EXPECT_EQ(Names(options), c.expected);
  }
  // Once filled, the list stays.
  SetConditionMacroEvaluator(nullptr);
  CFeature_PlugIn shade(&manager_, &container_, "Shade");
  OptionNames options;
  ASSERT_EQ(shade.GetOptionList(&options, nullptr, 0), S_OK);
  SetConditionMacroEvaluator([](CDeviceDescription_PlugIn*, IDeviceModelMgr*, const NString&, const NString&,
                                std::list<NString>* texts) {
    texts->push_back("Light");
    return true;
  });
  ASSERT_EQ(shade.GetOptionList(&options, nullptr, 0), S_OK);
  EXPECT_EQ(Names(options), (std::vector<std::string>{"Light", "Dark"}));
}

// ---- the output paper size ----

class OutputPaperSizeTest : public FeaturesTest {
 protected:
  void SetUp() override {
    FeaturesTest::SetUp();
    output_ = std::make_unique<CFeature_OutputPaperSize>(&manager_, &container_);
    manager_.features["OutputPaperSize"] = output_.get();
    manager_.featureAttributes[{"OutputPaperSize", "DefaultOption"}] = {"A4"};
    manager_.SetRawText("PaperSize", "A4", "FormName", "A4");
    manager_.SetRawText("PaperSize", "Letter", "FormName", "Letter");
  }
  std::string Current() {
    const char* option = nullptr;
    return output_->GetCurrentOption(&option) == S_OK && option ? option : "<none>";
  }
  int32_t StoredCrc() {
    int32_t value = 0;
    return manager_.GetOptionInt("SelectedOutputFormCRC", &value, 0) == S_OK ? value : 0;
  }

  std::unique_ptr<CFeature_OutputPaperSize> output_;
};

TEST_F(OutputPaperSizeTest, ChecksumOfTheFormName) {
  EXPECT_EQ(FormChecksum("abc", 3), 0xB788);
  EXPECT_EQ(StoredFormChecksum(0xB788), -18552);
  EXPECT_EQ(StoredFormChecksum(0x1234), 0x1234);
  EXPECT_EQ(FormChecksum("", 0), 0);

  DWORD result = 0;
  ASSERT_EQ(output_->SetOption("Letter", &result), S_OK);
  EXPECT_EQ(StoredCrc(), StoredFormChecksum(FormChecksum("Letter", 7)));  // with its terminator
  EXPECT_EQ(Current(), "Letter");
}

TEST_F(OutputPaperSizeTest, TakesOverTheInheritedOptionOnce) {
  manager_.featureAttributes[{"OutputPaperSize", "*InheritFrom:"}] = {"PaperSize"};
  manager_.options["PaperSize"] = "Letter";
  EXPECT_EQ(Current(), "Letter");
  EXPECT_EQ(manager_.options["PaperSize"], "INITIAL");
  const size_t sets = manager_.setCalls.size();
  EXPECT_EQ(Current(), "Letter");
  EXPECT_EQ(manager_.setCalls.size(), sets);
}

TEST_F(OutputPaperSizeTest, AChangedFormFallsBackToTheDefault) {
  DWORD result = 0;
  ASSERT_EQ(output_->SetOption("Letter", &result), S_OK);
  manager_.SetRawText("PaperSize", "Letter", "FormName", "Letter (new)");
  EXPECT_EQ(Current(), "A4");

  // A size whose form does not answer keeps the earlier checksum, which no
  // longer matches: the next read falls back too.
  ASSERT_EQ(output_->SetOption("Letter", &result), S_OK);
  ASSERT_EQ(output_->SetOption("A3", &result), S_OK);
  EXPECT_EQ(Current(), "A4");

  // An empty form name stores no checksum: nothing can be out of date.
  manager_.SetRawText("PaperSize", "Tabloid", "FormName", "", false);
  ASSERT_EQ(output_->SetOption("Tabloid", &result), S_OK);
  EXPECT_EQ(StoredCrc(), 0);
  manager_.SetRawText("PaperSize", "Tabloid", "FormName", "Tabloid");
  EXPECT_EQ(Current(), "Tabloid");
}

TEST_F(OutputPaperSizeTest, ListsFixedSizesThenCustomSizes) {
  manager_.optionLists["PaperSize"] = {"A4", "Letter", "A3", "Tabloid", "Odd"};
  manager_.featureAttributes[{"CustomPageWidth", "*MinValue:"}] = {"1000"};
  manager_.featureAttributes[{"CustomPageWidth", "*MaxValue:"}] = {"3000"};
  manager_.featureAttributes[{"CustomPageLength", "*MinValue:"}] = {"1000"};
  manager_.featureAttributes[{"CustomPageLength", "*MaxValue:"}] = {"4300"};
  manager_.SetRawSize("PaperSize", "A4", 210000, 297000);
  manager_.SetRawSize("PaperSize", "Letter", 215900, 279400);
  manager_.SetRawSize("PaperSize", "A3", 297000, 420000);
  manager_.SetRawSize("PaperSize", "Tabloid", 279400, 431800);  // longer than the custom sizes
  manager_.SetRawText("PaperSize", "Odd", "PaperDimension", "no pair");
  SetConditionMacroEvaluator([](CDeviceDescription_PlugIn*, IDeviceModelMgr*, const NString& macro,
                                const NString& value, std::list<NString>* texts) {
    if (macro != "@CM_PaperSize_Fixed_CannotOutput" || value != "PaperSize") return false;
    texts->push_back("A3");
    return true;
  });
  OptionNames options;
  uint32_t count = 0;
  ASSERT_EQ(output_->GetOptionList(&options, &count, 0), S_OK);
  EXPECT_EQ(Names(options),
            (std::vector<std::string>{"A4", "Letter", "Tabloid", "Odd", "A4", "Letter", "A3"}));
  EXPECT_EQ(count, 7u);

  // Rebuilt on each call; a missing bound fails the whole list.
  manager_.featureAttributes.erase({"CustomPageWidth", "*MinValue:"});
  EXPECT_EQ(output_->GetOptionList(&options, &count, 0), E_FAIL);
  manager_.optionLists.erase("PaperSize");
  EXPECT_EQ(output_->GetOptionList(&options, &count, 0), E_FAIL);

  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  ASSERT_EQ(output_->GetOptionAttribute("A4", "FormName", &type, &value, &size), S_OK);
  EXPECT_STREQ(static_cast<const char*>(value), "A4");
}

}  // namespace
