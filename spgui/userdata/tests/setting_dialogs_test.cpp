// The save and load setting dialogs of the sample printer, opened from
// their buttons on the finishing page and played by the scripted user:
// the document settings kept under a name and brought back, the refusals
// of a name that cannot be kept, and a deletion that holds through Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/favorites.h"
#include "model/favorite_names.h"
#include "model/user_registry.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "session_fixture.h"
#include "userdata/custom_forms.h"
#include "userdata/watermark_ui.h"

namespace {

namespace ui = plat::ui;
using Qzpf::WString;

constexpr int kSaveButton = 11030;
constexpr int kLoadButton = 11031;
constexpr int kMainTabLoadButton = 7407;
constexpr int kSaveName = 11001;
constexpr int kSaveDelete = 11003;
constexpr int kLoadName = 11011;
constexpr int kLoadDelete = 11013;

class SettingDialogsTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The classes the library installs when it is loaded: among them the
    // finishing page's favorite box, which opens the favorites store.
    Qzpf::InstallUserDataDialogs();
    Qzpf::InstallWatermarkClasses();
    StartSession();
  }
  // Plays `actions` in the document sheet; `sheetAnswer` closes it. The
  // captions of the messages shown are kept.
  void Play(const std::vector<ui::Action>& actions, int sheetAnswer = IDCANCEL) {
    std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DocSettings");
    ASSERT_NE(sheet, nullptr);
    ui::PushActions(actions);
    ui::PushAction(ui::Click(sheetAnswer));
    sheet->Open();
    EXPECT_EQ(ui::PendingActions(), 0u);
    captions_.clear();
    for (const auto& call : ui::MessageBoxCalls()) captions_.push_back(plat::WideToUtf8(call.caption));
    played_ = ui::PlayedActions();
    ui::ResetScript();
  }
  // A favorite kept as the save dialog keeps it: in the favorites store
  // that the finishing page has opened by then.
  void Store(const WString& name, const char* sheetsPerSide) {
    Qzpf::CUICmd_Favorite favorites(Data());
    ASSERT_EQ(Data()->SetOption("SheetsPerSide", sheetsPerSide), S_OK);
    ASSERT_EQ(Data()->SetOptionW("SettingName", name), S_OK);
    ASSERT_EQ(Data()->SaveSettings(printer_, 5), S_OK);
    ASSERT_EQ(Data()->SetOptionW("SettingName", WString()), S_OK);
  }
  bool Stored(const WString& name) {
    size_t at = 0;
    return Qzpf::CFavoriteRegInfo(printer_).IndexOf(name, &at);
  }
  // The value the favorite's key holds for the feature.
  WString StoredValue(const WString& name, const char* feature) {
    WString key, value;
    if (!Qzpf::GetPrinterRegistryKey(printer_, &key)) return u"(no key)";
    Qzpf::CCurrentUserRegAccess(key + u"\\" + Qzpf::GetFavoriteSubKey(name)).GetString(plat::Utf8ToWide(feature), &value);
    return value;
  }
  std::vector<std::string> captions_;
  std::vector<ui::PlayedAction> played_;
};

TEST_F(SettingDialogsTest, SavedSettingsComeBackThroughTheLoadDialog) {
  ASSERT_EQ(Data()->SetOption("SheetsPerSide", "Two"), S_OK);
  ASSERT_EQ(Data()->SetOption("CollateSets", "On"), S_OK);
  Play({ui::Click(kSaveButton), ui::Type(kSaveName, u"Handouts"), ui::Click(IDOK)});
  EXPECT_TRUE(captions_.empty());
  ASSERT_TRUE(Stored(u"Handouts"));
  EXPECT_EQ(StoredValue(u"Handouts", "SheetsPerSide"), u"Two");

  // Other settings, then the stored ones loaded and the sheet's OK.
  ASSERT_EQ(Data()->SetOption("SheetsPerSide", "Four"), S_OK);
  ASSERT_EQ(Data()->SetOption("CollateSets", "Off"), S_OK);
  Play({ui::Click(kLoadButton), ui::PickText(kLoadName, u"Handouts"), ui::Click(IDOK)}, IDOK);
  EXPECT_TRUE(captions_.empty());
  EXPECT_EQ(Option("SheetsPerSide"), "Two");
  EXPECT_EQ(Option("CollateSets"), "On");
  WString name;
  Data()->GetOptionW("SettingName", &name);
  EXPECT_EQ(name, u"Handouts");

  // A load that is cancelled changes nothing.
  ASSERT_EQ(Data()->SetOption("SheetsPerSide", "Eight"), S_OK);
  Play({ui::Click(kLoadButton), ui::PickText(kLoadName, u"Handouts"), ui::Click(IDCANCEL)}, IDOK);
  EXPECT_EQ(Option("SheetsPerSide"), "Eight");

  // The main tab's Load button opens the same dialog.
  Play({ui::ChooseTabTitled(u"Paper Output"), ui::Click(kMainTabLoadButton), ui::PickText(kLoadName, u"Handouts"),
        ui::Click(IDOK)},
       IDOK);
  EXPECT_TRUE(captions_.empty());
  EXPECT_EQ(Option("SheetsPerSide"), "Two");
}

TEST_F(SettingDialogsTest, NamesThatCannotBeKeptAreRefusedAndTheDialogStays) {
  // The sample keeps at most ten (its name feature has eleven options),
  // the favorites the printer already keeps among them.
  for (int i = 1; Qzpf::CFavoriteRegInfo(printer_).GetCount() < 10; ++i)
    Store(u"Name " + plat::Utf8ToWide(std::to_string(i)), "Two");
  ASSERT_TRUE(Stored(u"Name 3"));
  const struct {
    const char* what;
    std::vector<ui::Action> typing;
    int answer;  // to the one message, when asked
    const char* caption;
    const char16_t* name;  // then stored with the new value
  } cases[] = {
      {"an eleventh name", {ui::Type(kSaveName, u"Eleven")}, IDOK, "Limit Reached", nullptr},
      {"blanks only", {ui::Type(kSaveName, u"   ")}, IDOK, "Invalid Text", nullptr},
      {"nothing typed", {}, IDOK, "Invalid Text", nullptr},
      {"the new name's own entry", {ui::Type(kSaveName, u"(New setting)")}, IDOK, "Invalid Text", nullptr},
      {"a stored name, not replaced", {ui::Type(kSaveName, u"Name 3")}, IDCANCEL, "Replace", nullptr},
      {"a stored name, replaced", {ui::Type(kSaveName, u"Name 3")}, IDOK, "Replace", u"Name 3"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Data()->SetOption("SheetsPerSide", "Eight"), S_OK);
    std::vector<ui::Action> actions{ui::Click(kSaveButton)};
    actions.insert(actions.end(), c.typing.begin(), c.typing.end());
    actions.push_back(ui::Click(IDOK));
    if (!c.name) actions.push_back(ui::Click(IDCANCEL));  // the refusal kept it open
    ui::PushMessageBoxAnswer(c.answer);
    Play(actions);
    EXPECT_EQ(captions_, std::vector<std::string>{c.caption}) << c.what;
    EXPECT_FALSE(Stored(u"Eleven")) << c.what;
    EXPECT_EQ(StoredValue(u"Name 3", "SheetsPerSide"), c.name ? u"Eight" : u"Two") << c.what;
  }
}

TEST_F(SettingDialogsTest, DeleteIsOnlyForAStoredNameAndHoldsThroughCancel) {
  Store(u"Alpha", "Two");
  Store(u"Beta", "Four");
  // Save dialog: a name that is not stored leaves the button greyed out.
  ui::PushMessageBoxAnswer(IDOK);
  Play({ui::Click(kSaveButton), ui::Type(kSaveName, u"Gamma"), ui::Click(kSaveDelete), ui::Type(kSaveName, u"Alpha"),
        ui::Click(kSaveDelete), ui::Click(IDCANCEL)});
  ASSERT_GE(played_.size(), 5u);
  EXPECT_FALSE(played_[2].done) << "Delete is greyed out for a name that is not stored";
  EXPECT_TRUE(played_[4].done);
  EXPECT_EQ(captions_, std::vector<std::string>{"Delete"});
  EXPECT_FALSE(Stored(u"Alpha")) << "deleted at once, whatever closes the dialog";
  EXPECT_TRUE(Stored(u"Beta"));

  // Load dialog: the chosen entry is deleted after asking; No keeps it.
  ui::PushMessageBoxAnswer(IDCANCEL);
  Play({ui::Click(kLoadButton), ui::PickText(kLoadName, u"Beta"), ui::Click(kLoadDelete), ui::Click(IDCANCEL)});
  EXPECT_EQ(captions_, std::vector<std::string>{"Delete"});
  EXPECT_TRUE(Stored(u"Beta"));
  ui::PushMessageBoxAnswer(IDOK);
  Play({ui::Click(kLoadButton), ui::PickText(kLoadName, u"Beta"), ui::Click(kLoadDelete), ui::Click(IDCANCEL)});
  EXPECT_FALSE(Stored(u"Beta"));
}

}  // namespace
