// The sample printer's special-pages rules over the library's own model
// manager (current options loaded from the driver's items through the
// conversion tables, defaults from the description and the administrator's
// pre-configuration) and the constraint engine: every constraint array of
// the sample fires for the settings it is about, and every value of the
// sample's pre-configuration section takes effect.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "constraints/cst_handler.h"
#include "framework/data_mgr_wiring.h"
#include "description_test_util.h"
#include "model/pml_tree.h"
#include "item_host.h"
#include "model/preconfig.h"
#include "model/resource_handler.h"
#include "plat/ui_script.h"
#include "sample_printer.h"
#include "ticket/device_model_mgr_sp.h"
#include "ticket/ticket_writer.h"
#include "win/winuser.h"

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// The driver's items as a device mode of the sample holds them: one-sided,
// normal print, A4, plain white paper.
struct ItemHost : spguitest::ItemHost {
  ItemHost() { items = {{16, 1}, {334, 0}, {8, 9}, {4102, 0}, {4115, 0}}; }
};

class SampleRulesTest : public spguitest::SamplePrinterTest {
 public:
  void SetUp() override {
    spguitest::SamplePrinterTest::SetUp();
    Qzpf::InstallConstraintEngine();
    description_ = Description();
    ASSERT_NE(description_, nullptr);
  }
  // A manager as the special-pages dialog opens it, with `settings` then
  // changed in memory (without asking the rules), and a handler over it.
  void Open(const Settings& settings) {
    handler_.reset();
    manager_ = std::make_unique<Qzpf::CDeviceModelMgr_SP>();
    manager_->SetDeviceDescription(description_);
    ASSERT_EQ(manager_->Initialize(), S_OK);
    manager_->SetHostCallbacks(&host_.block);
    ASSERT_EQ(manager_->LoadSettings(nullptr, 0, false), S_OK);
    for (const auto& [feature, option] : settings) {
      ASSERT_EQ(manager_->SetOption(feature, option), S_OK) << feature << "=" << option;
    }
    handler_ = Qzpf::CCstHandler::Create(description_, manager_.get());
  }
  std::string Current(const std::string& feature) {
    Qzpf::NString option;
    return manager_->GetOption(feature, &option, 0) == S_OK ? option : "(none)";
  }
  // What a change triggers: "action" and the solutions "F=O".
  std::string Check(const std::string& feature, const std::string& option) {
    Qzpf::CWhyCstInfo why;
    EXPECT_TRUE(handler_->CheckOptionChange(nullptr, 0, feature, option, &why));
    std::string out = std::to_string(why.GetKind());
    for (const auto& s : why.GetSolutions()) out += " " + s.feature + "=" + s.option;
    return out;
  }
  // The options of a feature the rules mark, with their actions.
  std::string Marked(const std::string& feature) {
    Qzpf::CCstOptionsInfo info;
    EXPECT_TRUE(handler_->GetConstrainedOptions(nullptr, 0, feature, &info));
    std::string out;
    for (const auto& e : info.GetEntries()) {
      if (e.action != 0) out += (out.empty() ? "" : " ") + e.option + "=" + std::to_string(e.action);
    }
    return out;
  }
  uint32_t FeatureAction(const std::string& feature) {
    Qzpf::CCstFeaturesInfo info;
    EXPECT_TRUE(handler_->GetConstrainedFeatures(nullptr, 0, &info));
    for (const auto& e : info.GetEntries()) {
      if (e.feature == feature) return e.action;
    }
    return 0;
  }
  // The settings that opening the document settings makes.
  std::set<std::string> Opened() {
    Qzpf::CFinalSolutionsInfo info;
    handler_->FindFinalSolutions(nullptr, 0, "DocProp", "OPEN", &info);
    std::set<std::string> out;
    for (const auto& e : info.GetEntries()) out.insert(e.feature + "=" + e.option);
    return out;
  }

  Qzpf::CDeviceDescription_PlugIn_bin* description_ = nullptr;
  ItemHost host_;
  std::unique_ptr<Qzpf::CDeviceModelMgr_SP> manager_;
  std::unique_ptr<Qzpf::CCstHandler> handler_;
};

// Action codes: 1 silent change, 2 change with a message, 3 question,
// 4 refused, 7 greyed, 8 hidden.
TEST_F(SampleRulesTest, EveryConstraintArrayOfTheSampleFires) {
  struct Case {
    const char* array;
    Settings settings;
    std::function<std::string(SampleRulesTest*)> ask;
    std::string fired;  // with the settings
    Settings quietSettings;
    std::string quiet;  // with the quiet settings (the same answer for the rules that always hold)
  };
  using T = SampleRulesTest;
  const Case cases[] = {
      {"DuplexOnFilm", {{"PaperType", "Transparency"}}, [](T* t) { return t->Check("Duplex", "DuplexLongEdge"); },
       "4", {}, "0"},
      {"FilmTurnsDuplexOff", {{"Duplex", "DuplexLongEdge"}},
       [](T* t) { return t->Check("PaperType", "Transparency"); }, "3 Duplex=None", {}, "0"},
      {"LabelsUncollated", {{"CollateSets", "On"}}, [](T* t) { return t->Check("PaperType", "Labels"); },
       "1 CollateSets=Off", {}, "0"},
      {"CoversCollate", {}, [](T* t) { return t->Check("CoverOptions", "FrontCover"); }, "2 CollateSets=On",
       {{"CollateSets", "On"}}, "0"},
      {"CoverPrintingNeedsCovers", {}, [](T* t) { return t->Marked("CoverPrintingOptions"); },
       "Front=7 Back=7 Both=7", {{"CoverOptions", "FrontCover"}}, ""},
      // The paper's sides come from the description: A3 is wider than 216 mm
      // on its short side, A4 is not.
      {"LargePagesOnePerSide", {{"PaperSize", "A3"}}, [](T* t) { return t->Check("SheetsPerSide", "Two"); }, "4", {},
       "0"},
      {"FaxNoBanner", {{"JobType", "Fax"}}, [](T* t) { return std::to_string(t->FeatureAction("BannerSheet")); },
       "8", {}, "0"},
      {"FaxToner", {{"JobType", "Fax"}}, [](T* t) { return t->Check("TonerDensity", "5"); }, "4", {}, "0"},
      // The owner starts empty; one given lets a secure print through.
      {"SecureNeedsOwner", {}, [](T* t) { return t->Check("JobType", "SecurePrint"); }, "4",
       {{"DocumentOwner", "Ann"}}, "0"},
      // The macro admits every paper for one-sided documents.
      {"ExceptionPaper", {{"ExceptionDuplex", "TwoSided"}, {"Duplex", "DuplexLongEdge"}},
       [](T* t) { return t->Marked("SPPaperType"); }, "Transparency=7 Labels=7",
       {{"ExceptionDuplex", "TwoSided"}, {"Duplex", "None"}}, ""},
      {"GrayPaper", {{"OutputColor", "Gray"}}, [](T* t) { return t->Marked("SPPaperColor"); },
       "Yellow=7 Blue=7 Pink=7 Green=7", {}, ""},
      {"SpecialPages", {{"CoverPrintingOptions", "Both"}}, [](T* t) { return t->Check("SPPaperType", "Labels"); },
       "4", {}, "0"},
      // The time of the header and footer prints only beside the date.
      {"HFTimeNeedsDate", {{"HFDateToPrint", "Off"}},
       [](T* t) { return std::to_string(t->FeatureAction("HFTimeToPrint")); }, "7", {{"HFDateToPrint", "On"}}, "0"},
      // The print position's captions go with its units.
      {"ShiftCaptionsWithAnAdjustedPosition", {{"PrintPosition", "NotAdjust"}},
       [](T* t) { return std::to_string(t->FeatureAction("PrintPositionShiftCaptions")); }, "8",
       {{"PrintPosition", "Adjust"}}, "0"},
      {"ElementShownWithSeparateSettings", {{"ElementSettingsMode", "All"}},
       [](T* t) { return std::to_string(t->FeatureAction("ElementShown")); }, "7",
       {{"ElementSettingsMode", "Separate"}}, "0"},
      // Opening the document settings: a stored secure job without a disk
      // becomes a normal one (the administrator's enforced disk is put back
      // at the same time).
      {"OpenWithoutDisk", {{"HardDisk", "False"}, {"JobType", "SecurePrint"}},
       [](T* t) { return std::to_string(t->Opened().count("JobType=NormalPrint")); }, "1",
       {{"JobType", "SecurePrint"}}, "0"},
      {"PreConfig_HardDisk_display_DIMOUT", {}, [](T* t) { return std::to_string(t->FeatureAction("HardDisk")); },
       "7", {}, "7"},
      {"PreConfig_DuplexOption_enforced_True", {}, [](T* t) { return t->Check("DuplexOption", "False"); },
       "1 DuplexOption=True", {}, "1 DuplexOption=True"},
      // Letter folds and the outside Z-fold take no A3 sheet.
      {"NoLetterFoldOnA3", {{"PaperSize", "A3"}}, [](T* t) { return t->Marked("FoldingType"); },
       "CTriFoldSingleInside=7 CTriFoldSingleOutside=7 ZTriFoldSingleOutside=7", {{"PaperSize", "A4"}}, ""},
      {"NoPostScriptOnlyOnMN", {{"pfsst_FeatureSet", "MN"}}, [](T* t) { return t->Marked("PrinterLanguage"); },
       "PSOnly=8", {{"pfsst_FeatureSet", "QZ"}}, ""},
      {"PreConfig_HardDisk_enforced_True", {{"HardDisk", "False"}},
       [](T* t) { return std::to_string(t->Opened().count("HardDisk=True")); }, "1", {}, "0"},
      // The paper page's tray papers: thin paper greyed on two sides, tray
      // 3 hidden for A3.
      {"ThinPaperOneSided", {{"Duplex", "DuplexLongEdge"}}, [](T* t) { return t->Marked("PaperType"); },
       "Transparency=3 Thin=7",
       {}, ""},
      {"NoA3InTray3", {{"PaperSize", "A3"}}, [](T* t) { return t->Check("InputBin", "Tray3"); }, "8", {}, "0"},
  };
  std::set<std::string> covered;
  for (const Case& c : cases) {
    covered.insert(c.array);
    Open(c.settings);
    EXPECT_EQ(c.ask(this), c.fired) << c.array;
    Open(c.quietSettings);
    EXPECT_EQ(c.ask(this), c.quiet) << c.array << " with the quiet settings";
  }

  // Every array the description holds has its case above.
  std::set<std::string> arrays;
  for (const char* keyword : {"*ConstraintsArray:", "*ForcedConstraintsArray:"}) {
    const char* const* names = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(description_->GetValues(nullptr, &names, &count, keyword, false), S_OK);
    arrays.insert(names, names + count);
  }
  EXPECT_EQ(arrays, covered);
}

// The sample's pre-configuration section (named after the driver): each of
// its values reaches the description and the settings.
TEST_F(SampleRulesTest, EveryPreConfigurationValueIsApplied) {
  // Every line of the section translates.
  const Qzpf::CPreConfigInfo pre(printer_, nullptr);
  EXPECT_EQ(pre.Statements(),
            "*ForcedConstraintsArray: PreConfig_HardDisk_display_DIMOUT\n{\n"
            "*Constraint: LIST(HardDisk, DIMOUT, NONE)\n}\n"
            "*Feature: BannerSheet\n{\n*DefaultOption: StartPage\n}\n"
            "*Feature: Duplex\n{\n*DefaultOption: None\n}\n"
            "*Feature: OutputColor\n{\n*DefaultOption: Color\n}\n"
            "*Feature: DuplexOption\n{\n*DefaultOption: True\n}\n"
            "*ForcedConstraintsArray: PreConfig_DuplexOption_enforced_True\n{\n"
            "*Constraint: LIST(DuplexOption.!True, SILENTCHANGE, DuplexOption.True)\n"
            "*Constraint: LIST(DocProp:OPEN, SILENTCHANGE, DuplexOption.True)\n"
            "*Constraint: LIST(Printing:START, SILENTCHANGE, DuplexOption.True)\n}\n"
            "*Feature: HardDisk\n{\n*DefaultOption: True\n}\n"
            "*ForcedConstraintsArray: PreConfig_HardDisk_enforced_True\n{\n"
            "*Constraint: LIST(HardDisk.!True, SILENTCHANGE, HardDisk.True)\n"
            "*Constraint: LIST(DocProp:OPEN, SILENTCHANGE, HardDisk.True)\n"
            "*Constraint: LIST(Printing:START, SILENTCHANGE, HardDisk.True)\n}\n");
  // And takes effect in the description and the settings.
  Open({});
  struct Default {
    const char* feature;
    const char* option;
  };
  for (const Default& d : {Default{"OutputColor", "Color"}, Default{"Duplex", "None"},
                           Default{"BannerSheet", "StartPage"}, Default{"DuplexOption", "True"},
                           Default{"HardDisk", "True"}}) {
    std::vector<Qzpf::NString> values;
    ASSERT_EQ(manager_->GetFeatureAttribute(d.feature, "DefaultOption", &values), S_OK) << d.feature;
    ASSERT_FALSE(values.empty()) << d.feature;
    EXPECT_EQ(values[0], d.option) << d.feature;
  }
  // Not served by the driver's items: the current option is the default.
  EXPECT_EQ(Current("OutputColor"), "Color");
  EXPECT_EQ(Current("BannerSheet"), "StartPage");
  EXPECT_EQ(Current("HardDisk"), "True");
  // Enforced: no other option is taken, and one found is put back.
  EXPECT_EQ(Check("HardDisk", "False"), "1 HardDisk=True");
  Open({{"DuplexOption", "False"}});
  EXPECT_EQ(Opened().count("DuplexOption=True"), 1u);
  // Shown greyed.
  EXPECT_EQ(FeatureAction("HardDisk"), 7u);
}

// The road the special-pages dialog takes: changes through the data
// manager's facade with the conflict messages, over the same manager.
TEST_F(SampleRulesTest, ChangesThroughTheFacadeFollowTheRules) {
  plat::ui::ResetScript();
  Open({});
  Qzpf::CResourceHandler resources(description_->GetSourceDirectory());
  Qzpf::CDescriptionDataMgr facade(description_, manager_.get(), &resources);
  const auto change = [&](const char* feature, const char* option) {
    return facade.ChangeOptionWithMessages(feature, option, facade.GetCstHandler(), nullptr);
  };
  // No owner given: a secure print is refused with a box, and nothing
  // changes.
  EXPECT_FALSE(change("JobType", "SecurePrint"));
  EXPECT_EQ(Current("JobType"), "NormalPrint");
  ASSERT_EQ(plat::ui::MessageBoxCalls().size(), 1u);
  EXPECT_EQ(plat::ui::MessageBoxCalls()[0].type, UINT(MB_OK | MB_ICONWARNING));
  plat::ui::ClearMessageBoxes();
  // With an owner it goes through.
  ASSERT_TRUE(change("DocumentOwner", "Ann"));
  EXPECT_TRUE(change("JobType", "SecurePrint"));
  EXPECT_EQ(Current("JobType"), "SecurePrint");
  // Larger paper and two pages a sheet do not go together.
  ASSERT_TRUE(change("PaperSize", "A3"));
  EXPECT_FALSE(change("SheetsPerSide", "Two"));
  EXPECT_EQ(Current("SheetsPerSide"), "One");
  // The administrator's disk stays installed, without a word.
  plat::ui::ClearMessageBoxes();
  change("HardDisk", "False");
  EXPECT_EQ(Current("HardDisk"), "True");
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  plat::ui::ResetScript();
}

// The sides of the sample's papers, as the paper-size rules compare them:
// the description's "WIDTH,HEIGHT" read as two numbers.
TEST_F(SampleRulesTest, PaperSidesAreReadFromTheDescription) {
  Open({});
  std::vector<Qzpf::NString> sides;
  ASSERT_EQ(manager_->GetOptionAttribute("PaperSize", "A4", "PaperDimension", &sides), S_OK);
  EXPECT_EQ(sides, (std::vector<Qzpf::NString>{"210000", "297000"}));
  sides.clear();
  ASSERT_EQ(manager_->GetOptionAttribute("PaperSize", "Letter", "PaperDimension", &sides), S_OK);
  EXPECT_EQ(sides, (std::vector<Qzpf::NString>{"215900", "279400"}));
  // A paper whose sides the description does not give.
  sides.clear();
  EXPECT_EQ(manager_->GetOptionAttribute("SPPaperSize", "A4", "PaperDimension", &sides), E_FAIL);
}

// Values that name a condition macro ("@...") are answered with the
// macro's first value for the current settings, wherever the manager hands
// out a description's text; a macro the description lacks leaves the text.
TEST(ModelManagerMacros, MacroValuesFollowTheCurrentSettings) {
  pcltest::ScopedSysRoot root;
  Qzpf::InstallConstraintEngine();
  const std::u16string path = u"C:\\desc\\macros.pmlt";
  ASSERT_TRUE(spguitest::WriteLayerFile(path,
                                        "*DeleteSPInfo: @CM_Delete\n*Missing: @CM_None\n"
                                        "*Feature: ROMVersion\n{\n*Option: Brenmoor2c\n}\n"
                                        "*Feature: Stage\n{\n*DefaultOption: Two\n*Note: @CM_Note\n"
                                        "*Option: One\n{\n*Label: @CM_Note\n}\n*Option: Two\n}\n"
                                        "*ConstraintMacro: CM_Delete\n{\n*Switch: Stage\n{\n*Case: One\n{\n"
                                        "*Return: LIST(True)\n}\n}\n*Return: LIST(False)\n}\n"
                                        "*ConstraintMacro: CM_Note\n{\n*Switch: Stage\n{\n*Case: One\n{\n"
                                        "*Return: LIST(first,second)\n}\n}\n*Return: LIST(later)\n}\n"));
  Qzpf::CPmlTree tree(path);
  Qzpf::CDeviceDescription_PlugIn_bin description{Qzpf::CPmlTable(tree)};
  ItemHost host;
  host.items[1029] = 0;  // firmware level 2c, which takes no ticket when told so
  Qzpf::CDeviceModelMgr_SP manager;
  manager.SetDeviceDescription(&description);
  ASSERT_EQ(manager.Initialize(), S_OK);
  manager.SetHostCallbacks(&host.block);
  ASSERT_EQ(manager.LoadSettings(nullptr, 0, false), S_OK);
  struct Case {
    const char* stage;
    const char* deleteInfo;
    const char* note;
  };
  for (const Case& c : {Case{"Two", "False", "later"}, Case{"One", "True", "first"}}) {
    ASSERT_EQ(manager.SetOption("Stage", c.stage), S_OK);
    Qzpf::NString value;
    ASSERT_EQ(manager.GetDeviceAttribute("*DeleteSPInfo:", &value), S_OK);
    EXPECT_EQ(value, c.deleteInfo) << c.stage;
    std::vector<Qzpf::NString> values;
    ASSERT_EQ(manager.GetFeatureAttribute("Stage", "*Note:", &values), S_OK);
    EXPECT_EQ(values, std::vector<Qzpf::NString>{c.note}) << c.stage;
    values.clear();
    ASSERT_EQ(manager.GetOptionAttribute("Stage", "One", "*Label:", &values), S_OK);
    EXPECT_EQ(values, std::vector<Qzpf::NString>{c.note}) << c.stage;
    ASSERT_EQ(manager.GetDeviceAttribute("*Missing:", &value), S_OK);
    EXPECT_EQ(value, "@CM_None");
    // The ticket asks the same: on this firmware level a ticket is left out
    // when the macro says so, and otherwise built (here it cannot be: the
    // description gives covers no ticket words).
    Qzpf::TaviTicketWriter writer(&manager);
    const uint8_t cover[] = {0, 0, 0, 0, 1, 14, 1, 9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    writer.Settings().Read(cover, sizeof cover);
    const bool left = std::string(c.deleteInfo) == "True";
    Qzpf::NString ticket = "unchanged";
    EXPECT_EQ(writer.BuildTicket(&ticket), left) << c.stage;
    EXPECT_EQ(ticket, left ? "" : "unchanged") << c.stage;
  }
}

}  // namespace
