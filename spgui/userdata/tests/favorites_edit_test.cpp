// The favorites edit dialog of the sample printer, opened from its button
// on the finishing page and played by the scripted user: favorites
// imported from a file, exported again byte for byte, reordered, renamed
// and deleted, reaching the favorites store at OK (a deletion at once).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/favorites.h"
#include "model/favorite_names.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "session_fixture.h"
#include "userdata/custom_forms.h"
#include "userdata/favorites_edit.h"

namespace {

namespace ui = plat::ui;
using Qzpf::WString;

constexpr int kOpenButton = 4618;
constexpr int kList = 4801;
constexpr int kName = 4802;
constexpr int kUp = 4806;
constexpr int kDelete = 4808;
constexpr int kImport = 4809;
constexpr int kExport = 4810;

const char kHandouts[] =
    "[Header]\r\nModel Name=Office Colour MFP C45 PCL XL\r\nDRVVersion=0\r\nLang=1033\r\nSel Name=Handouts\r\n"
    "[Sel Comment]\r\nString1=two up\r\nString2=\r\n[CollateSets]\r\nKeyword=On\r\n[SheetsPerSide]\r\nKeyword=Two\r\n";

std::string Bytes(const WString& path) {
  std::ifstream in(plat::ToHostPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const WString& path, const std::string& text) {
  std::ofstream out(plat::ToHostPath(path), std::ios::binary);
  out << text;
}

class FavoritesEditTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallUserDataDialogs();
    StartSession();
    std::filesystem::create_directories(plat::ToHostPath(u"C:\\Favorites"));
    PutFile(u"C:\\Favorites\\handouts.kvj", kHandouts);
  }
  void Play(const std::vector<ui::Action>& actions) {
    std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DocSettings");
    ASSERT_NE(sheet, nullptr);
    ui::PushAction(ui::Click(kOpenButton));
    ui::PushActions(actions);
    ui::PushAction(ui::Click(IDCANCEL));  // the sheet
    sheet->Open();
    EXPECT_EQ(ui::PendingActions(), 0u);
    captions_.clear();
    for (const auto& call : ui::MessageBoxCalls()) captions_.push_back(call.caption);
    played_ = ui::PlayedActions();
    ui::ResetScript();
  }
  std::list<WString> Names() {
    std::list<WString> names;
    Qzpf::CUICmd_Favorite(Data()).GetNames(&names);
    return names;
  }
  std::vector<WString> captions_;
  std::vector<ui::PlayedAction> played_;
};

TEST_F(FavoritesEditTest, AnImportedFavoriteIsStoredAtOKAndExportsAsItCame) {
  Play({ui::Click(kImport), ui::FileAnswer(u"C:\\Favorites\\handouts.kvj"), ui::PickIndex(kList, 2),
        ui::Click(kExport), ui::FileAnswer(u"C:\\Favorites\\again"), ui::Click(IDOK)});
  EXPECT_TRUE(captions_.empty());
  // The suggested extension is added; the file is the one read, byte for
  // byte.
  EXPECT_EQ(Bytes(u"C:\\Favorites\\again.kvj"), kHandouts);
  Qzpf::CUICmd_Favorite store(Data());
  EXPECT_EQ(Names().back(), u"Handouts");
  WString value, comment;
  bool isDefault = true;
  ASSERT_TRUE(store.GetValue(u"Handouts", "SheetsPerSide", &value, &isDefault));
  EXPECT_EQ(value, u"Two");
  EXPECT_FALSE(isDefault);
  store.GetComment(u"Handouts", &comment);
  EXPECT_EQ(comment, u"two up\r\n");
  // The key the store wrote is the one the library's list of stored
  // names reads and deletes.
  Qzpf::CFavoriteRegInfo listed(printer_);
  size_t at = 0;
  EXPECT_TRUE(listed.IndexOf(u"Handouts", &at));

  // Exported from the store, it is the same file again.
  Play({ui::PickIndex(kList, 2), ui::Click(kExport), ui::FileAnswer(u"C:\\Favorites\\stored.kvj"),
        ui::Click(IDCANCEL)});
  EXPECT_EQ(Bytes(u"C:\\Favorites\\stored.kvj"), kHandouts);
}

TEST_F(FavoritesEditTest, ReorderRenameAndDeleteReachTheStore) {
  Play({ui::Click(kImport), ui::FileAnswer(u"C:\\Favorites\\handouts.kvj"), ui::Click(IDOK)});
  ASSERT_EQ(Names().back(), u"Handouts");
  const size_t count = Names().size();

  // Up, then a new name: both at OK.
  Play({ui::PickIndex(kList, static_cast<int>(count - 1)), ui::Click(kUp), ui::Click(kName),
        ui::Type(kName, u"Class Notes"), ui::Click(kList), ui::Click(IDOK)});
  std::list<WString> names = Names();
  ASSERT_EQ(names.size(), count);
  EXPECT_EQ(*std::prev(names.end(), 2), u"Class Notes");
  Qzpf::CUICmd_Favorite store(Data());
  WString value;
  bool isDefault = true;
  EXPECT_TRUE(store.GetValue(u"Class Notes", "SheetsPerSide", &value, &isDefault));
  EXPECT_EQ(value, u"Two");

  // A deletion is made at once: Cancel does not bring it back.
  ui::PushMessageBoxAnswer(IDOK);
  Play({ui::PickIndex(kList, static_cast<int>(count - 2)), ui::Click(kDelete), ui::Click(IDCANCEL)});
  EXPECT_EQ(captions_, (std::vector<WString>{u"Delete"}));
  EXPECT_FALSE(store.Exists(u"Class Notes"));
}

TEST_F(FavoritesEditTest, ADuplicateIsFlaggedAndAnotherDriversFileRefused) {
  Play({ui::Click(kImport), ui::FileAnswer(u"C:\\Favorites\\handouts.kvj"), ui::Click(IDOK)});
  const size_t count = Names().size();
  // The same file again: a second entry of that name, which the user is
  // asked to rename; left so, OK does not overwrite the stored one.
  PutFile(u"C:\\Favorites\\other.kvj",
          "[Header]\r\nModel Name=Another Driver\r\nSel Name=X\r\n[SheetsPerSide]\r\nKeyword=Four\r\n");
  Play({ui::Click(kImport), ui::FileAnswer(u"C:\\Favorites\\other.kvj"), ui::CancelAnswer(), ui::Click(kImport),
        ui::FileAnswer(u"C:\\Favorites\\handouts.kvj"), ui::Click(IDOK)});
  EXPECT_EQ(captions_, (std::vector<WString>{u"Unusable File", u"Name in Use"}));
  EXPECT_EQ(Names().size(), count);
  WString value;
  bool isDefault = true;
  EXPECT_TRUE(Qzpf::CUICmd_Favorite(Data()).GetValue(u"Handouts", "SheetsPerSide", &value, &isDefault));
  EXPECT_EQ(value, u"Two");
}

// The description's list of favorite names (30 in the sample) is the
// limit of user favorites: with that many, Import is greyed out.
TEST_F(FavoritesEditTest, ImportStopsAtTheDescriptionsNumberOfFavorites) {
  Qzpf::CUICmd_Favorite store(Data());
  const auto userCount = [&] {
    Qzpf::CFavoriteDataCache cache(Data());
    return cache.UserCount();
  };
  for (int i = 0; i < 40 && userCount() < 29; ++i) ASSERT_TRUE(store.Add(u"Kept " + plat::Utf8ToWide(std::to_string(i))));
  ASSERT_EQ(userCount(), 29u);
  Play({ui::Click(kImport), ui::FileAnswer(u"C:\\Favorites\\handouts.kvj"), ui::Click(IDOK)});
  EXPECT_EQ(Names().back(), u"Handouts") << "the thirtieth is imported";
  Play({ui::Click(kImport), ui::Click(IDCANCEL)});
  bool importTried = false;
  for (const auto& played : played_)
    if (played.action.kind == ui::ActionKind::kClick && played.action.id == kImport) importTried = played.done;
  EXPECT_FALSE(importTried) << "Import is greyed out at the limit";
}

}  // namespace

namespace {

constexpr int kSaveButton = 4619;
constexpr int kSaveName = 4831;
constexpr int kSaveComment = 4833;

using FavoriteSaveTest = FavoritesEditTest;

TEST_F(FavoriteSaveTest, TheCurrentSettingsAreStoredUnderANewNameAndABuiltInNameIsRefused) {
  struct Case {
    const char16_t* name;
    const char16_t* message;  // every message shown; none: no message
    bool stored;
  } cases[] = {
      {u"Two Sided", nullptr, true},
      // The description's own favorites: refused whenever the box is left
      // and again at OK; even the one that keeps the last print's values
      // is not overwritten.
      {u"Two Up, Collated", u"Name in Use", false},
      {u"Previous Settings", u"Name in Use", false},
      // An existing name is replaced after asking.
      {u"Two Sided", u"Replace", true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Data()->SetOption("SheetsPerSide", "Four"), S_OK);
    ui::PushMessageBoxAnswer(IDOK);
    ui::PushMessageBoxAnswer(IDOK);
    std::vector<ui::Action> actions{ui::Click(kSaveButton), ui::Type(kSaveName, c.name), ui::Click(kSaveComment),
                                    ui::Type(kSaveComment, u"saved"), ui::Click(IDOK)};
    if (!c.stored) actions.push_back(ui::Click(IDCANCEL));
    std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DocSettings");
    ui::PushActions(actions);
    ui::PushAction(ui::Click(IDCANCEL));
    sheet->Open();
    std::vector<WString> captions;
    for (const auto& call : ui::MessageBoxCalls()) captions.push_back(call.caption);
    ui::ResetScript();
    const std::string what = plat::WideToUtf8(c.name);
    EXPECT_EQ(captions.empty(), c.message == nullptr) << what;
    for (const WString& caption : captions) EXPECT_EQ(caption, c.message) << what;
    Qzpf::CUICmd_Favorite store(Data());
    WString value, comment;
    bool isDefault = true;
    store.GetValue(c.name, "SheetsPerSide", &value, &isDefault);
    EXPECT_EQ(value == u"Four", c.stored) << what;
    if (c.stored) {
      store.GetComment(c.name, &comment);
      EXPECT_EQ(comment, u"saved") << what;
    }
  }
}

TEST(FavoriteNameTest, TheSaveDialogTakesPrintableCodePageCharacters) {
  struct Case {
    const char16_t* name;
    size_t maxBytes;
    bool valid;
  } cases[] = {
      {u"Handouts 2", 64, true}, {u"", 64, true},         {u"abc", 3, true},      {u"abcd", 3, false},
      {u"tab\there", 64, false}, {u"del\x7f", 64, false}, {u"\x80", 64, false},   {u"\u4e00", 64, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Qzpf::IsValidFavoriteName(c.name, c.maxBytes), c.valid) << plat::WideToUtf8(c.name);
}

}  // namespace
