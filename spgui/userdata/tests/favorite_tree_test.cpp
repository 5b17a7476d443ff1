// The settings tree of the favorites edit dialog, read from the tree
// window itself while the scripted user selects favorites.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "session_fixture.h"
#include "specialpages/sp_element.h"
#include "specialpages/sp_list_model.h"
#include "userdata/custom_forms.h"
#include "userdata/favorite_tree.h"
#include "win/commctrl.h"
#include "win/window.h"

namespace {

namespace ui = plat::ui;
using Qzpf::NString;
using Qzpf::WString;

constexpr int kOpenButton = 4618;
constexpr int kList = 4801;
constexpr int kImport = 4809;
constexpr int kTree = 4811;

// One line per tree item: two spaces per level, "+" before an opened
// item, then its text.
void ReadItems(HWND tree, HTREEITEM item, int depth, std::vector<std::string>* lines) {
  for (; item; item = reinterpret_cast<HTREEITEM>(
                   SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
    WCHAR text[256] = {};
    TVITEMW get{};
    get.mask = TVIF_TEXT | TVIF_STATE;
    get.hItem = item;
    get.pszText = text;
    get.cchTextMax = 255;
    get.stateMask = TVIS_EXPANDED;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get));
    lines->push_back(std::string(depth * 2, ' ') + ((get.state & TVIS_EXPANDED) ? "+" : "") +
                     plat::WideToUtf8(text));
    ReadItems(tree,
              reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))),
              depth + 1, lines);
  }
}

std::vector<std::string> ReadTree(HWND dialog) {
  HWND tree = GetDlgItem(dialog, kTree);
  std::vector<std::string> lines;
  ReadItems(tree, reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0, &lines);
  return lines;
}

class FavoriteTreeTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallUserDataDialogs();
    StartSession();
    std::filesystem::create_directories(plat::ToHostPath(u"C:\\Favorites"));
    std::ofstream(plat::ToHostPath(u"C:\\Favorites\\handouts.kvj"), std::ios::binary)
        << "[Header]\r\nModel Name=Office Colour MFP C45 PCL XL\r\nDRVVersion=0\r\nLang=1033\r\nSel Name=Handouts\r\n"
           "[Sel Comment]\r\nString1=\r\n[SheetsPerSide]\r\nKeyword=Two\r\n";
  }
  // The tree as it stands after each group of actions.
  std::vector<std::vector<std::string>> Play(const std::vector<std::vector<ui::Action>>& steps) {
    std::vector<std::vector<std::string>> trees;
    std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DocSettings");
    ui::PushAction(ui::Click(kOpenButton));
    for (const auto& step : steps) {
      ui::PushActions(step);
      ui::PushAction(ui::Look([&](HWND dialog) { trees.push_back(ReadTree(dialog)); }));
    }
    ui::PushAction(ui::Click(IDCANCEL));
    ui::PushAction(ui::Click(IDCANCEL));
    sheet->Open();
    EXPECT_EQ(ui::PendingActions(), 0u);
    ui::ResetScript();
    return trees;
  }
};

// The part of the tree that differs between favorites; the rest shows the
// defaults, unmarked and closed, whatever favorite is selected.
std::vector<std::string> Finishing(const std::vector<std::string>& tree) {
  return std::vector<std::string>(tree.begin(), tree.begin() + std::min<size_t>(4, tree.size()));
}

TEST_F(FavoriteTreeTest, WhatTheSelectedFavoriteStoresIsMarkedAndOpened) {
  ASSERT_EQ(Data()->SetOption("SheetsPerSide", "Four"), S_OK);
  struct Case {
    int index;
    std::vector<std::string> finishing;
  } cases[] = {
      // Nothing stored: the defaults, not the current settings.
      {0, {"Document Settings", "  Finishing", "    Sheets per side : 1", "    Collate sets : Off"}},
      // A favorite of the description.
      {1, {"+Document Settings", "  +Finishing", "    *Sheets per side : 2", "    *Collate sets : On"}},
      // An imported one that stores one value only.
      {2, {"+Document Settings", "  +Finishing", "    *Sheets per side : 2", "    Collate sets : Off"}},
      // Back to the first: rebuilt again.
      {0, {"Document Settings", "  Finishing", "    Sheets per side : 1", "    Collate sets : Off"}},
  };
  std::vector<std::vector<ui::Action>> steps{{ui::Click(kImport), ui::FileAnswer(u"C:\\Favorites\\handouts.kvj")}};
  for (const Case& c : cases) steps.push_back({ui::PickIndex(kList, c.index)});
  NString during;
  steps.back().push_back(ui::Look([&](HWND) { Data()->GetOption("SheetsPerSide", &during); }));
  const auto trees = Play(steps);
  ASSERT_EQ(trees.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Finishing(trees[i + 1]), cases[i].finishing) << "case " << i;
    // Below the first page the tree is the same for every favorite.
    EXPECT_EQ(std::vector<std::string>(trees[i + 1].begin() + 4, trees[i + 1].end()),
              std::vector<std::string>(trees[1].begin() + 4, trees[1].end()))
        << "case " << i;
  }
  // The pages that the sheet holds are shown once, below it; the
  // favorites' own controls not at all.
  for (const std::string& line : trees[1]) {
    EXPECT_EQ(line.find("Favorite"), std::string::npos) << line;
    EXPECT_NE(line, "Finishing");
  }
  // The favorite's values stood in the settings only while the tree was
  // built.
  EXPECT_EQ(during, "Four");
  NString after;
  Data()->GetOption("SheetsPerSide", &after);
  EXPECT_EQ(after, "Four");
}

// A favorite that stores a watermark with its own colour and font, and
// the pages that separator sheets follow.
constexpr char kStamped[] =
    "[Header]\r\nModel Name=Office Colour MFP C45 PCL XL\r\nDRVVersion=0\r\nLang=1033\r\nSel Name=Stamped\r\n"
    "[Sel Comment]\r\nString1=\r\n[wmName]\r\nKeyword=Urgent\r\n"
    // Red raised to 255; green and blue stay at the default's 128.
    "[wmColor]\r\nKeyword=8421631\r\n"
    // The default font made italic.
    "[wmLogfont]\r\nKeyword=30000000000000000000000000000000bc02000001000000000000224c0069006200650072006100740069006f00"
    "6e002000530061006e00730000000000000000000000000000000000000000000000000000000000000000000000\r\n"
    "[SeparatorLocation01]\r\nKeyword=3\r\n[SeparatorLocation02]\r\nKeyword=0\r\n"
    "[SeparatorLocation05]\r\nKeyword=12\r\n";

// The lines of `tree` from the first that equals `first`, as many as
// `count`; nothing when no line does.
std::vector<std::string> Block(const std::vector<std::string>& tree, const std::string& first, size_t count) {
  const auto at = std::find(tree.begin(), tree.end(), first);
  if (at == tree.end()) return {};
  return std::vector<std::string>(at, at + std::min<size_t>(count, tree.end() - at));
}

TEST_F(FavoriteTreeTest, AWatermarksColourAndFontAndTheSeparatorPagesShowTheirParts) {
  std::ofstream(plat::ToHostPath(u"C:\\Favorites\\stamped.kvj"), std::ios::binary) << kStamped;
  const auto trees = Play({{ui::Click(kImport), ui::FileAnswer(u"C:\\Favorites\\stamped.kvj"), ui::PickIndex(kList, 2)},
                           {ui::PickIndex(kList, 0)}});
  ASSERT_EQ(trees.size(), 2u);
  const std::vector<std::string>& stamped = trees[0];
  // The watermark page opens its menu, the menu the edit dialog; only
  // the parts that differ from the defaults are marked.
  EXPECT_EQ(Block(stamped, "  +Watermark", 5),
            (std::vector<std::string>{"  +Watermark", "    *Name : Urgent", "    +Watermark menu", "      +Edit Watermark",
                                      "        *Name : Urgent"}));
  EXPECT_EQ(Block(stamped, "        +Colour", 4),
            (std::vector<std::string>{"        +Colour", "          *R : 255", "          G : 128", "          B : 128"}));
  EXPECT_EQ(Block(stamped, "        +Font", 4),
            (std::vector<std::string>{"        +Font", "          Font : Liberation Sans", "          Size : 48",
                                      "          *Style : Bold Italic"}));
  // The nonzero pages in the order of their features.
  EXPECT_EQ(Block(stamped, "    +Separator Sheets", 3),
            (std::vector<std::string>{"    +Separator Sheets", "      Insert separator sheets : Off",
                                      "      *After pages : 3,12"}));
  // Nothing stored: no watermark, so no menu below its page, and no
  // separator pages, so nothing marked.
  const std::vector<std::string>& plain = trees[1];
  EXPECT_EQ(Block(plain, "  Watermark", 3),
            (std::vector<std::string>{"  Watermark", "    Name : ", "  Paper Output"}));
  EXPECT_EQ(Block(plain, "    Separator Sheets", 3),
            (std::vector<std::string>{"    Separator Sheets", "      Insert separator sheets : Off",
                                      "      After pages : "}));
  for (const std::string& line : plain) EXPECT_EQ(line.find('*'), std::string::npos) << line;
}

TEST_F(FavoriteTreeTest, TheSpecialPagesOfTheSettingsShowBelowTheirPageMarked) {
  const std::vector<std::string> empty = {"  Special Pages", "    Special Pages"};
  // No special pages: the group stays, without children.
  EXPECT_EQ(Block(Play({{ui::PickIndex(kList, 0)}})[0], empty[0], 3),
            (std::vector<std::string>{empty[0], empty[1], "  Watermark"}));
  Qzpf::CSP_ListViewDisplayInfo model;
  model.LoadFromBlob(Data(), nullptr, 0);  // the description's codes of the values
  model.Append(std::make_unique<Qzpf::CSP_InsertElement>(Qzpf::SPPaper{"A4", "", "", "", 0, 0}, "After", "Off", 1, 2));
  model.Append(std::make_unique<Qzpf::CSP_ExceptionElement>(Qzpf::SPPaper{"A3", "", "", "", 0, 0}, "", 4, 6));
  uint32_t size = 0;
  const uint8_t* blob = model.Serialize(&size);
  ASSERT_EQ(Data()->SetOptionBinary("SpecialPagesSummary", blob, size), S_OK);
  // Whatever the favorite, the settings' own special pages, in list
  // order, each marked: kind, then where it goes, then its paper (whose
  // text is the list's own).
  for (int favorite : {0, 1}) {
    const std::vector<std::string> block = Block(Play({{ui::PickIndex(kList, favorite)}})[0], "  +Special Pages", 5);
    ASSERT_EQ(block.size(), 5u) << favorite;
    EXPECT_EQ(block[1], "    +Special Pages");
    EXPECT_EQ(block[2], "      *Insert : 2 : Sheets: 1; A4, White, Plain");
    EXPECT_EQ(block[3], "      *Exception : 4-6 : A3, White, Plain");
    EXPECT_EQ(block[4].find("  Watermark"), 0u) << block[4];
  }
}

// Whatever the favorite, every value shows its name, none the model's
// stand-in for a value without one.
TEST_F(FavoriteTreeTest, EveryValueShowsItsName) {
  std::ofstream(plat::ToHostPath(u"C:\\Favorites\\stamped.kvj"), std::ios::binary) << kStamped;
  const auto trees = Play({{ui::Click(kImport), ui::FileAnswer(u"C:\\Favorites\\stamped.kvj"), ui::PickIndex(kList, 2)},
                           {ui::PickIndex(kList, 0)},
                           {ui::PickIndex(kList, 1)}});
  ASSERT_EQ(trees.size(), 3u);
  for (const auto& tree : trees) {
    ASSERT_FALSE(tree.empty());
    for (const std::string& line : tree) EXPECT_EQ(line.find("unknown"), std::string::npos) << line;
  }
  // The watermark's kind, border, time and repetition, and the
  // installed options, by their names.
  const std::vector<std::string>& stamped = trees[0];
  EXPECT_EQ(Block(stamped, "        *Name : Urgent", 2), (std::vector<std::string>{"        *Name : Urgent", "        Type : Text"}));
  for (const char* line : {"        Time : Date and time", "        Border : Off", "        Repeat on the whole page : Off",
                           "        Position : Centre", "    Fax Module : Not installed", "      Bold : Off"})
    EXPECT_NE(std::find(stamped.begin(), stamped.end(), line), stamped.end()) << line;
}

// The button the special pages row stands for opens the special pages
// list itself.
TEST_F(FavoriteTreeTest, TheSpecialPagesPageOpensTheList) {
  constexpr int kListButton = 11204;
  constexpr int kSpecialPagesList = 4530;
  bool listed = false;
  std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DocSettings");
  ui::PushActions({ui::ChooseTabTitled(u"Special Pages"), ui::Click(kListButton),
                   ui::Look([&](HWND dialog) { listed = GetDlgItem(dialog, kSpecialPagesList) != nullptr; }),
                   ui::Click(IDCANCEL), ui::Click(IDCANCEL)});
  sheet->Open();
  EXPECT_EQ(ui::PendingActions(), 0u);
  ui::ResetScript();
  EXPECT_TRUE(listed);
}

TEST(FavoriteLengthTextTest, TenthsOfAMillimetreInTheUsersUnit) {
  struct Case {
    int32_t tenths;
    int decimals;
    const char* units;
    const char16_t* text;
  } cases[] = {
      {-12, 1, "Millimeter", u"-1.2"},  {-12, 1, "Inches", u"-0.05"}, {0, 1, "Millimeter", u"0.0"},
      {7, 1, "Millimeter", u"0.7"},     {25, 0, "Millimeter", u"3"},  {-25, 0, "Millimeter", u"-3"},
      {24, 0, "Millimeter", u"2"},      {254, 0, "Inches", u"1.0"},   {127, 1, "Inches", u"0.50"},
      {-1, 1, "Inches", u"0.00"},       {12, 1, "Point", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Qzpf::FavoriteLengthText(c.tenths, c.decimals, c.units), c.text)
        << c.tenths << " " << c.decimals << " " << c.units;
}

}  // namespace
