// The sample printer's constraints: changes refused, asked about, told
// about or made silently, with the conflict texts composed from the
// description's string module; the markings, the event and the forced
// array of the sample.
#include <gtest/gtest.h>

#include "constraints/change_option.h"
#include "constraints/cst_handler.h"
#include "plat/ui_script.h"
#include "sample_printer.h"
#include "settings_fake.h"
#include "win/winuser.h"

namespace {

// Runs changes against the sample description with a fake manager and a scripted message box. The
// objects are linked by raw pointers, so the members are declared in order of dependence: C++
// destroys them in reverse, and the creator goes before the host, and the handler before the
// manager.
class SampleConstraintsTest : public spguitest::SamplePrinterTest {
 protected:
  void SetUp() override {
    spguitest::SamplePrinterTest::SetUp();
    plat::ui::ResetScript();
    description_ = Description();
    // A fatal failure here leaves SetUp at once, and gtest then skips the test body, so no test
    // runs with the members below still null.
    ASSERT_NE(description_, nullptr);
    manager_ = std::make_unique<csttest::FakeModelMgr>(description_);
    // The fake answers E_FAIL for a feature without a current value; an empty entry makes the
    // owner readable with length zero, which the secure print check relies on.
    manager_->current["DocumentOwner"] = "";
    handler_ = Qzpf::CCstHandler::Create(description_, manager_.get());
    resources_ = std::make_unique<Qzpf::CResourceHandler>(description_->GetSourceDirectory());
    host_ = std::make_unique<Qzpf::CCstMessageHost>(manager_.get(), resources_.get());
    creator_ = std::make_unique<Qzpf::CCstMessageCreator>(host_.get(), u"OCC45SP.rsb", nullptr);
  }
  void TearDown() override {
    // The message box script is shared state: answers left in the queue would otherwise reach the
    // next test.
    plat::ui::ResetScript();
    spguitest::SamplePrinterTest::TearDown();
  }
  // Clears the recorded writes first, so Writes() shows the latest change alone. The current
  // values are kept, and a second Change in a test starts from what the first one stored.
  bool Change(const std::string& feature, const std::string& option) {
    manager_->writes.clear();
    return Qzpf::ChangeOptionUnderConstraints(manager_.get(), handler_.get(), creator_.get(), feature, option);
  }
  std::vector<std::pair<std::string, std::string>> Writes() const { return manager_->writes; }

  Qzpf::CDeviceDescription_PlugIn_bin* description_ = nullptr;
  std::unique_ptr<csttest::FakeModelMgr> manager_;
  std::unique_ptr<Qzpf::CCstHandler> handler_;
  std::unique_ptr<Qzpf::CResourceHandler> resources_;
  std::unique_ptr<Qzpf::CCstMessageHost> host_;
  std::unique_ptr<Qzpf::CCstMessageCreator> creator_;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST_F(SampleConstraintsTest, RefusedChangeNamesItsCausesInTheConflictBox) {
  // Assigning to `current` sets up a starting value without a check by the constraints and without
  // an entry in `writes`.
  manager_->current["PaperType"] = "Transparency";
  EXPECT_FALSE(Change("Duplex", "DuplexLongEdge"));
  EXPECT_TRUE(Writes().empty());
  auto boxes = plat::ui::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u"Settings Conflict");
  EXPECT_EQ(boxes[0].text,
            u"2-Sided Printing cannot be set to 2-Sided (Long Edge) with these settings:\r\n"
            u"Paper Type: Transparency\r\n");
  EXPECT_EQ(boxes[0].type, UINT(MB_OK | MB_ICONWARNING));
  // Plain paper lets the change through without a box.
  plat::ui::ClearMessageBoxes();
  manager_->current["PaperType"] = "Plain";
  EXPECT_TRUE(Change("Duplex", "DuplexLongEdge"));
  EXPECT_EQ(Writes(), (Pairs{{"Duplex", "DuplexLongEdge"}}));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
}

TEST_F(SampleConstraintsTest, QuestionDecidesAndListsTheSettingsBeforeAndAfter) {
  manager_->current["Duplex"] = "DuplexShortEdge";
  // Each answer is queued just before the change that asks for it: the No must leave everything
  // unwritten, the Yes lets the same change through.
  plat::ui::PushMessageBoxAnswer(IDNO);
  EXPECT_FALSE(Change("PaperType", "Transparency"));
  EXPECT_TRUE(Writes().empty());
  plat::ui::PushMessageBoxAnswer(IDYES);
  EXPECT_TRUE(Change("PaperType", "Transparency"));
  // The solution is written before the option that was asked for, so Duplex is already off when
  // Transparency is stored.
  EXPECT_EQ(Writes(), (Pairs{{"Duplex", "None"}, {"PaperType", "Transparency"}}));
  auto boxes = plat::ui::MessageBoxCalls();
  // The boxes were not cleared between the two attempts, so index 0 is the one answered No and
  // index 1 the one answered Yes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].caption, u"Settings Changed");
  EXPECT_EQ(boxes[1].text,
            u"Setting Paper Type to Transparency changes these settings from\r\n"
            u"2-Sided Printing: 2-Sided (Short Edge)\r\n"
            u"to\r\n"
            u"2-Sided Printing: 1-Sided\r\n");
  EXPECT_EQ(boxes[1].type, UINT(MB_YESNO | MB_ICONINFORMATION));
}

TEST_F(SampleConstraintsTest, InformationAndSilentChangesSetTheirSolutions) {
  // Covers switch collation on after telling the user.
  plat::ui::PushMessageBoxAnswer(IDOK);
  EXPECT_TRUE(Change("CoverOptions", "FrontCover"));
  EXPECT_EQ(Writes(), (Pairs{{"CollateSets", "On"}, {"CoverOptions", "FrontCover"}}));
  auto boxes = plat::ui::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].type, UINT(MB_OK | MB_ICONINFORMATION));
  // Labels switch it off again without a word.
  plat::ui::ClearMessageBoxes();
  // The previous change left CollateSets at "On" in the fake, which is what gives the labels
  // something to switch off.
  EXPECT_TRUE(Change("PaperType", "Labels"));
  EXPECT_EQ(Writes(), (Pairs{{"CollateSets", "Off"}, {"PaperType", "Labels"}}));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  // Trial values must be gone once a change is finished, since one left behind would hide the
  // stored value from later checks.
  EXPECT_TRUE(handler_->GetCstDMM()->GetTrialOptions().empty());
}

TEST_F(SampleConstraintsTest, EveryTargetKindOfTheSampleTakesEffect) {
  // Paper dimension: more than one sheet per side only up to the A4 width.
  manager_->current["PaperSize"] = "A3";
  EXPECT_FALSE(Change("SheetsPerSide", "Two"));
  manager_->current["PaperSize"] = "Letter";
  EXPECT_TRUE(Change("SheetsPerSide", "Two"));
  // Whole feature and number: fax jobs hide the banner sheet and limit the
  // toner density.
  handler_->RefreshConstrainedFeatures();
  EXPECT_EQ(handler_->GetFeatureAction("BannerSheet"), 0u);
  manager_->current["JobType"] = "Fax";
  // The feature actions are refreshed again because JobType was changed directly in the fake, not
  // through the handler.
  handler_->RefreshConstrainedFeatures();
  EXPECT_EQ(handler_->GetFeatureAction("BannerSheet"), 8u);
  // The pair of calls brackets the limit for fax jobs: 5 is refused and 3 accepted.
  EXPECT_FALSE(Change("TonerDensity", "5"));
  EXPECT_TRUE(Change("TonerDensity", "3"));
  // Text length: a secure print needs an owner name.
  manager_->current["JobType"] = "NormalPrint";
  // The owner is still the empty text from SetUp, so the length test fails; "Mia" with its three
  // characters passes.
  EXPECT_FALSE(Change("JobType", "SecurePrint"));
  manager_->current["DocumentOwner"] = "Mia";
  EXPECT_TRUE(Change("JobType", "SecurePrint"));
  // Stored option: cover printing is greyed while no cover is stored, even
  // while a cover is being tried.
  Qzpf::CCstOptionsInfo options;
  handler_->GetConstrainedOptions(nullptr, 0, "CoverPrintingOptions", &options);
  // With no cover stored, the three listed options carry a marking, and the first has action 7;
  // the change to "Both" is therefore refused until CoverOptions holds a cover.
  ASSERT_EQ(options.GetEntries().size(), 3u);
  EXPECT_EQ(options.GetEntries()[0].option, "Front");
  EXPECT_EQ(options.GetEntries()[0].action, 7u);
  EXPECT_FALSE(Change("CoverPrintingOptions", "Both"));
  manager_->current["CoverOptions"] = "BackCover";
  EXPECT_TRUE(Change("CoverPrintingOptions", "Both"));
  // Event: opening the document settings without a hard disk (the
  // administrator's settings say one is installed: the event puts it back).
  manager_->current["JobType"] = "SamplePrint";
  manager_->current["HardDisk"] = "False";
  Qzpf::CFinalSolutionsInfo solutions;
  // An event is passed like a feature and option pair. The solutions contain the settings it
  // brings about and also the triggering pair itself, DocProp with OPEN.
  EXPECT_TRUE(handler_->FindFinalSolutions(nullptr, 0, "DocProp", "OPEN", &solutions));
  EXPECT_TRUE(solutions.Contains("JobType", "NormalPrint"));
  EXPECT_TRUE(solutions.Contains("DocProp", "OPEN"));
  manager_->current["HardDisk"] = "True";
  // A fresh record is used because the first one already contains the JobType solution and would
  // spoil the check for its absence.
  Qzpf::CFinalSolutionsInfo withDisk;
  handler_->FindFinalSolutions(nullptr, 0, "DocProp", "OPEN", &withDisk);
  EXPECT_FALSE(withDisk.Contains("JobType", "NormalPrint"));
}

TEST_F(SampleConstraintsTest, MacroAndForcedMarkingsOfTheSpecialPages) {
  Qzpf::CCstOptionsInfo none;
  // With the default settings no paper type is marked; this shows that the two entries found below
  // come from the duplex settings.
  handler_->GetConstrainedOptions(nullptr, 0, "SPPaperType", &none);
  EXPECT_TRUE(none.GetEntries().empty());
  manager_->current["ExceptionDuplex"] = "TwoSided";
  manager_->current["Duplex"] = "DuplexLongEdge";
  Qzpf::CCstOptionsInfo types;
  handler_->GetConstrainedOptions(nullptr, 0, "SPPaperType", &types);
  ASSERT_EQ(types.GetEntries().size(), 2u);
  EXPECT_EQ(types.GetEntries()[0].option, "Transparency");
  EXPECT_EQ(types.GetEntries()[1].option, "Labels");

  manager_->current["OutputColor"] = "Gray";
  Qzpf::CCstOptionsInfo colours;
  handler_->GetConstrainedOptions(nullptr, 0, "SPPaperColor", &colours);
  EXPECT_EQ(colours.GetEntries().size(), 4u);
  EXPECT_FALSE(Change("SPPaperColor", "Blue"));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());  // greyed: refused silently
}

}  // namespace

#include "constraints/sp_host.h"

namespace {

// A special page with fixed answers. The cover and duplex options are derived from the kind: kinds
// 1 and 2 report "FrontOnly", kind 4 reports "Same" for duplex, and other kinds answer the empty
// text.
struct SamplePage : Qzpf::ISPCstElement {
  int kind;
  std::string size, type, printing, inserter;
  SamplePage(int k, std::string s, std::string t, std::string p = "", std::string i = "")
      : kind(k), size(std::move(s)), type(std::move(t)), printing(std::move(p)), inserter(std::move(i)) {}
  int GetKind() const override { return kind; }
  std::string GetCoverOption() const override { return kind <= 2 ? "FrontOnly" : ""; }
  std::string GetPaperSize() const override { return size; }
  std::string GetPaperType() const override { return type; }
  std::string GetPrintingOption() const override { return printing; }
  std::string GetInserter() const override { return inserter; }
  std::string GetDuplexOption() const override { return kind == 4 ? "Same" : ""; }
};

TEST_F(SampleConstraintsTest, SpecialPagesFlagsOfTheSampleMacros) {
  // The evaluator stores its flags as the texts "False" and "True", so each flag has to be a
  // feature of the sample with just these options, in this order. The list is new in each round
  // because the fake appends to it.
  for (const auto& flag : Qzpf::CSPConstraintEvaluator::Flags()) {
    std::vector<std::string> options;
    ASSERT_EQ(manager_->GetOptionList(flag, &options, 0), S_OK) << flag;
    EXPECT_EQ(options, (std::vector<std::string>{"False", "True"})) << flag;
  }
  SamplePage cover(1, "A3", "Transparency", "Blank", "Off");
  SamplePage insert(3, "A5", "Thin", "", "Off");
  // The host is given the addresses of the two local pages, so they are declared before it and
  // outlive it.
  Qzpf::CSPConstraintHost host(manager_.get(), handler_.get(), {&cover, &insert});
  Qzpf::CSPConstraintEvaluator evaluator(&host);
  // The long-edge two-hole list depends on the duplex setting at the time
  // the evaluator is built.
  EXPECT_TRUE(evaluator.IsNotInMacroList("@CM_PaperSize_CanSelectWhen_LEF_PunchHole2", "A5"));
  // While printing is one-sided, A3 is in the list and A5 is not. The flags 6626_2HOLES for the
  // cover and 6646_2HOLES for the insert later repeat this pair of answers.
  EXPECT_FALSE(evaluator.IsNotInMacroList("@CM_PaperSize_CanSelectWhen_LEF_PunchHole2", "A3"));
  evaluator.Evaluate();
  // operator[] yields an empty text for a flag that was not written, which equals neither "True"
  // nor "False", so a missing write fails the checks as well.
  auto flag = [&](const std::string& name) { return manager_->current["SP_CNST_" + name]; };
  EXPECT_EQ(flag("6624"), "True");         // transparencies cannot be punched
  EXPECT_EQ(flag("6644"), "True");         // nor can thin inserts
  EXPECT_EQ(flag("6623"), "False");        // thin paper can be stapled
  EXPECT_EQ(flag("6626_2HOLES"), "False"); // A3 takes two holes one-sided
  EXPECT_EQ(flag("6646_2HOLES"), "True");  // A5 does not
  EXPECT_EQ(flag("7110_2HOLES"), "True");
  EXPECT_EQ(flag("6851"), "False");        // big
  EXPECT_EQ(flag("6624_6644_6681_THIN_PAPER"), "True");
  EXPECT_EQ(flag("7031"), "True");
  EXPECT_EQ(flag("7645"), "False");

  manager_->current["Duplex"] = "DuplexLongEdge";
  // The macro lists are fixed when an evaluator is built, so the new duplex setting needs a second
  // evaluator; the host can be reused. The A3 cover then drops out of the two-hole list and
  // 6626_2HOLES turns from "False" to "True".
  Qzpf::CSPConstraintEvaluator twoSided(&host);
  twoSided.Evaluate();
  EXPECT_EQ(flag("6626_2HOLES"), "True");
  EXPECT_EQ(flag("7108_2HOLES"), "True");
}

}  // namespace
