// The layout index: items collected by group, row and description order,
// their kinds, levels, resources, features and help, the hierarchies with
// their switches, and the errors for names that are no items.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/layout_handler.h"
#include "settings_fake.h"
#include "sysroot_fixture.h"

using Qzpf::NameList;

namespace {

// A plain statement repeating an earlier sibling's keyword replaces its
// value, so items that share a keyword carry a block.
const char kLayout[] =
    "*Feature: RESDLL\n{\n*Option: Strings\n{\n*Name: S.rsb\n}\n*Option: Layout\n{\n*Name: L.rsb\n}\n*Option: Bare\n}\n"
    "*DefaultStringDLL: Strings\n*DefaultLayoutDLL: Bare\n"
    "*Feature: F\n{\n*DefaultOption: X\n*Option: X\n*Option: Y\n}\n"
    "*Feature: Dev\n{\n*DefaultOption: On\n*Option: On\n*Option: Off\n}\n"
    "*LayoutHierarchy: DOCPROP\n{\n*Tab: TAB_A\n{\n*Dialog: DLG_Nested\n}\n*PropSheet: PS_Main\n{\n*PropPage: PP_One\n}\n}\n"
    "*LayoutHierarchy: DEVPROP\n{\n"
    "*Switch: Dev\n{\n*Case: On\n{\n*Tab: TAB_Dev\n*Tab: TAB_Dev2\n}\n*Default: x\n{\n*Tab: TAB_Other\n}\n}\n"
    "*Switch: F\n{\n*Case: X\n{\n*Tab: TAB_X\n}\n}\n}\n"
    "*Dialog: DLG_Main\n{\n"
    "*Resource: xRESDLL.Layout.1234\n*Title: RESDLL.Layout.\n*rcNameID: RESDLL.Layout.12a\n"
    "*SubResource: RESDLL.Layout\n*FavoriteName: RESDLL.Bare.7\n*HelpTopic: help1\n*FavoriteID: fav\n"
    "*StaticText: A\n{\n*HelpTopic: hA\n}\n*ComboBox: B\n{\n*Feature: P\n}\n*StaticText: C\n"
    "*RadioButtons: RB\n{\n*RadioButton: RB1\n}\n*Menu: M_Inner\n{\n*MenuItem: MI1\n}\n"
    "*PushButton: BTN\n{\n*Node: N_Lost\n*StaticText: T_Inner\n}\n}\n"
    "*Dialog: DLG_Switch\n{\n*Switch: F\n{\n*Case: X\n{\n*Feature: P\n}\n*Default: any\n{\n*Feature: Q\n}\n}\n}\n"
    "*Dialog: DLG_Own\n{\n*Feature: Own\n*Switch: F\n{\n*Case: X\n{\n*Feature: P\n}\n}\n}\n"
    "*Dialog: DUP\n{\n*StaticText: DUP_Child\n}\n*Tab: DUP\n*Menu: M_Top\n";

class LayoutHandlerTest : public pcltest::SysRootTest {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs on a handler that did not
  // initialise. The hierarchy is resolved during this call, with the settings the manager holds at
  // that moment.
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    description_ = csttest::DescriptionFromText(kLayout);
    manager_ = std::make_unique<csttest::FakeModelMgr>(description_.get());
    ASSERT_TRUE(handler_.Initialize(description_.get(), manager_.get()));
  }
  // The order of the members is needed: they are destroyed from the last to the first, so the
  // handler goes before the manager, which it still asks for settings after initialisation, and
  // the manager before the description it was built on.
  std::unique_ptr<Qzpf::CDeviceDescription_PlugIn_bin> description_;
  std::unique_ptr<csttest::FakeModelMgr> manager_;
  Qzpf::CLayoutHandler handler_;
};

// Levels count from 1 at the top, so RB1 inside RB inside DLG_Main is at 3. DUP is declared first
// as a dialog and then as a tab, and the later declaration is the one found, with type 1.
TEST_F(LayoutHandlerTest, ItemsHaveTheirKindAndLevel) {
  struct Case {
    const char* name;
    Qzpf::LayoutTypeID type;
    uint32_t level;
  } cases[] = {{"DLG_Main", 2, 1}, {"A", 5, 2},     {"B", 7, 2},      {"RB", 12, 2},   {"RB1", 14, 3},
               {"M_Inner", 21, 2}, {"MI1", 22, 3},  {"M_Top", 21, 1}, {"BTN", 11, 2},  {"T_Inner", 5, 3},
               {"DUP", 1, 1},
               // The child of the discarded dialog "DUP" counts its level
               // through it: the discarded item lives as long as the index.
               {"DUP_Child", 5, 2}};
  // An unknown name throws, so each case catches for itself: the failure then names the item and
  // the remaining cases still run.
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(handler_.GetLayoutTypeID(c.name), c.type) << c.name;
      EXPECT_EQ(handler_.GetLayoutLevel(c.name), c.level) << c.name;
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
  // The hierarchy blocks name items; what they hold is not collected.
  EXPECT_THROW(handler_.GetLayoutTypeID("TAB_A"), std::invalid_argument);
  // A menu entry inside a simple control is no item.
  EXPECT_THROW(handler_.GetLayoutTypeID("N_Lost"), std::invalid_argument);
  NameList names;
  // Listing children goes by the statements in the block, so N_Lost is named here although looking
  // it up throws. A caller can't take each listed name for an item.
  handler_.EnumLayout("BTN", &names, false);
  EXPECT_EQ(names, (NameList{"N_Lost", "T_Inner"}));
  try {
    // The null result pointer does no harm here, since the lookup throws before there is a feature
    // to store. The message names the inner lookup, unlike the one from GetLayoutTypeID below,
    // which names the method called.
    handler_.GetFeature("N_Lost", nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "CLayoutHandler::GetInterpreter()");
  }
  try {
    handler_.GetLayoutTypeID("nothing");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "CLayoutHandler::GetLayoutTypeID()");
  }
}

TEST_F(LayoutHandlerTest, ChildrenByRowOrInDescriptionOrder) {
  // With false, children of one keyword stand together, so the static texts A and C come before
  // the combo box B, each group keeping its description order. With true they come just as the
  // block lists them.
  NameList grouped, ordered;
  handler_.EnumLayout("DLG_Main", &grouped, false);
  handler_.EnumLayout("DLG_Main", &ordered, true);
  EXPECT_EQ(grouped, (NameList{"M_Inner", "RB", "A", "C", "B", "BTN"}));
  EXPECT_EQ(ordered, (NameList{"A", "B", "C", "RB", "M_Inner", "BTN"}));
}

// A reference has the form feature.option.number, and the option's file name gives the module. The
// result tells whether a number could be taken, not whether a module was found: "RESDLL.Bare.7"
// succeeds with 7 and leaves the module alone, as Bare has no file, while "RESDLL.Layout.12a"
// fails after the module was already set to L.rsb. An empty number, as in Title, counts as 0.
TEST_F(LayoutHandlerTest, ResourceAttributesNameAModuleAndAnIdentifier) {
  struct Case {
    const char* attribute;
    bool found;
    const char16_t* module;
    uint32_t id;
  } cases[] = {
      {"Resource", true, u"L.rsb", 1234}, {"Title", true, u"L.rsb", 0}, {"Name", false, u"L.rsb", 0},
      {"SubResource", false, u"untouched", 0}, {"FavoriteName", true, u"untouched", 7},
  };
  for (const auto& c : cases) {
    std::u16string module = u"untouched";
    // The starting 99 shows that the identifier is set to 0 when the call fails, unlike the
    // module, which may keep its old text.
    uint32_t id = 99;
    EXPECT_EQ(handler_.GetResource("DLG_Main", c.attribute, &module, &id), c.found) << c.attribute;
    EXPECT_EQ(module, c.module) << c.attribute;
    EXPECT_EQ(id, c.id) << c.attribute;
  }
  std::u16string module;
  uint32_t id = 5;
  EXPECT_FALSE(handler_.GetResource("A", "Resource", &module, &id));
  EXPECT_EQ(id, 0u);
  // An attribute the handler doesn't know throws, whereas a known one missing from the item, as
  // with A above, just gives false.
  EXPECT_THROW(handler_.GetResource("DLG_Main", "Icon", &module, &id), std::invalid_argument);
  EXPECT_EQ(handler_.GetHelpID("DLG_Main"), "help1");
  EXPECT_EQ(handler_.GetFavoriteID("DLG_Main"), "fav");
  EXPECT_EQ(handler_.GetHelpID("A"), "hA");
  EXPECT_EQ(handler_.GetHelpID("B"), "");

  NameList dlls;
  EXPECT_TRUE(handler_.EnumResourceDllNames(&dlls));
  // Bare has no file name and adds nothing, and the list doesn't follow the description, where
  // Strings comes before Layout.
  EXPECT_EQ(dlls, (NameList{"L.rsb", "S.rsb"}));
  std::u16string file = u"kept";
  // The kind leads to the default statement, "*DefaultStringDLL: Strings", and from there to the
  // file name of that option, S.rsb.
  EXPECT_TRUE(handler_.GetResourceDllName("String", &file));
  EXPECT_EQ(file, u"S.rsb");
  // An option without a file name gives none.
  file = u"kept";
  EXPECT_FALSE(handler_.GetResourceDllName("Layout", &file));
  // No default statement exists for this kind, which is an ordinary false here and not an
  // exception.
  EXPECT_FALSE(handler_.GetResourceDllName("Icons", &file));
  EXPECT_EQ(file, u"kept");
}

TEST_F(LayoutHandlerTest, DefaultModulesNamedByFileName) {
  struct Case {
    const char* value;
    bool found;
    const char16_t* file;
  } cases[] = {{"Own.rsb", true, u"Own.rsb"}, {"..\\up.rsb", false, u"kept"}, {"C:x.rsb", false, u"kept"}};
  // The value names no option here, so it is taken as a file name itself, but only a plain one: a
  // value with a parent folder or a drive is refused and the result stays as it was.
  for (const auto& c : cases) {
    auto description = csttest::DescriptionFromText(std::string("*DefaultStringDLL: ") + c.value + "\n");
    Qzpf::CLayoutHandler handler;
    handler.Initialize(description.get(), manager_.get());
    std::u16string file = u"kept";
    EXPECT_EQ(handler.GetResourceDllName("String", &file), c.found) << c.value;
    EXPECT_EQ(file, c.file) << c.value;
  }
}

// F starts at its default X, so its case gives P. Y has no case and falls to the default branch
// with Q.
TEST_F(LayoutHandlerTest, FeaturesFollowTheSwitchBranches) {
  std::string feature;
  EXPECT_TRUE(handler_.GetFeature("DLG_Switch", &feature));
  EXPECT_EQ(feature, "P");
  manager_->current["F"] = "Y";
  EXPECT_TRUE(handler_.GetFeature("DLG_Switch", &feature));
  EXPECT_EQ(feature, "Q");
  // With F unreadable no branch can be chosen, not even the default one, and the result is left
  // alone. B names its feature without a switch and still answers.
  manager_->unreadable.insert("F");
  feature = "kept";
  EXPECT_FALSE(handler_.GetFeature("DLG_Switch", &feature));
  EXPECT_EQ(feature, "kept");
  EXPECT_TRUE(handler_.GetFeature("B", &feature));
  EXPECT_EQ(feature, "P");

  NameList features;
  // Collecting features doesn't pick a branch: both are gathered although F is still unreadable.
  handler_.GetFeatures("DLG_Switch", &features);
  EXPECT_EQ(features, (NameList{"P", "Q"}));
  NameList own;
  // A feature named directly in the block ends the search, so the P under the switch of DLG_Own is
  // not added.
  handler_.GetFeatures("DLG_Own", &own);
  EXPECT_EQ(own, NameList{"Own"});
}

TEST_F(LayoutHandlerTest, HierarchiesTabsAndSubLevels) {
  NameList top;
  EXPECT_TRUE(handler_.EnumTopLevels("DOCPROP", &top));
  // Nested names count as well, and they come alphabetically instead of by nesting.
  EXPECT_EQ(top, (NameList{"DLG_Nested", "PP_One", "PS_Main", "TAB_A"}));
  NameList tabs;
  EXPECT_TRUE(handler_.EnumTabs("DEVPROP", &tabs));
  EXPECT_EQ(tabs, (NameList{"TAB_Dev", "TAB_Dev2", "TAB_X"}));
  // Dev has no case for Off, so the default branch supplies TAB_Other, while the switch on F goes
  // on giving TAB_X. Tabs are thus worked out from the settings at each call.
  manager_->current["Dev"] = "Off";
  NameList other;
  handler_.EnumTabs("DEVPROP", &other);
  EXPECT_EQ(other, (NameList{"TAB_Other", "TAB_X"}));
  EXPECT_THROW(handler_.EnumTabs("PRINT", &other), std::invalid_argument);
  EXPECT_THROW(handler_.EnumTopLevels("docprop", &other), std::invalid_argument);

  // The hierarchy was fixed at initialisation, the device settings loaded
  // first for the device hierarchy's switches.
  EXPECT_EQ(manager_->loads, std::vector<uint32_t>{2});
  NameList below;
  EXPECT_TRUE(handler_.EnumSubLevels("Root", &below, false));
  // TAB_Dev and TAB_Dev2 are still listed although Dev is now Off, because this list comes from
  // initialisation. Both hierarchies are joined under Root, each parent ahead of what it holds.
  EXPECT_EQ(below, (NameList{"TAB_A", "DLG_Nested", "PS_Main", "PP_One", "TAB_Dev", "TAB_Dev2", "TAB_X"}));
  NameList pages;
  handler_.EnumSubLevels("PS_Main", &pages, true);
  EXPECT_EQ(pages, NameList{"PP_One"});
  NameList none;
  // A is an item but has no place in a hierarchy, which gives an empty list and still true.
  EXPECT_TRUE(handler_.EnumSubLevels("A", &none, false));
  EXPECT_TRUE(none.empty());
}

}  // namespace

#include "model/resource_handler.h"
#include "sample_printer.h"

namespace {

class SampleLayoutTest : public spguitest::SamplePrinterTest {};

// The path from a dialog to its title: the dialog's Name attribute gives the identifier, the
// default string module gives the file, and the resource handler loads that identifier from it.
// The file names carry no folder, so the handler is built on the description's own directory.
TEST_F(SampleLayoutTest, SpecialPagesDialogAndItsTitleString) {
  auto* description = Description();
  ASSERT_NE(description, nullptr);
  csttest::FakeModelMgr manager(description);
  Qzpf::CLayoutHandler handler;
  handler.Initialize(description, &manager);
  EXPECT_EQ(handler.GetLayoutTypeID("DLG_D045_SpecialPages"), 2u);
  std::u16string module, strings;
  uint32_t id = 0;
  ASSERT_TRUE(handler.GetResource("DLG_D045_SpecialPages", "Name", &module, &id));
  EXPECT_EQ(module, u"OCC45SP.rsb");
  EXPECT_EQ(id, 1200u);
  ASSERT_TRUE(handler.GetResourceDllName("String", &strings));
  Qzpf::CResourceHandler resources(description->GetSourceDirectory());
  std::u16string title;
  ASSERT_TRUE(resources.LoadString(strings, id, &title));
  EXPECT_EQ(title, u"Special Pages");
}

}  // namespace
