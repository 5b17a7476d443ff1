// The constraint handler over a description: forced arrays before normal
// ones, the recursive search for final solutions with its depth limit, the
// events, feature actions and macros, and trial options left empty.
#include <gtest/gtest.h>

#include <sstream>

#include "constraints/cst_handler.h"
#include "settings_fake.h"
#include "sysroot_fixture.h"

namespace {

std::string Feature(const std::string& name, const std::string& options, const std::string& initial) {
  std::ostringstream out;
  out << "*Feature: " << name << "\n{\n*DefaultOption: " << initial << "\n";
  std::istringstream in(options);
  std::string option;
  while (in >> option) out << "*Option: " << option << "\n";
  out << "}\n";
  return out.str();
}

// Blocks of one keyword and name replace each other, so each gets its own.
std::string Block(const char* keyword, const std::vector<std::string>& statements) {
  static int number = 0;
  std::string out = std::string(keyword) + " Block" + std::to_string(++number) + "\n{\n";
  for (const auto& s : statements) out += "*Constraint: " + s + "\n";
  return out + "}\n";
}

class HandlerTest : public pcltest::SysRootTest {
 protected:
  void Load(const std::string& text) {
    description_ = csttest::DescriptionFromText(text);
    manager_ = std::make_unique<csttest::FakeModelMgr>(description_.get());
    handler_ = Qzpf::CCstHandler::Create(description_.get(), manager_.get());
  }
  std::vector<std::pair<std::string, std::string>> Final(const std::string& feature, const std::string& option,
                                                         bool* answer) {
    Qzpf::CFinalSolutionsInfo info;
    *answer = handler_->FindFinalSolutions(nullptr, 0, feature, option, &info);
    EXPECT_TRUE(handler_->GetCstDMM()->GetTrialOptions().empty());
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : info.GetEntries()) out.emplace_back(e.feature, e.option);
    return out;
  }
  std::unique_ptr<Qzpf::CDeviceDescription_PlugIn_bin> description_;
  std::unique_ptr<csttest::FakeModelMgr> manager_;
  std::unique_ptr<Qzpf::CCstHandler> handler_;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST_F(HandlerTest, ForcedArraysHideTheNormalOnesWhenTheyFire) {
  Load(Feature("Duplex", "Off On", "Off") + Feature("Staple", "None Corner", "None") +
       Block("*ConstraintsArray:", {"LIST(Duplex.On,NOTALLOW,NONE,normal)"}) +
       Block("*ForcedConstraintsArray:", {"LIST(Duplex.On,SILENTCHANGE,Staple.None,forced)", "LIST(Staple.Corner,NORMAL,NONE)"}));
  Qzpf::CWhyCstInfo why;
  EXPECT_TRUE(handler_->CheckOptionChange(nullptr, 0, "Duplex", "On", &why));
  EXPECT_EQ(why.GetKind(), 4u);  // forced array does not hold: Staple is None
  EXPECT_EQ(why.GetText(), "normal");
  manager_->current["Staple"] = "Corner";
  why.Clear();
  handler_->CheckOptionChange(nullptr, 0, "Duplex", "On", &why);
  EXPECT_EQ(why.GetKind(), 1u);
  EXPECT_EQ(why.GetText(), "forced");
  EXPECT_TRUE(handler_->GetCstDMM()->GetTrialOptions().empty());
}

TEST_F(HandlerTest, FinalSolutionsFollowSilentChangesAndStopAtRefusals) {
  Load(Feature("Duplex", "Off On", "Off") + Feature("Staple", "None Corner", "Corner") +
       Feature("Punch", "None Two", "Two") + Feature("PaperType", "Plain Envelope", "Plain") +
       Block("*ConstraintsArray:", {"LIST(Duplex.On,SILENTCHANGE,Staple.None)"}) +
       Block("*ConstraintsArray:", {"LIST(Staple.None,CHANGE,LIST(Punch.None,Duplex.On))"}) +
       Block("*ConstraintsArray:", {"LIST(PaperType.Envelope,SILENTCHANGE,Duplex.On)"}) +
       Block("*ConstraintsArray:", {"LIST(Duplex.On,NOTALLOW,NONE)", "LIST(PaperType.Envelope,NORMAL,NONE)"}));
  bool answer = false;
  // Duplex=On asks for Staple=None, which asks for Punch=None and (again)
  // Duplex=On, which the trial values already hold: the cycle ends there.
  EXPECT_EQ(Final("Duplex", "On", &answer), (Pairs{{"Duplex", "On"}, {"Punch", "None"}, {"Staple", "None"}}));
  EXPECT_TRUE(answer);
  // A setting the feature already has adds nothing.
  manager_->current["Punch"] = "None";
  EXPECT_EQ(Final("Duplex", "On", &answer), (Pairs{{"Duplex", "On"}, {"Staple", "None"}}));
  // A solution whose own check refuses makes the whole search fail: the
  // envelope asks for Duplex=On, which is refused on envelopes.
  EXPECT_EQ(Final("PaperType", "Envelope", &answer), Pairs{});
  EXPECT_FALSE(answer);
  manager_->current["PaperType"] = "Envelope";
  Qzpf::CWhyCstInfo why;
  handler_->CheckOptionChange(nullptr, 0, "Duplex", "On", &why);
  EXPECT_EQ(why.GetKind(), 4u);
  EXPECT_EQ(Final("Duplex", "On", &answer), Pairs{});
  EXPECT_FALSE(answer);
  // The value the feature already has has no final solutions.
  EXPECT_EQ(Final("PaperType", "Envelope", &answer), Pairs{});
  EXPECT_FALSE(answer);
}

TEST_F(HandlerTest, ChainsLongerThanTheDepthLimitFail) {
  for (int length : {19, 20}) {
    std::string text;
    std::vector<std::string> statements;
    for (int i = 0; i <= length; ++i) text += Feature("F" + std::to_string(i), "a b", "a");
    for (int i = 0; i < length; ++i)
      text += Block("*ConstraintsArray:", {"LIST(F" + std::to_string(i) + ".b,SILENTCHANGE,F" + std::to_string(i + 1) + ".b)"});
    Load(text);
    bool answer = false;
    auto pairs = Final("F0", "b", &answer);
    EXPECT_EQ(answer, length == 19) << length;
    EXPECT_EQ(pairs.size(), length == 19 ? 20u : 0u) << length;
  }
}

TEST_F(HandlerTest, ForcedPassAddsToTheNormalSolutionsOrLeavesThem) {
  Load(Feature("Duplex", "Off On", "Off") + Feature("Staple", "None Corner", "Corner") +
       Feature("Punch", "None Two", "Two") +
       Block("*ConstraintsArray:", {"LIST(Duplex.On,SILENTCHANGE,Staple.None)"}) +
       Block("*ForcedConstraintsArray:", {"LIST(Duplex.On,SILENTCHANGE,Punch.None)"}) +
       Block("*ForcedConstraintsArray:", {"LIST(Punch.None,NOTALLOW,NONE)", "LIST(Staple.Corner,NORMAL,NONE)"}));
  bool answer = false;
  // The forced refusal of Punch=None holds only while Staple stays Corner;
  // the normal pass has already set Staple=None, so it does not hold.
  EXPECT_EQ(Final("Duplex", "On", &answer), (Pairs{{"Duplex", "On"}, {"Staple", "None"}, {"Punch", "None"}}));
  EXPECT_TRUE(answer);

  Load(Feature("Duplex", "Off On", "Off") + Feature("Staple", "None Corner", "Corner") +
       Feature("Punch", "None Two", "Two") +
       Block("*ConstraintsArray:", {"LIST(Duplex.On,SILENTCHANGE,Staple.None)"}) +
       Block("*ForcedConstraintsArray:", {"LIST(Duplex.On,SILENTCHANGE,Punch.None)"}) +
       Block("*ForcedConstraintsArray:", {"LIST(Punch.None,NOTALLOW,NONE)"}));
  // The forced pass fails: the normal solutions stand.
  EXPECT_EQ(Final("Duplex", "On", &answer), (Pairs{{"Duplex", "On"}, {"Staple", "None"}}));
  EXPECT_TRUE(answer);
}

TEST_F(HandlerTest, EventsOfThePreConfigurationTakeEffectInTheForcedPass) {
  Load(Feature("Duplex", "Off On", "Off") +
       Block("*ForcedConstraintsArray:", {"LIST(Duplex.!On,SILENTCHANGE,Duplex.On)", "LIST(DocProp:OPEN,SILENTCHANGE,Duplex.On)",
                                          "LIST(Printing:START,SILENTCHANGE,Duplex.On)"}));
  bool answer = false;
  EXPECT_EQ(Final("DocProp", "OPEN", &answer), (Pairs{{"DocProp", "OPEN"}, {"Duplex", "On"}}));
  EXPECT_TRUE(answer);
  // Changing Duplex away is turned back by the forced statement.
  Qzpf::CWhyCstInfo why;
  manager_->current["Duplex"] = "On";
  handler_->CheckOptionChange(nullptr, 0, "Duplex", "Off", &why);
  EXPECT_EQ(why.GetKind(), 1u);
}

TEST_F(HandlerTest, MarkingsFeatureActionsAndMacros) {
  Load(Feature("Duplex", "Off On", "Off") + Feature("Staple", "None Corner", "None") +
       Feature("PaperType", "Plain Thick", "Plain") +
       Block("*ConstraintsArray:", {"LIST(Staple,DIMOUT,NONE)", "LIST(Duplex.On,NORMAL,NONE)"}) +
       Block("*ConstraintsArray:", {"LIST(PaperType.Thick,NOTALLOW,NONE)"}) +
       Block("*ForcedConstraintsArray:", {"LIST(Staple,SILENTCHANGE,NONE)"}) +
       Block("*ForcedConstraintsArray:", {"LIST(PaperType.Thick,HIDE,NONE)"}) +
       "*ConstraintMacro: CM_T\n{\n*Return: LIST(Thick)\n}\n");
  EXPECT_TRUE(handler_->RefreshConstrainedFeatures());
  // Only the forced marking holds while Duplex is Off.
  EXPECT_EQ(handler_->GetFeatureAction("Staple"), 1u);
  manager_->current["Duplex"] = "On";
  handler_->RefreshConstrainedFeatures();
  // normal DIMOUT (7) now holds; a forced 1 does not override it.
  EXPECT_EQ(handler_->GetFeatureAction("Staple"), 7u);
  EXPECT_EQ(handler_->GetFeatureAction("Duplex"), 0u);

  Qzpf::CCstOptionsInfo options;
  handler_->GetConstrainedOptions(nullptr, 0, "PaperType", &options);
  ASSERT_EQ(options.GetEntries().size(), 1u);
  EXPECT_EQ(options.GetEntries()[0].action, 8u);

  Qzpf::OptionList list;
  EXPECT_TRUE(handler_->EvaluateMacro("@CM_T", "PaperType", &list));
  EXPECT_EQ(list, Qzpf::OptionList{"Thick"});
  EXPECT_FALSE(handler_->EvaluateMacro("Thick", "PaperType", &list));
}

TEST_F(HandlerTest, OverrideForwardsToTheWrappedHandler) {
  Load(Feature("Duplex", "Off On", "Off") + Block("*ConstraintsArray:", {"LIST(Duplex.On,NOTALLOW,NONE,r)"}));
  struct Raise : Qzpf::CCstHandler_Override {
    using CCstHandler_Override::CCstHandler_Override;
    uint32_t GetFeatureAction(const std::string&) override { return 6; }
  } wrapper(handler_.get());
  Qzpf::CWhyCstInfo why;
  wrapper.CheckOptionChange(nullptr, 0, "Duplex", "On", &why);
  EXPECT_EQ(why.GetKind(), 4u);
  EXPECT_EQ(wrapper.GetFeatureAction("Duplex"), 6u);
  EXPECT_EQ(wrapper.GetBaseHandler(), handler_.get());
}

}  // namespace
