// Classes, procedures and messages: sending and posting (also from another
// thread), the queue's order, timers on the interface's clock, subclassing,
// properties and the dialog data slots.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ui_fixture.h"
#include "win/commctrl.h"
#include "win/error.h"
#include "win/file.h"
#include "win/sync.h"

namespace {

// Exercises window classes, the message queue, timers, subclasses, properties and dialog slots on
// the test's own thread, with worker threads where a message has to come from elsewhere. Most
// tests make a window of the class registered in SetUp, whose procedure LoggingProc notes selected
// messages through g_log. The fixture points g_log at its own log_ and clears it in TearDown, so
// later messages are not written to a vector that is gone. Timer tests move the interface's clock
// forward instead of sleeping, except where the wait itself is tested.
std::vector<std::string>* g_log = nullptr;

// An entry is the message number, a colon and wParam, so WM_CREATE shows as "1:0" and WM_USER with
// wParam 2 as "1024:2". WM_USER + 1 is not logged but answers twice its wParam, which gives the
// tests a result they can compute.
LRESULT CALLBACK LoggingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (g_log && (m == WM_USER || m == WM_TIMER || m == WM_APP || m == WM_CREATE || m == WM_DESTROY)) {
    g_log->push_back(std::to_string(m) + ":" + std::to_string(w));
  }
  if (m == WM_USER + 1) return static_cast<LRESULT>(w * 2);
  return DefWindowProcW(h, m, w, l);
}

class MessagesTest : public pcltest::UiTest {
 protected:
  void SetUp() override {
    g_log = &log_;
    WNDCLASSW wc{};
    wc.lpfnWndProc = LoggingProc;
    // Sixteen bytes hold two pointer-sized values, at offsets 0 and 8.
    wc.cbWndExtra = 16;
    wc.lpszClassName = u"PclTestLogger";
    RegisterClassW(&wc);
  }
  void TearDown() override { g_log = nullptr; }
  HWND Make() {
    return CreateWindowExW(0, u"PclTestLogger", u"w", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  }
  std::vector<std::string> log_;
};

TEST_F(MessagesTest, ClassesAreRegisteredOncePerNameAndRunTheirProcedure) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = LoggingProc;
  wc.lpszClassName = u"pcltestlogger";
  // Cleared first, so that the error read below must come from this registration.
  SetLastError(0);
  EXPECT_EQ(0, RegisterClassW(&wc)) << "names compare without case";
  EXPECT_EQ(static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS), GetLastError());
  wc.lpszClassName = u"Button";
  EXPECT_EQ(0, RegisterClassW(&wc)) << "a system class";
  HWND w = Make();
  ASSERT_NE(nullptr, w);
  EXPECT_EQ(std::vector<std::string>{"1:0"}, log_) << "WM_CREATE";
  EXPECT_FALSE(UnregisterClassW(u"PclTestLogger", nullptr)) << "it has a window";
  EXPECT_EQ(static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS), GetLastError());
  EXPECT_EQ(4, SendMessageW(w, WM_USER + 1, 2, 0));
  // The return value is the slot's previous content, and extra bytes start out as zero.
  EXPECT_EQ(0, SetWindowLongPtrW(w, 8, 1234));
  EXPECT_EQ(1234, GetWindowLongPtrW(w, 8)) << "the class's extra bytes";
  // Eight bytes from offset 9 would end at 17, past the 16 that the class asked for.
  EXPECT_EQ(0, GetWindowLongPtrW(w, 9));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_INDEX), GetLastError()) << "past the extra bytes";
  DestroyWindow(w);
  EXPECT_EQ("2:0", log_.back()) << "WM_DESTROY";
}

TEST_F(MessagesTest, PostedMessagesComeInOrderAfterSentOnes) {
  HWND w = Make();
  PostMessageW(w, WM_USER, 1, 0);
  PostMessageW(w, WM_USER, 2, 0);
  PostThreadMessageW(GetCurrentThreadId(), WM_APP, 3, 0);
  // Sent last but handled first: SendMessageW runs the procedure at once, while the posted
  // messages wait for the loop below.
  SendMessageW(w, WM_USER, 0, 0);
  MSG m;
  std::vector<UINT> got;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    // A thread message reaches no window procedure, so it is collected here; dispatching it adds
    // nothing to the log.
    if (m.hwnd == nullptr) got.push_back(m.message);
    DispatchMessageW(&m);
  }
  EXPECT_EQ((std::vector<std::string>{"1:0", "1024:0", "1024:1", "1024:2"}), log_);
  EXPECT_EQ(std::vector<UINT>{WM_APP}, got) << "the thread message has no window";
  EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  PostQuitMessage(3);
  // GetMessageW returns false for WM_QUIT, with the exit code given to PostQuitMessage in wParam.
  EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(3u, m.wParam);
  EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x9999), WM_USER, 0, 0));
}

TEST_F(MessagesTest, TimersFireWhenTheClockIsAdvanced) {
  // Periods far above the test's own run time, so that only the time let
  // pass makes them due.
  HWND w = Make();
  EXPECT_EQ(7u, SetTimer(w, 7, 600000, nullptr));
  MSG m;
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "not due yet";
  plat::ui::AdvanceTime(540000);
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  // 540000 + 60000 reaches the period of 600000 exactly, which is enough to make the timer due.
  plat::ui::AdvanceTime(60000);
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(7u, m.wParam);
  EXPECT_EQ(w, m.hwnd);
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "once per period";
  // Five whole periods pass in one go, yet only a single message may follow.
  plat::ui::AdvanceTime(3000000);
  EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "a late timer comes once, not five times";
  EXPECT_TRUE(KillTimer(w, 7));
  EXPECT_FALSE(KillTimer(w, 7));
  // Two further periods show that a killed timer stays silent.
  plat::ui::AdvanceTime(1200000);
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(0u, SetTimer(reinterpret_cast<HWND>(0x9999), 1, 10, nullptr));
}

TEST_F(MessagesTest, TimersComeOnTheirOwnWhileTheTickCounterIsFixed) {
  // The wait below must not depend on the tick counter: with that held at one value, the 30
  // milliseconds would never pass.
  root_.Set("ticks", "100000");  // job bytes stay the same; the interface's clock still runs
  HWND w = Make();
  ASSERT_EQ(3u, SetTimer(w, 3, 30, nullptr));
  MSG m;
  ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0)) << "the wait ends with the timer, not with WM_QUIT";
  EXPECT_EQ(static_cast<UINT>(WM_TIMER), m.message);
  EXPECT_EQ(3u, m.wParam);
  KillTimer(w, 3);
}

TEST_F(MessagesTest, GetMessageWaitsForAWindowlessWorkerThatWillPost) {
  // The worker owns no window and posts only after a while: the caller's
  // loop must wait for it rather than answer WM_QUIT at once.
  struct Local {
    // The parameter carries the thread's ID itself, not a pointer, so nothing has to stay alive
    // for the worker.
    static DWORD WINAPI Worker(LPVOID parameter) {
      Sleep(200);
      PostThreadMessageW(static_cast<DWORD>(reinterpret_cast<uintptr_t>(parameter)), WM_APP + 9, 5, 0);
      return 0;
    }
  };
  MSG m;
  // A message posted to a thread without a queue is lost; peeking creates the queue and
  // PM_NOREMOVE takes nothing from it.
  PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the worker posts
  HANDLE worker = CreateThread(nullptr, 0, Local::Worker,
                               reinterpret_cast<LPVOID>(static_cast<uintptr_t>(GetCurrentThreadId())), 0, nullptr);
  ASSERT_NE(nullptr, worker);
  HANDLE second = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), worker, GetCurrentProcess(), &second, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  // Waiting must follow the running thread and not the handle it was created with, as that handle
  // is closed while the worker still sleeps.
  CloseHandle(worker);  // the first handle goes; the second still waits for the thread
  ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(static_cast<UINT>(WM_APP + 9), m.message);
  EXPECT_EQ(5u, m.wParam);
  EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(second, 5000));
  CloseHandle(second);
  // No message, window or worker is left here, so the call has to answer WM_QUIT instead of
  // blocking for good.
  EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0)) << "with the worker gone, nobody can post any more";
  EXPECT_EQ(static_cast<UINT>(WM_QUIT), m.message);
}

TEST_F(MessagesTest, TheScriptsTimePassingRunsTimersInAModalLoop) {
  HMODULE module = pcltest::CompileModule(root_, "DIALOG 1 0 0 100 50\n  PUSHBUTTON \"OK\" IDOK 5 5 40 14\nEND\n");
  struct Local {
    static INT_PTR CALLBACK Proc(HWND dlg, UINT m, WPARAM w, LPARAM) {
      if (m == WM_INITDIALOG) {
        // The timer is due after 500 milliseconds. The script lets 200 pass, which is too early,
        // and then 400 more, and at 600 the timer ends the dialog with 42.
        SetTimer(dlg, 1, 500, nullptr);
        return TRUE;
      }
      if (m == WM_TIMER && w == 1) {
        KillTimer(dlg, 1);
        EndDialog(dlg, 42);
        return TRUE;
      }
      return FALSE;
    }
  };
  plat::ui::PushActions({plat::ui::TimePasses(200), plat::ui::TimePasses(400)});
  EXPECT_EQ(42, DialogBoxParamW(module, MAKEINTRESOURCEW(1), nullptr, Local::Proc, 0));
  // Both steps must have been played; a dialog that ended after the first would leave one pending.
  EXPECT_EQ(0u, plat::ui::PendingActions());
}

TEST_F(MessagesTest, SendingFromAnotherThreadRunsOnTheWindowsThread) {
  HWND w = Make();
  std::thread::id owner = std::this_thread::get_id();
  // Static, because a member function of a local class cannot use the test's automatic variables.
  static std::thread::id seen;
  struct Local {
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
      if (m == WM_APP + 5) {
        seen = std::this_thread::get_id();
        return 99;
      }
      return DefWindowProcW(h, m, wp, lp);
    }
  };
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Local::Proc));
  LRESULT answer = 0;
  // The sender blocks inside SendMessageW until the window's own thread has handled the message.
  std::thread other([&] { answer = SendMessageW(w, WM_APP + 5, 0, 0); });
  MSG m;
  for (int i = 0; i < 2000 && answer == 0; ++i) {
    // Peeking is what lets the sent message run: the procedure is called inside PeekMessageW, on
    // this thread. The loop gives up after 2000 rounds of at least a millisecond each.
    PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  other.join();
  EXPECT_EQ(99, answer);
  EXPECT_EQ(owner, seen);
}

// Adds its own data to whatever the rest of the chain answers to WM_USER + 1, so the sum shows
// which subclasses took part.
LRESULT CALLBACK Doubler(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
  if (m == WM_USER + 1) return DefSubclassProc(h, m, w, l) + static_cast<LRESULT>(data);
  return DefSubclassProc(h, m, w, l);
}

TEST_F(MessagesTest, SubclassesRunInFrontOfTheProcedure) {
  HWND w = Make();
  ASSERT_TRUE(SetWindowSubclass(w, Doubler, 1, 100));
  ASSERT_TRUE(SetWindowSubclass(w, Doubler, 2, 1000));
  // The procedure gives 2 * 2 = 4, and the subclasses add 100 and 1000.
  EXPECT_EQ(1104, SendMessageW(w, WM_USER + 1, 2, 0)) << "both subclasses, then the procedure's 4";
  DWORD_PTR data = 0;
  EXPECT_TRUE(GetWindowSubclass(w, Doubler, 1, &data));
  EXPECT_EQ(100u, data);
  // Procedure and ID together name a subclass, so the same function under ID 1 stays in place and
  // still adds its 100.
  EXPECT_TRUE(RemoveWindowSubclass(w, Doubler, 2));
  EXPECT_EQ(104, SendMessageW(w, WM_USER + 1, 2, 0));
  WNDPROC old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC));
  // The window's procedure slot still shows the class's procedure although a subclass is
  // installed. Calling it directly passes the subclass by: 4 * 2 = 8, without the 100.
  EXPECT_EQ(LoggingProc, old);
  EXPECT_EQ(8, CallWindowProcW(old, w, WM_USER + 1, 4, 0));
}

TEST_F(MessagesTest, PropertiesAndDialogSlotsStayWithTheirWindow) {
  HWND w = Make();
  int a = 0, b = 0;
  EXPECT_TRUE(SetPropW(w, u"Sheet", &a));
  // A property can be named by an atom as well as by a string; string names compare without case.
  EXPECT_TRUE(SetPropW(w, MAKEINTATOM(7), &b));
  EXPECT_EQ(&a, GetPropW(w, u"SHEET"));
  EXPECT_EQ(&b, GetPropW(w, MAKEINTATOM(7)));
  EXPECT_EQ(&a, RemovePropW(w, u"sheet"));
  EXPECT_EQ(nullptr, GetPropW(w, u"Sheet"));
  DestroyWindow(w);
  // The atom's property was never removed by hand; it goes with its window.
  EXPECT_EQ(nullptr, GetPropW(w, MAKEINTATOM(7)));
  HMODULE module = pcltest::CompileModule(root_, "DIALOG 1 0 0 100 50\nEND\n");
  HWND dlg = CreateDialogParamW(module, MAKEINTRESOURCEW(1), nullptr, nullptr, 0);
  ASSERT_NE(nullptr, dlg);
  SetWindowLongPtrW(dlg, DWLP_USER, 555);
  SetWindowLongPtrW(dlg, DWLP_MSGRESULT, 9);
  EXPECT_EQ(555, GetWindowLongPtrW(dlg, DWLP_USER));
  EXPECT_EQ(9, GetWindowLongPtrW(dlg, DWLP_MSGRESULT));
  // Four horizontal units are one average character width and eight vertical units one character
  // height, so the result is the dialog font's base size, 6 by 13 pixels.
  RECT r{0, 0, 4, 8};
  MapDialogRect(dlg, &r);
  EXPECT_EQ(6, r.right);
  EXPECT_EQ(13, r.bottom);
}

}  // namespace
