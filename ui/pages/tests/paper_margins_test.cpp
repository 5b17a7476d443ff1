// The custom papers' margins of the margin page: the page's slot order, the
// side icons, and margins stored per user or printer-wide, each read back
// only by its own choice, with the default button resetting the store.
#include <gtest/gtest.h>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "pages_fixture.h"
#include "ui/pages/paper_margins.h"
#include "win/heap.h"

namespace {

TEST(MarginSlots, StoreOrderToSlotsAndBack) {
  const PAPER_MARGIN stored = {{1, 2, 3, 4}};
  int32_t slot[4] = {};
  MARGIN_ToSlots(&stored, slot);
  EXPECT_EQ((std::vector<int32_t>{4, 1, 3, 2}), std::vector<int32_t>(slot, slot + 4));
  PAPER_MARGIN back = {};
  MARGIN_FromSlots(slot, &back);
  EXPECT_EQ(0, std::memcmp(&stored, &back, sizeof(back)));
}

TEST(MarginIcons, SideIconsByOrientation) {
  const struct {
    int32_t orientation, items, control, result, icon;
  } cases[] = {
      {1, 2, 1661, 0, 876}, {2, 2, 1661, 0, 900}, {1, 2, 1662, 0, 882}, {2, 2, 1662, 0, 881},
      {1, 2, 1663, 0, 884}, {2, 2, 1663, 0, 883}, {1, 2, 1664, 0, 880}, {2, 2, 1664, 0, 879},
      {1, 3, 1661, 1, -1},  {3, 2, 1661, 1, -1},  {2, 1, 1661, 1, -1},  {1, 2, 1665, 1, -1},
  };
  for (const auto& c : cases) {
    int32_t icon = -1;
    EXPECT_EQ(c.result, MARGIN_IconId(c.orientation, c.items, c.control, &icon)) << c.orientation << "/" << c.control;
    EXPECT_EQ(c.icon, icon) << c.orientation << "/" << c.items << "/" << c.control;
  }
}

class PaperMarginsTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    // The page stores with the sheet's handle, which may write.
    ClosePrinter(printer_);
    PRINTER_DEFAULTSW all = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(&printerName_[0], &printer_, &all));
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    key_ = DDD_GetHeaderFieldText(model_->mainReader, 30, 0);
  }
  void TearDown() override {
    if (key_ != nullptr) GlobalFree(key_);
    if (model_ != nullptr) DDD_CloseModel(model_);
    uitest::InstalledPrinterTest::TearDown();
  }
  // The first listed paper's slots as the store gives them for the choice.
  std::vector<int32_t> Read(int32_t perUser) {
    MARGIN_PAGE_DATA data = {};
    EXPECT_EQ(1, MARGIN_LoadPapers(printer_, model_, key_, perUser, 1, kCodes, 2, &data));
    std::vector<int32_t> out(data.listed[0].slot, data.listed[0].slot + 4);
    MARGIN_FreeData(&data);
    return out;
  }
  void Store(int32_t perUser, const std::vector<int32_t>& slots, bool reset = false) {
    MARGIN_PAGE_DATA data = {};
    ASSERT_EQ(1, MARGIN_LoadPapers(printer_, model_, key_, perUser, 1, kCodes, 2, &data));
    if (reset) {
      MARGIN_SetDefaults(&data);
    } else {
      std::copy(slots.begin(), slots.end(), data.listed[0].slot);
    }
    EXPECT_EQ(1, MARGIN_StorePapers(printer_, model_, key_, perUser, 1, &data));
    MARGIN_FreeData(&data);
  }
  static constexpr uint16_t kCodes[2] = {256, 262};
  DDD_MODEL* model_ = nullptr;
  LPWSTR key_ = nullptr;
};
constexpr uint16_t PaperMarginsTest::kCodes[2];

TEST_F(PaperMarginsTest, MarginsAreStoredPerUserOrPrinterWide) {
  const std::vector<int32_t> defaults = {MARGIN_DEFAULT, MARGIN_DEFAULT, MARGIN_DEFAULT, MARGIN_DEFAULT};
  EXPECT_EQ(defaults, Read(1));
  EXPECT_EQ(defaults, Read(0));

  Store(1, {50, 60, 70, 80});
  EXPECT_EQ((std::vector<int32_t>{50, 60, 70, 80}), Read(1));
  EXPECT_EQ(defaults, Read(0)) << "a user's margins are not the printer's";

  Store(0, {90, 100, 110, 120});
  EXPECT_EQ((std::vector<int32_t>{90, 100, 110, 120}), Read(0));
  EXPECT_EQ((std::vector<int32_t>{50, 60, 70, 80}), Read(1)) << "the printer's margins are not the user's";

  // The default button: the printer-wide store is reset and the listed
  // papers written with the default margin.
  Store(0, {}, true);
  EXPECT_EQ(defaults, Read(0));
  EXPECT_EQ((std::vector<int32_t>{50, 60, 70, 80}), Read(1));
  Store(1, {}, true);
  EXPECT_EQ(defaults, Read(1));
}

}  // namespace
