// Modal dialogs held open for another thread's answer, and dialog templates
// looked up in a thread's chosen language.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ui_fixture.h"
#include "win/winuser.h"

namespace {

// Runs modal dialogs that must wait for another thread, and picks between two language versions of
// the same template. Every test compiles this script and opens dialog 7 with one of two
// procedures: Waiting holds the loop open if its start parameter is non-zero, and Busy keeps the
// scripted user back until a worker has posted. The dialog's result and the list of played actions
// then show who ended it. The German template stands first, which decides the fallback in the
// language test.
const char kScript[] =
    "LANGUAGE 1031\n"
    "DIALOG 7 0 0 100 40\n  CAPTION \"Warten\"\n  PUSHBUTTON \"Abbrechen\" 2 10 10 40 14\nEND\n"
    "LANGUAGE 1033\n"
    "DIALOG 7 0 0 100 40\n  CAPTION \"Waiting\"\n  PUSHBUTTON \"Cancel\" 2 10 10 40 14\nEND\n";

class ModalHold : public pcltest::UiTest {
 protected:
  void SetUp() override { module_ = pcltest::CompileModule(root_, kScript); }
  HMODULE module_ = nullptr;
};

INT_PTR CALLBACK Waiting(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The last argument of DialogBoxParamW arrives here as lParam and chooses between the two
    // behaviours.
    const bool hold = lParam != 0;
    plat::ui::HoldModalLoop(dialog, hold ? TRUE : FALSE);
    if (hold) {
      // Another thread's answer ends the dialog, some time later.
      std::thread([dialog] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SendMessageW(dialog, WM_USER + 1, 0, 42);
      }).detach();
    }
    return TRUE;
  }
  if (message == WM_USER + 1) {
    EndDialog(dialog, static_cast<INT_PTR>(lParam));
    return TRUE;
  }
  // The hold is released with the dialog, whichever way it ended.
  if (message == WM_DESTROY) plat::ui::HoldModalLoop(dialog, FALSE);
  return FALSE;
}

TEST_F(ModalHold, AHeldDialogWaitsForAnotherThreadInsteadOfEndingAsCancel) {
  EXPECT_EQ(DialogBoxParamW(module_, MAKEINTRESOURCEW(7), nullptr, &Waiting, 1), 42);
  // While the dialog is held, the empty script must not supply a Cancel of its own.
  EXPECT_TRUE(plat::ui::PlayedActions().empty());
  // Not held: the empty script ends it as Cancel at once.
  EXPECT_EQ(DialogBoxParamW(module_, MAKEINTRESOURCEW(7), nullptr, &Waiting, 0), IDCANCEL);
  ASSERT_EQ(plat::ui::PlayedActions().size(), 1u);
  EXPECT_FALSE(plat::ui::PlayedActions()[0].fromScript);
}

// Busy until another thread answers: the user's Cancel comes only after it.
INT_PTR CALLBACK Busy(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Static, because the value has to last from one message to the next; WM_INITDIALOG resets it
  // for each new dialog.
  static bool answered = false;
  if (message == WM_INITDIALOG) {
    answered = false;
    plat::ui::SetModalLoopBusy(dialog, TRUE);
    std::thread([dialog] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      PostMessageW(dialog, WM_USER + 1, 0, 0);
    }).detach();
    return TRUE;
  }
  if (message == WM_USER + 1) {
    answered = true;
    plat::ui::SetModalLoopBusy(dialog, FALSE);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    // The result tells the order: 7 if the click came after the worker's answer, 8 if it came too
    // early.
    EndDialog(dialog, answered ? 7 : 8);
    return TRUE;
  }
  (void)lParam;
  return FALSE;
}

TEST_F(ModalHold, TheUserWaitsWhileTheDialogIsBusy) {
  plat::ui::PushActions({plat::ui::Click(IDCANCEL)});
  EXPECT_EQ(7, DialogBoxParamW(module_, MAKEINTRESOURCEW(7), nullptr, &Busy, 0))
      << "the click came after the other thread's answer";
  ASSERT_EQ(1u, plat::ui::PlayedActions().size());
  EXPECT_TRUE(plat::ui::PlayedActions()[0].fromScript);
}

TEST_F(ModalHold, TemplatesInTheThreadsLanguage) {
  struct Case {
    // The script has no template for 1041, and 0 names no language; both get the first one,
    // "Warten".
    LANGID language;
    const char16_t* title;
  } cases[] = {{0, u"Warten"}, {1033, u"Waiting"}, {1031, u"Warten"}, {1041, u"Warten"}};
  for (const Case& c : cases) {
    // Resetting in every round keeps the number of played actions at one.
    plat::ui::ResetScript();
    SetThreadUILanguage(c.language);
    EXPECT_EQ(GetThreadUILanguage(), c.language);
    EXPECT_EQ(DialogBoxParamW(module_, MAKEINTRESOURCEW(7), nullptr, &Waiting, 0), IDCANCEL);
    ASSERT_EQ(plat::ui::PlayedActions().size(), 1u);
    EXPECT_EQ(plat::ui::PlayedActions()[0].windowTitle, c.title) << c.language;
  }
  // Sets the thread's language back to 0 so that the choice does not reach later tests.
  SetThreadUILanguage(0);
}

}  // namespace
