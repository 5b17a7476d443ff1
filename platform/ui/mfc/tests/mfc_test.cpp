// The application framework over the window system: threads that take
// messages at once and end themselves, dialogs whose messages reach their
// object, the command line parameter by parameter.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "mfc/app.h"
#include "mfc/thread.h"
#include "mfc/window.h"
#include "ui_fixture.h"
#include "win/file.h"
#include "win/sync.h"

namespace {

std::atomic<int> g_deleted{0};

class Echo : public CWinThread {
 public:
  ~Echo() override { ++g_deleted; }
  bool OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      PostThreadMessageW(static_cast<DWORD>(lParam), WM_APP + 1, wParam * 2, 0);
      return true;
    }
    if (message == WM_APP + 2) {
      EndThread(7);
      return true;
    }
    return false;
  }
};

class MfcTest : public pcltest::UiTest {};

TEST_F(MfcTest, AThreadTakesMessagesAsSoonAsItStartsAndEndsItself) {
  MSG m;
  PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
  g_deleted = 0;
  Echo* echo = AfxBeginThread<Echo>();
  ASSERT_NE(nullptr, echo);
  // Posted right after the start: nothing is lost.
  ASSERT_TRUE(echo->PostThreadMessage(WM_APP, 21, static_cast<LPARAM>(GetCurrentThreadId())));
  HANDLE handle = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), echo->m_hThread, GetCurrentProcess(), &handle, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0)) << "the windowless worker's answer is waited for";
  EXPECT_EQ(static_cast<UINT>(WM_APP + 1), m.message);
  EXPECT_EQ(42u, m.wParam);
  echo->PostThreadMessage(WM_APP + 2, 0, 0);
  ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(handle, 5000));
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(handle, &code));
  EXPECT_EQ(7u, code);
  EXPECT_EQ(1, g_deleted.load()) << "the thread object deleted itself";
  CloseHandle(handle);
}

class Probe : public CDialog {
 public:
  Probe() : CDialog(5) {}
  std::vector<std::string> seen;

 protected:
  BOOL OnInitDialog() override {
    seen.push_back("init");
    SetItemText(11, u"filled");
    return TRUE;
  }
  bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT*) override {
    if (message != WM_COMMAND || LOWORD(wParam) != 12) return false;
    seen.push_back("command 12, edit " + GetItemText(11).ToNarrow());
    EndDialog(33);
    return true;
  }
};

TEST_F(MfcTest, ADialogsMessagesReachItsObjectAndItsEndIsTheModalResult) {
  HMODULE module = pcltest::CompileModule(
      root_, "DIALOG 5 0 0 120 60\n  EDITTEXT 11 5 5 60 12\n  PUSHBUTTON \"Go\" 12 5 25 40 14\nEND\n");
  AfxSetResourceHandle(module);
  plat::ui::PushActions({plat::ui::Click(12)});
  Probe probe;
  EXPECT_EQ(33, probe.DoModal());
  EXPECT_EQ((std::vector<std::string>{"init", "command 12, edit filled"}), probe.seen);
  EXPECT_EQ(nullptr, probe.m_hWnd);
  AfxSetResourceHandle(nullptr);
}

class Params : public CCommandLineInfo {
 public:
  void ParseParam(const char16_t* param, BOOL flag, BOOL last) override {
    std::string s;
    for (const char16_t* p = param; *p; ++p) s.push_back(static_cast<char>(*p));
    got.push_back((flag ? "option " : "plain ") + s + (last ? " (last)" : ""));
  }
  std::vector<std::string> got;
};

class ParseOnly : public CWinApp {
 public:
  BOOL InitInstance() override {
    ParseCommandLine(params);
    return FALSE;
  }
  Params params;
};

TEST_F(MfcTest, TheCommandLineComesParameterByParameterWithoutTheProgramName) {
  ParseOnly app;
  EXPECT_EQ(0, app.Main({u"prog", u"P1", u"-u", u"/d", u"x-y"}));
  EXPECT_EQ((std::vector<std::string>{"plain P1", "option u", "option d", "plain x-y (last)"}), app.params.got);
}

}  // namespace
