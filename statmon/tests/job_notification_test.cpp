// Job notifications and job deletion on the road a user takes: statmon
// started with "-u" against a real agent, the scripted user choosing a
// notification mode or deleting jobs, and the printer's job table changed
// and read back over SNMP as a second program would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/statmon_app.h"
#include "notify/notification_dlg.h"
#include "threads/thread_messages.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "snmp_agent_fixture.h"
#include "statmon_fixture.h"
#include "win/commctrl.h"

namespace statmon_test {
namespace {

// JobState and SetJobState append the job number to this prefix, so job 104 is read and written at
// the object ending in .2.1.104.
constexpr char kJobState[] = "1.3.6.1.4.1.2699.1.1.1.3.1.1.2.1.";

// Every UTF-16 unit from 128 up becomes one '?', so the expectations below can compare plain ASCII
// only.
std::string Narrow(const std::u16string& w) {
  std::string s;
  for (char16_t c : w) s.push_back(c < 128 ? static_cast<char>(c) : '?');
  return s;
}

// The buffer starts zeroed, so a window without text reads as "". A text longer than 511
// characters is cut to make room for the terminator.
std::string TextOf(HWND h) {
  WCHAR buffer[512] = {0};
  GetWindowTextW(h, buffer, 512);
  return Narrow(buffer);
}

// The top-level windows titled "Job Notification" (only the visible ones
// when `visible`).
std::vector<HWND> Popups(bool visible = true) {
  // The callback is a lambda without captures, as a plain function pointer has to be, so the
  // filter and the result list travel through its LPARAM.
  struct Search {
    bool visible;
    std::vector<HWND> found;
  } search{visible, {}};
  // Returning TRUE keeps the enumeration going after a match. A second popup must be counted too,
  // because the tests check for exactly one.
  EnumWindows(
      [](HWND h, LPARAM l) -> BOOL {
        auto* s = reinterpret_cast<Search*>(l);
        if (TextOf(h) == "Job Notification" && (!s->visible || IsWindowVisible(h))) s->found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Runs a net-snmp tool with an argument vector; its standard output.
std::string RunTool(const std::vector<std::string>& args) {
  // The child writes into this pipe and the parent reads until end of file. A tool that cannot be
  // started shows up as empty output, since the exit status is collected but not looked at.
  int out[2];
  if (pipe(out) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    // execvp wants a null-terminated array of mutable pointers. They point into `args`, which the
    // child keeps until the exec replaces it.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when the exec failed. _exit skips the exit handlers and stream buffers copied
    // from the test process, which exit would run a second time.
    _exit(127);
  }
  // The parent's copy of the write end has to go before the loop: while it is open, read never
  // reports end of file and the loop would hang.
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof(buffer))) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  // Reaps the child, so that repeated calls leave no zombies behind.
  waitpid(pid, &status, 0);
  return text;
}

// The text of a cell of the status window's job list.
std::string Cell(HWND window, int row, int column) {
  // The list is found by its control id, 1017. The callback returns FALSE at the match, which ends
  // the search.
  struct Search {
    HWND found = nullptr;
  } search;
  EnumChildWindows(
      window,
      [](HWND h, LPARAM l) -> BOOL {
        if (GetDlgCtrlID(h) != 1017) return TRUE;
        reinterpret_cast<Search*>(l)->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  // The list copies the text into this buffer. Its row goes in wParam and its column in iSubItem,
  // both counted from 0.
  WCHAR text[512] = {0};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 512;
  SendMessageW(search.found, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return Narrow(text);
}

// Each test gets its own agent with its own job table, so a state set by one test does not reach
// the next.
class JobTest : public PrinterTest {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, but TearDown still runs, so it must cope
    // with a set-up that stopped here.
    if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
    PrinterTest::SetUp();
    // The printing agent, where carol's pending fax gets the completion time
    // a printer gives it once it has printed.
    std::ifstream in(std::string(STATUSLIB_AGENT_DATA_DIR) + "/printing.snmprec");
    // The new record goes directly behind the one for 104.191.1, which keeps 191 before 194 within
    // job 104. It is the completion time the first test expects to see as 10:10:00 AM. If the
    // recording no longer holds the anchor line, the assertion stops the set-up instead of testing
    // without the time.
    std::stringstream text;
    text << in.rdbuf();
    std::string data = text.str();
    const std::string after = "1.3.6.1.4.1.2699.1.1.1.4.1.1.4.1.104.191.1|4x|07ea0c130a030000\n";
    const size_t at = data.find(after);
    ASSERT_NE(std::string::npos, at);
    data.insert(at + after.size(), "1.3.6.1.4.1.2699.1.1.1.4.1.1.4.1.104.194.1|4x|07ea0c130a0a0000\n");
    // The changed recording is written under the test's own root, so the shared data file stays as
    // it is. The unnamed stream closes at the end of its statement, which puts the whole text on
    // disk before the agent starts.
    const std::string file = root_.path() + "/printing.snmprec";
    std::ofstream(file) << data;
    std::string error;
    ASSERT_TRUE(agent_.Start({{"printing", file}}, &error)) << error;
    // The port is taken from the agent once it has started, and TearDown removes the variable
    // again so that later tests do not inherit it.
    setenv("PCLDRV_SNMP_PORT", std::to_string(agent_.port()).c_str(), 1);
    // "printing" is also the name the agent was started with and the community that snmpget and
    // snmpset use below; the three have to agree.
    WriteAgentSettings("printing");
    plat::ui::ResetScript();
  }
  void TearDown() override {
    plat::ui::ResetScript();
    unsetenv("PCLDRV_SNMP_PORT");
  }

  std::string Peer() const { return "127.0.0.1:" + std::to_string(agent_.port()); }
  // The job's state at the printer, "" when it cannot be read.
  std::string JobState(int job) const {
    // -Oqv prints the bare value, so "7\n" becomes "7". Without a line end, find gives npos and
    // the whole output is returned.
    const std::string out = RunTool({"snmpget", "-v2c", "-c", "printing", "-Oqv", Peer(), kJobState + std::to_string(job)});
    return out.substr(0, out.find('\n'));
  }
  // The tool's output is dropped, so a failed set is not reported here; it shows only in what a
  // test reads or sees afterwards.
  void SetJobState(int job, int state) const {
    RunTool({"snmpset", "-v2c", "-c", "printing", Peer(), kJobState + std::to_string(job), "i", std::to_string(state)});
  }

  // Main returns only when the program has ended, and the scripted actions run inside it. The
  // script therefore has to be pushed before this call, and what the actions saw is checked after
  // it.
  static int RunStatmon() {
    statmon::CStatmonApp app;
    return app.Main({u"statmon", kPrinter, u"-u"});
  }

  pcltest::SnmpAgent agent_;
};

TEST_F(JobTest, AJobOfTheUserThatPrintedRaisesOneNotification) {
  struct Shown {
    size_t popups = 0;
    std::string document, status, time, printer;
  };
  Shown first, second;
  // Starts as true so that the expectation below fails if the action that sets it never runs.
  bool before = true;
  // The action runs later, inside RunStatmon, and writes through `s`, so the Shown objects must
  // outlive that call. With `wait` it polls for up to 200 x 50 ms, 10 seconds; without, it takes
  // what is there at once.
  auto look = [](Shown* s, bool wait) {
    return plat::ui::Look([s, wait](HWND) {
      // The popup comes from the notification thread: give it time.
      for (int i = 0; i < 200 && wait && Popups().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const std::vector<HWND> popups = Popups();
      s->popups = popups.size();
      if (popups.empty()) return;
      s->document = TextOf(GetDlgItem(popups[0], 1036));
      s->status = TextOf(GetDlgItem(popups[0], 1037));
      s->time = TextOf(GetDlgItem(popups[0], 1038));
      s->printer = TextOf(GetDlgItem(popups[0], 1039));
    });
  };
  plat::ui::PushActions({
      plat::ui::ChooseTab(4), plat::ui::PickIndex(1018, 2),  // "When Jobs Have Printed"
      // The first look marks what had finished so far; then carol's fax prints.
      plat::ui::Look([&](HWND) {
        // Real time for the first look to finish. Were the fax set to 9 before that, it would
        // count as one of the jobs already finished and raise no popup.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        before = !Popups().empty();
        SetJobState(104, 9);
      }),
      plat::ui::TimePasses(30000), look(&first, true),
      plat::ui::TimePasses(30000), look(&second, false),
      plat::ui::PickIndex(1018, 0),  // "None": Close ends the program again
      plat::ui::Click(1007)});
  EXPECT_EQ(0, RunStatmon());
  // No action may be left over: a program that ended early would leave the later looks at their
  // initial values.
  EXPECT_EQ(0u, plat::ui::PendingActions());
  EXPECT_FALSE(before) << "the jobs finished before the choice are not notified";
  EXPECT_EQ(1u, first.popups);
  EXPECT_EQ("Fax to sales", first.document);
  EXPECT_EQ("Completed", first.status);
  EXPECT_NE(std::string::npos, first.time.find("10:10:00 AM")) << first.time;
  // The popup of the first look is still open and is counted again, so 1 means that no second one
  // was added.
  EXPECT_EQ(1u, second.popups) << "the next look finds nothing new";
  EXPECT_EQ("OFFICE-C45", first.printer) << "the printer's own name";
  EXPECT_TRUE(Popups().empty()) << "the popups go with the window";
}

TEST_F(PrinterTest, ThePopupNamesTheJobAndItsButtonsBringUpTheStatusWindowOrItsHelp) {
  // A hidden window stands for the status window the popup knows.
  HWND status = CreateWindowExW(0, u"Static", u"P1", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  // The window belongs to this thread, so what the popup posts to it waits in this thread's queue
  // until PeekMessageW below takes it out.
  ASSERT_NE(nullptr, status);
  statmon::STATMON_PARAM_BLOCK block;
  block.dialog = status;
  // One row of the job list, laid out as eight texts. Counted from 0, text 3 is shown as the
  // document and text 5 as the status.
  const std::vector<std::string> row{"carol", "104", "Normal", "Fax to sales", "carol", "Completed", "Fax",
                                     "10:10:00 AM   Saturday, December 19, 2026"};
  struct Case {
    int button;
    bool closes;
  } cases[] = {{1040, true}, {1042, true}, {1041, false}, {IDCANCEL, true}};
  for (const Case& c : cases) {
    statmon::CBDNotificationDialog popup(0, &block);
    ASSERT_TRUE(popup.Create());
    popup.SetJob(row, "OFFICE-C45");
    popup.SetJob({}, "ignored");  // an empty row changes nothing
    EXPECT_EQ("Job Notification", TextOf(popup.m_hWnd));
    EXPECT_EQ("Fax to sales", TextOf(GetDlgItem(popup.m_hWnd, 1036)));
    EXPECT_EQ("Completed", TextOf(GetDlgItem(popup.m_hWnd, 1037)));
    EXPECT_EQ("OFFICE-C45", TextOf(GetDlgItem(popup.m_hWnd, 1039)));
    // One picture is enough, so it is taken in the first case only, and before the click, because
    // button 1040 closes the popup.
    if (c.button == 1040) {
      ShowWindow(popup.m_hWnd, SW_SHOWNOACTIVATE);
      const std::string dir = std::string(PCLTEST_BIN_DIR) + "/../pictures/statmon";
      // Makes each directory of the path in turn. For "/a/b" the search from 1 skips the root
      // slash and makes "/a"; then find gives npos, substr returns the whole "/a/b", and the loop
      // ends. A directory that exists makes mkdir fail, which is ignored.
      for (size_t at = 0; at != std::string::npos;) {
        at = dir.find('/', at + 1);
        mkdir(dir.substr(0, at).c_str(), 0755);
      }
      std::string error;
      EXPECT_TRUE(plat::ui::SnapshotWindow(popup.m_hWnd, dir + "/job_notification.png", &error)) << error;
    }
    // SendMessageW returns after the click has been handled, so closed() can be read on the next
    // line.
    SendMessageW(popup.m_hWnd, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
    EXPECT_EQ(c.closes, popup.closed()) << c.button;
    // The status window is asked, on its own thread, to show itself or
    // its help.
    MSG m;
    // Both peeks filter for a single message and remove it, so one case's message cannot be taken
    // for the next one's.
    const bool shown = PeekMessageW(&m, status, statmon::kShowStatusWindow, statmon::kShowStatusWindow, PM_REMOVE);
    EXPECT_EQ(c.button == 1040 || c.button == 1042, shown) << c.button;
    // The && matters: m.wParam belongs to a WM_COMMAND only if the peek found one.
    const bool help = PeekMessageW(&m, status, WM_COMMAND, WM_COMMAND, PM_REMOVE) && LOWORD(m.wParam) == 1015;
    EXPECT_EQ(c.button == 1041, help) << c.button << ": Help asks the status window for its own help";
  }
  DestroyWindow(status);
}

TEST_F(JobTest, WithANotificationChosenCloseMinimisesTheWindowWhichFlashesAndBringsItsPopupsWhenRestored) {
  struct Seen {
    bool there = false, iconic = false;
    size_t shown = 0, all = 0;
    int flashes = 0;
  } closed, waited, restored, later;
  // With `waitForPopup`, waits up to 10 seconds for a popup, hidden or not. Otherwise waits up to
  // 2 seconds for every popup to be visible; while the window is minimised that does not happen,
  // so the look called `waited` uses the full time and then records 0 shown of 1.
  auto look = [](Seen* s, bool waitForPopup) {
    return plat::ui::Look([s, waitForPopup](HWND w) {
      for (int i = 0; i < 200 && waitForPopup && Popups(false).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      // A popup the status window shows comes on its own thread.
      for (int i = 0; i < 100 && !waitForPopup && Popups(true).size() < Popups(false).size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      // Checks the title as well as the handle, to show that Close left the status window itself
      // in place.
      s->there = IsWindow(w) != FALSE && TextOf(w) == "P1";
      s->iconic = IsIconic(w) != FALSE;
      s->shown = Popups(true).size();
      s->all = Popups(false).size();
      s->flashes = plat::ui::CaptionFlashes(w);
    });
  };
  plat::ui::PushActions({
      plat::ui::ChooseTab(4), plat::ui::PickIndex(1018, 3),  // "When Jobs Have Printed or Failed"
      plat::ui::Look([&](HWND) {
        // As in the first test, the first look has to be over before the fax prints, or there
        // would be nothing new to notify.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        SetJobState(104, 9);
      }),
      plat::ui::Click(1007),  // only minimises while notifications run
      plat::ui::TimePasses(30000), look(&closed, true),
      plat::ui::TimePasses(1000), plat::ui::TimePasses(1000), plat::ui::TimePasses(1000), look(&waited, false),
      plat::ui::SystemCommand(SC_RESTORE), look(&restored, false),
      plat::ui::TimePasses(1000), plat::ui::TimePasses(1000), look(&later, false),
      plat::ui::PickIndex(1018, 0), plat::ui::Click(1007)});
  EXPECT_EQ(0, RunStatmon());
  EXPECT_EQ(0u, plat::ui::PendingActions()) << "None, then Close, ended the program";
  EXPECT_TRUE(closed.there);
  EXPECT_TRUE(closed.iconic) << "Close with a notification chosen minimises";
  EXPECT_EQ(1u, closed.all) << "the look after Close still found the printed job";
  EXPECT_EQ(0u, closed.shown) << "a popup raised while the window is minimised stays hidden";
  // Three steps of 1000 ms lie between the two looks, hence at least 3; flashes from before them
  // may add to the count.
  EXPECT_GE(waited.flashes, 3) << "the caption flashes once a second while the window is away";
  EXPECT_EQ(0u, waited.shown);
  EXPECT_FALSE(restored.iconic);
  EXPECT_EQ(1u, restored.shown) << "restoring the window shows the hidden popup";
  // Two more seconds pass between these looks, so a timer still running would make the second
  // count larger.
  EXPECT_EQ(restored.flashes, later.flashes) << "the flashing stops with the restore";
}

TEST_F(JobTest, DeleteJobCancelsOnlyTheUsersOwnJobThatIsStillActiveAtThePrinter) {
  struct Case {
    const char* what;
    int row;
    bool forced;        // the command comes although the button is disabled
    bool printedFirst;  // the job printed between the look and the deletion
    // nullptr means that the state must equal the one read before the deletion.
    const char* after;  // the job's state at the printer afterwards
  } cases[] = {
      {"carol's own pending fax", 0, false, false, "7"},
      {"another user's job", 1, true, false, nullptr},
      {"carol's fax that printed meanwhile", 0, false, true, "9"},
  };
  for (const Case& c : cases) {
    plat::ui::ResetScript();
    std::string owner, id, before;
    plat::ui::PushActions({plat::ui::PickIndex(1017, c.row), plat::ui::Look([&](HWND w) {
                             // Owner and id are read from the cells while the window exists, so
                             // the case follows whatever job the list shows in that row. The state
                             // is read before it is changed, because `before` is also what the
                             // table is put back to.
                             owner = Cell(w, c.row, 4);
                             id = Cell(w, c.row, 1);
                             before = JobState(std::atoi(id.c_str()));
                             // The list on screen still shows the job as pending while the printer
                             // already has 9. The work thread refreshes before cancelling, no
                             // longer finds the job active and leaves it alone, so 9 stays.
                             if (c.printedFirst) SetJobState(std::atoi(id.c_str()), 9);
                             // Sends the button's command straight to the window, past the
                             // disabled button, so that the owner check behind it is what has to
                             // refuse.
                             if (c.forced) SendMessageW(w, WM_COMMAND, MAKEWPARAM(1026, BN_CLICKED), 0);
                           })});
    if (!c.forced) plat::ui::PushAction(plat::ui::Click(1026));
    plat::ui::PushAction(plat::ui::Click(1007));
    EXPECT_EQ(0, RunStatmon()) << c.what;
    // Without an id, atoi would give job 0 and the comparison below would say nothing about a real
    // job.
    ASSERT_FALSE(id.empty()) << c.what;
    EXPECT_EQ(c.row == 0, owner == "carol") << c.what;
    EXPECT_EQ(c.after ? std::string(c.after) : before, JobState(std::atoi(id.c_str()))) << c.what;
    SetJobState(std::atoi(id.c_str()), std::atoi(before.c_str()));  // the next case finds the table as it was
  }
}

}  // namespace
}  // namespace statmon_test
