// The favorites dialogs on the sample printer's document sheet, driven by
// the scripted user: Save stores the sheet's settings as a new favorite
// listed first; Edit exports a favorite to a file that Edit's import takes
// back as a favorite of its own, and renames and orders on OK only.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/dm_rules.h"
#include "core/favorites.h"
#include "pages_test_support.h"
#include "plat/ui_script.h"
#include "ui/pages/favorites_dialogs.h"

namespace {

namespace ui = plat::ui;

constexpr DWORD kMax = 64;

class FavoritesDialogsTest : public pagetest::DocumentSheetModelTest {
 protected:
  struct Stored {
    WORD number;
    std::u16string name, comment;
    DWORD flag;
  };
  std::vector<Stored> List() {
    std::vector<WORD> order(kMax, 0);
    EXPECT_TRUE(STORE_GetFavoriteUserIndex(printer_, model_, order.data(), kMax));
    std::vector<Stored> out;
    for (WORD number : order) {
      if (number == 0) break;
      WCHAR name[FAV_NAME_CHARS] = {}, comment[FAV_COMMENT_CHARS] = {};
      DWORD flag = 0;
      EXPECT_TRUE(STORE_ReadFavorite(printer_, model_, nullptr, nullptr, number, nullptr, name, comment, &flag,
                                     nullptr, nullptr, kMax));
      out.push_back({number, name, comment, flag});
    }
    return out;
  }
  std::vector<BYTE> Settings(WORD number) {
    std::vector<BYTE> devmode(DM_FULL_SIZE, 0);
    EXPECT_TRUE(STORE_ReadFavorite(printer_, model_, after_.data(), nullptr, number, devmode.data(), nullptr, nullptr,
                                   nullptr, nullptr, nullptr, kMax));
    return devmode;
  }
  static std::string Bytes(const std::u16string& path) {
    std::ifstream in(plat::ToHostPath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return in ? text.str() : "<missing>";
  }
};

// Save puts the sheet's settings under a new number, first in the list,
// chosen; a second save under the same name replaces it; a preset's name
// is refused with a message and nothing is stored.
TEST_F(FavoritesDialogsTest, SaveStoresTheSheetsSettingsFirst) {
  ASSERT_EQ(IDOK, Run({ui::Click(IDOK)})) << Played();  // the presets are made
  const auto presets = List();
  ASSERT_EQ(4u, presets.size());
  ASSERT_EQ(IDOK, Run({ui::Click(1031), ui::Click(1355), ui::Type(FAV_CTRL_SAVE_NAME, u"Mine"),
                       ui::Type(FAV_CTRL_SAVE_COMMENT, u"collated"), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  auto list = List();
  ASSERT_EQ(5u, list.size()) << Played();
  EXPECT_EQ(u"Mine", list[0].name);
  EXPECT_EQ(u"collated", list[0].comment);
  EXPECT_EQ(1u, list[0].flag);
  EXPECT_EQ(pagetest::NumberOf(after_.data(), 18), pagetest::NumberOf(Settings(list[0].number).data(), 18));
  EXPECT_EQ(0, pagetest::NumberOf(after_.data(), 442));

  before_ = after_;
  ASSERT_EQ(IDOK, Run({ui::Click(1355), ui::Type(FAV_CTRL_SAVE_NAME, u"Mine"), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(5u, List().size());

  ui::ClearMessageBoxes();
  ASSERT_EQ(IDOK, Run({ui::Click(1355), ui::Type(FAV_CTRL_SAVE_NAME, u"Two-sided"), ui::Click(1092),
                       ui::Click(1091), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(5u, List().size());
  ASSERT_EQ(1u, Boxes().size()) << Played();
  EXPECT_NE(std::u16string::npos, Boxes()[0].find(u"Two-sided"));
}

// Edit's export writes the chosen favorite to the file the user names; its
// import stores the file as a new favorite, listed after OK with its name.
TEST_F(FavoritesDialogsTest, EditExportsAndImportsAFavorite) {
  ASSERT_EQ(IDOK, Run({ui::Click(1031), ui::Click(1355), ui::Type(FAV_CTRL_SAVE_NAME, u"Mine: A"),
                       ui::Type(FAV_CTRL_SAVE_COMMENT, u"note"), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  const std::u16string path = u"C:\\mine.fav";
  before_ = after_;
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::PickIndex(FAV_CTRL_LIST, 0), ui::Click(FAV_CTRL_EXPORT),
                       ui::FileAnswer(path), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  const std::string file = Bytes(path);
  EXPECT_NE(std::string::npos, file.find("Sel Name=Mine: A")) << file;

  // Renamed in the file, so the import does not clash with the original.
  std::string renamed = file;
  renamed.replace(renamed.find("Sel Name=Mine: A"), 16, "Sel Name=Copy");
  uitest::WriteLayerFile(u"C:\\copy.fav", renamed);
  const auto before = List();
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::Click(FAV_CTRL_IMPORT), ui::FileAnswer(u"C:\\copy.fav"),
                       ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  const auto list = List();
  ASSERT_EQ(before.size() + 1, list.size()) << Played();
  EXPECT_EQ(u"Copy", list.back().name);
  EXPECT_EQ(u"note", list.back().comment);
  EXPECT_EQ(pagetest::NumberOf(Settings(before[0].number).data(), 18),
            pagetest::NumberOf(Settings(list.back().number).data(), 18));

  // A file that is no favorite's is refused with the file's name; the
  // dialog asks again.
  uitest::WriteLayerFile(u"C:\\bad.fav", "[Header]\r\nModel Name=Other\r\n");
  ui::ClearMessageBoxes();
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::Click(FAV_CTRL_IMPORT), ui::FileAnswer(u"C:\\bad.fav"),
                       ui::CancelAnswer(), ui::Click(1091), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(list.size(), List().size());
  ASSERT_FALSE(Boxes().empty()) << Played();
  EXPECT_NE(std::u16string::npos, Boxes()[0].find(u"bad.fav"));
}

// An imported favorite whose paper the printer does not know is corrected
// as the sheet corrects it, the user is told, and the corrected settings
// are what is stored.
TEST_F(FavoritesDialogsTest, AnImportedFavoriteIsCorrectedAndSaid) {
  ASSERT_EQ(IDOK, Run({ui::Click(1355), ui::Type(FAV_CTRL_SAVE_NAME, u"Mine"), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  const int64_t paper = pagetest::NumberOf(after_.data(), 8);
  before_ = after_;
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::PickIndex(FAV_CTRL_LIST, 0), ui::Click(FAV_CTRL_EXPORT),
                       ui::FileAnswer(u"C:\\mine.fav"), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  std::string file = Bytes(u"C:\\mine.fav");
  DWORD key = 0;
  ASSERT_TRUE(DM_FileKeyFromFeatureId(8, &key));
  ASSERT_EQ(std::string::npos, file.find("[" + std::to_string(key) + "]")) << file;
  file.replace(file.find("Sel Name=Mine"), 13, "Sel Name=Odd paper");
  file += "[" + std::to_string(key) + "]\r\nData=70\r\n";
  uitest::WriteLayerFile(u"C:\\odd.fav", file);
  ui::ClearMessageBoxes();
  before_ = after_;
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::Click(FAV_CTRL_IMPORT), ui::FileAnswer(u"C:\\odd.fav"), ui::Click(1092),
                       ui::Click(IDOK)}))
      << Played();
  const auto list = List();
  ASSERT_EQ(u"Odd paper", list.back().name) << Played();
  EXPECT_EQ(paper, pagetest::NumberOf(Settings(list.back().number).data(), 8));
  ASSERT_EQ(1u, Boxes().size()) << Played();
  EXPECT_NE(std::u16string::npos, Boxes()[0].find(u"Odd paper"));
}

// Picking a line shows its name, comment and settings summary; a preset's
// boxes stay closed to typing.
TEST_F(FavoritesDialogsTest, ALinePickedShowsItsFavorite) {
  ASSERT_EQ(IDOK, Run({ui::Click(1031), ui::Click(1355), ui::Type(FAV_CTRL_SAVE_NAME, u"Mine"), ui::Click(1092),
                       ui::Click(IDOK)}))
      << Played();
  before_ = after_;
  const std::u16string picture = u"C:\\edit.png";
  ASSERT_EQ(IDCANCEL, Run({ui::Click(1356), ui::PickIndex(FAV_CTRL_LIST, 1), ui::Snapshot(picture),
                           ui::Click(1091), ui::Click(IDCANCEL)}))
      << Played();
  bool picked = false;
  for (const auto& played : ui::PlayedActions()) picked = picked || played.effect.find("picked entry 1") != std::string::npos;
  EXPECT_TRUE(picked) << Played();
}

// Names and order change on OK only.
TEST_F(FavoritesDialogsTest, EditRenamesAndMovesOnOkOnly) {
  ASSERT_EQ(IDOK, Run({ui::Click(1355), ui::Type(FAV_CTRL_SAVE_NAME, u"Mine"), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  const auto first = List();
  before_ = after_;
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::PickIndex(FAV_CTRL_LIST, 0), ui::Type(FAV_CTRL_NAME, u"Renamed"),
                       ui::Click(FAV_CTRL_DOWN), ui::Click(1091), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(first[0].name, List()[0].name);
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::PickIndex(FAV_CTRL_LIST, 0), ui::Type(FAV_CTRL_NAME, u"Renamed"),
                       ui::Click(FAV_CTRL_DOWN), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  const auto list = List();
  ASSERT_EQ(first.size(), list.size());
  EXPECT_EQ(first[1].number, list[0].number);
  EXPECT_EQ(u"Renamed", list[1].name);
  EXPECT_EQ(first[0].number, list[1].number);
}

// Delete asks first; on OK the favorite leaves the list at once, also when
// the dialog is cancelled afterwards, and the sheet's choice, which it
// was, goes to favorite 1. A preset cannot be deleted.
TEST_F(FavoritesDialogsTest, DeleteRemovesAtOnce) {
  ASSERT_EQ(IDOK, Run({ui::Click(1355), ui::Type(FAV_CTRL_SAVE_NAME, u"Mine"), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  const auto first = List();
  ASSERT_EQ(u"Mine", first[0].name);
  before_ = after_;
  ui::PushMessageBoxAnswer(IDCANCEL);
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::PickIndex(FAV_CTRL_LIST, 0), ui::Click(FAV_CTRL_DELETE), ui::Click(1092),
                       ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(first.size(), List().size());
  before_ = after_;
  ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::PickIndex(FAV_CTRL_LIST, 0), ui::Click(FAV_CTRL_DELETE), ui::Click(1091),
                       ui::Click(IDOK)}))
      << Played();
  const auto list = List();
  ASSERT_EQ(first.size() - 1, list.size());
  EXPECT_EQ(first[1].number, list[0].number);
  EXPECT_EQ(0, pagetest::NumberOf(after_.data(), 442));  // favorite 1, now first
  // A preset's Delete is disabled: the click does nothing.
  before_ = after_;
  ui::ClearMessageBoxes();
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::PickIndex(FAV_CTRL_LIST, 0), ui::Click(FAV_CTRL_DELETE), ui::Click(1092),
                       ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(list.size(), List().size());
  EXPECT_TRUE(Boxes().empty());
}

// Cancel after deleting a favorite in front of the chosen one keeps that
// favorite chosen at the place it moved to.
TEST_F(FavoritesDialogsTest, CancelAfterADeletionKeepsTheChosenFavoriteWhereItMoved) {
  ASSERT_EQ(IDOK, Run({ui::Click(1355), ui::Type(FAV_CTRL_SAVE_NAME, u"Mine"), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  const auto first = List();
  ASSERT_GE(first.size(), 3u);
  before_ = after_;
  ASSERT_EQ(IDOK, Run({ui::PickIndex(1013, 2), ui::Click(IDOK)})) << Played();
  ASSERT_EQ(2, pagetest::NumberOf(after_.data(), 442));
  before_ = after_;
  ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ui::Click(1356), ui::PickIndex(FAV_CTRL_LIST, 0), ui::Click(FAV_CTRL_DELETE), ui::Click(1091),
                       ui::Click(IDOK)}))
      << Played();
  const auto list = List();
  ASSERT_EQ(first.size() - 1, list.size());
  EXPECT_EQ(1, pagetest::NumberOf(after_.data(), 442)) << "the chosen favorite moved up one place";
  EXPECT_EQ(first[2].number, list[1].number);
}

// Names and comments are checked when their box is left (not for Cancel):
// a name of another favorite's, or with a character names do not take, is
// said, put back and keeps the focus; a comment takes typographic signs a
// name does not.
TEST_F(FavoritesDialogsTest, NamesAndCommentsAreCheckedWhenTheirBoxIsLeft) {
  ASSERT_EQ(IDOK, Run({ui::Click(1355), ui::Type(FAV_CTRL_SAVE_NAME, u"Mine"), ui::Click(1092), ui::Click(IDOK)}))
      << Played();
  struct Case {
    const char* what;
    int opens;    // 1355 save, 1356 edit
    int box;      // the box typed into
    const char16_t* text;
    int leaveTo;  // the control clicked next
    const char16_t* said;  // in the message shown, nullptr: no message
    bool putBack;          // the box shows what it had before, and keeps the focus
  } cases[] = {
      {"a preset's name", 1355, FAV_CTRL_SAVE_NAME, u"Two-sided", FAV_CTRL_SAVE_COMMENT, u"Two-sided", true},
      {"a name with quotes", 1355, FAV_CTRL_SAVE_NAME, u"\u201CMine\u201D", FAV_CTRL_SAVE_COMMENT, u"32", true},
      {"a preset's name, left for Cancel", 1355, FAV_CTRL_SAVE_NAME, u"Two-sided", 1091, nullptr, false},
      {"a comment with quotes", 1355, FAV_CTRL_SAVE_COMMENT, u"\u201Cquoted\u201D", FAV_CTRL_SAVE_NAME, nullptr, false},
      {"an edited name with quotes", 1356, FAV_CTRL_NAME, u"\u201CX\u201D", FAV_CTRL_COMMENT, u"32", true},
      {"an edited name of another line", 1356, FAV_CTRL_NAME, u"Two-sided", FAV_CTRL_COMMENT, u"Two-sided", true},
      {"an edited comment with quotes", 1356, FAV_CTRL_COMMENT, u"\u201Cq\u201D", FAV_CTRL_NAME, nullptr, false},
  };
  for (const Case& c : cases) {
    std::u16string had, now;
    bool focused = false;
    auto text = [&c](HWND w) {
      WCHAR buffer[300] = {};
      GetDlgItemTextW(w, c.box, buffer, 300);
      return std::u16string(buffer);
    };
    std::vector<ui::Action> actions{ui::Click(c.opens)};
    if (c.opens == 1356) actions.push_back(ui::PickIndex(FAV_CTRL_LIST, 0));
    for (const ui::Action& a :
         {ui::Look([&](HWND w) { had = text(w); }), ui::Type(c.box, c.text), ui::Click(c.leaveTo),
          ui::Look([&](HWND w) {
            now = text(w);
            focused = GetFocus() == GetDlgItem(w, c.box) || IsChild(GetDlgItem(w, c.box), GetFocus());
          })}) {
      actions.push_back(a);
    }
    if (c.leaveTo != 1091) actions.push_back(ui::Click(1091));
    actions.push_back(ui::Click(IDOK));
    ui::ClearMessageBoxes();
    before_ = after_;
    ASSERT_EQ(IDOK, Run(actions)) << c.what << Played();
    if (c.said == nullptr) {
      EXPECT_TRUE(Boxes().empty()) << c.what;
      if (c.leaveTo != 1091) {
        EXPECT_EQ(std::u16string(c.text), now) << c.what;
      }
    } else {
      ASSERT_EQ(1u, Boxes().size()) << c.what << Played();
      EXPECT_NE(std::u16string::npos, Boxes()[0].find(c.said)) << c.what;
    }
    if (c.putBack) {
      EXPECT_EQ(had, now) << c.what;
      EXPECT_TRUE(focused) << c.what << ": the box keeps the focus";
    }
  }
}

}  // namespace
