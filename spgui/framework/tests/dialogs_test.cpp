// The dialogs of the sample description over a settings session: a
// dialog made from its layout shows its controls with the features' names
// and options, the procedures dispatch and guard, the refresh is posted
// once per message, and the factory makes what each name asks for.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/dialog_factory.h"
#include "framework/dialogs.h"
#include "session_fixture.h"
#include "win/window.h"

namespace {

class DialogsTest : public spguitest::SessionTest {
 protected:
  HINSTANCE Module() {
    Qzpf::WString modules;
    Data()->GetResourceDllName("Layout", &modules);
    return Data()->FindResourceModule(modules, 4500, RT_DIALOG, 0);
  }
  // The dialog made modeless over its template, as its modal run makes it.
  HWND Show(Qzpf::CDspBasic* dialog) {
    return CreateDialogParamW(Module(), MAKEINTRESOURCEW(dialog->GetTemplateId()), nullptr, &Qzpf::DspDialogProc,
                              reinterpret_cast<LPARAM>(dialog));
  }
  static std::u16string Text(HWND dialog, int id) {
    WCHAR buffer[128] = {};
    GetDlgItemTextW(dialog, id, buffer, 128);
    return buffer;
  }
  static int Refreshes(HWND window) {
    int n = 0;
    MSG msg;
    while (PeekMessageW(&msg, window, Qzpf::RefreshMessage, Qzpf::RefreshMessage, PM_REMOVE)) ++n;
    return n;
  }
};

TEST_F(DialogsTest, TheAddCoversDialogShowsItsItemsWithTheirNamesAndOptions) {
  StartSession();
  std::unique_ptr<Qzpf::CDspDlg> dialog = session_->Make("DLG_D035_AddCovers");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTemplateId(), 3500u);
  EXPECT_EQ(dialog->GetTitle(), u"Add Covers");
  HWND window = Show(dialog.get());
  ASSERT_NE(window, nullptr);
  // Every layout item of a generic kind found its dialog item (the two
  // paper summaries are the special-pages library's own controls, the two
  // select-paper buttons are push buttons here); the description does not
  // turn the tooltips off.
  EXPECT_EQ(dialog->Controls().size(), 14u);
  EXPECT_NE(dialog->GetToolTip()->GetWindow(), nullptr);
  struct Row {
    int combo, title;
    const char* feature;
    std::u16string caption;
  } rows[] = {
      {3501, 3502, "CoverOptions", u"Covers"},
      {3504, 3505, "SPPaperSize", u"Paper Size"},
      {3510, 3511, "CoverPrintingOptions", u"Cover Printing"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Text(window, r.title), r.caption) << r.feature;
    std::vector<std::string> options;
    Data()->GetOptionList(r.feature, &options, 0);
    EXPECT_EQ(SendDlgItemMessageW(window, r.combo, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(options.size()));
    const LRESULT selected = SendDlgItemMessageW(window, r.combo, CB_GETCURSEL, 0, 0);
    ASSERT_GE(selected, 0) << r.feature;
    EXPECT_EQ(options[static_cast<size_t>(selected)], Option(r.feature)) << r.feature;
  }
  DestroyWindow(window);
}

TEST_F(DialogsTest, ProceduresTouchNoObjectBeforeTheirStartAndSurviveLayoutErrors) {
  // A dialog whose command handler meets a layout error.
  class CThrowing : public Qzpf::CDspDlg {
   public:
    using CDspDlg::CDspDlg;
    LRESULT OnCommand(Qzpf::CMsgInfo* message) override {
      ++commands;
      if (LOWORD(message->wParam) == 4501) throw std::invalid_argument("CLayoutHandler::GetInterpreter()");
      return CDspDlg::OnCommand(message);
    }
    int commands = 0;
  };
  CThrowing dialog(session_->Info(), Data(), "DLG_D045_SpecialPages", true);
  HWND window = Show(&dialog);
  ASSERT_NE(window, nullptr);
  const int before = dialog.commands;
  EXPECT_EQ(Qzpf::DspDialogProc(window, WM_COMMAND, MAKEWPARAM(4501, CBN_SELCHANGE), 0), 0);
  EXPECT_EQ(Qzpf::DspDialogProc(window, WM_COMMAND, MAKEWPARAM(4503, CBN_SELCHANGE), 0), 0);
  EXPECT_EQ(dialog.commands, before + 2);

  // A window without an object, and a start without one.
  HWND bare = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(Qzpf::DspDialogProc(bare, WM_SETFONT, 0, 0), 0);
  EXPECT_EQ(Qzpf::DspDialogProc(bare, WM_INITDIALOG, 0, 0), 0);
  EXPECT_EQ(Qzpf::DspPropPageProc(bare, WM_INITDIALOG, 0, 0), 0);
  EXPECT_EQ(GetWindowLongPtrW(bare, DWLP_USER), 0);
  DestroyWindow(bare);
  DestroyWindow(window);
}

TEST_F(DialogsTest, ChangesDuringOneMessagePostOneRefresh) {
  HWND window = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  const struct {
    std::vector<int> postsPerMessage;
    int refreshes;
  } cases[] = {{{2}, 1}, {{1, 1}, 2}, {{3, 0, 1}, 2}, {{0}, 0}};
  for (const auto& c : cases) {
    for (int posts : c.postsPerMessage) {
      Qzpf::CMsgInfo message(WM_COMMAND, 0, 0, window);
      for (int i = 0; i < posts; ++i) message.PostRefresh();
    }
    EXPECT_EQ(Refreshes(window), c.refreshes);
  }
  // A message of no window posts nothing.
  Qzpf::CMsgInfo orphan(WM_COMMAND, 0, 0, nullptr);
  orphan.PostRefresh();
  EXPECT_FALSE(orphan.refreshPosted);
  DestroyWindow(window);
}

TEST_F(DialogsTest, TheFactoryMakesWhatEachNameAsksFor) {
  struct Case {
    const char* name;
    const char* made;  // "special", "sheet", "dialog", "none"
  } cases[] = {
      {"DLG_D045_SpecialPages", "special"},
      {"PSH_DocSettings", "sheet"},
      {"PSH_DevSettings", "sheet"},
      {"PPG_DocFinishing", "none"},         // a page opens only in its sheet
      {"CMB_D045_CoverOptions", "none"},    // a control
      {"NoSuchLayoutItem", "none"},         // no item at all: no dialog, no exception
  };
  for (const Case& c : cases) {
    std::unique_ptr<Qzpf::CDspDlg> dialog(Qzpf::CreateDialogByLayoutName(session_->Info(), Data(), true, c.name));
    const char* made = !dialog                                                  ? "none"
                       : dynamic_cast<Qzpf::CDlgSepcialPage*>(dialog.get())   ? "special"
                       : dynamic_cast<Qzpf::CDspPropSheet*>(dialog.get())     ? "sheet"
                                                                               : "dialog";
    EXPECT_STREQ(made, c.made) << c.name;
  }
  // A sheet's pages exist before it opens, in name order.
  std::unique_ptr<Qzpf::CDspDlg> dialog(
      Qzpf::CreateDialogByLayoutName(session_->Info(), Data(), true, "PSH_DocSettings"));
  auto* sheet = dynamic_cast<Qzpf::CDspPropSheet*>(dialog.get());
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->Pages().size(), 12u);
  EXPECT_EQ(sheet->Pages()[0]->GetLayoutName(), "PPG_DocFinishing");
  EXPECT_EQ(sheet->Pages()[1]->GetLayoutName(), "PPG_DocSpecialPages");
  EXPECT_EQ(sheet->Pages()[2]->GetLayoutName(), "PPG_DocWatermark");
  EXPECT_EQ(sheet->Pages()[3]->GetLayoutName(), "TAB_T003_PaperOutput");
  EXPECT_EQ(sheet->Pages()[4]->GetLayoutName(), "TAB_T003_PaperSource");
  EXPECT_EQ(sheet->Pages()[5]->GetLayoutName(), "TAB_T006_PageLayout");
  EXPECT_EQ(sheet->Pages()[6]->GetLayoutName(), "TAB_T009_Image");
  EXPECT_EQ(sheet->Pages()[7]->GetLayoutName(), "TAB_T011_Color");
  EXPECT_EQ(sheet->Pages()[8]->GetLayoutName(), "TAB_T050_Printer");
  EXPECT_EQ(sheet->Pages()[9]->GetLayoutName(), "TAB_T900_BookletSeparators");
  EXPECT_EQ(sheet->Pages()[10]->GetLayoutName(), "TAB_T900_MoreSettings");
  EXPECT_EQ(sheet->Pages()[11]->GetLayoutName(), "TAB_T902_ProFileSettings");
  EXPECT_EQ(sheet->GetTitle(), u"Document Settings");
  sheet->SetStartPage("PPG_DocSpecialPages");
  EXPECT_EQ(sheet->GetStartPage(), 1u);
  sheet->SetStartPage("CMB_D045_CoverOptions");
  EXPECT_EQ(sheet->GetStartPage(), 12u);  // one past the last page
}

}  // namespace

namespace {

// A page whose controls do not agree to close, or do.
class CAgreeingPage : public Qzpf::CDspPropPage {
 public:
  CAgreeingPage(Qzpf::CSystemUIInfo* info, Qzpf::IDataMgr* data, bool agrees)
      : CDspPropPage(info, data, "PPG_DocFinishing", true), agrees_(agrees) {}
  bool Apply(Qzpf::CMsgInfo*) override { return agrees_; }

 private:
  bool agrees_;
};

TEST_F(DialogsTest, APageAnswersTheSheetThroughItsMessageResult) {
  const struct {
    bool agrees;
    LONG_PTR apply, leave;
  } cases[] = {{true, PSNRET_NOERROR, FALSE}, {false, PSNRET_INVALID, TRUE}};
  for (const auto& c : cases) {
    CAgreeingPage page(session_->Info(), Data(), c.agrees);
    PROPSHEETPAGEW record{};
    ASSERT_TRUE(page.FillPropSheetPage(&record));
    EXPECT_EQ(record.dwSize, static_cast<DWORD>(PROPSHEETPAGEW_V4_SIZE));
    EXPECT_EQ(record.lParam, reinterpret_cast<LPARAM>(static_cast<Qzpf::CDspBasic*>(&page)));
    HWND window = CreateDialogParamW(record.hInstance, record.pszTemplate, nullptr, &Qzpf::DspPropPageProc,
                                     reinterpret_cast<LPARAM>(&record));
    ASSERT_NE(window, nullptr);
    // The page's start ran the session start and made its controls.
    EXPECT_TRUE(Data()->IsModified());
    EXPECT_EQ(page.Controls().size(), 9u);  // two boxes, the favorite and six buttons
    PSHNOTIFY notify{};
    notify.hdr.code = PSN_APPLY;
    SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    EXPECT_EQ(GetWindowLongPtrW(window, DWLP_MSGRESULT), c.apply) << c.agrees;
    notify.hdr.code = PSN_KILLACTIVE;
    SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    EXPECT_EQ(GetWindowLongPtrW(window, DWLP_MSGRESULT), c.leave) << c.agrees;
    DestroyWindow(window);
  }
}

}  // namespace

namespace {

// The special-pages dialog run as its entry runs it, its add dialog opened
// by the add button's action: OK keeps what the user chose (and the
// constraint's companion change), Cancel of either dialog and a dialog
// left alone put the settings back.
TEST_F(DialogsTest, TheSpecialPagesDialogCommitsOnOKAndRestoresOtherwise) {
  const struct {
    const char* script;
    int answer;
    const char* covers;
    const char* paper;
  } cases[] = {
      {"click 4531\npick 3501 1\npick 3504 1\nok\nok\n", IDOK, "FrontOnly", "Letter"},
      {"click 4531\npick 3501 1\npick 3504 1\nok\nclose\n", IDCANCEL, "None", "A4"},
      {"click 4531\npick 3501 1\npick 3504 1\nclose\nok\n", IDOK, "None", "A4"},
      {"click 4531\npick 3501 1\n", IDCANCEL, "None", "A4"},
  };
  for (const auto& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    std::vector<plat::ui::Action> actions;
    std::string error;
    ASSERT_TRUE(plat::ui::ParseScript(c.script, &actions, &error)) << error;
    plat::ui::PushActions(actions);
    EXPECT_EQ(session_->Open("DLG_D045_SpecialPages", nullptr, Qzpf::kSettingsKindDocument), c.answer) << c.script;
    EXPECT_EQ(Option("CoverOptions"), c.covers) << c.script;
    EXPECT_EQ(Option("SPPaperSize"), c.paper) << c.script;
    plat::ui::ResetScript();
  }
}

}  // namespace

namespace {

std::vector<std::pair<UINT, WPARAM>>& SheetMessages() {
  static std::vector<std::pair<UINT, WPARAM>> messages;
  return messages;
}

INT_PTR RecordingSheet(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == PSM_CHANGED) SheetMessages().emplace_back(message, wParam);
  return 0;
}

// A page's refresh tells its sheet that the page changed, then re-reads
// its controls.
TEST_F(DialogsTest, APagesRefreshMarksItsSheetChanged) {
  HWND sheet = CreateDialogParamW(Module(), MAKEINTRESOURCEW(4500), nullptr, &RecordingSheet, 0);
  ASSERT_NE(sheet, nullptr);
  Qzpf::CDspPropPage page(session_->Info(), Data(), "PPG_DocFinishing", true);
  PROPSHEETPAGEW record{};
  page.FillPropSheetPage(&record);
  HWND window = CreateDialogParamW(record.hInstance, record.pszTemplate, sheet, &Qzpf::DspPropPageProc,
                                   reinterpret_cast<LPARAM>(&record));
  ASSERT_NE(window, nullptr);
  SheetMessages().clear();
  Data()->SetOption("SheetsPerSide", "Four");
  SendMessageW(window, Qzpf::RefreshMessage, 0, 0);
  ASSERT_EQ(SheetMessages().size(), 1u);
  EXPECT_EQ(SheetMessages()[0].second, reinterpret_cast<WPARAM>(window));
  // The combo box shows the new option.
  EXPECT_EQ(SendDlgItemMessageW(window, 4611, CB_GETCURSEL, 0, 0), 2);
  DestroyWindow(window);
  DestroyWindow(sheet);
}

}  // namespace

namespace {

// The device sheet opened as the library opens it: the printer's
// settings (the notice of errors, no location) are loaded before the
// backup is taken, so Cancel puts back what the sheet showed, also when
// the sheet is opened again in the same session; OK keeps the user's
// choices.
TEST_F(DialogsTest, TheDeviceSheetsCancelPutsBackThePrintersSettings) {
  const struct {
    const char* what;
    std::vector<const char*> scripts;
    std::vector<int> answers;
    const char* notice;
    const char* location;
  } cases[] = {
      {"Cancel", {"tab 1\nclick 4723\ntype 4728 \"Desk\"\nclose\n"}, {IDCANCEL}, "Errors", ""},
      {"a script that runs out", {"tab 1\nclick 4723\n"}, {IDCANCEL}, "Errors", ""},
      {"Cancel, then the sheet again left alone",
       {"tab 1\nclick 4723\ntype 4728 \"Desk\"\nclose\n", "close\n"}, {IDCANCEL, IDCANCEL}, "Errors", ""},
      {"OK", {"tab 1\nclick 4723\ntype 4728 \"Desk\"\nok\n"}, {IDOK}, "Off", "Desk"},
      // The location is what the OK above stored in the printer's data.
      {"Cancel after an OK of the same session",
       {"tab 1\nclick 4723\nok\n", "tab 1\nclick 4725\ntype 4728 \"Hall\"\nclose\n"}, {IDOK, IDCANCEL}, "Off",
       "Desk"},
  };
  for (const auto& c : cases) {
    session_ = std::make_unique<Qzpf::CSettingsSession>(printer_, &callbacks_);
    std::vector<int> answers;
    for (const char* script : c.scripts) {
      std::vector<plat::ui::Action> actions;
      std::string error;
      ASSERT_TRUE(plat::ui::ParseScript(script, &actions, &error)) << error;
      plat::ui::PushActions(actions);
      answers.push_back(session_->Open("PSH_DevSettings", nullptr, Qzpf::kSettingsKindDevice));
      plat::ui::ResetScript();
    }
    EXPECT_EQ(answers, c.answers) << c.what;
    EXPECT_EQ(Option("StatusNotice"), c.notice) << c.what;
    EXPECT_EQ(Option("PrinterLocation"), c.location) << c.what;
  }
}

}  // namespace
