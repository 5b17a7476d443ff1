// The booklet trimming, separator, accounting, user-details and colour
// profile dialogs of the sample's document and device settings, played by
// a scripted user over the host's settings: what each box shows, what it
// refuses with which message, and what OK keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/control_table.h"
#include "controls/document_dialogs.h"
#include "core/value_access.h"
#include "framework/resource_texts.h"
#include "session_fixture.h"
#include "win/commctrl.h"
#include "win/prsht.h"
#include "win/sysinfo.h"

#include <sys/stat.h>

namespace {

using Options = std::map<std::string, std::string>;

class DocumentInputsTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallFeatureControls();
    // The driver's document paper: A4.
    const DM_FEATURE_ID paper = PAGE_MapSpItemId(8);
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    ASSERT_EQ(DM_GetValue(paper, devmode_.data(), second_.data(), &type, &length, &slot), DMR_OK);
    uint64_t a4 = 9;
    ASSERT_EQ(DM_SetValue(paper, devmode_.data(), second_.data(), type, length, &a4), DMR_OK);
  }
  void TearDown() override {
    Qzpf::SetDialogControlMaker(nullptr);
    Qzpf::SetDialogClassMaker(nullptr);
    SessionTest::TearDown();
  }
  // Plays the script on the sheet (document or device settings), with the
  // settings set first. A line "look" in the script reads what the window
  // of that moment shows, through `look`.
  int Run(const char* sheet, const std::string& script, const Options& before = {},
          std::function<void(HWND)> look = nullptr) {
    std::vector<plat::ui::Action> actions;
    size_t start = 0;
    for (;;) {
      const size_t at = script.find("look\n", start);
      std::vector<plat::ui::Action> part;
      std::string error;
      EXPECT_TRUE(plat::ui::ParseScript(script.substr(start, at == std::string::npos ? std::string::npos : at - start),
                                        &part, &error))
          << error;
      actions.insert(actions.end(), part.begin(), part.end());
      if (at == std::string::npos) break;
      actions.push_back(plat::ui::Look(look));
      start = at + 5;
    }
    // The settings are set once the sheet's session has started, which
    // loads them.
    if (!before.empty())
      actions.insert(actions.begin(), plat::ui::Look([this, before](HWND) {
                       for (const auto& o : before)
                         EXPECT_EQ(Data()->SetOption(o.first, o.second), S_OK) << o.first << " " << o.second;
                     }));
    plat::ui::ClearMessageBoxes();
    plat::ui::PushActions(actions);
    const bool device = std::string(sheet) == "PSH_DevSettings";
    const int answer =
        session_->Open(sheet, nullptr, device ? Qzpf::kSettingsKindDevice : Qzpf::kSettingsKindDocument);
    notes_.clear();
    for (const auto& played : plat::ui::PlayedActions()) {
      if (!played.done) notes_.push_back(played.effect);
    }
    boxes_.clear();
    for (const auto& box : plat::ui::MessageBoxCalls()) boxes_.push_back(Qzpf::WideToUtf8(box.caption));
    plat::ui::ResetScript();
    return answer;
  }
  static std::string Text(HWND window, int id) {
    WCHAR text[512] = {};
    GetDlgItemTextW(window, id, text, 512);
    return Qzpf::WideToUtf8(text);
  }
  // The layer's path of a host path (the host's root is drive Z:).
  static std::string LayerPath(const std::string& host) {
    std::string layer = "Z:";
    for (char c : host) layer += c == '/' ? '\\' : c;
    return layer;
  }
  // A text as the script quotes it: backslashes doubled.
  static std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
      if (c == '\\' || c == '"') quoted += '\\';
      quoted += c;
    }
    return quoted + "\"";
  }
  int32_t Int(const std::string& feature) {
    int32_t value = 0;
    Data()->GetOptionInt(feature, &value);
    return value;
  }
  std::string Wide(const std::string& feature) {
    Qzpf::WString value;
    Data()->GetOptionW(feature, &value);
    return Qzpf::WideToUtf8(value);
  }

  std::vector<std::string> notes_;  // what the user could not do
  std::vector<std::string> boxes_;  // captions of the messages shown
};

// ---- trimming ----

// The dialog opens in the region's unit: millimetres are chosen in it.
constexpr const char* kMm = "check 7517\n";
constexpr const char* kTrimmer = "tab \"Booklet and Separators\"\nclick 7501\n";

// The trim width shows half the long edge minus the stored value, in the
// unit and with the decimal separator of the settings; the range text
// turns the stored range round the same way and drops the sign.
TEST_F(DocumentInputsTest, TheTrimWidthShowsHalfTheLongEdgeMinusTheStoredValue) {
  const struct {
    const char* what;
    Options before;
    const char* script;
    std::string width, range, unit;
  } cases[] = {
      {"A4 with trimming on", {{"BookletTrim", "On"}}, kMm, "108.5", "(48.5 - 148.5 mm)", "mm"},
      {"in inches", {{"BookletTrim", "On"}}, "check 7518\n", "4.27", "(1.91 - 5.85 inch)", "inch"},
      {"millimetres, then inches", {{"BookletTrim", "On"}}, "check 7517\ncheck 7518\n", "4.27", "(1.91 - 5.85 inch)",
       "inch"},
      {"a decimal comma", {{"BookletTrim", "On"}, {"DecimalComma", ","}}, kMm, "108,5", "(48,5 - 148,5 mm)", "mm"},
      {"legal paper", {{"BookletTrim", "On"}, {"PaperSize", "Legal"}}, kMm, "137.8", "(77.8 - 177.8 mm)", "mm"},
      {"trimming off: the edge kept, at first A4's", {}, kMm, "108.5", "(48.5 - 148.5 mm)", "mm"},
      {"trimming off and no edge kept: the value below zero, the range without its sign",
       {{"TrimWidthLongEdgeSize", "0"}}, kMm, "-40.0", "(100.0 - 0.0 mm)", "mm"},
      {"trimming checked in the dialog follows the paper at once", {{"TrimWidthLongEdgeSize", "0"}},
       "check 7517\ncheck 7511\n", "108.5", "(48.5 - 148.5 mm)", "mm"},
  };
  for (const auto& c : cases) {
    std::string width, range, unit;
    Run("PSH_DocSettings", std::string(kTrimmer) + c.script + "look\nclose\nclose\n", c.before, [&](HWND dialog) {
      width = Text(dialog, 7512);
      range = Text(dialog, 7515);
      unit = Text(dialog, 7516);
    });
    EXPECT_EQ(width, c.width) << c.what;
    EXPECT_EQ(range, c.range) << c.what;
    EXPECT_EQ(unit, c.unit) << c.what;
    EXPECT_TRUE(notes_.empty()) << c.what << ": " << (notes_.empty() ? "" : notes_.front());
  }
}

// A width typed in the dialog is stored turned round; OK with trimming on
// keeps the paper's long edge, which the width follows once trimming is
// off; a width outside the range is refused and keeps the dialog open.
TEST_F(DocumentInputsTest, TheTypedTrimWidthIsStoredAndTheLongEdgeKeptAtOK) {
  EXPECT_EQ(Run("PSH_DocSettings", std::string(kTrimmer) + "check 7517\ncheck 7511\ntype 7512 \"100.0\"\nok\nok\n"), 1);
  EXPECT_TRUE(notes_.empty()) << notes_.front();
  EXPECT_EQ(Int("BookletTrimWidth"), 485);
  EXPECT_EQ(Int("TrimWidthLongEdgeSize"), 2970);
  // Legal paper, trimming off: the width still reads against A4's edge.
  std::string width;
  Run("PSH_DocSettings", std::string(kTrimmer) + "check 7517\nuncheck 7511\nlook\nclose\nclose\n", {{"PaperSize", "Legal"}},
      [&](HWND dialog) { width = Text(dialog, 7512); });
  EXPECT_EQ(width, "100.0");
  // 160.0 mm is beyond the widest 148.5: refused, nothing stored.
  Run("PSH_DocSettings", std::string(kTrimmer) + "check 7517\ncheck 7511\ntype 7512 \"160.0\"\nok\nclose\nclose\n",
      {{"PaperSize", "A4"}});
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.front(), "Value Out of Range");
  EXPECT_EQ(Int("BookletTrimWidth"), 485);
}

// Trimming a PostScript booklet on a paper the finisher does not trim
// from moves the booklet's output paper to the largest paper.
TEST_F(DocumentInputsTest, TrimmingAPostScriptBookletOfAnOddPaperTakesTheLargestOutputPaper) {
  const struct {
    const char* pdl;
    const char* paper;
    std::string output;
  } cases[] = {
      {"PS", "A5", "A4"},
      {"PS", "Legal", Qzpf::IsLetterRegion() ? "Tabloid" : "A3"},
      {"PCL", "Legal", "A4"},
  };
  for (const auto& c : cases) {
    Run("PSH_DocSettings", std::string(kTrimmer) + "check 7511\nok\nok\n",
        {{"PDLKind", c.pdl}, {"PaperSize", c.paper}, {"BookletOutputPaperSize", "A4"}, {"BookletTrim", "Off"}});
    EXPECT_EQ(Option("BookletOutputPaperSize"), c.output) << c.pdl << " " << c.paper;
    EXPECT_EQ(Option("BookletTrim"), "On");
  }
}

TEST_F(DocumentInputsTest, FormattedTextsFillOnlyTheirPlaceholdersAndFitIn128Characters) {
  const struct {
    Qzpf::WString format;
    std::vector<Qzpf::WString> args;
    Qzpf::WString text;
  } cases[] = {
      {u"(%s - %s %s)", {u"1.0", u"2.0", u"mm"}, u"(1.0 - 2.0 mm)"},
      {u"%s%% of %d %n", {u"50"}, u"50% of %d %n"},
      {u"%s and %s", {u"one"}, u"one and "},
      {Qzpf::WString(127, u'x'), {}, Qzpf::WString(127, u'x')},
      {Qzpf::WString(126, u'x') + u"%s", {u"ab"}, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(Qzpf::FormatText128(c.format, c.args), c.text) << Qzpf::WideToUtf8(c.format);
}

// ---- separator sheets ----

TEST_F(DocumentInputsTest, SeparatorListsArePageNumbersFrom2To9999AtMostTwenty) {
  std::u16string twenty, twentyOne;
  for (int page = 2; page <= 22; ++page) {
    if (page <= 21) twenty += (twenty.empty() ? u"" : u",") + Qzpf::Utf8ToWide(std::to_string(page));
    twentyOne += (twentyOne.empty() ? u"" : u",") + Qzpf::Utf8ToWide(std::to_string(page));
  }
  const struct {
    std::u16string text;
    int code;
    std::vector<int32_t> numbers;
  } cases[] = {
      {u"", 0, {}},
      {u"2,5,10", 0, {2, 5, 10}},
      {u",3,,7,", 0, {3, 7}},
      {u"9999", 0, {9999}},
      {u"0002", 0, {2}},
      {twenty, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
      {u",,,", 1, {}},
      {u"3 5", 2, {}},
      {u"-3", 2, {}},
      {u"3;5", 2, {}},
      {u"1", 3, {}},
      {u"0", 3, {}},
      {u"10000", 3, {}},
      // Digits far beyond 32 bits are a number out of range, not an overflow.
      {u"5,99999999999999999999999", 3, {5}},
      {u"4294967298", 3, {}},
      {twentyOne, 4, {}},
  };
  for (const auto& c : cases) {
    std::vector<int32_t> numbers;
    EXPECT_EQ(Qzpf::ParseSeparatorLocations(c.text, &numbers), c.code) << Qzpf::WideToUtf8(c.text);
    if (c.code == 0) {
      EXPECT_EQ(numbers, c.numbers) << Qzpf::WideToUtf8(c.text);
    }
  }
}

constexpr const char* kSeparators = "tab \"Booklet and Separators\"\nclick 7502\n";

// A list typed in the separators dialog is stored sorted in the twenty
// page settings; a refused list brings its message, puts the stored list
// back and keeps the dialog open; separators on with no pages cannot be
// confirmed. The user reads the box when the dialog shows again, or at
// once after a refusal.
TEST_F(DocumentInputsTest, TheSeparatorsDialogStoresTheSortedPagesAndRefusesBadLists) {
  constexpr const char* kAgain = "ok\nclick 7502\nlook\nclose\nok\n";
  constexpr const char* kRefused = "ok\nlook\nclose\nclose\n";
  const struct {
    const char* what;
    std::string script;
    std::vector<std::string> boxes;
    std::vector<int32_t> stored;  // the first settings; the rest 0
    std::string shown;
  } cases[] = {
      {"pages out of order", std::string("type 7532 \"7,3,5\"\n") + kAgain, {}, {3, 5, 7}, "3,5,7"},
      {"a page twice", std::string("type 7532 \"4,4\"\n") + kAgain, {}, {4, 4}, "4,4"},
      {"empty, separators off", std::string("type 7532 \"\"\n") + kAgain, {}, {}, ""},
      {"separators on with pages", std::string("check 7531\ntype 7532 \"12\"\n") + kAgain, {}, {12}, "12"},
      // Leaving the box commits the empty list; OK then refuses.
      {"separators on, no pages", std::string("check 7531\ntype 7532 \"\"\n") + kRefused, {"Separator Pages"},
       {}, ""},
      {"page 1", std::string("type 7532 \"1\"\n") + kRefused, {"Separator Pages"}, {2, 9}, "2,9"},
      {"a blank", std::string("type 7532 \"3 5\"\n") + kRefused, {"Separator Pages"}, {2, 9}, "2,9"},
      {"21 pages",
       std::string("type 7532 \"2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22\"\n") + kRefused,
       {"Too Many Separators"}, {2, 9}, "2,9"},
  };
  const std::vector<Qzpf::NString> features = Qzpf::SeparatorLocationFeatures();
  for (const auto& c : cases) {
    Options seeded;
    for (size_t i = 0; i < features.size(); ++i) seeded[features[i]] = i == 0 ? "2" : i == 1 ? "9" : "0";
    std::vector<int32_t> values;
    std::string shown;
    Run("PSH_DocSettings", std::string(kSeparators) + c.script, seeded, [&](HWND dialog) {
      shown = Text(dialog, 7532);
      values.clear();
      for (const auto& feature : features) values.push_back(Int(feature));
    });
    EXPECT_EQ(boxes_, c.boxes) << c.what;
    std::vector<int32_t> expected = c.stored;
    expected.resize(features.size(), 0);
    EXPECT_EQ(values, expected) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

// The box holds at most the 120 characters its feature allows; the
// sixty pages that fit are still too many and are refused at OK.
TEST_F(DocumentInputsTest, ASeparatorListIsHeldToItsLengthAndItsCount) {
  std::string longList = "2";
  while (longList.size() < 121) longList += ",2";
  std::string shown;
  Run("PSH_DocSettings",
      std::string(kSeparators) + "type 7532 \"" + longList + "\"\nlook\nok\nclose\nclose\n", {},
      [&](HWND dialog) { shown = Text(dialog, 7532); });
  EXPECT_EQ(shown, longList.substr(0, 120));
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Too Many Separators"}));
}

// What the dialog stored, the next opening of the settings finds.
TEST_F(DocumentInputsTest, StoredSeparatorPagesAreThereAtTheNextOpening) {
  EXPECT_EQ(Run("PSH_DocSettings", std::string(kSeparators) + "check 7531\ntype 7532 \"8,3\"\nok\nok\n"), 1);
  session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
  std::string shown, on;
  Run("PSH_DocSettings", std::string(kSeparators) + "look\nclose\nclose\n", {}, [&](HWND dialog) {
    shown = Text(dialog, 7532);
    on = Option("InsertSeparators");
  });
  EXPECT_EQ(shown, "3,8");
  EXPECT_EQ(on, "On");
}

// ---- accounting ----

constexpr const char* kAccounting = "tab \"Account Details\"\nclick 7581\n";

std::vector<std::string> ComboTexts(HWND dialog, int id) {
  std::vector<std::string> texts;
  HWND combo = GetDlgItem(dialog, id);
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    WCHAR text[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    texts.push_back(Qzpf::WideToUtf8(text));
  }
  return texts;
}

// The accounting tool is offered only where it can be made: the layer
// has no outside component, so with either feature set a stored tool
// system becomes the printer's own and the drop-down does not offer it.
TEST_F(DocumentInputsTest, TheAccountingToolIsHiddenWhereItCannotBeUsed) {
  EXPECT_FALSE(Qzpf::AccountingToolAvailable());
  for (const char* featureSet : {"Standard", "QZ"}) {
    std::vector<std::string> offered;
    std::string system;
    Run("PSH_DevSettings", std::string(kAccounting) + "look\nclose\nclose\n",
        {{"pfsst_FeatureSet", featureSet}, {"AccountingSystem", "UseTool"}}, [&](HWND dialog) {
          offered = ComboTexts(dialog, 7591);
          system = Option("AccountingSystem");
        });
    EXPECT_EQ(offered, (std::vector<std::string>{"The printer's accounting"})) << featureSet;
    EXPECT_EQ(system, "Standard") << featureSet;
  }
}

// The checks of the accounting boxes when the dialog is confirmed: each
// refusal brings its message once and keeps the dialog open.
TEST_F(DocumentInputsTest, TheAccountingBoxesRefuseWhatCannotBeSent) {
  constexpr const char* kOwner = "pick 7593 \"A name typed here\"\n";
  constexpr const char* kBillingPassword = "type 7601 \"1234\"\n";  // the sample's minimum is 4
  const struct {
    const char* what;
    Options before;
    std::string script;
    std::vector<std::string> boxes;
  } cases[] = {
      {"the login name: never refused", {}, kBillingPassword, {}},
      {"an owner name", {}, std::string(kOwner) + "type 7595 \"Anna\"\n" + kBillingPassword, {}},
      {"an empty owner name", {}, std::string(kOwner) + "type 7595 \"\"\n" + kBillingPassword, {"Job Owner Name"}},
      {"an owner name of blanks", {}, std::string(kOwner) + "type 7595 \"   \"\n" + kBillingPassword,
       {"Invalid Text"}},
      {"one letter between blanks", {}, std::string(kOwner) + "type 7595 \" a \"\n" + kBillingPassword, {}},
      {"no owner password", {}, std::string("type 7597 \"\"\n") + kBillingPassword, {}},
      // Leaving the box for OK refuses once; that click does not refuse again.
      {"an owner password of three characters", {}, std::string(kBillingPassword) + "type 7597 \"abc\"\n",
       {"Password Too Short"}},
      {"an owner password of four", {}, std::string("type 7597 \"abcd\"\n") + kBillingPassword, {}},
      {"no billing ID", {}, std::string("type 7599 \"\"\n") + kBillingPassword, {}},
      {"a billing ID of blanks", {}, std::string("type 7599 \"  \"\n") + kBillingPassword, {"Invalid Text"}},
      {"no billing password", {}, "", {"Passcode Too Short"}},
      {"a billing password shorter than six", {{"MinDigitPasscode", "6"}}, "type 7601 \"12345\"\n",
       {"Passcode Too Short"}},
      {"six digits", {{"MinDigitPasscode", "6"}}, "type 7601 \"123456\"\n", {}},
      {"no minimum", {{"MinDigitPasscode", "0"}}, "", {}},
  };
  for (const auto& c : cases) {
    const bool refused = !c.boxes.empty();
    Run("PSH_DevSettings", std::string(kAccounting) + c.script + "ok\n" + (refused ? "close\nclose\n" : "close\n"),
        c.before);
    EXPECT_EQ(boxes_, c.boxes) << c.what;
    EXPECT_TRUE(notes_.empty()) << c.what << ": " << (notes_.empty() ? "" : notes_.front());
  }
}

// Bound to the login name, the owner box shows the user's login name and
// cannot be edited; another way of giving the name empties the current
// mode's owner password only.
TEST_F(DocumentInputsTest, TheOwnerNameFollowsTheWayItIsGiven) {
  std::string shown;
  bool readOnly = false;
  Run("PSH_DevSettings", std::string(kAccounting) + "look\nclose\nclose\n", {}, [&](HWND dialog) {
    shown = Text(dialog, 7595);
    readOnly = (GetWindowLongW(GetDlgItem(dialog, 7595), GWL_STYLE) & ES_READONLY) != 0;
  });
  WCHAR user[256] = {};
  DWORD size = 256;
  ASSERT_TRUE(GetUserNameW(user, &size));
  EXPECT_EQ(shown, Qzpf::WideToUtf8(user));
  EXPECT_TRUE(readOnly);

  std::string admin, other;
  Run("PSH_DevSettings", std::string(kAccounting) + "pick 7593 \"A name typed here\"\nlook\nclose\nclose\n",
      {{"AccountMode", "Administrator"}, {"JobOwnerNamePassword_Admin", "secret1"},
       {"JobOwnerNamePassword_User", "secret2"}},
      [&](HWND dialog) {
        admin = Wide("JobOwnerNamePassword_Admin");
        other = Wide("JobOwnerNamePassword_User");
        readOnly = (GetWindowLongW(GetDlgItem(dialog, 7595), GWL_STYLE) & ES_READONLY) != 0;
      });
  EXPECT_EQ(admin, "");
  EXPECT_EQ(other, "secret2");
  EXPECT_FALSE(readOnly);
}

// What the accounting dialog's OK leaves reaches the printer's data at the
// device sheet's OK: the next opening starts from it.
TEST_F(DocumentInputsTest, TheAccountingSettingsAreKeptWithThePrinter) {
  EXPECT_EQ(Run("PSH_DevSettings", std::string(kAccounting) +
                                       "pick 7593 \"A name typed here\"\ntype 7595 \"Anna\"\ntype 7599 \"B-17\"\n"
                                       "type 7601 \"4711\"\nok\nok\n"),
            1);
  EXPECT_TRUE(notes_.empty()) << notes_.front();
  session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
  std::string owner, billing;
  Run("PSH_DevSettings", std::string(kAccounting) + "look\nclose\nclose\n", {}, [&](HWND dialog) {
    owner = Text(dialog, 7595);
    billing = Text(dialog, 7599);
  });
  EXPECT_EQ(owner, "Anna");
  EXPECT_EQ(billing, "B-17");
}

// ---- the user details asked at printing ----

constexpr const char* kUserDetails = "tab \"Account Details\"\nclick 7582\n";

// Opening the dialog forgets the last entries where the mode's switch
// says so, and chooses the ID it asks for from what the device asks.
TEST_F(DocumentInputsTest, TheUserDetailsDialogForgetsAndChoosesAsTheSettingsSay) {
  const struct {
    const char* what;
    Options before;
    std::string owner, specify;
  } cases[] = {
      {"administrator, previous entries not shown",
       {{"AccountMode", "Administrator"}, {"DisplayPreviousAccountSettings_Admin", "False"}}, "", "JobOwner"},
      {"administrator, previous entries shown",
       {{"AccountMode", "Administrator"}, {"DisplayPreviousAccountSettings_Admin", "True"}}, "Anna", "JobOwner"},
      {"user mode follows the user's switch",
       {{"AccountMode", "User"}, {"DisplayPreviousAccountSettings_Admin", "True"},
        {"DisplayPreviousAccountSettings_User", "False"}},
       "", "JobOwner"},
      {"the device asks for the billing ID",
       {{"DisplayPreviousAccountSettings_Admin", "True"}, {"AccountIDSelection", "BillingID"}}, "Anna", "BillingID"},
      {"all IDs, none chosen: the billing ID",
       {{"DisplayPreviousAccountSettings_Admin", "True"}, {"AccountIDSelection", "UseAll"},
        {"SelectAccountingID", "None"}},
       "Anna", "BillingID"},
      {"all IDs, the account ID chosen: left as it was",
       {{"DisplayPreviousAccountSettings_Admin", "True"}, {"AccountIDSelection", "UseAll"},
        {"SelectAccountingID", "AccountID"}, {"AccountSpecify", "BillingID"}},
       "Anna", "BillingID"},
  };
  for (const auto& c : cases) {
    Options before = c.before;
    before["JobOwnerName_Popup"] = "Anna";
    std::string owner, specify;
    Run("PSH_DevSettings", std::string(kUserDetails) + "look\nclose\nclose\n", before, [&](HWND dialog) {
      owner = Text(dialog, 7611);
      specify = Option("AccountSpecify");
    });
    EXPECT_EQ(owner, c.owner) << c.what;
    EXPECT_EQ(specify, c.specify) << c.what;
  }
}

// OK stays dimmed while the entry the dialog asks for is empty; the boxes
// the mode hides show asterisks.
TEST_F(DocumentInputsTest, TheUserDetailsOKWaitsForTheEntryAskedFor) {
  const struct {
    const char* what;
    Options before;
    std::string script;
    bool enabled;
  } cases[] = {
      {"the billing ID asked for, none typed", {{"AccountIDSelection", "BillingID"}}, "", false},
      {"one character typed", {{"AccountIDSelection", "BillingID"}}, "type 7617 \"7\"\n", true},
      {"the owner asked for with the account ID", {{"SelectAccountingID", "AccountID"}}, "", true},
      {"the owner asked for with the user ID, none typed", {{"SelectAccountingID", "UserID"}}, "", false},
      {"the owner typed", {{"SelectAccountingID", "UserID"}}, "type 7611 \"Anna\"\n", true},
  };
  for (const auto& c : cases) {
    bool enabled = false;
    Run("PSH_DevSettings", std::string(kUserDetails) + c.script + "look\nclose\nclose\n", c.before,
        [&](HWND dialog) { enabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; });
    EXPECT_EQ(enabled, c.enabled) << c.what;
  }
  const struct {
    Options before;
    WCHAR owner, account, billing;
  } masks[] = {
      {{{"AccountMode", "User"}, {"HideJobOwnerName_User", "True"}}, u'*', 0, u'*'},
      {{{"AccountMode", "User"}, {"HideAccountID_User", "True"}}, 0, u'*', 0},
      {{{"AccountMode", "Administrator"}, {"HideJobOwnerName_User", "True"}}, 0, 0, 0},
  };
  for (const auto& m : masks) {
    WCHAR owner = 1, account = 1, billing = 1;
    Run("PSH_DevSettings", std::string(kUserDetails) + "look\nclose\nclose\n", m.before, [&](HWND dialog) {
      owner = static_cast<WCHAR>(SendDlgItemMessageW(dialog, 7611, EM_GETPASSWORDCHAR, 0, 0));
      account = static_cast<WCHAR>(SendDlgItemMessageW(dialog, 7615, EM_GETPASSWORDCHAR, 0, 0));
      billing = static_cast<WCHAR>(SendDlgItemMessageW(dialog, 7617, EM_GETPASSWORDCHAR, 0, 0));
    });
    EXPECT_EQ(owner, m.owner);
    EXPECT_EQ(account, m.account);
    EXPECT_EQ(billing, m.billing);
  }
}

// ---- colour profiles ----

// A profile header of 132 bytes (or `size`) with the class, data colour
// space and connection space at their offsets and the "acsp" signature.
std::string Profile(const char* profileClass, const char* space, const char* connection, size_t size = 132,
                    const char* signature = "acsp") {
  std::string bytes(size, '\0');
  auto put = [&](size_t at, const char* text) {
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = text[i];
  };
  put(12, profileClass);
  put(16, space);
  put(20, connection);
  put(36, signature);
  return bytes;
}

class ProfileTest : public DocumentInputsTest {
 protected:
  void SetUp() override {
    DocumentInputsTest::SetUp();
    dir_ = root_.path() + "/profiles";
    std::filesystem::create_directories(dir_);
  }
  // The layer's path of a profile file written with the bytes.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
    return LayerPath(dir_ + "/" + name);
  }
  int32_t Check(const std::string& path, bool* passed = nullptr) {
    const Qzpf::NString feature = "MonitorICCSetting";
    const Qzpf::WString wide = Qzpf::Utf8ToWide(path);
    Qzpf::CCommCheckICCProFile check(Data(), feature, wide);
    const bool ok = check.Check();
    if (passed) *passed = ok;
    return check.GetResult();
  }
  std::string dir_;
};

TEST_F(ProfileTest, OnlyMonitorAndScannerProfilesOfRGBDataPass) {
  mkfifo((dir_ + "/pipe.icc").c_str(), 0600);
  const struct {
    const char* what;
    std::string path;
    bool passes;
    int32_t code;
  } cases[] = {
      {"a scanner profile to Lab", Write("scanner.icc", Profile("scnr", "RGB ", "Lab ")), true, 1},
      {"a monitor profile to XYZ", Write("monitor.icm", Profile("mntr", "RGB ", "XYZ ")), true, 1},
      {"a longer file", Write("long.icc", Profile("mntr", "RGB ", "XYZ ", 4096)), true, 1},
      {"a printer profile", Write("printer.icc", Profile("prtr", "RGB ", "Lab ")), false, -6},
      {"CMYK data", Write("cmyk.icc", Profile("mntr", "CMYK", "Lab ")), false, -6},
      {"XYZ without its blank", Write("xyzx.icc", Profile("mntr", "RGB ", "XYZX")), false, -7},
      {"no profile signature", Write("plain.icc", Profile("mntr", "RGB ", "Lab ", 132, "abcd")), false, -5},
      {"131 bytes", Write("short.icc", Profile("mntr", "RGB ", "Lab ", 131)), false, -3},
      {"an empty file", Write("empty.icc", ""), false, -3},
      {"no file", LayerPath(dir_ + "/missing.icc"), false, -2},
      {"a folder", LayerPath(dir_), false, -2},
      // A pipe would stop the dialog until someone wrote into it.
      {"a pipe", LayerPath(dir_ + "/pipe.icc"), false, -2},
      {"slashes as separators", "Z:" + dir_ + "/scanner.icc", true, 1},
      {"an empty path", "", false, -10},
  };
  for (const auto& c : cases) {
    bool passed = !c.passes;
    EXPECT_EQ(Check(c.path, &passed), c.code) << c.what;
    EXPECT_EQ(passed, c.passes) << c.what;
  }
}

// The path is measured in UTF-8 bytes against the path feature's limit
// (259) before the file is opened.
TEST_F(ProfileTest, APathLongerThanItsLimitInUTF8IsRefusedBeforeItIsOpened) {
  const std::string prefix = LayerPath(dir_ + "/");
  ASSERT_LT(prefix.size(), 200u);
  const std::string fits = std::string(259 - prefix.size() - 4, 'p') + ".icc";
  const std::string longer = std::string(260 - prefix.size() - 4, 'p') + ".icc";
  Write(fits, Profile("mntr", "RGB ", "Lab "));
  Write(longer, Profile("mntr", "RGB ", "Lab "));
  EXPECT_EQ(Check(prefix + fits), 1);
  EXPECT_EQ(Check(prefix + longer), -10);
  // "é" is two bytes: as many characters as the name that fits, more bytes.
  std::string accented = fits;
  accented.replace(0, 2, "\xc3\xa9");
  Write(accented, Profile("mntr", "RGB ", "Lab "));
  std::string accentedLonger = fits;
  accentedLonger.replace(0, 1, "\xc3\xa9");
  Write(accentedLonger, Profile("mntr", "RGB ", "Lab "));
  EXPECT_EQ(Check(prefix + accented), 1);
  EXPECT_EQ(Check(prefix + accentedLonger), -10);
}

TEST_F(ProfileTest, TheFileNameOfAPathFollowsItsLastSeparator) {
  EXPECT_EQ(Qzpf::ProfileFileName(u"C:\\Colour\\a.icc"), u"a.icc");
  EXPECT_EQ(Qzpf::ProfileFileName(u"Z:/home/user/b.icm"), u"b.icm");
  EXPECT_EQ(Qzpf::ProfileFileName(u"C:\\x/c.icc"), u"c.icc");
  EXPECT_EQ(Qzpf::ProfileFileName(u"d.icc"), u"");
}

constexpr const char* kProfiles = "tab \"Colour Profiles\"\n";

// A stored profile that fails its check is dropped when the page becomes
// active with profile files in use: its path is emptied, its choice falls
// back and the user is told which file.
TEST_F(ProfileTest, ActivatingThePageDropsAStoredProfileThatFails) {
  const std::string good = Write("good.icc", Profile("mntr", "RGB ", "Lab "));
  const std::string bad = Write("bad.icc", Profile("prtr", "CMYK", "Lab "));
  const struct {
    const char* what;
    Options before;
    std::vector<std::string> boxes;
    std::string monitor, monitorPath, input, inputPath;
  } cases[] = {
      {"a bad monitor profile",
       {{"ProFileSettings", "ICCFile"}, {"ProfileMonitor", "FileName"}, {"MonitorICCSetting", bad}},
       {"Unusable File"}, "None", "", "Monitor", ""},
      {"a missing input-image profile",
       {{"ProFileSettings", "ICCFile"}, {"ProfileInputImage", "FileName"},
        {"InputImageICCSetting", LayerPath(dir_ + "/gone.icc")}},
       {"Profile Not Found"}, "None", "", "Monitor", ""},
      {"a good profile stays",
       {{"ProFileSettings", "ICCFile"}, {"ProfileMonitor", "FileName"}, {"MonitorICCSetting", good}}, {},
       "FileName", good, "Monitor", ""},
      {"the printer's own handling checks nothing",
       {{"ProFileSettings", "Printer"}, {"ProfileMonitor", "FileName"}, {"MonitorICCSetting", bad}}, {},
       "FileName", bad, "Monitor", ""},
  };
  for (const auto& c : cases) {
    std::string monitor, monitorPath, input, inputPath, shown;
    Run("PSH_DocSettings", std::string(kProfiles) + "look\nclose\n", c.before, [&](HWND page) {
      monitor = Option("ProfileMonitor");
      monitorPath = Wide("MonitorICCSetting");
      input = Option("ProfileInputImage");
      inputPath = Wide("InputImageICCSetting");
      HWND current = PropSheet_GetCurrentPageHwnd(page);
      shown = Text(current ? current : page, 7553);
    });
    EXPECT_EQ(boxes_, c.boxes) << c.what;
    EXPECT_EQ(monitor, c.monitor) << c.what;
    EXPECT_EQ(monitorPath, c.monitorPath) << c.what;
    EXPECT_EQ(input, c.input) << c.what;
    EXPECT_EQ(inputPath, c.inputPath) << c.what;
    if (c.monitor == "FileName") {
      EXPECT_EQ(shown, c.monitorPath.substr(c.monitorPath.rfind('\\') + 1)) << c.what;
    }
  }
}

// Browsing keeps asking until a usable profile is chosen (or the user
// cancels); the chosen file becomes the monitor profile, shown by its
// name, and the next opening of the settings finds it.
TEST_F(ProfileTest, BrowsingTakesOnlyAUsableProfileAndItIsKept) {
  const std::string good = Write("display.icc", Profile("mntr", "RGB ", "XYZ "));
  const std::string bad = Write("press.icc", Profile("prtr", "CMYK", "Lab "));
  EXPECT_EQ(Run("PSH_DocSettings",
                std::string(kProfiles) + "click 7555\nfile " + Quoted(bad) + "\nfile " + Quoted(good) + "\nok\n"),
            1);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Unusable File"}));
  EXPECT_TRUE(notes_.empty()) << notes_.front();
  session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
  std::string shown, path, choice;
  Run("PSH_DocSettings", std::string(kProfiles) + "look\nclose\n", {{"ProFileSettings", "ICCFile"}},
      [&](HWND window) {
        HWND page = PropSheet_GetCurrentPageHwnd(window);
        shown = Text(page ? page : window, 7553);
        path = Wide("MonitorICCSetting");
        choice = Option("ProfileMonitor");
      });
  EXPECT_EQ(shown, "display.icc");
  EXPECT_EQ(path, good);
  EXPECT_EQ(choice, "FileName");
  // Cancelled after a refusal: nothing changes.
  Run("PSH_DocSettings", std::string(kProfiles) + "click 7558\nfile " + Quoted(bad) + "\ncancel\nlook\nclose\n",
      {}, [&](HWND) { path = Wide("InputImageICCSetting"); });
  EXPECT_EQ(path, "");
}

// Turning profile files on with a stored monitor profile that has become
// unusable drops it once and puts the choice's default in its place; the
// page's Defaults empty both paths.
TEST_F(ProfileTest, SwitchingToProfileFilesDropsAnUnusableStoredProfile) {
  const std::string good = Write("good.icc", Profile("scnr", "RGB ", "Lab "));
  const std::string bad = Write("bad.icc", Profile("scnr", "RGB ", "Lab ", 100));
  std::string monitor, monitorPath, inputPath;
  Run("PSH_DocSettings", std::string(kProfiles) + "check 7552\nlook\nclose\n",
      {{"ProFileSettings", "Printer"}, {"ProfileMonitor", "FileName"}, {"MonitorICCSetting", bad},
       {"ProfileInputImage", "FileName"}, {"InputImageICCSetting", good}},
      [&](HWND) {
        monitor = Option("ProfileMonitor");
        monitorPath = Wide("MonitorICCSetting");
        inputPath = Wide("InputImageICCSetting");
      });
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Unusable File"}));
  EXPECT_EQ(monitor, "None");
  EXPECT_EQ(monitorPath, "");
  EXPECT_EQ(inputPath, good);

  Run("PSH_DocSettings", std::string(kProfiles) + "click 7559\nlook\nclose\n",
      {{"MonitorICCSetting", good}, {"InputImageICCSetting", good}}, [&](HWND) {
        monitorPath = Wide("MonitorICCSetting");
        inputPath = Wide("InputImageICCSetting");
      });
  EXPECT_EQ(monitorPath, "");
  EXPECT_EQ(inputPath, "");
}

// The colour page's Defaults forget the profile files as the profile
// page's own button does, besides putting the page's settings back.
TEST_F(ProfileTest, TheColourPagesDefaultsForgetTheProfileFilesToo) {
  const std::string good = Write("screen.icc", Profile("mntr", "RGB ", "XYZ "));
  std::string type, monitorPath, inputPath;
  Run("PSH_DocSettings", "tab \"Colour\"\nclick 49008\nlook\nclose\n",
      {{"ImageType", "Photo"}, {"MonitorICCSetting", good}, {"InputImageICCSetting", good}}, [&](HWND) {
        type = Option("ImageType");
        monitorPath = Wide("MonitorICCSetting");
        inputPath = Wide("InputImageICCSetting");
      });
  EXPECT_TRUE(notes_.empty()) << notes_.front();
  EXPECT_EQ(type, "Standard");
  EXPECT_EQ(monitorPath, "");
  EXPECT_EQ(inputPath, "");
}

// Choosing the stored file in the monitor drop-down checks it first: a
// file that has become unusable is dropped with its message and the
// choice's default takes its place.
TEST_F(ProfileTest, ChoosingAStoredFileInTheDropDownChecksItFirst) {
  const std::string good = Write("fine.icc", Profile("mntr", "RGB ", "Lab "));
  const std::string bad = Write("broken.icc", Profile("mntr", "RGB ", "Lab ", 64));
  const struct {
    std::string path;
    std::vector<std::string> boxes;
    std::string choice, kept;
  } cases[] = {
      {bad, {"Unusable File"}, "None", ""},
      {good, {}, "FileName", good},
  };
  for (const auto& c : cases) {
    std::string choice, kept;
    Run("PSH_DocSettings", std::string(kProfiles) + "pick 7553 2\nlook\nclose\n",
        {{"ProFileSettings", "ICCFile"}, {"ProfileMonitor", "sRGB"}, {"MonitorICCSetting", c.path}}, [&](HWND) {
          choice = Option("ProfileMonitor");
          kept = Wide("MonitorICCSetting");
        });
    EXPECT_EQ(boxes_, c.boxes) << c.path;
    EXPECT_EQ(choice, c.choice) << c.path;
    EXPECT_EQ(kept, c.kept) << c.path;
  }
}

// The boxes of the user details keep their own checks when OK is pressed.
TEST_F(DocumentInputsTest, TheUserDetailsBoxesCheckWhatIsTyped) {
  const struct {
    const char* what;
    std::string script;
    std::vector<std::string> boxes;
  } cases[] = {
      {"no owner name", "", {"Job Owner Name"}},
      {"an owner name", "type 7611 \"Anna\"\n", {}},
      {"an owner password of two characters", "type 7611 \"Anna\"\ntype 7613 \"ab\"\n", {"Password Too Short"}},
  };
  for (const auto& c : cases) {
    const bool refused = !c.boxes.empty();
    Run("PSH_DevSettings", std::string(kUserDetails) + c.script + "ok\n" + (refused ? "close\n" : "") + "close\n",
        {{"MinDigitPasscode", "0"}});
    EXPECT_EQ(boxes_, c.boxes) << c.what;
    // A refused OK leaves the dialog open for the script's own Cancel.
    EXPECT_TRUE(notes_.empty()) << c.what << ": " << (notes_.empty() ? "" : notes_.front());
  }
}

// ---- pictures ----

// Every dialog and page of these settings is pictured as the user sees
// it; each picture is a picture of its own.
TEST_F(DocumentInputsTest, EachDialogIsPictured) {
  const std::string dir = root_.path() + "/pictures";
  std::filesystem::create_directories(dir);
  auto shot = [&](const char* name) { return "snapshot " + Quoted(LayerPath(dir + "/" + name + ".png")) + "\n"; };
  Run("PSH_DocSettings", std::string("tab \"Booklet and Separators\"\n") + shot("booklet-page") + "click 7501\n" +
                             shot("trimmer") + "close\nclick 7502\ntype 7532 \"3,8\"\n" + shot("separators") +
                             "close\nclick 7503\n" + shot("transparency") + "close\ntab \"Colour Profiles\"\n" +
                             shot("profiles") + "close\n");
  Run("PSH_DevSettings", std::string("tab \"Account Details\"\n") + shot("account-page") + "click 7581\n" +
                             shot("accounting") + "close\nclick 7582\n" + shot("user-details") + "close\nclose\n");
  EXPECT_TRUE(notes_.empty()) << notes_.front();
  const char* names[] = {"booklet-page", "trimmer",      "separators",  "transparency",
                         "profiles",     "account-page", "accounting", "user-details"};
  std::map<std::string, std::string> pictures;
  for (const char* name : names) {
    std::ifstream in(dir + "/" + name + ".png", std::ios::binary);
    pictures[name] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(pictures[name].size(), 1000u) << name;
    EXPECT_EQ(pictures[name].compare(1, 3, "PNG"), 0) << name;
  }
  for (const char* a : names) {
    for (const char* b : names) {
      if (std::string(a) < b) {
        EXPECT_NE(pictures[a], pictures[b]) << a << " looks like " << b;
      }
    }
  }
}

}  // namespace
