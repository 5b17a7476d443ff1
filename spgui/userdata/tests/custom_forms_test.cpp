// The custom forms dialog of the sample printer, opened from its button on
// the document settings' finishing page and played by the scripted user:
// forms stored, shared and deleted in the spooler's forms and the user's
// registry, the width and length rules and the rules of room and rights.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <string>

#include "plat/ui_script.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "session_fixture.h"
#include "userdata/custom_forms.h"
#include "win/commctrl.h"
#include "win/winspool.h"

namespace {

namespace ui = plat::ui;
using Qzpf::FormRecord;
using Qzpf::NString;
using Qzpf::WString;

constexpr int kOpenButton = 4617;
constexpr int kList = 5201;
constexpr int kName = 20491;
constexpr int kWidth = 5204;
constexpr int kLength = 5207;
constexpr int kAdd = 5210;
constexpr int kShare = 5211;
constexpr int kSave = 5212;
constexpr int kDelete = 5213;
constexpr int kLimits = 5214;
constexpr int kMillimetres = 11060;
constexpr int kInches = 11061;
constexpr DWORD kHostCustomLength = 9;
constexpr DWORD kHostCustomWidth = 10;

WString ItemText(HWND dialog, int id) {
  WCHAR buffer[128] = {};
  GetDlgItemTextW(dialog, id, buffer, 128);
  return WString(buffer);
}

class CustomFormsTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallUserDataDialogs();
    // The document's custom size is an A4 sheet.
    SetHostItems({{kHostCustomWidth, 2100}, {kHostCustomLength, 2970}});
    // The sizes below are millimetres: the user's country measures in
    // them (the machine's own is the United States).
    StartIn("44");
  }
  // A session of a user of the country (its dialling code): the unit the
  // dialog opens in follows the country's measurement.
  void StartIn(const char* country) {
    Qzpf::CForm::Release();
    plat::SetMachineSetting("country", country);
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    ASSERT_TRUE(session_->IsReady());
    StartSession();
    ui::ClearMessageBoxes();
  }
  void TearDown() override {
    Qzpf::CForm::Release();
    ui::ClearMessageBoxes();
    SessionTest::TearDown();
  }
  // The document settings with the actions played in the custom forms
  // dialog, opened from its button; the sheet is closed afterwards.
  void PlayInFormsDialog(const std::vector<ui::Action>& actions) {
    std::unique_ptr<Qzpf::CDspDlg> sheet = session_->Make("PSH_DocSettings");
    ASSERT_NE(sheet, nullptr);
    ui::PushAction(ui::Click(kOpenButton));
    for (const ui::Action& a : actions) {
      // The user clicks into a box before typing, so that what the box
      // left before committed is shown before the typing starts.
      if (a.kind == ui::ActionKind::kType) ui::PushAction(ui::Click(a.id));
      ui::PushAction(a);
    }
    ui::PushAction(ui::Click(IDCANCEL));  // the sheet
    sheet->Open();
    EXPECT_EQ(ui::PendingActions(), 0u);
    captions_.clear();
    for (const auto& call : ui::MessageBoxCalls()) captions_.push_back(call.caption);
    ui::ResetScript();
  }
  // What the dialog shows, read while it is open.
  ui::Action Read(const std::function<void(HWND)>& look) { return ui::Look(look); }
  WString Wide(const char* feature) {
    WString value;
    Data()->GetOptionW(feature, &value);
    return value;
  }
  int32_t Int(const char* feature) {
    int32_t value = -1;
    Data()->GetOptionInt(feature, &value);
    return value;
  }
  Qzpf::CForm& Forms() { return Qzpf::FormStoreOf(Data()); }
  // The spooler's own record of a form; false when it has none.
  bool SpoolerForm(const WString& name, FORM_INFO_1W* out) {
    DWORD needed = 0;
    GetFormW(printer_, const_cast<LPWSTR>(name.c_str()), 1, nullptr, 0, &needed);
    if (needed == 0) return false;
    std::vector<BYTE> buffer(needed);
    if (!GetFormW(printer_, const_cast<LPWSTR>(name.c_str()), 1, buffer.data(), needed, &needed)) return false;
    *out = *reinterpret_cast<FORM_INFO_1W*>(buffer.data());
    return true;
  }
  // The captions of the message boxes of the last play, in order.
  const std::vector<WString>& Captions() const { return captions_; }
  std::vector<WString> captions_;
  static int ListCount(HWND dialog) {
    return static_cast<int>(SendMessageW(GetDlgItem(dialog, kList), LVM_GETITEMCOUNT, 0, 0));
  }
};

TEST_F(CustomFormsTest, ASavedSharedFormIsASpoolerFormAndStaysAfterCancel) {
  int listed = -1;
  BOOL saveEnabled = TRUE, saveEnabledAgain = FALSE;
  PlayInFormsDialog({ui::Type(kName, u"Poster"), ui::Type(kWidth, u"297.0"), ui::Type(kLength, u"420.0"),
                     ui::Click(kSave), Read([&](HWND dialog) {
                       listed = ListCount(dialog);
                       saveEnabled = IsWindowEnabled(GetDlgItem(dialog, kSave));
                     }),
                     ui::Type(kWidth, u"290.0"),
                     Read([&](HWND dialog) { saveEnabledAgain = IsWindowEnabled(GetDlgItem(dialog, kSave)); }),
                     ui::Click(IDCANCEL)});
  EXPECT_EQ(listed, 1);
  EXPECT_FALSE(saveEnabled);  // a stored form needs a new edit to be saved again
  EXPECT_TRUE(saveEnabledAgain);
  EXPECT_TRUE(Captions().empty());
  FORM_INFO_1W spooler{};
  ASSERT_TRUE(SpoolerForm(u"Poster", &spooler));
  EXPECT_EQ(spooler.Size.cx, 297000);
  EXPECT_EQ(spooler.Size.cy, 420000);
  EXPECT_EQ(spooler.ImageableArea.right, 297000);
  EXPECT_EQ(spooler.ImageableArea.bottom, 420000);
  FormRecord stored;
  ASSERT_TRUE(Forms().FindByName(u"Poster", 1, &stored));
  EXPECT_EQ(stored.key.rfind("QZC_", 0), 0u);
  // Cancel undid the dialog's settings but not the store.
  EXPECT_EQ(Option("CustomFormListView"), "None");
}

TEST_F(CustomFormsTest, AFormForTheUserAloneIsKeptInTheRegistryAndDeletedAfterAsking) {
  PlayInFormsDialog({ui::Check(kShare, 0), ui::Type(kName, u"Mine"), ui::Type(kWidth, u"100.0"),
                     ui::Type(kLength, u"150.0"), ui::Click(kSave), ui::Click(IDOK)});
  FormRecord stored;
  ASSERT_TRUE(Forms().FindByName(u"Mine", 2, &stored));
  EXPECT_EQ(stored.key.rfind("QZL_", 0), 0u);
  EXPECT_EQ(stored.width, 100000);
  FORM_INFO_1W spooler{};
  EXPECT_FALSE(SpoolerForm(u"Mine", &spooler));

  // Deleting asks; No keeps the form, Yes deletes it and starts a new one.
  ui::ClearMessageBoxes();
  ui::PushMessageBoxAnswer(IDNO);
  ui::PushMessageBoxAnswer(IDYES);
  WString nameAfter;
  PlayInFormsDialog({ui::PickIndex(kList, 0), ui::Click(kDelete),
                     Read([&](HWND) { EXPECT_TRUE(Forms().FindByName(u"Mine", 2, &stored)); }), ui::Click(kDelete),
                     Read([&](HWND) { nameAfter = Wide("CustomFormName"); }), ui::Click(IDCANCEL)});
  EXPECT_EQ(Captions(), (std::vector<WString>{u"Delete Form", u"Delete Form"}));
  EXPECT_FALSE(Forms().FindByName(u"Mine", 2, &stored));
  EXPECT_EQ(nameAfter, u"Custom Form");
}

TEST_F(CustomFormsTest, NamesOfTheSystemsFormsAreRefusedAndAUserFormIsReplacedOnYes) {
  // A4 is a form of the spooler itself: never overwritten.
  PlayInFormsDialog({ui::Type(kName, u"A4"), ui::Type(kWidth, u"200.0"), ui::Type(kLength, u"290.0"),
                     ui::Click(kSave), ui::Click(IDCANCEL)});
  EXPECT_EQ(Captions(), (std::vector<WString>{u"Form Name in Use"}));
  FORM_INFO_1W spooler{};
  ASSERT_TRUE(SpoolerForm(u"A4", &spooler));
  EXPECT_EQ(spooler.Size.cx, 210000);

  // A shared form's name is compared without regard to case.
  ASSERT_TRUE(Forms().Add([] {
    FormRecord f;
    f.kind = 1;
    f.name = u"Banner";
    f.width = f.right = 100000;
    f.length = f.bottom = 300000;
    return f;
  }()));
  ui::ClearMessageBoxes();
  ui::PushMessageBoxAnswer(IDYES);
  PlayInFormsDialog({ui::Type(kName, u"BANNER"), ui::Type(kWidth, u"120.0"), ui::Type(kLength, u"300.0"),
                     ui::Click(kSave), ui::Click(IDCANCEL)});
  EXPECT_EQ(Captions(), (std::vector<WString>{u"Replace Form"}));
  ASSERT_TRUE(SpoolerForm(u"Banner", &spooler));
  EXPECT_EQ(spooler.Size.cx, 120000);
}

// What OK applies to the document is checked on the host's settings by
// pclprefs' tests; here, what OK refuses.
TEST_F(CustomFormsTest, WidthAndLengthRulesAtOK) {
  constexpr int32_t kStart = -1;  // the size the dialog started with stays
  struct Case {
    const char16_t* width;
    const char16_t* length;     // none: the length box is not touched
    const char16_t* message;    // the first message shown
    bool ends;                  // OK ended the dialog (after the custom size notice)
    int32_t width10, length10;  // tenths of a millimetre of a dialog that stayed
  } cases[] = {
      {u"210.0", u"297.0", u"Custom Size", true, 0, 0},
      {u"148.5", u"148.5", u"Custom Size", true, 0, 0},  // a square form
      {u"76.2", u"431.8", u"Custom Size", true, 0, 0},    // the limits themselves
      // Wider than long: refused and swapped, the dialog stays.
      {u"297.0", u"210.0", u"Paper Size", false, 2100, 2970},
      // Beyond a box's limits, or no number: the box refuses to be left,
      // the stored size stays and OK does not end the dialog.
      {u"300.0", nullptr, u"Value Out of Range", false, kStart, kStart},
      {u"50.0", nullptr, u"Value Out of Range", false, kStart, kStart},
      {u"21x", nullptr, u"Value Out of Range", false, kStart, kStart},
  };
  for (const Case& c : cases) {
    const std::string what = plat::WideToUtf8(c.width) + " x " + (c.length ? plat::WideToUtf8(c.length) : "-");
    for (int i = 0; i < 8; ++i) ui::PushMessageBoxAnswer(IDOK);
    int32_t startWidth = -1, startLength = -1, width = -1, length = -1;
    bool stayed = false;
    std::vector<ui::Action> actions{Read([&](HWND) {
                                      startWidth = Int("CustomFormWidth");
                                      startLength = Int("CustomFormLength");
                                    }),
                                    ui::Type(kWidth, c.width)};
    if (c.length) actions.push_back(ui::Type(kLength, c.length));
    actions.push_back(ui::Click(IDOK));
    // Read in the dialog when it stayed, else in the sheet it returned to.
    actions.push_back(Read([&](HWND window) {
      stayed = GetDlgItem(window, kSave) != nullptr;
      width = Int("CustomFormWidth");
      length = Int("CustomFormLength");
    }));
    if (!c.ends) actions.push_back(ui::Click(IDCANCEL));
    PlayInFormsDialog(actions);
    ASSERT_FALSE(Captions().empty()) << what;
    EXPECT_EQ(Captions().front(), c.message) << what;
    EXPECT_EQ(stayed, !c.ends) << what;
    EXPECT_EQ(std::count(Captions().begin(), Captions().end(), u"Custom Size"), c.ends ? 1 : 0) << what;
    if (c.ends) continue;
    EXPECT_EQ(width, c.width10 == kStart ? startWidth : c.width10) << what;
    EXPECT_EQ(length, c.length10 == kStart ? startLength : c.length10) << what;
  }
}

// A PostScript printer's forms range over its custom page size
// ("ParamCustomPageSize": 98.401 to 279.4 mm wide and 139.701 to 355.6 mm
// long), inside the description's limits of the two boxes (76.2 to 297.0
// and 127.0 to 431.8 mm).
TEST_F(CustomFormsTest, APostScriptPrintersFormsFollowItsCustomPageSize) {
  ASSERT_EQ(Data()->SetOption("PDLKind", "PS"), S_OK);
  WString limitsMillimetres, limitsInches;
  PlayInFormsDialog({Read([&](HWND dialog) { limitsMillimetres = ItemText(dialog, kLimits); }), ui::Check(kInches),
                     Read([&](HWND dialog) { limitsInches = ItemText(dialog, kLimits); }), ui::Check(kMillimetres),
                     ui::Click(IDCANCEL)});
  // Minima rounded up, maxima down, to tenths of a millimetre.
  EXPECT_EQ(limitsMillimetres, u"Width 98.5 to 279.4 mm, length 139.8 to 355.6 mm");
  EXPECT_EQ(limitsInches, u"Width 3.88 to 11.00 in, length 5.50 to 14.00 in");
  EXPECT_TRUE(Captions().empty());

  struct Case {
    const char* what;
    int box;
    const char16_t* typed;
    int32_t stored;  // -1: the size the dialog started with stays
    bool refused;
  } cases[] = {
      {"narrower than the page size allows", kWidth, u"90.0", -1, true},
      {"wider than the page size allows", kWidth, u"280.0", -1, true},
      {"longer than the page size allows", kLength, u"400.0", -1, true},
      {"the page size's own limits", kWidth, u"279.4", 2794, false},
      {"the page size's own limits", kLength, u"139.8", 1398, false},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) ui::PushMessageBoxAnswer(IDOK);
    const char* feature = c.box == kWidth ? "CustomFormWidth" : "CustomFormLength";
    int32_t start = -1, stored = -1;
    PlayInFormsDialog({Read([&](HWND) { start = Int(feature); }), ui::Type(c.box, c.typed),
                       ui::Click(c.box == kWidth ? kLength : kWidth), Read([&](HWND) { stored = Int(feature); }),
                       ui::Click(IDCANCEL)});
    EXPECT_EQ(stored, c.stored < 0 ? start : c.stored) << c.what;
    EXPECT_EQ(!Captions().empty() && Captions().front() == u"Value Out of Range", c.refused) << c.what;
  }
  // A printer of another language keeps the description's limits.
  ASSERT_EQ(Data()->SetOption("PDLKind", "PCL"), S_OK);
  int32_t width = -1;
  PlayInFormsDialog({ui::Type(kWidth, u"280.0"), ui::Click(kLength), Read([&](HWND) { width = Int("CustomFormWidth"); }),
                     ui::Click(IDCANCEL)});
  EXPECT_EQ(width, 2800);
}

// A PostScript printer whose description gives no custom page size: the
// boxes cannot be ranged and are dropped (left disabled), and the limits
// text is not set.
TEST_F(CustomFormsTest, APostScriptPrinterWithoutACustomPageSizeHasNoLimits) {
  const std::string folder = plat::ToHostPath(plat::spooler::DriverFolder()) + "/";
  std::filesystem::remove(folder + "OCC45SP_pslimits.pmli");
  std::ofstream(folder + "OCC45SP_pslimits.pmli") << "*Feature: PageSize\n{\n  *OEMDataType: TEMPORARY\n"
                                                     "  *DefaultOption: CustomPageSize\n  *Option: CustomPageSize\n}\n";
  Qzpf::RemoveDescriptionCaches(printer_);
  session_.reset();
  Qzpf::CPMLSingleton::Release();
  StartIn("44");
  ASSERT_EQ(Data()->SetOption("PDLKind", "PS"), S_OK);
  Qzpf::FormLimits limits;
  EXPECT_FALSE(Qzpf::ReadPSFormLimits(Data(), &limits));
  WString text = u"x";
  bool widthEnabled = true, lengthEnabled = true;
  int32_t width = -1;
  PlayInFormsDialog({Read([&](HWND dialog) {
                       text = ItemText(dialog, kLimits);
                       widthEnabled = IsWindowEnabled(GetDlgItem(dialog, kWidth));
                       lengthEnabled = IsWindowEnabled(GetDlgItem(dialog, kLength));
                       width = Int("CustomFormWidth");
                     }),
                     ui::Click(IDCANCEL)});
  EXPECT_EQ(text, u"");
  EXPECT_FALSE(widthEnabled);
  EXPECT_FALSE(lengthEnabled);
  EXPECT_EQ(width, 2100);
}

// The custom page size's range as the description writes it: numbers out
// of the 32-bit tenths' range stop at their limit, a record without four
// numbers gives no limits.
TEST_F(CustomFormsTest, APostScriptCustomPageSizeIsReadWithinItsBounds) {
  struct Case {
    const char* range;
    bool read;
    int32_t minWidth, maxWidth, minLength, maxLength;
  } cases[] = {
      {"98401,279400,139701,355600", true, 985, 2794, 1398, 3556},
      {"1,99999999999999999999,-99999999999999999999,355600", true, 1, INT32_MAX, -INT32_MAX, 3556},
      {"98401,279400,139701", false, 0, 0, 0, 0},
      {"wide,279400,139701,355600", false, 0, 0, 0, 0},
  };
  const std::string file = plat::ToHostPath(plat::spooler::DriverFolder()) + "/OCC45SP_pslimits.pmli";
  for (const Case& c : cases) {
    std::filesystem::remove(file);
    std::ofstream(file) << "*Feature: PageSize\n{\n  *OEMDataType: TEMPORARY\n  *DefaultOption: CustomPageSize\n"
                           "  *Option: CustomPageSize\n  {\n    *ParamCustomPageSize: "
                        << c.range << "\n  }\n}\n";
    Qzpf::RemoveDescriptionCaches(printer_);
    session_.reset();
    Qzpf::CPMLSingleton::Release();
    StartIn("44");
    Qzpf::FormLimits limits;
    ASSERT_EQ(Qzpf::ReadPSFormLimits(Data(), &limits), c.read) << c.range;
    if (!c.read) continue;
    EXPECT_EQ(limits.minWidth, c.minWidth) << c.range;
    EXPECT_EQ(limits.maxWidth, c.maxWidth) << c.range;
    EXPECT_EQ(limits.minLength, c.minLength) << c.range;
    EXPECT_EQ(limits.maxLength, c.maxLength) << c.range;
  }
}

// Fills the store of a kind with forms until it holds `count`.
void FillStore(Qzpf::CForm& forms, uint32_t kind, size_t count) {
  for (size_t n = 0; (kind == 1 ? forms.CountCommon() : forms.CountLocal()) < count; ++n) {
    FormRecord f;
    f.kind = kind;
    f.name = (kind == 1 ? u"Shared " : u"Own ") + plat::Utf8ToWide(std::to_string(n));
    f.width = f.right = 100000 + static_cast<int32_t>(n) * 1000;
    f.length = f.bottom = 200000;
    ASSERT_TRUE(forms.Add(f));
  }
}

TEST_F(CustomFormsTest, AddingANewFormFollowsTheRoomOfTheStores) {
  struct Case {
    const char* what;
    bool sharedFull, userFull, sharing;
    int answer;                  // to the question, when one is asked
    const char16_t* message;     // none: no message
    const char* add;             // AddCustomForm afterwards
    const char* share;           // ShareCustomForm afterwards
    bool shareEnabled;
  } cases[] = {
      {"room in both", false, false, true, 0, nullptr, "On", "On", true},
      {"shared full, yes", true, false, true, IDYES, u"Shared Forms", "On", "Off", false},
      {"shared full, no", true, false, true, IDNO, u"Shared Forms", "Off", "On", true},
      // Sharing cannot be turned on for a form that has no room there.
      {"shared full, not sharing", true, false, false, 0, nullptr, "On", "Off", false},
      {"both full", true, true, true, 0, u"No Room for the Form", "Off", "On", true},
      {"user full, not sharing", false, true, false, 0, u"No Room for the Form", "Off", "Off", true},
      {"user full, sharing", false, true, true, 0, nullptr, "On", "On", true},
  };
  for (const Case& c : cases) {
    Qzpf::CForm& forms = Forms();
    if (c.sharedFull) FillStore(forms, 1, forms.GetMaxCommon());
    if (c.userFull) FillStore(forms, 2, forms.GetMaxLocal());
    if (c.answer) ui::PushMessageBoxAnswer(c.answer);
    NString add, share;
    BOOL shareEnabled = FALSE;
    std::vector<ui::Action> actions;
    if (!c.sharing) actions.push_back(ui::Check(kShare, 0));
    // With room in the shared store the dialog starts with "add" on: it is
    // turned off first, which is never refused.
    if (!c.sharedFull) actions.push_back(ui::Check(kAdd, 0));
    actions.push_back(ui::Check(kAdd, 1));
    actions.push_back(Read([&](HWND dialog) {
      add = Option("AddCustomForm");
      share = Option("ShareCustomForm");
      shareEnabled = IsWindowEnabled(GetDlgItem(dialog, kShare));
    }));
    actions.push_back(ui::Click(IDCANCEL));
    PlayInFormsDialog(actions);
    EXPECT_EQ(Captions(), c.message ? std::vector<WString>{c.message} : std::vector<WString>{}) << c.what;
    EXPECT_EQ(add, c.add) << c.what;
    EXPECT_EQ(share, c.share) << c.what;
    EXPECT_EQ(shareEnabled != FALSE, c.shareEnabled) << c.what;
    // Empty both stores for the next case.
    std::list<FormRecord> all;
    forms.GetAll(&all, 3);
    for (const FormRecord& f : all) forms.Delete(f);
  }
}

// The unit buttons switch the size boxes and the limits text between
// millimetres and inches; the sizes stay in tenths of a millimetre.
TEST_F(CustomFormsTest, TheUnitButtonsShowTheSizesInTheChosenUnit) {
  bool openedInMillimetres = false;
  WString widthAtStart, widthInches, limitsInches, widthMillimetres;
  int32_t stored = -1;
  PlayInFormsDialog({Read([&](HWND dialog) {
                       openedInMillimetres = IsDlgButtonChecked(dialog, kMillimetres) == BST_CHECKED;
                       widthAtStart = ItemText(dialog, kWidth);
                     }),
                     ui::Check(kInches), Read([&](HWND dialog) {
                       widthInches = ItemText(dialog, kWidth);
                       limitsInches = ItemText(dialog, kLimits);
                     }),
                     ui::Type(kWidth, u"4.00"), ui::Type(kLength, u"6.00"), ui::Check(kMillimetres),
                     Read([&](HWND dialog) {
                       widthMillimetres = ItemText(dialog, kWidth);
                       stored = Int("CustomFormWidth");
                     }),
                     ui::Click(IDCANCEL)});
  EXPECT_TRUE(openedInMillimetres);
  EXPECT_EQ(widthAtStart, u"210.0");
  EXPECT_EQ(widthInches, u"8.27");  // A4's 210 mm
  EXPECT_EQ(limitsInches, u"Width 3.00 to 11.69 in, length 5.00 to 17.00 in");
  EXPECT_EQ(widthMillimetres, u"101.6");  // the 4 inches typed
  EXPECT_EQ(stored, 1016);
  EXPECT_TRUE(Captions().empty());
}

// A user whose country measures in inches finds the dialog, its limits
// and a size he types in inches; what is kept is the same size.
TEST_F(CustomFormsTest, AUserOfACountryOfInchesStartsInInches) {
  StartIn("1");
  bool openedInInches = false;
  WString width, limits;
  PlayInFormsDialog({Read([&](HWND dialog) {
                       openedInInches = IsDlgButtonChecked(dialog, kInches) == BST_CHECKED;
                       width = ItemText(dialog, kWidth);
                       limits = ItemText(dialog, kLimits);
                     }),
                     ui::Type(kName, u"Half Letter"), ui::Type(kWidth, u"5.50"), ui::Type(kLength, u"8.50"),
                     ui::Click(kSave), ui::Click(IDCANCEL)});
  EXPECT_TRUE(openedInInches);
  EXPECT_EQ(width, u"8.27");
  EXPECT_EQ(limits, u"Width 3.00 to 11.69 in, length 5.00 to 17.00 in");
  EXPECT_TRUE(Captions().empty());
  FORM_INFO_1W spooler{};
  ASSERT_TRUE(SpoolerForm(u"Half Letter", &spooler));
  EXPECT_EQ(spooler.Size.cx, 139700);
  EXPECT_EQ(spooler.Size.cy, 215900);
}

// A user the spooler does not let change its forms (access 1): shared
// forms are shown but cannot be changed or deleted, sharing is off and
// cannot be turned on, and a new form is kept for the user alone.
TEST_F(CustomFormsTest, AUserWhoMayNotChangeSharedFormsKeepsFormsForHimself) {
  FillStore(Forms(), 1, 1);  // "Shared 0", made while the user may still
  Qzpf::CForm::Release();
  plat::SetMachineSetting("printer_admin", "0");
  ASSERT_EQ(Forms().GetDatabaseAccess(), 1);
  BOOL shareEnabled = TRUE, widthEnabled = TRUE, deleteEnabled = TRUE;
  NString share;
  WString picked;
  PlayInFormsDialog({Read([&](HWND dialog) {
                       shareEnabled = IsWindowEnabled(GetDlgItem(dialog, kShare));
                       share = Option("ShareCustomForm");
                     }),
                     ui::Type(kName, u"Mine"), ui::Type(kWidth, u"120.0"), ui::Type(kLength, u"180.0"),
                     // The shared form is listed first.
                     ui::Click(kSave), ui::PickIndex(kList, 0), Read([&](HWND dialog) {
                       picked = Wide("CustomFormName");
                       widthEnabled = IsWindowEnabled(GetDlgItem(dialog, kWidth));
                       deleteEnabled = IsWindowEnabled(GetDlgItem(dialog, kDelete));
                     }),
                     ui::Click(IDCANCEL)});
  EXPECT_EQ(picked, u"Shared 0");
  EXPECT_FALSE(shareEnabled);
  EXPECT_EQ(share, "Off");
  EXPECT_FALSE(widthEnabled) << "a shared form's size cannot be changed";
  EXPECT_FALSE(deleteEnabled) << "nor can it be deleted";
  EXPECT_TRUE(Captions().empty());
  FormRecord stored;
  EXPECT_TRUE(Forms().FindByName(u"Mine", 2, &stored)) << "kept for the user";
  FORM_INFO_1W spooler{};
  EXPECT_FALSE(SpoolerForm(u"Mine", &spooler));
  EXPECT_TRUE(Forms().FindByName(u"Shared 0", 1, &stored)) << "the shared form stays";
  plat::SetMachineSetting("printer_admin", "1");
}

}  // namespace

namespace {

using CustomFormSizesTest = CustomFormsTest;

TEST_F(CustomFormSizesTest, LengthsAreWrittenInTheUnitWithTheModulesPattern) {
  Qzpf::WString modules;
  Data()->GetResourceDllName("String", &modules);
  struct Case {
    int unit;
    int32_t tenths;
    const char16_t* number;
    const char16_t* unitText;
  } cases[] = {
      {0, 762, u"76.2", u"mm"},    {0, 2159, u"215.9", u"mm"}, {0, 2970, u"297.0", u"mm"},
      {1, 2159, u"8.50", u"in"},   {1, 1270, u"5.00", u"in"},  {1, 1283, u"5.05", u"in"},
      {2, 2970, u"842", u"pt"},    {1, -2159, u"-8.50", u"in"},
  };
  for (const Case& c : cases) {
    WString number, unit;
    Qzpf::FormatFormLength(Data(), modules, c.unit, c.tenths, &number, &unit);
    EXPECT_EQ(number, c.number) << c.unit << " " << c.tenths;
    EXPECT_EQ(unit, c.unitText) << c.unit << " " << c.tenths;
  }
  EXPECT_EQ(Qzpf::FormatFixedPoint(Data(), modules, 1234, 0), u"1234");
  Qzpf::FormLimits limits;
  ASSERT_TRUE(Qzpf::ReadFormLimits(Data(), &limits));
  EXPECT_EQ(Qzpf::BuildFormRangeText(Data(), modules, 0, limits), u"Width 76.2 to 297.0 mm, length 127.0 to 431.8 mm");
}

TEST(CustomFormPictureTest, TheFormIsDrawnAgainstAReferenceThatGrowsUntilItFits) {
  struct Case {
    int32_t width, length;
    int growths;
    int32_t right, bottom;
  } cases[] = {
      {1485, 2155, 0, 50, 50},    // half the reference each way
      {2970, 2000, 1, 90, 42},    // exactly as wide as the reference: it grows once
      {2970, 4310, 1, 90, 90},
      {4000, 4310, 4, 91, 68},    // wider than any form may be: it grows until it fits
  };
  for (const Case& c : cases) {
    const Qzpf::PreviewBox box = Qzpf::PreviewBoxOf(2970, 4310, c.width, c.length, 100, 100);
    EXPECT_EQ(box.growths, c.growths) << c.width << "x" << c.length;
    EXPECT_EQ(box.right, c.right) << c.width << "x" << c.length;
    EXPECT_EQ(box.bottom, c.bottom) << c.width << "x" << c.length;
  }
  EXPECT_EQ(Qzpf::PreviewBoxOf(0, 4310, 100, 100, 100, 100).right, 0);  // no reference: nothing drawn

  // A client of 65 x 98 pixels and a sheet of 297 x 431 mm: narrowing and
  // widening find no better proportion that fits, lowering does.
  struct Fit {
    int kind;
    bool found;
    LONG right, bottom;
  } fits[] = {{0, false, 0, 0}, {2, true, 65, 93}};
  for (const Fit& f : fits) {
    RECT rect{0, 0, 65, 98};
    EXPECT_EQ(Qzpf::FitPreviewRect(f.kind, 2970, 4310, &rect), f.found) << f.kind;
    if (f.found) {
      EXPECT_EQ(rect.right, f.right) << f.kind;
      EXPECT_EQ(rect.bottom, f.bottom) << f.kind;
    }
  }
}

}  // namespace
