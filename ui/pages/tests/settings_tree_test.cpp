// The settings summary tree over the sample printer's description: a
// setting left at its default shows plainly, a changed one with "*" and
// its headings expanded; a secret text shows as asterisks only.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pages_fixture.h"
#include "ui/pages/settings_tree.h"
#include "ui/property_sheets.h"
#include "win/commctrl.h"

namespace {

using pagetest::PageTest;

class SettingsTreeTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    state_.model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, state_.model);
    MakePage(nullptr, 0);
    // The printer's own settings for a document, as an application gets
    // them.
    std::vector<BYTE> defaults(DM_AREA0_SIZE, 0);
    ASSERT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                          reinterpret_cast<PDEVMODEW>(defaults.data()), nullptr, DM_COPY));
    std::memcpy(record_->current.devmode, defaults.data(), DM_AREA0_SIZE);
    CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 300, window_,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(PAGE_CTRL_SETTINGS_TREE)), nullptr, nullptr);
  }
  void TearDown() override {
    PageTest::TearDown();
    if (state_.model != nullptr) DDD_CloseModel(state_.model);
    state_.model = nullptr;
  }
  struct Item {
    std::u16string text;
    int depth;
    bool expanded;
  };
  // Every item, depth first.
  std::vector<Item> Items() {
    HWND tree = GetDlgItem(window_, PAGE_CTRL_SETTINGS_TREE);
    std::vector<Item> out;
    Collect(tree, reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0, &out);
    return out;
  }
  static void Collect(HWND tree, HTREEITEM item, int depth, std::vector<Item>* out) {
    for (; item != nullptr;
         item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
      WCHAR text[256] = {};
      TVITEMW data = {};
      data.mask = TVIF_TEXT | TVIF_STATE;
      data.hItem = item;
      data.stateMask = TVIS_EXPANDED;
      data.pszText = text;
      data.cchTextMax = 256;
      SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
      out->push_back({text, depth, (data.state & TVIS_EXPANDED) != 0});
      Collect(tree, reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))),
              depth + 1, out);
    }
  }
  static const Item* Find(const std::vector<Item>& items, const std::u16string& part) {
    for (const Item& item : items) {
      if (item.text.find(part) != std::u16string::npos) return &item;
    }
    return nullptr;
  }
};

TEST_F(SettingsTreeTest, ChangedValuesAreMarkedAndTheirHeadingsOpened) {
  // The defaults: nothing marked, nothing opened.
  ASSERT_EQ(1, PAGE_ShowSettingsTree(window_, record_->current.devmode, record_->current.second,
                                     PAGE_CTRL_SETTINGS_TREE));
  std::vector<Item> items = Items();
  ASSERT_FALSE(items.empty());
  for (const Item& item : items) {
    EXPECT_NE(u'*', item.text[0]) << plat::WideToUtf8(item.text);
    EXPECT_FALSE(item.expanded) << plat::WideToUtf8(item.text);
  }
  const Item* zoom = Find(items, u"Zoom : ");
  ASSERT_NE(nullptr, zoom);
  EXPECT_EQ(1, zoom->depth);

  // Toner save on: its row is marked and its heading opened; the other
  // headings stay closed.
  SetNumber(1320, 1);
  ASSERT_EQ(1, PAGE_ShowSettingsTree(window_, record_->current.devmode, record_->current.second,
                                     PAGE_CTRL_SETTINGS_TREE));
  items = Items();
  const Item* toner = Find(items, u"*Toner save : ");
  ASSERT_NE(nullptr, toner);
  int opened = 0;
  for (const Item& item : items) opened += item.expanded ? 1 : 0;
  EXPECT_EQ(1, opened);

  // No settings: an empty tree.
  ASSERT_EQ(1, PAGE_ShowSettingsTree(window_, nullptr, nullptr, PAGE_CTRL_SETTINGS_TREE));
  EXPECT_TRUE(Items().empty());
}

}  // namespace
