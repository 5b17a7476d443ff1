// Value texts of feature values: numbers with their divisor and sign,
// captions and option names of the sample printer's description, paper
// names with their size in either unit, and the resource texts of the
// fixed features.
#include <gtest/gtest.h>

#include <string>

#include "core/ddd_model.h"
#include "core/value_access.h"
#include "framework_fixture.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "win/module.h"
#include "sysroot_fixture.h"
#include "ui/itemlogic/item_texts.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/winspool.h"

namespace {

// Checks the texts shown for feature values, from bare numbers up to complete settings of the
// sample printer. The first tests call the number formatter and its zero padding directly, without
// a printer. The later ones open the sample printer, load the resource module as data and build an
// evaluation context over the model and settings, which a helper uses to ask for a caption or a
// value text. Results are compared as UTF-8, so failures print readably.
std::string Narrow(LPCWSTR text) { return plat::WideToUtf8(text); }

TEST(ScaledValue, SignDivisorAndZeros) {
  struct Case {
    uint16_t type;
    // The bits are read according to the type: -1294967296 as unsigned type 5 is 4294967296 -
    // 1294967296 = 3000000000.
    int32_t value;
    uint32_t divisor;
    // With whole set the fraction is cut toward zero, so -15 over 10 gives -1. Without it -5 over
    // 10 must keep its sign although the whole part is 0.
    int whole;
    const char* text;
  } cases[] = {
      {4, -5, 10, 0, "-0.5"},     {4, -15, 10, 0, "-1.5"},  {4, 1205, 100, 0, "12.05"},
      {4, 1205, 1000, 0, "1.205"}, {4, 1200, 100, 0, "12.00"}, {5, -1294967296, 1, 0, "3000000000"},
      {2, -7, 1, 0, "-7"},        {3, 65535, 1, 0, "65535"}, {4, -15, 10, 1, "-1"},
      {8, 255, 10, 0, "25.5"},    {10, 7, 100, 0, "0.07"},
  };
  for (const Case& c : cases) {
    WCHAR out[UI_VALUE_TEXT_CHARS];
    ASSERT_TRUE(UI_FormatScaledValue(c.whole, out, c.divisor, c.type, &c.value)) << c.text;
    EXPECT_EQ(c.text, Narrow(out)) << "type " << c.type << " value " << c.value;
  }
  // Starts with a character in place, so the empty result proves that refusing type 9 also clears
  // the buffer.
  WCHAR out[UI_VALUE_TEXT_CHARS] = {u'x', 0};
  const int32_t value = 1;
  EXPECT_FALSE(UI_FormatScaledValue(0, out, 10, 9, &value));
  EXPECT_EQ(0, out[0]);
}

TEST(ScaledValue, FractionZeros) {
  struct Case {
    uint32_t remainder, divisor;
    const char* zeros;
  } cases[] = {{5, 100, "0"}, {0, 10, ""}, {5, 1000, "00"}, {50, 1000, "0"}, {123, 100, ""}};
  // The zeros fill the gap between the remainder's digits and the divisor's decimal places: 5 over
  // 1000 has one digit for three places and needs two. A remainder that is already long enough,
  // such as 123 over 100, gets an empty string that must still be freed.
  for (const Case& c : cases) {
    LPWSTR zeros = UI_FractionZeros(c.remainder, c.divisor);
    ASSERT_NE(nullptr, zeros);
    EXPECT_EQ(c.zeros, Narrow(zeros)) << c.remainder << "/" << c.divisor;
    GlobalFree(zeros);
  }
}

class ValueTextTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(fwtest::OpenSamplePrinter(&printer_, &model_));
    module_ = LoadLibraryExW((plat::spooler::DriverFolder() + u"\\pclres.rsb").c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module_);
    ASSERT_TRUE(UI_SettingsInit(&set_));
    // The context only gathers the model and the settings' pointers, so both must exist before it
    // is built.
    ctx_ = EVAL_CTX{model_, set_.devmode, set_.second, nullptr};
  }
  void TearDown() override {
    // Released in the reverse order of SetUp, with the base fixture last.
    UI_SettingsFree(&set_);
    FreeLibrary(module_);
    DDD_CloseModel(model_);
    ClosePrinter(printer_);
    pcltest::SysRootTest::TearDown();
  }
  std::string Text(uint16_t feature, const void* value, UI_TEXT_OPTIONS options = {0, 0}, int limits = 0) {
    WCHAR out[UI_VALUE_TEXT_CHARS];
    if (!UI_BuildValueText(limits, module_, &ctx_, out, feature, value, &options)) return "<none>";
    return Narrow(out);
  }
  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
  SETTINGS_SET set_ = {};
  HMODULE module_ = nullptr;
  EVAL_CTX ctx_ = {};
};

TEST_F(ValueTextTest, FixedFeaturesAndNumbers) {
  const uint8_t on = 1, off = 0;
  EXPECT_EQ("Annotation", Text(1297, nullptr));
  EXPECT_EQ("On", Text(1297, &on));
  EXPECT_EQ("Off", Text(1297, &off));
  EXPECT_EQ("Paper Source", Text(286, nullptr));
  EXPECT_EQ("Document Name", Text(298, nullptr));
  // Only the first line of a text is shown; the newline and what follows are dropped.
  EXPECT_EQ("Quarterly report", Text(298, u"Quarterly report\nsecond line"));
  EXPECT_EQ("(none)", Text(5129, u""));
  // Secrets are masked without telling their length.
  EXPECT_EQ("********", Text(5129, u"1234"));
  EXPECT_EQ("********", Text(5130, u"98765432109"));
  const int16_t adjust = -12;
  EXPECT_EQ("-1.2", Text(268, &adjust));
  const uint16_t copies = 25;
  EXPECT_EQ("25", Text(12, &copies));
}

}  // namespace

namespace {

TEST_F(ValueTextTest, PaperSizeInEitherUnit) {
  // The sizes are in tenths of a millimetre: 2100 by 2970 shows as 210 x 297 mm.
  ASSERT_EQ(0, DM_SetValueTyped(set_.devmode, set_.second, 1863, 3u, 2100u));
  ASSERT_EQ(0, DM_SetValueTyped(set_.devmode, set_.second, 1864, 3u, 2970u));
  const uint16_t user = 256;
  const std::string mm = Text(8, &user);
  const std::string inch = Text(8, &user, {1, 0});
  // The second option leaves one decimal and cuts instead of rounding: 2100 / 254 is about 8.27
  // and shows as 8.2, and 11.69 shows as 11.6.
  const std::string tenths = Text(8, &user, {1, 1});
  EXPECT_NE(std::string::npos, mm.find("210 x 297 mm")) << mm;
  EXPECT_NE(std::string::npos, inch.find("8.27 x 11.69 in")) << inch;
  EXPECT_NE(std::string::npos, tenths.find("8.2 x 11.6 in")) << tenths;
  EXPECT_NE("<none>", Text(8, nullptr));
}

}  // namespace
