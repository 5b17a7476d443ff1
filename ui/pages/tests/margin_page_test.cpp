// The margin page through the scripted user: page 2 opens it, it lists the
// custom papers, its default button resets the user's stored margins on OK,
// and Cancel leaves them as they were.
#include <gtest/gtest.h>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "pages_test_support.h"
#include "ui/pages/paper_margins.h"
#include "win/heap.h"

namespace ui = plat::ui;

namespace {

class MarginPageTest : public pagetest::DocumentSheetTest {
 protected:
  // The user's stored margin of the custom size (262), in slot order.
  std::vector<int32_t> UserMargin() {
    std::vector<int32_t> out;
    WithStore([&](DDD_MODEL* model, LPWSTR key) {
      MARGIN_PAGE_DATA data = {};
      ASSERT_EQ(1, MARGIN_LoadPapers(printer_, model, key, 1, 1, kCodes, 1, &data));
      out.assign(data.listed[0].slot, data.listed[0].slot + 4);
      MARGIN_FreeData(&data);
    });
    return out;
  }
  void StoreUserMargin(const std::vector<int32_t>& slots) {
    WithStore([&](DDD_MODEL* model, LPWSTR key) {
      MARGIN_PAGE_DATA data = {};
      ASSERT_EQ(1, MARGIN_LoadPapers(printer_, model, key, 1, 1, kCodes, 1, &data));
      std::copy(slots.begin(), slots.end(), data.listed[0].slot);
      EXPECT_EQ(1, MARGIN_StorePapers(printer_, model, key, 1, 1, &data));
      MARGIN_FreeData(&data);
    });
  }
  template <typename Use>
  void WithStore(Use use) {
    DDD_MODEL* model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model);
    LPWSTR key = DDD_GetHeaderFieldText(model->mainReader, 30, 0);
    use(model, key);
    if (key != nullptr) GlobalFree(key);
    DDD_CloseModel(model);
  }
  static constexpr uint16_t kCodes[1] = {262};
};
constexpr uint16_t MarginPageTest::kCodes[1];

const std::vector<int32_t> kStored = {50, 60, 70, 80};

TEST_F(MarginPageTest, ThePageListsTheCustomPapers) {
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(1), ui::Click(MARGIN_CTRL_OPEN_BUTTON),
                       ui::PickText(1361, u"User defined size, 210 x 297 mm"),
                       ui::PickText(1361, u"Custom1, 210 x 297 mm"), ui::PickText(1361, u"A4"), ui::Click(IDCANCEL),
                       ui::Click(IDOK)}))
      << Played();
  const auto played = ui::PlayedActions();
  ASSERT_EQ(7u, played.size()) << Played();
  EXPECT_TRUE(played[1].done) << Played();
  EXPECT_EQ(u"Paper Margins", played[2].windowTitle) << Played();
  EXPECT_TRUE(played[2].done) << "the user-defined size is listed\n" << Played();
  EXPECT_TRUE(played[3].done) << "the custom size is listed\n" << Played();
  EXPECT_FALSE(played[4].done) << "a paper without its own margins is not\n" << Played();
}

// The default button and the way the page is left, against the user's
// stored margin of the custom size.
TEST_F(MarginPageTest, TheDefaultButtonResetsOnlyWhenThePageIsApplied) {
  const std::vector<int32_t> defaults(4, MARGIN_DEFAULT);
  const struct {
    const char* what;
    int32_t pageButton;
    std::vector<int32_t> after;
  } cases[] = {
      {"OK on the page", IDOK, defaults},
      {"Cancel on the page", IDCANCEL, kStored},
  };
  for (const auto& c : cases) {
    StoreUserMargin(kStored);
    ASSERT_EQ(kStored, UserMargin());
    ui::ResetScript();
    ASSERT_EQ(IDOK, Run({ui::ChooseTab(1), ui::Click(MARGIN_CTRL_OPEN_BUTTON), ui::Click(1090),
                         ui::Click(c.pageButton), ui::Click(IDOK)}))
        << Played();
    EXPECT_EQ(c.after, UserMargin()) << c.what << "\n" << Played();
  }
}

// A margin typed for the custom size: stored for the user on OK, refused
// with a message and the old value put back when it is no margin or would
// cover the paper (OK then keeps the old margin), and nothing stored on
// Cancel.
TEST_F(MarginPageTest, ATypedMarginIsStoredForTheUserOnOk) {
  const std::vector<int32_t> defaults(4, MARGIN_DEFAULT);
  const struct {
    const char* what;
    int32_t ctrlId;
    std::u16string typed;
    int32_t pageButton;
    std::vector<int32_t> after;
    size_t boxes;
  } cases[] = {
      {"top, OK", 1666, u"120", IDOK, {120, 46, 46, 46}, 0},
      {"bottom, OK", 1681, u"75", IDOK, {46, 46, 75, 46}, 0},
      {"left, OK", 1676, u"0", IDOK, {46, 0, 46, 46}, 0},
      {"right, OK", 1686, u"300", IDOK, {46, 46, 46, 300}, 0},
      {"top, Cancel", 1666, u"120", IDCANCEL, defaults, 0},
      {"covers the paper", 1666, u"9000", IDOK, defaults, 1},
      {"not a number", 1681, u"ab", IDOK, defaults, 1},
  };
  for (const auto& c : cases) {
    StoreUserMargin(defaults);
    ui::ResetScript();
    ui::ClearMessageBoxes();
    std::vector<ui::Action> actions = {ui::ChooseTab(1), ui::Click(MARGIN_CTRL_OPEN_BUTTON),
                                       ui::PickText(1361, u"Custom1, 210 x 297 mm"), ui::Type(c.ctrlId, c.typed),
                                       ui::Click(c.pageButton)};
    actions.push_back(ui::Click(IDOK));
    ASSERT_EQ(IDOK, Run(actions)) << c.what << "\n" << Played();
    EXPECT_EQ(c.after, UserMargin()) << c.what << "\n" << Played();
    EXPECT_EQ(c.boxes, Boxes().size()) << c.what << "\n" << Played();
  }
}

}  // namespace
