// The settings summary tree over the sample printer's description: a
// setting left at its default shows plainly, a changed one with "*" and
// its headings expanded; a secret text shows as asterisks only.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/favorites.h"
#include "core/dm_merge.h"
#include "core/margins_stamps.h"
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
                                     PAGE_CTRL_SETTINGS_TREE, 0));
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
                                     PAGE_CTRL_SETTINGS_TREE, 0));
  items = Items();
  const Item* toner = Find(items, u"*Toner save : ");
  ASSERT_NE(nullptr, toner);
  int opened = 0;
  for (const Item& item : items) opened += item.expanded ? 1 : 0;
  EXPECT_EQ(1, opened);

  // No settings: an empty tree.
  ASSERT_EQ(1, PAGE_ShowSettingsTree(window_, nullptr, nullptr, PAGE_CTRL_SETTINGS_TREE, 0));
  EXPECT_TRUE(Items().empty());
}

// A favorite that keeps its own margins lists every paper with its four
// margins; only the one changed margin is marked, and only its paper and
// the heading are opened. Without its own margins no paper is listed.
TEST_F(SettingsTreeTest, TheFavoritesPaperMarginsMarkTheOneChangedMargin) {
  // A4 (paper code 9), portrait: the left margin 12 mm.
  PAPER_MARGIN margin{{46, 46, 46, 120}};
  ASSERT_TRUE(STORE_WriteFavoriteMargin(printer_, state_.model, 3, 1, u"9", &margin));
  // The custom size (paper code 262) is 200 by 150 mm.
  DM_FEATURE_ID width = 0, length = 0, name = 0;
  ASSERT_TRUE(DM_FindCustomPaperSlot(262, DMT_INT16, &width, &length, &name, nullptr, 0));
  SetNumber(width, 2000);
  SetNumber(length, 1500);
  struct Case {
    uint64_t own;  // feature 387
    bool listed;
  } cases[] = {{0, false}, {1, true}};
  for (const Case& c : cases) {
    SetNumber(387, c.own);
    ASSERT_EQ(1, PAGE_ShowSettingsTree(window_, record_->current.devmode, record_->current.second,
                                       PAGE_CTRL_SETTINGS_TREE, 3));
    const std::vector<Item> items = Items();
    const Item* heading = Find(items, u"Paper margins");
    ASSERT_EQ(c.listed, heading != nullptr) << c.own;
    if (!c.listed) continue;
    EXPECT_TRUE(heading->expanded);
    std::vector<std::u16string> a4, a3;
    bool a4Open = false, a3Open = true;
    for (size_t n = 0; n < items.size(); ++n) {
      if (items[n].depth != heading->depth + 1) continue;
      std::vector<std::u16string>* into = items[n].text == u"A4" ? &a4 : items[n].text == u"A3" ? &a3 : nullptr;
      if (into == nullptr) continue;
      (items[n].text == u"A4" ? a4Open : a3Open) = items[n].expanded;
      for (size_t m = n + 1; m < items.size() && items[m].depth > items[n].depth; ++m) into->push_back(items[m].text);
    }
    EXPECT_EQ((std::vector<std::u16string>{u"*Left margin : 12.0", u"Right margin : 4.6", u"Top margin : 4.6",
                                           u"Bottom margin : 4.6"}),
              a4);
    EXPECT_TRUE(a4Open);
    EXPECT_EQ(4u, a3.size());
    EXPECT_FALSE(a3Open) << "a paper of default margins stays closed";
    // The custom size is listed under its own name with its size.
    std::u16string custom;
    for (const Item& item : items) {
      if (item.depth == heading->depth + 1 && item.text.rfind(u"Custom", 0) == 0) custom = item.text;
    }
    EXPECT_EQ(u"Custom size, 200 x 150 mm", custom);
  }
  // No favorite: no margins of one.
  ASSERT_EQ(1, PAGE_ShowSettingsTree(window_, record_->current.devmode, record_->current.second,
                                     PAGE_CTRL_SETTINGS_TREE, 0));
  EXPECT_EQ(nullptr, Find(Items(), u"Paper margins"));
}

// The stamp's font is marked when its face is not the default stamp's.
TEST_F(SettingsTreeTest, TheStampFontIsMarkedWhenItIsNotTheDefaultStampsFace) {
  STAMP_RECORD stamp{};
  STORE_DefaultStamp(&stamp, STORE_GetDefaultStampSpec());
  const std::u16string face = stamp.font.lfFaceName;
  ASSERT_FALSE(face.empty());
  SetText(297, u"Draft");
  struct Case {
    std::u16string face;
    std::u16string shown;
  } cases[] = {{face, u"Font : " + face}, {u"Courier New", u"*Font : Courier New"}};
  for (const Case& c : cases) {
    SetText(305, c.face);
    ASSERT_EQ(1, PAGE_ShowSettingsTree(window_, record_->current.devmode, record_->current.second,
                                       PAGE_CTRL_SETTINGS_TREE, 0));
    const std::vector<Item> items = Items();
    const Item* font = Find(items, u"Font : ");
    ASSERT_NE(nullptr, font) << plat::WideToUtf8(c.face);
    EXPECT_EQ(c.shown, font->text);
    const Item* heading = Find(items, u"Stamp");
    ASSERT_NE(nullptr, heading);
    EXPECT_EQ(c.shown[0] == u'*', heading->expanded);
  }
  // No stamp name: no stamp heading.
  SetText(297, u"");
  ASSERT_EQ(1, PAGE_ShowSettingsTree(window_, record_->current.devmode, record_->current.second,
                                     PAGE_CTRL_SETTINGS_TREE, 0));
  for (const Item& item : Items()) EXPECT_NE(u"Stamp", item.text);
}

// The page numbers that get a sheet put in before them show as one list
// under the inserted sheets, marked when the first is set.
TEST_F(SettingsTreeTest, TheInsertedSheetsListTheirPageNumbers) {
  // The sheet's tristate 1: the sheets put in at listed pages.
  state_.sheetFlags |= 0x8000000u;
  struct Case {
    std::vector<uint64_t> pages;  // features 1834 onwards
    std::u16string shown;
  } cases[] = {
      {{0}, u"Separator sheets : "},
      {{3, 7, 12}, u"*Separator sheets : 3,7,12"},
      {{5, 0, 9}, u"*Separator sheets : 5"},
  };
  for (const Case& c : cases) {
    for (uint16_t n = 0; n < 20; ++n) SetNumber(static_cast<DM_FEATURE_ID>(1834 + n), n < c.pages.size() ? c.pages[n] : 0);
    ASSERT_EQ(1, PAGE_ShowSettingsTree(window_, record_->current.devmode, record_->current.second,
                                       PAGE_CTRL_SETTINGS_TREE, 0));
    const std::vector<Item> items = Items();
    const Item* list = Find(items, u"Separator sheets : ");
    ASSERT_NE(nullptr, list) << plat::WideToUtf8(c.shown);
    EXPECT_EQ(c.shown, list->text);
    const Item* heading = Find(items, u"Inserted sheets");
    ASSERT_NE(nullptr, heading);
    EXPECT_EQ(list->depth, heading->depth + 1);
    EXPECT_EQ(c.shown[0] == u'*', heading->expanded) << plat::WideToUtf8(c.shown);
  }
}

// The two profile files show under their switches: "None" while a switch
// is off, whatever file name is left behind, and the printer's own monitor
// profile in place of the monitor profile's file.
TEST_F(SettingsTreeTest, TheProfileFilesShowUnderTheirSwitches) {
  SetText(1832, u"office.icc");
  SetText(1833, u"screen.icc");
  struct Case {
    uint64_t printer, monitor, own;  // features 1303, 1304, 1305
    std::u16string printerShown, monitorShown;
  } cases[] = {
      {0, 0, 0, u"Printer profile : None", u"Monitor profile : None"},
      {1, 1, 0, u"*Printer profile : office.icc", u"Monitor profile : screen.icc"},
      {0, 1, 1, u"Printer profile : None", u"*Monitor profile : Printer default"},
      {0, 0, 1, u"Printer profile : None", u"*Monitor profile : Printer default"},
  };
  for (const Case& c : cases) {
    SetNumber(1303, c.printer);
    SetNumber(1304, c.monitor);
    SetNumber(1305, c.own);
    ASSERT_EQ(1, PAGE_ShowSettingsTree(window_, record_->current.devmode, record_->current.second,
                                       PAGE_CTRL_SETTINGS_TREE, 0));
    const std::vector<Item> items = Items();
    const Item* printer = Find(items, u"Printer profile : ");
    const Item* monitor = Find(items, u"Monitor profile : ");
    ASSERT_NE(nullptr, printer) << plat::WideToUtf8(c.printerShown);
    ASSERT_NE(nullptr, monitor) << plat::WideToUtf8(c.monitorShown);
    EXPECT_EQ(c.printerShown, printer->text);
    EXPECT_EQ(c.monitorShown, monitor->text);
    const Item* heading = Find(items, u"Driver colour matching");
    ASSERT_NE(nullptr, heading);
    EXPECT_EQ(c.printerShown[0] == u'*' || c.monitorShown[0] == u'*', heading->expanded);
  }
}

}  // namespace
