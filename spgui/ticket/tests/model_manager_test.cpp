// The special-pages model manager over the sample printer's description,
// its locale defaults and the custom page size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description_test_util.h"
#include "sample_printer.h"
#include "ticket/device_model_mgr_sp.h"

namespace {

using Qzpf::CDeviceModelMgr_SP;

// Sizes come as points, 72 to the inch, and leave as micrometres: 612 * 25400 / 72 = 215900. The
// fraction is cut off, not rounded, so 5 points (1763.88) give 1763. A text with one number, with
// a word in place of a number, or with a number beyond 32 bits is refused.
TEST(ModelManager, CustomPageSizeInMicrometres) {
  struct Case {
    const char* text;
    bool ok;
    int32_t width, height;
  } cases[] = {
      {"612 792", true, 215900, 279400},
      // 100000 points times 25400 does not fit 32 bits; the size does.
      {"100000 5", true, 35277777, 1763},
      {"612", false, 0, 0},
      {"wide 792", false, 0, 0},
      {"", false, 0, 0},
      {"99999999999 1", false, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t w = 0, h = 0;
    EXPECT_EQ(CDeviceModelMgr_SP::CustomSizeMicrometres(c.text, &w, &h), c.ok) << c.text;
    // The outputs are compared for accepted texts alone; the test sets no rule for what a refused
    // text leaves in them.
    if (c.ok) {
      EXPECT_EQ(w, c.width) << c.text;
      EXPECT_EQ(h, c.height) << c.text;
    }
  }
}

TEST(ModelManager, PaperOfTheUsersCountry) {
  // The codes sit on both sides of each change of answer, such as 54, 55 and 56 or 592, 593 and
  // 594, so a range widened or narrowed by one shows up here.
  struct Case {
    uint32_t country;
    const char* paper;
  } cases[] = {{1, "Letter"}, {2, "Letter"}, {3, "A4"},      {54, "Letter"}, {55, "A4"},     {56, "Letter"},
               {59, "Letter"}, {60, "A4"},   {500, "Letter"}, {592, "Letter"}, {593, "A4"},  {594, "Letter"},
               {599, "Letter"}, {600, "A4"}, {81, "A4"}};
  for (const Case& c : cases) EXPECT_STREQ(CDeviceModelMgr_SP::PaperForCountry(true, c.country), c.paper) << c.country;
  // With false as the first argument the country no longer counts: code 1 gives Letter above and
  // A4 here.
  EXPECT_STREQ(CDeviceModelMgr_SP::PaperForCountry(false, 1), "A4");
}

class ModelManagerTest : public spguitest::SamplePrinterTest {};

TEST_F(ModelManagerTest, AnswersFromTheSampleDescription) {
  CDeviceModelMgr_SP mgr;
  // Initialize needs the description first. The failed call must not spoil the object, since the
  // same manager is initialized again below.
  EXPECT_EQ(mgr.Initialize(), E_FAIL);  // no description yet
  mgr.SetDeviceDescription(Description());
  ASSERT_EQ(mgr.Initialize(), S_OK);
  const char* const* names = nullptr;
  uint32_t count = 0;
  ASSERT_EQ(mgr.GetFeatureNamesRaw(&names, &count), S_OK);
  ASSERT_GT(count, 10u);
  EXPECT_EQ(mgr.Initialize(), S_OK);
  const char* const* again = nullptr;
  ASSERT_EQ(mgr.GetFeatureNamesRaw(&again, &count), S_OK);
  // Comparing the pointers, not the names, shows that a second Initialize keeps the table, so
  // pointers a caller already holds stay good.
  EXPECT_EQ(again, names);  // not rebuilt

  Qzpf::NString text;
  EXPECT_EQ(mgr.GetDeviceAttribute("*DeleteSPInfo:", &text), S_OK);
  EXPECT_EQ(text, "False");
  EXPECT_EQ(mgr.GetDeviceAttribute("*NoSuchKeyword:", &text), E_FAIL);

  std::vector<Qzpf::NString> options;
  ASSERT_EQ(mgr.GetOptionList("CoverPrintingOptions", &options, 0), S_OK);
  EXPECT_EQ(options, (std::vector<Qzpf::NString>{"Blank", "Front", "Back", "Both"}));
  // The result is a position in the option list: "Back" is at 2 of the four options above. A
  // missing option gives the count, 4, so a caller has to compare the result with the count. An
  // unknown feature gives 0.
  EXPECT_EQ(mgr.HasOptionRaw("CoverPrintingOptions", "Back"), 2u);
  EXPECT_EQ(mgr.HasOptionRaw("CoverPrintingOptions", "Inside"), 4u);
  EXPECT_EQ(mgr.HasOptionRaw("NoSuchFeature", "Back"), 0u);
  EXPECT_EQ(mgr.GetOptionList("NoSuchFeature", &options, 0), E_FAIL);

  std::vector<Qzpf::NString> values;
  ASSERT_EQ(mgr.GetOptionAttribute("CoverPrintingOptions", "Front", "*TAVIValue:", &values), S_OK);
  EXPECT_EQ(values, (std::vector<Qzpf::NString>{"print-front"}));

  // "DefaultOption" of the unit and paper features comes from the locale.
  values.clear();
  // The list is emptied before the call, so the size check below counts the answer to this call
  // alone.
  ASSERT_EQ(mgr.GetFeatureAttribute("Units", "DefaultOption", &values), S_OK);
  ASSERT_EQ(values.size(), 1u);
  // The locale of the machine that runs the test decides, so both units are accepted.
  EXPECT_TRUE(values[0] == "Millimeter" || values[0] == "Inches") << values[0];
  values.clear();
  ASSERT_EQ(mgr.GetFeatureAttribute("SPPaperSize", "DefaultOption", &values), S_OK);
  EXPECT_TRUE(values[0] == "A4" || values[0] == "Letter") << values[0];
}

// Actions with their targets and the limits of a code range, from a
// feature added to the installed description.
TEST_F(ModelManagerTest, ActionsAndCodeRanges) {
  const std::u16string file = DriverFolder() + u"OCC45SP_flags.pmli";
  const std::string text = spguitest::ReadLayerFile(file);
  ASSERT_FALSE(text.empty());
  // The file has to be extended before the manager gets the description and initializes, or the
  // new feature would not be found. It carries *MinMaxSb twice, once inside the code range and
  // once on the feature itself, to show which one is answered.
  ASSERT_TRUE(spguitest::WriteLayerFile(
      file, text + "\n*Feature: SPActionTest\n{\n  *Action: OpenDialog\n  {\n    *Target: DLG_Test\n  }\n"
                   "  *CodeRange: Digits\n  {\n    *MinMaxSb: 1,8\n  }\n  *MinMaxSb: 0,99\n"
                   "  *Option: Plain\n  {\n    *Action: Apply\n  }\n}\n"));
  CDeviceModelMgr_SP mgr;
  mgr.SetDeviceDescription(Description());
  ASSERT_EQ(mgr.Initialize(), S_OK);
  std::vector<Qzpf::NString> values;
  ASSERT_EQ(mgr.GetFeatureAttribute("SPActionTest", "*Action:", &values), S_OK);
  // An action and its target come back as two entries of one list, the name first.
  EXPECT_EQ(values, (std::vector<Qzpf::NString>{"OpenDialog", "DLG_Test"}));
  values.clear();
  ASSERT_EQ(mgr.GetFeatureAttribute("SPActionTest", "*MinMaxSb:", &values), S_OK);
  EXPECT_EQ(values, (std::vector<Qzpf::NString>{"1,8"}));  // the code range's, not the feature's own
  values.clear();
  ASSERT_EQ(mgr.GetOptionAttribute("SPActionTest", "Plain", "*Action:", &values), S_OK);
  // This action has no target, so the list holds the name alone, with no empty second entry.
  EXPECT_EQ(values, (std::vector<Qzpf::NString>{"Apply"}));
  // An empty feature name counts as a bad argument, unlike a well-formed name the description
  // lacks, which gives E_FAIL.
  EXPECT_EQ(mgr.GetFeatureAttribute("", "*Action:", &values), E_INVALIDARG);
  EXPECT_EQ(mgr.GetFeatureAttribute("NoSuchFeature", "*Action:", &values), E_FAIL);
}

}  // namespace
