// Dialogs from compiled templates: the controls a template makes, modal
// dialogs played by the script, the Cancel of an empty script, modeless
// dialogs in a message loop, and damaged or missing templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"
#include "win/error.h"
#include "win/winuser.h"

namespace {

using plat::ui::Action;

// Compiles this dialog script into a module for each test and opens template 100 from it, modally
// and modelessly. Scripted actions stand in for the user: they are queued before a modal dialog
// opens, since DialogBoxParamW returns only once the dialog has ended. The resulting WM_COMMAND
// messages reach a dialog procedure, which notes them in a Seen or ends the dialog. The tests then
// compare those notes, the dialog's result and the list of played actions. The identifiers and
// positions here are repeated as numbers in the tests and must change together with them.
const char kScript[] = R"(
DIALOG 100 0 0 200 100
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Settings"
  FONT 8 "MS Shell Dlg"
  AUTOCHECKBOX "&Duplex" 1001 7 7 80 10
  EDITTEXT 1002 7 22 80 12 ES_NUMBER
  LTEXT "Copies:" 1003 90 22 40 8
  AUTORADIOBUTTON "&Portrait" 1004 7 40 60 10 WS_GROUP
  AUTORADIOBUTTON "&Landscape" 1005 7 52 60 10
  DEFPUSHBUTTON "OK" IDOK 90 80 50 14
  PUSHBUTTON "Cancel" IDCANCEL 145 80 50 14
END
)";

// What the dialog procedure saw, and what it read at OK.
struct Seen {
  // One entry per WM_COMMAND, as "identifier:notification code"; "1002:256" is the edit gaining
  // the focus.
  std::vector<std::string> events;
  std::u16string copies;
  // 99 is no button state, so a value never read from the check box can't pass for one.
  UINT duplex = 99;
  LPARAM initParam = 0;
};

INT_PTR CALLBACK Proc(HWND dlg, UINT m, WPARAM w, LPARAM l) {
  // Null until WM_INITDIALOG has stored the pointer, and controls may send WM_COMMAND before then;
  // that case checks for it.
  Seen* seen = reinterpret_cast<Seen*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (m) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dlg, DWLP_USER, l);
      // Goes through l because seen was read before the pointer was stored. Whoever opens a dialog
      // with this procedure must therefore pass a live Seen.
      reinterpret_cast<Seen*>(l)->initParam = l;
      CheckRadioButton(dlg, 1004, 1005, 1004);
      return TRUE;
    case WM_COMMAND:
      if (!seen) return FALSE;
      seen->events.push_back(std::to_string(LOWORD(w)) + ":" + std::to_string(HIWORD(w)));
      if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) {
        WCHAR buf[32];
        GetDlgItemTextW(dlg, 1002, buf, 32);
        seen->copies = buf;
        seen->duplex = IsDlgButtonChecked(dlg, 1001);
        // The identifier becomes the result of DialogBoxParamW, so IDOK and IDCANCEL tell the
        // caller how the dialog ended. The fields are read first, while the controls are sure to
        // exist.
        EndDialog(dlg, LOWORD(w));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

class DialogTest : public pcltest::UiTest {
 protected:
  void SetUp() override { module_ = pcltest::CompileModule(root_, kScript); }
  HMODULE module_ = nullptr;
};

TEST_F(DialogTest, TheTemplateMakesItsControlsInDialogUnits) {
  Seen seen;
  HWND dlg = CreateDialogParamW(module_, MAKEINTRESOURCEW(100), nullptr, Proc, reinterpret_cast<LPARAM>(&seen));
  ASSERT_NE(nullptr, dlg);
  EXPECT_EQ(reinterpret_cast<LPARAM>(&seen), seen.initParam);
  RECT client;
  GetClientRect(dlg, &client);
  EXPECT_EQ(300, client.right) << "200 units of 6/4 pixels";
  // 100 * 13 / 8 is 162.5, which rounds up to 163.
  EXPECT_EQ(163, client.bottom) << "100 units of 13/8 pixels";
  HWND check = GetDlgItem(dlg, 1001);
  ASSERT_NE(nullptr, check);
  WCHAR cls[32];
  GetClassNameW(check, cls, 32);
  EXPECT_EQ(std::u16string(u"Button"), cls);
  RECT r;
  GetWindowRect(check, &r);
  POINT origin{0, 0};
  // GetWindowRect answers in screen coordinates, so the client origin is converted too before the
  // offsets are compared.
  ClientToScreen(dlg, &origin);
  EXPECT_EQ(origin.x + 11, r.left);   // 7 * 6 / 4 = 10.5, rounded as MulDiv rounds
  EXPECT_EQ(origin.y + 11, r.top);    // 7 * 13 / 8 = 11.4
  EXPECT_EQ(120, r.right - r.left);   // 80 units
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dlg, 1004)) << "set in WM_INITDIALOG";
  EXPECT_EQ(GetDlgItem(dlg, 1001), GetFocus()) << "TRUE from WM_INITDIALOG focuses the first tab stop";
  // The low word holds the identifier of the default button; the high word is a flag, so it is
  // left out of the comparison.
  LRESULT def = SendMessageW(dlg, DM_GETDEFID, 0, 0);
  EXPECT_EQ(IDOK, LOWORD(def));
  EXPECT_TRUE(DestroyWindow(dlg));
  EXPECT_FALSE(IsWindow(check));
}

TEST_F(DialogTest, AModalDialogPlaysTheScriptThenEnds) {
  // The order matters: the click on IDOK ends the dialog, so it must come last for the other three
  // to be played.
  plat::ui::PushActions({plat::ui::Check(1001), plat::ui::Type(1002, u"12x3"), plat::ui::Click(1005),
                         plat::ui::Click(IDOK)});
  Seen seen;
  INT_PTR r = DialogBoxParamW(module_, MAKEINTRESOURCEW(100), nullptr, Proc, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(IDOK, r);
  EXPECT_EQ(u"123", seen.copies) << "a numbers-only field refuses the letter";
  EXPECT_EQ(static_cast<UINT>(BST_CHECKED), seen.duplex);
  // The edit's change notifications (EN_UPDATE 1024, EN_CHANGE 768) come per character.
  std::vector<std::string> want = {"1001:0", "1002:256", "1001:7"};
  ASSERT_GE(seen.events.size(), 3u);
  EXPECT_EQ(want[0], seen.events[0]) << "BN_CLICKED of the check box";
  EXPECT_EQ(want[1], seen.events[1]) << "EN_SETFOCUS when typing starts";
  // Counted from the end, because the edit's notifications in between vary with the characters
  // typed.
  EXPECT_EQ("1005:0", seen.events[seen.events.size() - 2]);
  EXPECT_EQ("1:0", seen.events.back());
  auto played = plat::ui::PlayedActions();
  ASSERT_EQ(4u, played.size());
  for (const auto& p : played) {
    EXPECT_TRUE(p.done) << p.effect;
    EXPECT_EQ(u"Settings", p.windowTitle);
  }
  EXPECT_EQ(0u, plat::ui::PendingActions());
}

TEST_F(DialogTest, AnEmptyScriptEndsTheDialogAsCancelAndSaysSo) {
  Seen seen;
  INT_PTR r = DialogBoxParamW(module_, MAKEINTRESOURCEW(100), nullptr, Proc, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(IDCANCEL, r);
  // Exactly one command arrives, so the forced Cancel takes the same path as a click on the button
  // and lets the procedure clean up as usual.
  ASSERT_EQ(1u, seen.events.size());
  EXPECT_EQ("2:0", seen.events[0]) << "IDCANCEL through the dialog procedure";
  auto played = plat::ui::PlayedActions();
  ASSERT_EQ(1u, played.size());
  // The ending is listed among the played actions but marked as not from the script, so a test can
  // tell it from a Cancel that was asked for.
  EXPECT_FALSE(played[0].fromScript);
  EXPECT_NE(std::string::npos, played[0].effect.find("Cancel"));
}

// Accepts its initialisation and handles nothing else, so it never calls EndDialog.
INT_PTR CALLBACK Stubborn(HWND, UINT m, WPARAM, LPARAM) { return m == WM_INITDIALOG; }

TEST_F(DialogTest, ADialogThatIgnoresCancelStillEnds) {
  // The result must be IDCANCEL although the procedure ignores the command; otherwise a dialog
  // like this would hang the run.
  EXPECT_EQ(IDCANCEL, DialogBoxParamW(module_, MAKEINTRESOURCEW(100), nullptr, Stubborn, 0));
}

TEST_F(DialogTest, ActionsOnMissingOrDisabledControlsAreRecordedAsNotDone) {
  struct Local {
    static INT_PTR CALLBACK Proc(HWND dlg, UINT m, WPARAM w, LPARAM) {
      if (m == WM_INITDIALOG) {
        EnableWindow(GetDlgItem(dlg, 1001), FALSE);
        return TRUE;
      }
      if (m == WM_COMMAND && LOWORD(w) == IDOK) EndDialog(dlg, IDOK);
      return FALSE;
    }
  };
  // An action that can't be done doesn't stop the script. The first two fail, each with its reason
  // in effect, and the click on IDOK still ends the dialog.
  plat::ui::PushActions({plat::ui::Click(4711), plat::ui::Check(1001), plat::ui::Click(IDOK)});
  EXPECT_EQ(IDOK, DialogBoxParamW(module_, MAKEINTRESOURCEW(100), nullptr, Local::Proc, 0));
  auto played = plat::ui::PlayedActions();
  ASSERT_EQ(3u, played.size());
  EXPECT_FALSE(played[0].done);
  EXPECT_EQ("no control 4711", played[0].effect);
  EXPECT_FALSE(played[1].done);
  EXPECT_EQ("control 1001 is disabled", played[1].effect);
  EXPECT_TRUE(played[2].done);
}

TEST_F(DialogTest, AModelessDialogRunsInAMessageLoop) {
  struct Local {
    static INT_PTR CALLBACK Proc(HWND dlg, UINT m, WPARAM w, LPARAM) {
      if (m == WM_COMMAND && LOWORD(w) == IDOK) {
        // A modeless dialog is ended with DestroyWindow, as EndDialog is for modal ones. The quit
        // message then makes GetMessageW return 0, and its 7 comes out in wParam.
        DestroyWindow(dlg);
        PostQuitMessage(7);
        return TRUE;
      }
      return m == WM_INITDIALOG;
    }
  };
  HWND dlg = CreateDialogParamW(module_, MAKEINTRESOURCEW(100), nullptr, Local::Proc, 0);
  ASSERT_NE(nullptr, dlg);
  // The template has no WS_VISIBLE, and a modeless dialog isn't shown on its own.
  ShowWindow(dlg, SW_SHOW);
  plat::ui::PushActions({plat::ui::Check(1001), plat::ui::Click(IDOK)});
  MSG msg;
  int turns = 0;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // IsDialogMessageW dispatches what it handles, so dispatching again after TRUE would deliver a
    // message twice.
    if (!IsDialogMessageW(dlg, &msg)) DispatchMessageW(&msg);
    // Fails the test after 1000 messages instead of looping forever if the quit never comes.
    ASSERT_LT(++turns, 1000);
  }
  EXPECT_EQ(7u, msg.wParam);
  EXPECT_FALSE(IsWindow(dlg));
}

TEST_F(DialogTest, AMissingOrDamagedTemplateMakesNoDialog) {
  // Clears the last error, so that the code read below comes from the failed creation.
  SetLastError(0);
  // Passing 0 works with Proc only because no window is made and WM_INITDIALOG never arrives.
  EXPECT_EQ(nullptr, CreateDialogParamW(module_, MAKEINTRESOURCEW(999), nullptr, Proc, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
  EXPECT_EQ(-1, DialogBoxParamW(module_, MAKEINTRESOURCEW(999), nullptr, Proc, 0));
  // This template is found and readable, but one control names an unknown class. That alone makes
  // the whole creation fail, with an error different from the one for a missing template.
  HMODULE bad = pcltest::CompileModule(root_, "DIALOG 5 0 0 10 10\n  CONTROL \"x\" 1 \"NoSuchClass\" 0 0 0 5 5\nEND\n",
                                       "bad.rsb");
  EXPECT_EQ(nullptr, CreateDialogParamW(bad, MAKEINTRESOURCEW(5), nullptr, Proc, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS), GetLastError());
}

}  // namespace
