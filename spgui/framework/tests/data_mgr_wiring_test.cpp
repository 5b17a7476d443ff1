// The data-manager facade of the sample description, joined to the
// constraint engine and the layout index: condition macros narrow the
// features' options, changes with messages are refused, asked about and
// resolved with the boxes composed from the description's string module.
#include "framework/data_mgr_wiring.h"

#include <gtest/gtest.h>

#include "description_test_util.h"
#include "model/feature.h"
#include "model/feature_cache.h"
#include "model/plugin_model.h"
#include "model/pml_tree.h"
#include "model/resource_handler.h"
#include "plat/ui_script.h"
#include "sample_printer.h"
#include "settings_fake.h"
#include "win/winuser.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Fixture that puts a facade over the sample description, with a fake model manager standing in
// for the settings. Tests place settings directly in manager_->current, which lets them start from
// any combination, and read what a change set from manager_->writes.
class DataMgrWiringTest : public spguitest::SamplePrinterTest {
 protected:
  void SetUp() override {
    spguitest::SamplePrinterTest::SetUp();
    // Queued answers and recorded boxes are reached through free functions, not through this
    // object, so they are reset at both ends of a test. The exact box counts below rely on
    // starting from zero.
    plat::ui::ResetScript();
    description_ = Description();
    // A fatal failure here makes the framework skip the test body but still run TearDown, where
    // resetting an empty facade_ does no harm.
    ASSERT_NE(description_, nullptr);
    manager_ = std::make_unique<csttest::FakeModelMgr>(description_);
    manager_->current["DocumentOwner"] = "";
    resources_ = std::make_unique<Qzpf::CResourceHandler>(description_->GetSourceDirectory());
    // Made last, because it is handed raw pointers to the description, the manager and the
    // resources.
    facade_ = std::make_unique<Qzpf::CDescriptionDataMgr>(description_, manager_.get(), resources_.get());
  }
  void TearDown() override {
    // The facade goes before the base class tears down, while everything it was given pointers to
    // still exists.
    facade_.reset();
    plat::ui::ResetScript();
    spguitest::SamplePrinterTest::TearDown();
  }
  // Clears the record first, so writes holds only what this one call set; the current settings
  // stay as they are. Returns the facade's answer: false when the change was refused or answered
  // with No, true when it was set.
  bool Change(const std::string& feature, const std::string& option) {
    manager_->writes.clear();
    return facade_->ChangeOptionWithMessages(feature, option, facade_->GetCstHandler(), nullptr);
  }

  // Not owned here: it comes from Description() and is never deleted by the fixture.
  Qzpf::CDeviceDescription_PlugIn_bin* description_ = nullptr;
  std::unique_ptr<csttest::FakeModelMgr> manager_;
  std::unique_ptr<Qzpf::CResourceHandler> resources_;
  std::unique_ptr<Qzpf::CDescriptionDataMgr> facade_;
};

TEST_F(DataMgrWiringTest, ConditionMacrosOfTheDescriptionNarrowOptionsBySettings) {
  struct Case {
    const char* duplex;
    std::list<std::string> admitted;
  };
  const Case cases[] = {
      {"None", {"Plain", "Thick", "Thin", "Recycled", "Transparency", "Labels"}},
      {"DuplexLongEdge", {"Plain", "Thick", "Thin", "Recycled"}},
  };
  for (const Case& c : cases) {
    manager_->current["Duplex"] = c.duplex;
    // A fresh list for each case, so the comparison cannot pick up options admitted by the
    // previous one.
    std::list<std::string> texts;
    EXPECT_TRUE(
        Qzpf::EvaluateConditionMacro(description_, manager_.get(), "@CM_PaperType_CanDuplex", "PaperType", &texts))
        << c.duplex;
    EXPECT_EQ(texts, c.admitted) << c.duplex;
    // The facade's own macro question reaches the same engine.
    std::vector<std::string> values;
    // The facade fills a vector where the direct call fills a list, hence the conversion before
    // comparing. Order counts in both comparisons.
    EXPECT_TRUE(facade_->EvaluateMacro("@CM_PaperType_CanDuplex", "PaperType", &values));
    EXPECT_EQ(std::list<std::string>(values.begin(), values.end()), c.admitted);
  }
  // A macro the description does not define narrows nothing.
  std::list<std::string> texts;
  // The name is the beginning of the defined "@CM_PaperType_CanDuplex", so a lookup that accepted
  // a partial match would fail here.
  EXPECT_FALSE(Qzpf::EvaluateConditionMacro(description_, manager_.get(), "@CM_PaperType", "", &texts));
  EXPECT_TRUE(texts.empty());
}

// With Transparency set, asking for long-edge duplex is refused outright: one box with only an OK
// button, and no write. The text uses display names, so Duplex appears as "2-Sided Printing".
TEST_F(DataMgrWiringTest, ConflictingChangeIsRefusedWithTheComposedMessage) {
  manager_->current["PaperType"] = "Transparency";
  EXPECT_FALSE(Change("Duplex", "DuplexLongEdge"));
  EXPECT_TRUE(manager_->writes.empty());
  auto boxes = plat::ui::MessageBoxCalls();
  // Fatal on purpose, since the lines below index into the list.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u"Settings Conflict");
  EXPECT_EQ(boxes[0].text,
            u"2-Sided Printing cannot be set to 2-Sided (Long "
            u"Edge) with these settings:\r\n"
            u"Paper Type: Transparency\r\n");
  EXPECT_EQ(boxes[0].type, UINT(MB_OK | MB_ICONWARNING));
}

// The same two features as in the refusal test, but changed from the paper side: here the conflict
// can be solved, so the user is asked.
TEST_F(DataMgrWiringTest, SelectionAnsweredYesSetsTheSolutionsAndNoSetsNothing) {
  manager_->current["Duplex"] = "DuplexShortEdge";
  // The answer has to be queued before the change, because the box is answered inside the call.
  plat::ui::PushMessageBoxAnswer(IDNO);
  EXPECT_FALSE(Change("PaperType", "Transparency"));
  EXPECT_TRUE(manager_->writes.empty());
  plat::ui::PushMessageBoxAnswer(IDYES);
  EXPECT_TRUE(Change("PaperType", "Transparency"));
  // The comparison is ordered: the solution, Duplex to None, is written before the requested
  // PaperType.
  EXPECT_EQ(manager_->writes, (Pairs{{"Duplex", "None"}, {"PaperType", "Transparency"}}));
  auto boxes = plat::ui::MessageBoxCalls();
  // The calls accumulate over the test: index 0 is the box answered No, index 1 the one answered
  // Yes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].caption, u"Settings Changed");
  EXPECT_EQ(boxes[1].text,
            u"Setting Paper Type to Transparency changes these settings from\r\n"
            u"2-Sided Printing: 2-Sided (Short Edge)\r\n"
            u"to\r\n"
            u"2-Sided Printing: 1-Sided\r\n");
  EXPECT_EQ(boxes[1].type, UINT(MB_YESNO | MB_ICONINFORMATION));
}

TEST_F(DataMgrWiringTest, InformationIsToldAndPlainChangesAreSetWithoutABox) {
  plat::ui::PushMessageBoxAnswer(IDOK);
  EXPECT_TRUE(Change("CoverOptions", "FrontCover"));
  // Choosing FrontCover brings CollateSets=On with it, written first; the box only informs, so it
  // offers no choice.
  EXPECT_EQ(manager_->writes, (Pairs{{"CollateSets", "On"}, {"CoverOptions", "FrontCover"}}));
  ASSERT_EQ(plat::ui::MessageBoxCalls().size(), 1u);
  EXPECT_EQ(plat::ui::MessageBoxCalls()[0].type, UINT(MB_OK | MB_ICONINFORMATION));
  // Without this the first change's box would still be counted in the emptiness check below.
  plat::ui::ClearMessageBoxes();
  EXPECT_TRUE(Change("Duplex", "DuplexLongEdge"));
  EXPECT_EQ(manager_->writes, (Pairs{{"Duplex", "DuplexLongEdge"}}));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
}

TEST_F(DataMgrWiringTest, FacadeForwardsConstraintAndLayoutQuestions) {
  manager_->current["PaperType"] = "Transparency";
  Qzpf::dmgr::CWhyCstInfo why;
  // True does not mean the change is allowed: the verdict is in why.action, and why.items names
  // the settings in the way as feature=option, not by display names.
  EXPECT_TRUE(facade_->CheckOptionChange(nullptr, 0, "Duplex", "DuplexLongEdge", &why));
  EXPECT_EQ(why.action, Qzpf::dmgr::kCstNotAllow);
  EXPECT_EQ(why.items, (std::list<std::string>{"PaperType=Transparency"}));

  // Options the engine marks reach the facade as a set of names.
  manager_->current["ExceptionDuplex"] = "TwoSided";
  manager_->current["Duplex"] = "DuplexLongEdge";
  std::set<std::string> dimmed;
  EXPECT_TRUE(facade_->GetConstrainedOptions(nullptr, 0, "SPPaperType", &dimmed));
  EXPECT_EQ(dimmed, (std::set<std::string>{"Labels", "Transparency"}));

  Qzpf::WString module;
  EXPECT_TRUE(facade_->GetResourceDllName("String", &module));
  EXPECT_EQ(module, u"OCC45SP.rsb");
  // The document settings' sheet and its pages, in name order.
  std::list<std::string> tops;
  EXPECT_TRUE(facade_->EnumTopLevels("DOCPROP", &tops));
  EXPECT_EQ(tops, (std::list<std::string>{"PPG_DocFinishing", "PPG_DocSpecialPages", "PPG_DocWatermark",
                                          "PSH_DocSettings", "TAB_T003_PaperOutput", "TAB_T003_PaperSource", "TAB_T006_PageLayout", "TAB_T009_Image", "TAB_T011_Color", "TAB_T050_Printer",
                                          "TAB_T900_BookletSeparators",
                                          "TAB_T900_MoreSettings", "TAB_T902_ProFileSettings"}));
  // A name that is no layout item is a failed question, not an exception.
  Qzpf::NString feature;
  EXPECT_EQ(facade_->GetFeature("NoSuchItem", &feature), E_FAIL);
  // This call has no error code to return, so an unknown name gives level 0.
  EXPECT_EQ(facade_->GetLayoutLevel("NoSuchItem"), 0u);
}

// A feature's option list narrowed by its own "@CM_" macro, evaluated by
// the engine for the current settings.
TEST(FeatureMacroWiringTest, FeatureOptionsFollowTheirMacroForTheSettings) {
  pcltest::ScopedSysRoot root;
  // Shade does not mention its macro; the two are joined by name, CM_ plus Shade. With Duplex at
  // None the case returns all three options; any other value matches no case and reaches the final
  // return, LIST(Dark).
  const char kDescription[] =
      "*Feature: Duplex\n{\n*InputType: PickOne\n*Option: None\n*Option: Long\n}\n"
      "*Feature: Shade\n{\n*InputType: PickOne\n*Option: Light\n*Option: Dark\n*Option: Gray\n}\n"
      "*ConstraintMacro: CM_Shade\n{\n*Switch: Duplex\n{\n*Case: None\n{\n*Return: LIST(Light,Dark,Gray)\n}\n}\n"
      "*Return: LIST(Dark)\n}\n";
  ASSERT_TRUE(spguitest::WriteLayerFile(u"C:\\desc\\w.pmlt", kDescription));
  Qzpf::CPmlTree tree(u"C:\\desc\\w.pmlt");
  // The outer braces matter: with parentheses this line would declare a function taking a
  // parameter named tree.
  Qzpf::CDeviceDescription_PlugIn_bin description{Qzpf::CPmlTable(tree)};
  csttest::FakeModelMgr manager(&description);
  CDeviceModelContainer container;
  std::unique_ptr<CDeviceModel> plugIn = std::make_unique<CDeviceModel_PlugIn>(&description, nullptr);
  container.SetModel(kModelPlugIn, plugIn);
  // There is no fixture here, so the test installs the engine itself, before the first option list
  // needs a macro evaluated.
  Qzpf::InstallConstraintEngine();

  struct Case {
    const char* duplex;
    std::vector<std::string> options;
  };
  const Case cases[] = {{"None", {"Light", "Dark", "Gray"}}, {"Long", {"Dark"}}};
  for (const Case& c : cases) {
    // Emptied for each case, so that a list kept for Duplex at None cannot answer for Long.
    Qzpf::FeatureCacheReset();
    manager.current["Duplex"] = c.duplex;
    Qzpf::CFeature_PlugIn shade(&manager, &container, "Shade");
    Qzpf::OptionNames options;
    ASSERT_EQ(shade.GetOptionList(&options, nullptr, 0), S_OK);
    EXPECT_EQ(std::vector<std::string>(options.begin(), options.end()), c.options) << c.duplex;
    // A feature without a macro keeps every option.
    Qzpf::CFeature_PlugIn duplex(&manager, &container, "Duplex");
    Qzpf::OptionNames all;
    ASSERT_EQ(duplex.GetOptionList(&all, nullptr, 0), S_OK);
    EXPECT_EQ(all.size(), 2u);
  }
  // The cache outlasts this test, while the description, manager and container are locals, so
  // nothing made from them is left behind.
  Qzpf::FeatureCacheReset();
}

}  // namespace
