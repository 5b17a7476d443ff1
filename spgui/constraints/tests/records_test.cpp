// The settings view's trial options and the merging rules of the
// explanation records.
#include <gtest/gtest.h>

#include "constraints/cst_dmm.h"
#include "settings_fake.h"
#include "sysroot_fixture.h"

namespace {

class SettingsViewTest : public pcltest::SysRootTest {};

// The fake manager seeds Duplex with "Off" from its default, so each read shows whether the trial
// map or the stored value answered.
TEST_F(SettingsViewTest, TrialValuesHideTheStoredValueUntilCleared) {
  auto description = csttest::DescriptionFromText(
      "*Feature: Duplex\n{\n*DefaultOption: Off\n*Option: Off\n*Option: On\n}\n");
  csttest::FakeModelMgr manager(description.get());
  Qzpf::CCstDMM view(&manager);
  EXPECT_TRUE(view.HasFeature("Duplex"));
  // The description text declares only Duplex, so the view must know PageOrder without a
  // "*Feature:" element, while an undeclared name such as Staple stays unknown.
  EXPECT_TRUE(view.HasFeature("PageOrder"));
  EXPECT_FALSE(view.HasFeature("Staple"));

  view.SetTrialOption("Duplex", "On");
  std::string option;
  std::u16string wide;
  EXPECT_EQ(view.GetOption("Duplex", &option), S_OK);
  EXPECT_EQ(option, "On");
  EXPECT_EQ(view.GetOptionW("Duplex", &wide), S_OK);
  EXPECT_EQ(wide, u"On");
  // GetStoredOption goes past the trial map, so "Off" still comes back while the trial value is
  // "On".
  EXPECT_EQ(view.GetStoredOption("Duplex", &option), S_OK);
  EXPECT_EQ(option, "Off");

  // An empty trial value is still a value.
  view.SetTrialOption("Duplex", "");
  EXPECT_EQ(view.GetOption("Duplex", &option), S_OK);
  EXPECT_EQ(option, "");
  view.SetTrialOptionInt("Copies", -12);
  EXPECT_EQ(view.GetTrialOptions().at("Copies"), "-12");
  // 0xD800 is a high surrogate without its partner and has no UTF-8 form; the conversion must fail
  // and leave no half-made entry under "Name".
  EXPECT_EQ(view.SetTrialOptionW("Name", std::u16string(1, char16_t(0xD800))), E_FAIL);
  EXPECT_EQ(view.GetTrialOptions().count("Name"), 0u);
  view.EraseTrialOption("Duplex");
  EXPECT_EQ(view.GetOption("Duplex", &option), S_OK);
  EXPECT_EQ(option, "Off");
  view.ClearTrialOptions();
  EXPECT_TRUE(view.GetTrialOptions().empty());
  EXPECT_NE(view.GetOption("Staple", &option), S_OK);
}

// A forced marking replaces the normal one even when it is lower, as 8 against 7 gives 7. The
// exception is a forced action below 4 meeting a normal one of 4 or more: 4 against 3 stays 4,
// while 3 against 1 becomes 1.
TEST(ExplanationRecords, ForcedMarkingsWinExceptBelowFourOverFourOrMore) {
  struct Case {
    uint32_t normal, forced, result;
  } cases[] = {{3, 1, 1}, {4, 1, 4}, {8, 7, 7}, {0, 5, 5}, {4, 3, 4}, {2, 0, 0}};
  for (const auto& c : cases) {
    Qzpf::CCstFeaturesInfo mine, forced;
    mine.AddFeature("F", c.normal);
    forced.AddFeature("F", c.forced);
    // "G" exists only on the forced side, so the merge has to append it after the entries already
    // there.
    forced.AddFeature("G", 2);
    mine.Merge(forced);
    ASSERT_EQ(mine.GetEntries().size(), 2u);
    EXPECT_EQ(mine.GetEntries()[0].action, c.result) << c.normal << " " << c.forced;
    EXPECT_EQ(mine.GetEntries()[1].feature, "G");

    Qzpf::CCstOptionsInfo options, forcedOptions;
    options.AddOption("o", c.normal, "normal");
    forcedOptions.AddOption("o", c.forced, "forced");
    options.Merge(forcedOptions);
    EXPECT_EQ(options.GetEntries()[0].action, c.result);
    // The reason travels with the winning action; a mixed pair would explain a marking that is not
    // in force.
    EXPECT_EQ(options.GetEntries()[0].reason, c.result == c.forced ? "forced" : "normal");
  }
}

// Adding, unlike merging, lets the higher action win whatever the order of the calls: 4 then 2 and
// 2 then 4 both end at 4.
TEST(ExplanationRecords, AddingKeepsTheHigherActionAndItsReason) {
  Qzpf::CCstOptionsInfo a;
  a.AddOption("o", 4, "first");
  a.AddOption("o", 2, "second");
  EXPECT_EQ(a.GetEntries()[0].action, 4u);
  EXPECT_EQ(a.GetEntries()[0].reason, "first");
  Qzpf::CCstOptionsInfo b;
  b.AddOption("o", 2, "first");
  b.AddOption("o", 4, "second");
  EXPECT_EQ(b.GetEntries()[0].reason, "second");

  Qzpf::CCstFeaturesInfo f;
  f.AddFeature("F", 7);
  f.AddFeature("F", 2);
  // Action 0 still makes an entry, hence the size of 2.
  f.AddFeature("G", 0);
  ASSERT_EQ(f.GetEntries().size(), 2u);
  EXPECT_EQ(f.GetEntries()[0].action, 7u);

  Qzpf::CFinalSolutionsInfo s;
  s.Add("F", "a");
  s.Add("G", "b");
  // A second option for a feature replaces the first, so the solutions hold one option per
  // feature.
  s.Add("F", "c");
  ASSERT_EQ(s.GetEntries().size(), 2u);
  EXPECT_TRUE(s.Contains("F", "c"));
  EXPECT_FALSE(s.Contains("F", "a"));

  Qzpf::CWhyCstInfo w;
  w.AddCause("F", "a", 1);
  // Causes are not made unique: the same one added twice counts twice.
  w.AddCause("F", "a", 1);
  w.SetKind(3);
  w.SetText("why");
  EXPECT_EQ(w.GetCauses().size(), 2u);
  w.Clear();
  EXPECT_EQ(w.GetKind(), 0u);
  EXPECT_TRUE(w.GetCauses().empty());
  EXPECT_TRUE(w.GetText().empty());
}

}  // namespace
