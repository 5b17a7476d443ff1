// Constraint statements and arrays: reading a statement, conjunction of
// an array's conditions, the features and options marked, and the causes
// and solutions a change fires.
#include <gtest/gtest.h>

#include "constraints/constraint.h"
#include "settings_fake.h"
#include "sysroot_fixture.h"

using Qzpf::CConstraint;
using Qzpf::CConstraintsArray;

namespace {

const char kFeatures[] =
    "*Feature: PaperSize\n{\n*DefaultOption: A4\n*Option: A4\n*Option: A3\n*Option: Letter\n}\n"
    "*Feature: PaperType\n{\n*DefaultOption: Plain\n*Option: Plain\n*Option: Envelope\n*Option: Thick\n}\n"
    "*Feature: Duplex\n{\n*DefaultOption: Off\n*Option: Off\n*Option: On\n}\n"
    "*Feature: Staple\n{\n*DefaultOption: None\n*Option: None\n*Option: Corner\n}\n"
    "*Feature: OutputPaperSize\n{\n*DefaultOption: A3\n*Option: A4\n*Option: A3\n}\n"
    "*Feature: Name\n{\n*DefaultOption: abc\n}\n";

class ArraysTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    description_ = csttest::DescriptionFromText(kFeatures);
    manager_ = std::make_unique<csttest::FakeModelMgr>(description_.get());
    access_ = std::make_unique<Qzpf::CPMLAccess>(description_.get());
    view_ = std::make_unique<Qzpf::CCstDMM>(manager_.get());
  }
  std::unique_ptr<CConstraintsArray> Array(const std::vector<std::string>& statements) {
    return std::make_unique<CConstraintsArray>(access_.get(), view_.get(), statements);
  }
  // Checks a change as the handler does: the option is the trial value.
  Qzpf::CWhyCstInfo Check(CConstraintsArray& array, const std::string& feature, const std::string& option) {
    Qzpf::CWhyCstInfo why;
    view_->SetTrialOption(feature, option);
    array.Check(nullptr, 0, feature, option, &why);
    view_->ClearTrialOptions();
    return why;
  }
  std::unique_ptr<Qzpf::CDeviceDescription_PlugIn_bin> description_;
  std::unique_ptr<csttest::FakeModelMgr> manager_;
  std::unique_ptr<Qzpf::CPMLAccess> access_;
  std::unique_ptr<Qzpf::CCstDMM> view_;
};

TEST_F(ArraysTest, StatementsAreSplitIntoTriggerActionSolutionsAndReason) {
  struct Case {
    const char* text;
    bool loads;
    uint32_t action, kind;
    const char* feature;
    std::vector<std::pair<std::string, std::string>> solutions;
    const char* reason;
  } cases[] = {
      {"LIST(PaperType.Envelope,NOTALLOW,NONE)", true, 4, 1, "PaperType", {}, ""},
      {"LIST(Duplex.On,SILENTCHANGE,LIST(Staple.None,PaperType.DEFAULT),because)", true, 1, 1, "Duplex",
       {{"Staple", "None"}, {"PaperType", "Plain"}}, "because"},
      {"LIST(Staple,HIDE,NONE)", true, 8, 0, "Staple", {}, ""},
      {"LIST(DocProp:OPEN,SILENTCHANGE,Duplex.CURRENT)", true, 1, 6, "DocProp", {{"Duplex", "Off"}}, ""},
      {"LIST(PaperSize^<=(210,297),DIMOUT,Staple.DEFAULT_PAPERSIZE)", true, 7, 5, "PaperSize",
       {{"Staple", "A4"}}, ""},
      {"LIST(Name$>3,NOTALLOW,NONE,too long)", true, 4, 3, "Name", {}, "too long"},
      {"LIST(Copies#RANGE(1,10),CHANGE,LIST(Staple.None,,NoDot))", true, 2, 4, "Copies",
       {{"Staple", "None"}, {"NoDot", "NoDot"}}, ""},
      {"LIST(Duplex&On,SHOW,Staple.UNREAD.DEFAULT)", true, 5, 2, "Duplex", {{"Staple", "UNREAD.DEFAULT"}}, ""},
      {"LIST(Duplex.On,SELECTION,NoFeature.DEFAULT)", true, 3, 1, "Duplex", {}, ""},
      {"LIST(Duplex.On,FORBID,NONE)", false, 0, 0, "", {}, ""},
      {"LIST(Duplex.On,NOTALLOW)", false, 0, 0, "", {}, ""},
  };
  for (const auto& c : cases) {
    CConstraint q(view_.get(), access_.get());
    ASSERT_EQ(q.LoadText(c.text), c.loads) << c.text;
    if (!c.loads) continue;
    EXPECT_EQ(q.GetAction(), c.action) << c.text;
    EXPECT_EQ(q.GetKind(), c.kind) << c.text;
    EXPECT_EQ(q.GetFeatureName(), c.feature) << c.text;
    EXPECT_EQ(q.Solutions(), c.solutions) << c.text;
    EXPECT_EQ(q.Reason(), c.reason) << c.text;
    EXPECT_EQ(q.Trigger() == nullptr, c.kind == 0) << c.text;
  }
}

TEST_F(ArraysTest, AStatementFiresOnlyWhileEveryOtherConditionHolds) {
  auto array = Array({"LIST(Duplex.On,NOTALLOW,NONE,no duplex on envelopes)", "LIST(PaperType.Envelope,NORMAL,NONE)",
                      "LIST(Missing.X,NORMAL,NONE)", "LIST(DocProp:OPEN,SILENTCHANGE,Duplex.Off)"});
  // The condition on PaperType fails; the one on a feature this device
  // lacks is disregarded, and the event is no condition.
  EXPECT_EQ(Check(*array, "Duplex", "On").GetKind(), 0u);
  manager_->current["PaperType"] = "Envelope";
  Qzpf::CWhyCstInfo why = Check(*array, "Duplex", "On");
  EXPECT_EQ(why.GetKind(), 4u);
  EXPECT_EQ(why.GetText(), "no duplex on envelopes");
  ASSERT_EQ(why.GetCauses().size(), 2u);
  EXPECT_EQ(why.GetCauses()[0].feature, "PaperType");
  EXPECT_EQ(why.GetCauses()[0].option, "Envelope");
  EXPECT_EQ(why.GetCauses()[1].feature, "Missing");
  EXPECT_EQ(why.GetCauses()[1].option, "");
  // A NORMAL statement never fires, also when its own trigger matches.
  EXPECT_EQ(Check(*array, "PaperType", "Envelope").GetKind(), 0u);
  // An unreadable value of an existing feature blocks the whole array.
  manager_->unreadable.insert("PaperType");
  EXPECT_EQ(Check(*array, "Duplex", "On").GetKind(), 0u);
}

TEST_F(ArraysTest, TheHighestActionWinsAndTheLastReasonStays) {
  auto array = Array({"LIST(Duplex.On,CHANGE,Staple.None,first)", "LIST(Duplex.!Off,SILENTCHANGE,LIST(PaperType.Plain,PaperSize.CURRENT_PAPERSIZE),second)",
                      "LIST(Duplex.On,SELECTION,OutputPaperSize.CURRENT_OUTPUTPAPERSIZE,third)"});
  manager_->current["PaperSize"] = "Letter";
  Qzpf::CWhyCstInfo why = Check(*array, "Duplex", "On");
  EXPECT_EQ(why.GetKind(), 3u);
  EXPECT_EQ(why.GetText(), "third");
  std::vector<std::pair<std::string, std::string>> solutions;
  for (const auto& s : why.GetSolutions()) solutions.emplace_back(s.feature, s.option);
  EXPECT_EQ(solutions, (std::vector<std::pair<std::string, std::string>>{
                           {"Staple", "None"}, {"PaperType", "Plain"}, {"PaperSize", "Letter"}, {"OutputPaperSize", "A3"}}));
  // Current paper words that cannot be read drop their solution.
  manager_->unreadable.insert("OutputPaperSize");
  EXPECT_EQ(Check(*array, "Duplex", "On").GetSolutions().size(), 3u);
}

TEST_F(ArraysTest, PreConfigurationBlockFiresOnChangeAndOnTheEvent) {
  auto array = Array({"LIST(Duplex.!On,SILENTCHANGE,Duplex.On)", "LIST(DocProp:OPEN,SILENTCHANGE,Duplex.On)",
                      "LIST(Printing:START,SILENTCHANGE,Duplex.On)"});
  Qzpf::CWhyCstInfo why = Check(*array, "Duplex", "Off");
  EXPECT_EQ(why.GetKind(), 1u);
  ASSERT_EQ(why.GetSolutions().size(), 1u);
  EXPECT_EQ(why.GetSolutions()[0].option, "On");
  EXPECT_EQ(Check(*array, "Duplex", "On").GetKind(), 0u);
  // The event fires while Duplex is not On.
  why = Check(*array, "DocProp", "OPEN");
  EXPECT_EQ(why.GetKind(), 1u);
  EXPECT_EQ(why.GetSolutions().size(), 1u);
  manager_->current["Duplex"] = "On";
  EXPECT_EQ(Check(*array, "DocProp", "OPEN").GetKind(), 0u);
}

TEST_F(ArraysTest, MarkingsOfFeaturesAndOptions) {
  // Every statement with a trigger is also a condition of the others, so
  // the option marking stands in an array of its own.
  auto array = Array({"LIST(Staple,HIDE,NONE)", "LIST(Duplex,NORMAL,NONE)", "LIST(PaperSize.A4,NORMAL,NONE)",
                      "LIST(PaperType:EV,DIMOUT,NONE)", "LIST(Name$>1,NORMAL,NONE)"});
  auto marks = Array({"LIST(PaperType.LIST(Envelope,Thick),DIMOUT,NONE,heavy)", "LIST(PaperSize.A4,NORMAL,NONE)",
                      "LIST(PaperType:EV,HIDE,NONE)"});
  Qzpf::CCstFeaturesInfo features;
  array->CollectFeatures(nullptr, 0, &features);
  ASSERT_EQ(features.GetEntries().size(), 2u);
  EXPECT_EQ(features.GetEntries()[0].feature, "Staple");
  EXPECT_EQ(features.GetEntries()[0].action, 8u);
  EXPECT_EQ(features.GetEntries()[1].action, 0u);

  Qzpf::CCstOptionsInfo options;
  marks->CollectOptions(nullptr, 0, "PaperType", &options);
  ASSERT_EQ(options.GetEntries().size(), 2u);
  EXPECT_EQ(options.GetEntries()[1].option, "Thick");
  EXPECT_EQ(options.GetEntries()[1].action, 7u);
  EXPECT_EQ(options.GetEntries()[1].reason, "heavy");

  // Once a condition fails nothing is marked.
  manager_->current["PaperSize"] = "A3";
  Qzpf::CCstFeaturesInfo none;
  array->CollectFeatures(nullptr, 0, &none);
  EXPECT_TRUE(none.GetEntries().empty());
  Qzpf::CCstOptionsInfo noOptions;
  marks->CollectOptions(nullptr, 0, "PaperType", &noOptions);
  EXPECT_TRUE(noOptions.GetEntries().empty());
  // A text length condition counts too.
  manager_->current["PaperSize"] = "A4";
  manager_->current["Name"] = "a";
  Qzpf::CCstFeaturesInfo shortName;
  array->CollectFeatures(nullptr, 0, &shortName);
  EXPECT_TRUE(shortName.GetEntries().empty());
}

}  // namespace
