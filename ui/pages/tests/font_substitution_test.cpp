// The font substitution dialog over the sample printer: a chosen device font
// is written as printer data and read back by the next opening, Defaults
// followed by Cancel leaves the stored table alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ddd_model.h"
#include "core/printer_data.h"
#include "pages_fixture.h"
#include "ui/framework/page_lists.h"
#include "ui/pages/font_substitution.h"
#include "win/heap.h"

namespace fs = std::filesystem;
namespace ui = plat::ui;

namespace {

class FontSubstitutionTest : public pagetest::PageTest {
 protected:
  void SetUp() override {
    pagetest::PageTest::SetUp();
    const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts);
    for (const char* name : {"LiberationSans-Regular.ttf", "LiberationMono-Regular.ttf"}) {
      fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / name, fs::path(fonts) / name);
    }
    MakePage(nullptr, 0, {}, {PAGE_GetPageDesc(FONTSUB_GROUP)});
    state_.model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, state_.model);
    state_.printerName = &printerName_[0];
  }
  void TearDown() override {
    state_.printerName = nullptr;
    if (state_.model != nullptr) DDD_CloseModel(state_.model);
    state_.model = nullptr;
    pagetest::PageTest::TearDown();
  }
  INT_PTR Run(const std::vector<ui::Action>& actions) {
    ui::PushActions(actions);
    const INT_PTR answer = FONTSUB_OpenDialog(frame_, record_);
    for (const auto& played : ui::PlayedActions()) played_ += played.effect + (played.done ? "\n" : " (not done)\n");
    return answer;
  }
  std::string played_;
  // The stored substitute of a face, "-" when the printer data has none.
  std::u16string Stored(const std::u16string& face) {
    LPWSTR table = STORE_GetFontSubTable(printer_);
    if (table == nullptr) return u"?";
    LPCWSTR found = STORE_FindFontSubstitute(table, face.c_str());
    const std::u16string out = found != nullptr ? found : u"-";
    GlobalFree(table);
    return out;
  }
};

TEST_F(FontSubstitutionTest, TheTableRoundTripsThroughThePrinterData) {
  // The faces are listed in enumeration order; the substitutes are the
  // none entry, then the description's fonts (Courier, Line Printer).
  ASSERT_EQ(FONTSUB_CTRL_OK, Run({ui::PickText(FONTSUB_CTRL_LIST, u"Liberation Mono\t" + ResourceText(81)),
                                  ui::PickIndex(FONTSUB_CTRL_COMBO, 2), ui::Click(FONTSUB_CTRL_OK)}))
      << played_;
  EXPECT_EQ(u"Line Printer", Stored(u"Liberation Mono"));

  // The next opening shows the stored pair: picking its entry by that
  // text works, and Defaults then Cancel writes nothing.
  ASSERT_EQ(FONTSUB_CTRL_CANCEL,
            Run({ui::PickText(FONTSUB_CTRL_LIST, u"Liberation Mono\tLine Printer"), ui::Click(FONTSUB_CTRL_DEFAULTS),
                 ui::Click(FONTSUB_CTRL_CANCEL)}));
  EXPECT_EQ(u"Line Printer", Stored(u"Liberation Mono"));

  // Choosing the none entry removes the pair; Defaults before OK stores
  // the description's own table.
  ASSERT_EQ(FONTSUB_CTRL_OK, Run({ui::PickText(FONTSUB_CTRL_LIST, u"Liberation Mono\tLine Printer"),
                                  ui::PickIndex(FONTSUB_CTRL_COMBO, 0), ui::Click(FONTSUB_CTRL_OK)}));
  EXPECT_EQ(u"-", Stored(u"Liberation Mono"));
  ASSERT_EQ(FONTSUB_CTRL_OK, Run({ui::Click(FONTSUB_CTRL_DEFAULTS), ui::Click(FONTSUB_CTRL_OK)}));
  EXPECT_EQ(u"Courier", Stored(u"Courier"));
  for (const auto& played : ui::PlayedActions()) EXPECT_TRUE(played.done) << played.effect;
}

// A sheet that may not change the printer shows the substitutes disabled,
// and a pick in the combo box changes nothing.
TEST_F(FontSubstitutionTest, AReadOnlySheetChangesNothing) {
  state_.mayChange = 0;
  Run({ui::PickIndex(FONTSUB_CTRL_COMBO, 2), ui::Click(FONTSUB_CTRL_OK)});
  EXPECT_EQ(u"-", Stored(u"Liberation Mono"));
  EXPECT_EQ(u"-", Stored(u"Liberation Sans"));
}

}  // namespace
