// The stamp page and its dialogs on the sample printer's document sheet:
// stamps made, renamed, refused and deleted through the scripted user, the
// stamp store read back, and a stamp chosen on the page printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/margins_stamps.h"
#include "pages_test_support.h"
#include "ui/pages/stamps.h"

namespace {

using pagetest::ui::Click;
using pagetest::ui::ChooseTab;
using pagetest::ui::Type;
namespace ui = plat::ui;

constexpr int kStampTab = 3;

class StampPageTest : public pagetest::DocumentSheetTest {
 protected:
  void SetUp() override {
    pagetest::DocumentSheetTest::SetUp();
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
  }
  void TearDown() override {
    if (model_ != nullptr) DDD_CloseModel(model_);
    pagetest::DocumentSheetTest::TearDown();
  }
  bool Stored(const std::u16string& name, STAMP_RECORD* record = nullptr) {
    STAMP_RECORD scratch{};
    return STORE_StampExists(printer_, name.c_str(), model_) == STAMP_OK &&
           STORE_GetStamp(printer_, name.c_str(), record != nullptr ? record : &scratch, FALSE, model_) == STAMP_OK;
  }
  DDD_MODEL* model_ = nullptr;
};

TEST_F(StampPageTest, ANewTextStampIsNamedAfterItsTextStoredAndChosen) {
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), Click(1358), Type(1388, u"SECRET COPY"), Click(1408), Click(IDOK)}))
      << Played();
  EXPECT_EQ(u"SECRET COPY", pagetest::TextOf(after_.data(), 299)) << Played();
  EXPECT_EQ(u"SECRET COPY", pagetest::TextOf(after_.data(), 297)) << "the name follows the text";
  STAMP_RECORD record{};
  ASSERT_TRUE(Stored(u"SECRET COPY", &record));
  EXPECT_EQ(u"SECRET COPY", std::u16string(record.text));
}

}  // namespace
