// Target expressions: classification by separator and operator, option
// lists and words, numbers, text lengths, paper sides, logic and macros.
#include <gtest/gtest.h>

#include "constraints/target.h"
#include "settings_fake.h"
#include "sysroot_fixture.h"

using Qzpf::CTarget;
using Qzpf::OptionList;

namespace {

const char kDescription[] =
    "*Feature: PaperSize\n{\n*DefaultOption: A4\n"
    "*Option: A4\n{\n*PaperDimension: 297,210\n}\n"
    "*Option: A3\n{\n*PaperDimension: 297,420\n}\n"
    "*Option: Letter\n{\n*PaperDimension: 215.9,279.4\n}\n"
    "*Option: Custom\n{\n*PaperDimension: 100,150\n*UserSize: True\n}\n}\n"
    "*Feature: PaperType\n{\n*DefaultOption: Plain\n*Option: Plain\n*Option: Recycled\n*Option: Thick\n}\n"
    "*Feature: Copies\n{\n*DefaultOption: 1\n}\n"
    "*SwitchAttr: On\n"
    "*ConstraintMacro: CM_Types\n{\n*Switch: PaperSize\n{\n*Case: LIST(A4,Letter)\n{\n*Return: LIST(Plain,Recycled)\n}\n}\n"
    "*Return: Plain\n}\n"
    "*Macro: M_Fallback\n{\n*Return: Thick\n}\n"
    "*ConstraintMacro: CM_Missing\n{\n*Switch: NoSuchFeature\n{\n*Case: LIST(E_FAIL)\n{\n*Return: Recycled\n}\n}\n}\n"
    "*ConstraintMacro: CM_Attr\n{\n*Switch: $SwitchAttr\n{\n*Case: On\n{\n*Return: Thick\n}\n}\n}\n"
    "*ConstraintMacro: CM_NoAttr\n{\n*Switch: $Absent\n{\n*Case: E_FAIL\n{\n*Return: Thick\n}\n}\n}\n"
    "*ConstraintMacro: CM_Ring\n{\n*Return: @CM_Ring\n}\n";

class TargetTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    description_ = csttest::DescriptionFromText(kDescription);
    manager_ = std::make_unique<csttest::FakeModelMgr>(description_.get());
    access_ = std::make_unique<Qzpf::CPMLAccess>(description_.get());
    view_ = std::make_unique<Qzpf::CCstDMM>(manager_.get());
  }
  std::unique_ptr<CTarget> Make(const std::string& feature, const std::string& expression) {
    return CTarget::Create(feature, expression, access_.get(), view_.get());
  }
  OptionList Values(const std::string& feature, const std::string& expression) {
    OptionList list;
    Make(feature, expression)->Apply(&list);
    return list;
  }
  std::unique_ptr<Qzpf::CDeviceDescription_PlugIn_bin> description_;
  std::unique_ptr<csttest::FakeModelMgr> manager_;
  std::unique_ptr<Qzpf::CPMLAccess> access_;
  std::unique_ptr<Qzpf::CCstDMM> view_;
};

TEST_F(TargetTest, FactoryClassifiesBySeparatorAndOperator) {
  struct Case {
    const char* expression;
    uint32_t kind;
    const char* token;
  } cases[] = {
      {".A4", 1, "A4"},        {"&A4", 2, "A4"},           {"$<=10", 3, "<=10"}, {"#>=-5", 4, ">=-5"},
      {"^<=(1,2)", 5, "<=(1,2)"}, {":OPEN", 6, "OPEN"},     {".A4+A3", 1, "A4+A3"}, {".@CM_Types", 1, "@CM_Types"},
      {"#RANGE(1,10)", 4, "RANGE(1,10)"}, {".(A4)", 1, "A4"},
  };
  for (const auto& c : cases) {
    auto t = Make("PaperSize", c.expression);
    EXPECT_EQ(t->Kind(), c.kind) << c.expression;
    EXPECT_EQ(t->Token(), c.token) << c.expression;
  }
  EXPECT_NE(dynamic_cast<Qzpf::CTarget_Logic*>(Make("PaperSize", ".A4+A3").get()), nullptr);
  EXPECT_NE(dynamic_cast<Qzpf::CTarget_Value*>(Make("Copies", "#>=-5").get()), nullptr);
  EXPECT_NE(dynamic_cast<Qzpf::CTarget_Macro*>(Make("PaperType", ".@CM_Types").get()), nullptr);
}

TEST_F(TargetTest, OptionListsWordsAndNegation) {
  EXPECT_EQ(Values("PaperSize", ".LIST(A4,,A3)"), (OptionList{"A4", "A3"}));
  EXPECT_EQ(Values("PaperSize", ".DEFAULT"), (OptionList{"A4"}));
  manager_->current["PaperSize"] = "A3";
  EXPECT_EQ(Values("PaperType", ".CURRENT_PAPERSIZE"), (OptionList{"A3"}));
  EXPECT_EQ(Values("PaperType", ".DEFAULT_PAPERSIZE"), (OptionList{"A4"}));
  EXPECT_EQ(Values("PaperSize", ".USER_PAPERSIZE"), (OptionList{"Custom"}));
  EXPECT_EQ(Values("PaperSize", ".!A4"), (OptionList{"A3", "Letter", "Custom"}));
  // A trial value counts for CURRENT.
  view_->SetTrialOption("PaperSize", "Letter");
  EXPECT_EQ(Values("PaperSize", ".CURRENT"), (OptionList{"Letter"}));
  // No value read for an unreadable current value.
  manager_->unreadable.insert("PaperType");
  EXPECT_TRUE(Values("PaperType", ".CURRENT").empty());

  auto t = Make("PaperSize", ".!LIST(A4,A3)");
  EXPECT_FALSE(t->Test("A4"));
  EXPECT_TRUE(t->Test("Letter"));
  EXPECT_FALSE(Make("PaperSize", ".Nothing")->Test("A4"));
}

TEST_F(TargetTest, StoredOptionIgnoresArgumentAndTrialValue) {
  auto t = Make("PaperSize", "&A4");
  EXPECT_TRUE(t->Test("A3"));
  view_->SetTrialOption("PaperSize", "A3");
  EXPECT_TRUE(t->Test("A3"));
  manager_->current["PaperSize"] = "Letter";
  EXPECT_FALSE(t->Test("A4"));
}

TEST_F(TargetTest, NumbersCompareAndRange) {
  struct Case {
    const char* expression;
    const char* value;
    bool match;
  } cases[] = {
      {"#>=-5", "-5", true},   {"#>=-5", "-6", false},  {"#>5", "5", false},    {"#>5", "5.5", true},
      {"#<3", "2", true},      {"#<=3", "3", true},     {"#<=3", "x", true},    {"#RANGE(1,10)", "1", true},
      {"#RANGE(1,10)", "10", true}, {"#RANGE(1,10)", "0", false}, {"#RANGE(1,10)", "11", false},
      {"#!RANGE(1,10)", "11", true}, {"#7", "7", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Make("Copies", c.expression)->Test(c.value), c.match) << c.expression << " " << c.value;
  EXPECT_TRUE(Values("Copies", "#>1").empty());
}

TEST_F(TargetTest, TextLengthsBoundTheTextAndIgnoreNegation) {
  struct Case {
    const char* expression;
    const char16_t* text;
    bool match;
  } cases[] = {
      {"$>3", u"abcd", true}, {"$>3", u"abc", false}, {"$>=3", u"abc", true}, {"$<3", u"abc", false},
      {"$<=3", u"abc", true}, {"$!<=3", u"abc", true}, {"$3", u"anything", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Make("Name", c.expression)->TestText(c.text), c.match) << c.expression;
  auto t = Make("Name", "$<=3");
  EXPECT_FALSE(t->Test("ab"));
  EXPECT_TRUE(Values("Name", "$<=3").empty());
}

TEST_F(TargetTest, PaperSidesAreOrderedBeforeComparing) {
  struct Case {
    const char* expression;
    const char* option;
    bool match;
  } cases[] = {
      {"^<=(210.0,297.0)", "A4", true},    {"^<=(210.0,297.0)", "A3", false}, {"^<(210,297)", "A4", false},
      {"^>=(210,297)", "A3", true},        {"^WIDTH>(210)", "A3", true},      {"^WIDTH>(210)", "A4", false},
      {"^WIDTH<=(210)", "A4", true},       {"^LENGTH>=(420)", "A3", true},    {"^LENGTH<(297)", "Letter", true},
      {"^RANGE(200,290,220,300)", "A4", true}, {"^RANGE(200,270,220,300)", "Letter", true},
      {"^RANGE(200,290,220,300)", "A3", false}, {"^<=(210,297)", "NoSuch", false}, {"^!<=(210,297)", "A3", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Make("PaperType", c.expression)->Test(c.option), c.match) << c.expression << " " << c.option;
  EXPECT_EQ(Values("PaperType", "^<=(210,297)"), (OptionList{"A4", "Custom"}));
}

TEST_F(TargetTest, LogicCombinesPiecesByTheirOperators) {
  EXPECT_EQ(Values("PaperSize", ".A4+A3-Letter"), (OptionList{"A4", "A3"}));
  EXPECT_EQ(Values("PaperSize", ".A4+A3+Letter-A3"), (OptionList{"A4", "Letter"}));
  EXPECT_EQ(Values("PaperSize", ".!(A4+A3)"), (OptionList{"Letter", "Custom"}));
  // Only the first piece is negated here.
  EXPECT_EQ(Values("PaperSize", ".!A4+A3"), (OptionList{"A3", "Letter", "Custom"}));
  EXPECT_EQ(Values("PaperSize", ".LIST(A4,A3,Letter)*LIST(A3,Letter,Custom)"), (OptionList{"A3", "Letter"}));
  // Operators only inside a list that is not the whole expression: no
  // split point, read as the list it is.
  EXPECT_EQ(Values("PaperSize", ".LIST(A4-x,A3)"), (OptionList{"A4-x", "A3"}));
  EXPECT_TRUE(Values("PaperSize", ".^WIDTH>=(1820-A3").empty());
  // Pieces may be of any kind: sizes up to A4 without A4 itself.
  EXPECT_EQ(Values("PaperSize", ".^<=(210,297)-A4"), (OptionList{"Custom"}));

  struct Case {
    const char* expression;
    const char* option;
    bool match;
  } cases[] = {
      {".A4+A3-Letter", "A3", true}, {".A4+A3-Letter", "Letter", false}, {".A4+A3-A4", "A4", false},
      {".!(A4+A3)", "A4", false},    {".!(A4+A3)", "Letter", true},      {".!A4+A3", "A3", true},
      {".!A4+A3", "A4", false},      {".LIST(A4,A3)*LIST(A3)", "A3", true}, {".LIST(A4,A3)*LIST(A3)", "A4", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Make("PaperSize", c.expression)->Test(c.option), c.match) << c.expression << " " << c.option;
}

TEST_F(TargetTest, MacrosSelectTheirReturnBySwitchAndCase) {
  EXPECT_EQ(Values("PaperType", ".@CM_Types"), (OptionList{"Plain", "Recycled"}));
  view_->SetTrialOption("PaperSize", "A3");
  EXPECT_EQ(Values("PaperType", ".@CM_Types"), (OptionList{"Plain"}));
  EXPECT_TRUE(Make("PaperType", ".@CM_Types")->Test("Plain"));
  EXPECT_FALSE(Make("PaperType", ".@CM_Types")->Test("Recycled"));
  EXPECT_TRUE(Make("PaperType", ".!@CM_Types")->Test("Recycled"));
  // "*Macro:" is found when no constraint macro has the name.
  EXPECT_EQ(Values("PaperType", ".@M_Fallback"), (OptionList{"Thick"}));
  // An unreadable switch feature is the value "E_FAIL".
  EXPECT_EQ(Values("PaperType", ".@CM_Missing"), (OptionList{"Recycled"}));
  // A "$" switch reads the device attribute; an absent one selects nothing.
  EXPECT_EQ(Values("PaperType", ".@CM_Attr"), (OptionList{"Thick"}));
  EXPECT_TRUE(Values("PaperType", ".@CM_NoAttr").empty());
  EXPECT_TRUE(Values("PaperType", ".@CM_Undefined").empty());
  EXPECT_FALSE(Make("PaperType", ".@CM_Undefined")->Test("Plain"));
  // A macro that names itself ends without values instead of recursing on.
  EXPECT_TRUE(Values("PaperType", ".@CM_Ring").empty());

  OptionList list;
  EXPECT_TRUE(Qzpf::EvaluateConditionMacro(description_.get(), manager_.get(), "@CM_Types", "PaperType", &list));
  EXPECT_EQ(list, (OptionList{"Plain", "Recycled"}));
  EXPECT_FALSE(Qzpf::EvaluateConditionMacro(description_.get(), manager_.get(), "Plain", "PaperType", &list));
}

}  // namespace
