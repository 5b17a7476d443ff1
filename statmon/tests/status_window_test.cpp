// The status window on the road a user takes: statmon started for a
// printer with "-u" against a real agent, the scripted user going through
// the tabs, what the lists show read back, and a picture of each tab.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "app/statmon_app.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "snmp_agent_fixture.h"
#include "statinfo/printable_text.h"
#include "statmon_fixture.h"
#include "win/commctrl.h"
#include "win/htmlhelp.h"

namespace statmon_test {
namespace {

std::string Narrow(const std::u16string& w) {
  std::string s;
  for (char16_t c : w) s.push_back(c < 128 ? static_cast<char>(c) : '?');
  return s;
}

HWND FindById(HWND root, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      root,
      [](HWND h, LPARAM l) -> BOOL {
        auto* s = reinterpret_cast<Search*>(l);
        if (GetDlgCtrlID(h) != s->id) return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string TextOf(HWND h) {
  WCHAR buffer[2048] = {0};
  GetWindowTextW(h, buffer, 2048);
  return Narrow(buffer);
}

// The rows of the job list as "text | text | ..." over the columns shown
// (the hidden job columns first, as the list keeps them).
std::vector<std::string> Rows(HWND window) {
  HWND list = FindById(window, 1017);
  std::vector<std::string> rows;
  if (!list) return rows;
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  const int n = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < n; ++r) {
    std::string row;
    for (int c = 0; c < columns; ++c) {
      WCHAR text[512] = {0};
      LVITEMW item{};
      item.iSubItem = c;
      item.pszText = text;
      item.cchTextMax = 512;
      SendMessageW(list, LVM_GETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
      row += (c ? " | " : "") + Narrow(text);
    }
    rows.push_back(row);
  }
  return rows;
}

struct Seen {
  bool cyanGauge = false, cyanInNameColumn = false;
  std::string title, status, alerts;
  std::vector<std::string> rows;
  int columns = 0;
  bool deleteShown = false;
};

class StatusWindowTest : public PrinterTest {
 protected:
  void SetUp() override {
    if (pcltest::SnmpAgent::Program().empty()) GTEST_SKIP() << "snmpsim (snmpsimd) is not installed";
    PrinterTest::SetUp();
    std::string error;
    ASSERT_TRUE(agent_.Start({{"printing", "printing.snmprec"}}, &error)) << error;
    setenv("PCLDRV_SNMP_PORT", std::to_string(agent_.port()).c_str(), 1);
    WriteAgentSettings("printing");
    plat::ui::ResetScript();
  }
  void TearDown() override {
    plat::ui::ResetScript();
    unsetenv("PCLDRV_SNMP_PORT");
  }

  plat::ui::Action Look(const std::string& page) {
    return plat::ui::Look([this, page](HWND w) {
      Seen s;
      s.title = TextOf(w);
      s.status = TextOf(FindById(w, 1011));
      s.alerts = TextOf(FindById(w, 1006));
      s.rows = Rows(w);
      HWND list = FindById(w, 1017);
      s.columns = static_cast<int>(
          SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
      HWND del = FindById(w, 1026);
      s.deleteShown = del && IsWindowVisible(del);
      // What the drawn list shows: its pixels, by column.
      int width = 0, height = 0;
      std::vector<uint32_t> pixels;
      if (list && plat::ui::SnapshotPixels(w, &width, &height, &pixels)) {
        RECT r{};
        GetWindowRect(list, &r);
        POINT corner{r.left, r.top};
        ScreenToClient(w, &corner);
        RECT frame{};
        GetWindowRect(w, &frame);
        POINT client{0, 0};
        ClientToScreen(w, &client);
        const int dx = client.x - frame.left + corner.x, dy = client.y - frame.top + corner.y;
        const int firstWidth = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
        for (int y = dy; y < std::min(height, dy + (r.bottom - r.top)); ++y) {
          for (int x = dx; x < std::min(width, dx + (r.right - r.left)); ++x) {
            if ((pixels[static_cast<size_t>(y * width + x)] & 0xFFFFFF) != 0x28C8DCu) continue;
            (x - dx < firstWidth ? s.cyanInNameColumn : s.cyanGauge) = true;
          }
        }
      }

      seen_[page] = s;
    });
  }

  static std::string PictureDir() {
    const std::string dir = std::string(PCLTEST_BIN_DIR) + "/../pictures/statmon";
    std::string made;
    for (size_t at = 0; at != std::string::npos;) {
      at = dir.find('/', at + 1);
      mkdir(dir.substr(0, at).c_str(), 0755);
    }
    return dir;
  }

  int RunStatmon(const std::vector<std::u16string>& arguments) {
    statmon::CStatmonApp app;
    return app.Main(arguments);
  }

  pcltest::SnmpAgent agent_;
  std::map<std::string, Seen> seen_;
};

TEST_F(StatusWindowTest, TheTabsShowTheAgentsStatusJobsTraysAndToners) {
  root_.Set("clock", "2026-01-01 00:00:00");
  const std::string dir = PictureDir();
  auto picture = [&](const char* name) { return plat::ui::Snapshot(plat::ToWinPath(dir + "/" + name + ".png")); };
  plat::ui::PushActions({plat::ui::Key(VK_ESCAPE),  // never closes the window
                         Look("Active Jobs"), picture("active_jobs"), plat::ui::ChooseTab(1), Look("Completed Jobs"),
                         picture("completed_jobs"), plat::ui::ChooseTab(2), Look("Paper Status"),
                         picture("paper_status"), plat::ui::ChooseTab(3), Look("Toner Status"),
                         picture("toner_status"), plat::ui::ChooseTab(4), picture("preferences"),
                         plat::ui::Click(1007)});
  EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"-u"}));
  EXPECT_EQ(0u, plat::ui::PendingActions()) << "the window closed with its Close button, after the script";
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());

  const Seen& active = seen_["Active Jobs"];
  EXPECT_EQ("P1", active.title);
  EXPECT_EQ("    Ready to Print", active.status);
  EXPECT_NE(active.alerts.find("Paper out: load paper into the tray.\r\n"), std::string::npos) << active.alerts;
  ASSERT_EQ(4u, active.rows.size());
  EXPECT_EQ(8, active.columns);
  EXPECT_TRUE(active.deleteShown);
  // The hidden columns first: client ID, identifier on the system, copies.
  EXPECT_EQ("carol | 104 | 0 | Fax to sales | carol | Pending | Fax | 10:03:00 AM   Saturday, December 19, 2026",
            active.rows[0]);

  const Seen& completed = seen_["Completed Jobs"];
  ASSERT_EQ(4u, completed.rows.size());
  EXPECT_EQ("bob | 91 | Cancelled | Draft | bob | Deleted | Print | 10:05:00 AM   Saturday, December 19, 2026",
            completed.rows[0])
      << "a cancelled job reads Deleted";
  EXPECT_EQ("alice | 90 | Normal | Memo | alice | Completed | Print | 10:00:00 AM   Saturday, December 19, 2026",
            completed.rows[1]);
  EXPECT_FALSE(completed.deleteShown);

  const Seen& paper = seen_["Paper Status"];
  ASSERT_EQ(4u, paper.rows.size());
  EXPECT_EQ(3, paper.columns);
  // The data file's version 1.1.1 layout: the paper colour after the stock,
  // the levels in words.
  EXPECT_EQ("Tray 1 (500 sheets) | Letter, Plain, White | 0% - Empty (0 of 500 sheets)", paper.rows[0]);
  bool full = false;
  for (const std::string& row : paper.rows) {
    if (row == "Large capacity tray | Custom (100 x 200 mm), Thick, Yellow | 100% - Full (2000 of 2000 sheets)") {
      full = true;
    }
  }
  EXPECT_TRUE(full);

  const Seen& toner = seen_["Toner Status"];
  EXPECT_EQ((std::vector<std::string>{"Cyan | 80%", "Magenta | 60%", "Yellow | Some remaining", "Black | 5%"}), toner.rows);
  EXPECT_EQ(2, toner.columns);

  // The level column of the drawn list: the cyan toner's gauge, in the cyan
  // of its picture, and nothing cyan in the names.
  EXPECT_TRUE(toner.cyanGauge) << "the cyan toner's level picture";
  EXPECT_FALSE(toner.cyanInNameColumn);
  for (const char* name : {"active_jobs", "completed_jobs", "paper_status", "toner_status", "preferences"}) {
    struct stat st {};
    EXPECT_EQ(0, stat((dir + "/" + name + ".png").c_str(), &st)) << name;
    EXPECT_GT(st.st_size, 2000) << name;
  }
  DWORD written = 0;
  EXPECT_TRUE(GetNumber("LastUpdateTm", &written));
  EXPECT_EQ(1767225600u, written) << "the time of the last update, in seconds since 1970";
  DWORD minutes = 0;
  ASSERT_TRUE(GetNumber("RefreshInt", &minutes));
  EXPECT_EQ(5u, minutes) << "the minutes field is written back at close";
}

TEST_F(StatusWindowTest, DeleteJobCancelsTheUsersOwnSelectedJob) {
  bool enabledForOther = true, enabledForOwn = false;
  auto deleteEnabled = [](HWND w) { return IsWindowEnabled(FindById(w, 1026)) != FALSE; };
  plat::ui::PushActions({plat::ui::PickIndex(1017, 1),  // alice's job: not this user's
                         plat::ui::Look([&](HWND w) { enabledForOther = deleteEnabled(w); }),
                         plat::ui::PickIndex(1017, 0),  // carol's own job 104
                         plat::ui::Look([&](HWND w) { enabledForOwn = deleteEnabled(w); }), plat::ui::Click(1026),
                         Look("after"), plat::ui::Click(1007)});
  EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"-u"}));
  EXPECT_FALSE(enabledForOther);
  EXPECT_TRUE(enabledForOwn);
  const Seen& after = seen_["after"];
  ASSERT_EQ(3u, after.rows.size()) << "the printer cancelled job 104 and the list was fetched again";
  for (const std::string& row : after.rows) EXPECT_EQ(std::string::npos, row.find("| 104 |")) << row;
}

TEST_F(StatusWindowTest, DeleteJobStaysEnabledOnlyWhileTheFocusGoesFromTheListToIt) {
  struct Case {
    const char* to;
    int id;  // the control the focus moves to
    bool enabled;
  } cases[] = {{"the Delete Job button", 1026, true}, {"the tabs", 1005, false}, {"the Refresh button", 1008, false}};
  for (const Case& c : cases) {
    plat::ui::ResetScript();
    bool before = false, after = true;
    auto enabled = [](HWND w) { return IsWindowEnabled(FindById(w, 1026)) != FALSE; };
    plat::ui::PushActions({plat::ui::PickIndex(1017, 0),  // carol's own job
                           plat::ui::Look([&](HWND w) {
                             before = enabled(w);
                             SetFocus(FindById(w, c.id));
                             after = enabled(w);
                           }),
                           plat::ui::Click(1007)});
    EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"-u"})) << c.to;
    EXPECT_TRUE(before) << c.to;
    EXPECT_EQ(c.enabled, after) << c.to;
  }
}

TEST_F(StatusWindowTest, TheHiddenJobColumnsCannotBeSizedFromTheirDividers) {
  struct Case {
    const char* divider;
    int x;  // in the header's client area
    bool sizes;
  } cases[] = {{"of the hidden columns", 1, false}, {"of the job name", 150, true}};
  for (const Case& c : cases) {
    plat::ui::ResetScript();
    bool sizingCursor = false;
    std::vector<int> before, dragged, clicked;
    auto widths = [](HWND list) {
      std::vector<int> w;
      for (int i = 0; i < 4; ++i) w.push_back(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0)));
      return w;
    };
    plat::ui::PushActions({plat::ui::Look([&](HWND w) {
                             // The person's mouse over the divider, a drag of 30 pixels, a double click.
                             HWND list = FindById(w, 1017);
                             HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
                             POINT p{c.x, 5};
                             ClientToScreen(header, &p);
                             SetCursorPos(p.x, p.y);
                             SetCursor(LoadCursorW(nullptr, IDC_ARROW));
                             SendMessageW(header, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
                             SendMessageW(header, WM_SETCURSOR, reinterpret_cast<WPARAM>(header),
                                          MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
                             sizingCursor = GetCursor() == LoadCursorW(nullptr, IDC_SIZEWE);
                             before = widths(list);
                             SendMessageW(header, WM_LBUTTONDOWN, 0x0001 /* the left button down */, MAKELPARAM(c.x, 5));
                             SendMessageW(header, WM_MOUSEMOVE, 0x0001 /* the left button down */, MAKELPARAM(c.x + 30, 5));
                             SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(c.x + 30, 5));
                             dragged = widths(list);
                             SendMessageW(header, WM_LBUTTONDBLCLK, 0x0001 /* the left button down */, MAKELPARAM(c.sizes ? dragged[3] : c.x, 5));
                             clicked = widths(list);
                           }),
                           plat::ui::Click(1007)});
    EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"-u"})) << c.divider;
    ASSERT_EQ(4u, before.size()) << c.divider;
    EXPECT_EQ((std::vector<int>{0, 0, 0, 150}), before) << c.divider;
    EXPECT_EQ(c.sizes, sizingCursor) << c.divider;
    EXPECT_EQ(c.sizes ? (std::vector<int>{0, 0, 0, 180}) : before, dragged) << c.divider;
    if (c.sizes) {
      EXPECT_NE(180, clicked[3]) << "a double click sizes the job names to their texts";
    } else {
      EXPECT_EQ(before, clicked) << "a double click sizes no hidden column";
    }
  }
}

TEST_F(StatusWindowTest, TheRefreshTimerFollowsTheMinutesAndRestsOnThePreferencesPage) {
  // Each update writes the machine's time: the clock tells the updates apart.
  root_.Set("clock", "2026-01-01 00:00:00");
  std::vector<DWORD> times;
  auto clock = [this](const char* at) { return plat::ui::Look([this, at](HWND) { root_.Set("clock", at); }); };
  auto read = plat::ui::Look([&](HWND) {
    DWORD t = 0;
    GetNumber("LastUpdateTm", &t);
    times.push_back(t);
  });
  SetNumber("RefreshInt", 3);
  plat::ui::PushActions({clock("2026-01-01 00:05:00"), plat::ui::TimePasses(179000), read,
                         plat::ui::TimePasses(1000), read,  // 3 minutes: the list shown is fetched again
                         plat::ui::ChooseTab(4), clock("2026-01-01 00:10:00"), plat::ui::TimePasses(180000), read,
                         plat::ui::Click(1007)});
  EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"-u"}));
  EXPECT_EQ((std::vector<DWORD>{1767225600u, 1767225900u, 1767225900u}), times)
      << "no update before the period, one after it, none on the preferences page";
}

TEST_F(StatusWindowTest, ChangingTheMinutesRestartsTheRefreshTimerWithThem) {
  root_.Set("clock", "2026-01-01 00:00:00");
  std::vector<DWORD> times;
  auto clock = [this](const char* at) { return plat::ui::Look([this, at](HWND) { root_.Set("clock", at); }); };
  auto read = plat::ui::Look([&](HWND) {
    DWORD t = 0;
    GetNumber("LastUpdateTm", &t);
    times.push_back(t);
  });
  SetNumber("RefreshInt", 3);
  plat::ui::PushActions({plat::ui::ChooseTab(4), plat::ui::Type(1020, u"1"), clock("2026-01-01 00:01:00"),
                         plat::ui::ChooseTab(0), read,  // the change of tab fetches the list at once
                         clock("2026-01-01 00:02:00"), plat::ui::TimePasses(60000), read, plat::ui::Click(1007)});
  EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"-u"}));
  EXPECT_EQ((std::vector<DWORD>{1767225660u, 1767225720u}), times) << "one minute, no longer three";
  DWORD minutes = 0;
  ASSERT_TRUE(GetNumber("RefreshInt", &minutes));
  EXPECT_EQ(1u, minutes);
}

TEST_F(StatusWindowTest, TheSpinOfEitherLayoutRestartsTheRefreshTimerWithinOneToTenMinutes) {
  struct Case {
    const char* layout;
    bool older;  // the data file lists the driver under 1.0.0: the refresh group's spin
    int spin, edit;
  } cases[] = {{"preferences page", false, 1021, 1020}, {"refresh group", true, 1002, 1003}};
  for (const Case& c : cases) {
    plat::ui::ResetScript();
    SetNumber("RefreshInt", 3);
    if (c.older) {
      std::ifstream sample(SAMPLE_STATUS_FILE);
      std::stringstream text;
      text << sample.rdbuf();
      std::string data = text.str();
      const size_t at = data.find("1.1.1=");
      ASSERT_NE(std::string::npos, at);
      data.replace(at, 6, "1.0.0=");
      std::ofstream(root_.path() + "/v100.sts") << data;
      std::string relative;
      for (const char* p = PCLTEST_BIN_DIR; *p; ++p) {
        if (*p == '/') relative += "..\\";
      }
      SetText("DataFileName", relative + Narrow(plat::ToWinPath(root_.path() + "/v100.sts")).substr(3));
    }
    root_.Set("clock", "2026-01-01 00:00:00");
    std::vector<DWORD> times;
    std::vector<std::string> fields;
    auto clock = [this](const char* at) { return plat::ui::Look([this, at](HWND) { root_.Set("clock", at); }); };
    auto read = plat::ui::Look([&](HWND w) {
      DWORD t = 0;
      GetNumber("LastUpdateTm", &t);
      times.push_back(t);
      fields.push_back(TextOf(FindById(w, c.edit)));
    });
    std::vector<plat::ui::Action> actions;
    if (!c.older) actions.push_back(plat::ui::ChooseTab(4));
    for (plat::ui::Action a : {plat::ui::Scroll(c.spin, 12), read,  // above the range: 10
                               plat::ui::Scroll(c.spin, 0), read,   // below it: 1
                               clock("2026-01-01 00:01:00")}) {
      actions.push_back(a);
    }
    if (!c.older) actions.push_back(plat::ui::ChooseTab(0));  // fetches the list at once
    for (plat::ui::Action a : {clock("2026-01-01 00:02:00"), plat::ui::TimePasses(60000), read,
                               plat::ui::Click(1007)}) {
      actions.push_back(a);
    }
    plat::ui::PushActions(actions);
    EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"-u"})) << c.layout;
    EXPECT_EQ(0u, plat::ui::PendingActions()) << c.layout;
    ASSERT_EQ(3u, times.size()) << c.layout;
    EXPECT_EQ((std::vector<std::string>{"10", "1", "1"}), fields) << c.layout;
    EXPECT_EQ(1767225720u, times[2]) << c.layout << ": one minute after the spin, no longer three";
    DWORD minutes = 0;
    ASSERT_TRUE(GetNumber("RefreshInt", &minutes));
    EXPECT_EQ(1u, minutes) << c.layout;
  }
}

TEST_F(StatusWindowTest, TheMinutesFieldTakesOnlyKeystrokesThatKeepItFromOneToTen) {
  struct Case {
    const char16_t* text;
    DWORD from, to;  // the selection
    UINT key;
    const char* after;
  } cases[] = {
      {u"3", 0, 0, '5', "1"},          {u"3", 1, 1, '0', "10"},      {u"3", 0, 1, '7', "7"},
      {u"3", 0, 1, '0', "3"},          {u"10", 0, 2, '4', "4"},      {u"10", 1, 2, '5', "10"},
      {u"5", 1, 1, VK_BACK, "1"},      {u"5", 0, 1, 'A', "5"},       {u"3", 0, 1, 0x67, "3"},  // keypad 7
      {u"4", 0, 1, VK_F1, "4"},
  };
  std::vector<std::string> seen;
  plat::ui::PushAction(plat::ui::ChooseTab(4));
  for (const Case& c : cases) {
    plat::ui::PushActions({plat::ui::Look([c](HWND w) {
                             HWND edit = FindById(w, 1020);
                             SetWindowTextW(edit, c.text);
                             SetFocus(edit);
                             SendMessageW(edit, EM_SETSEL, c.from, c.to);
                           }),
                           plat::ui::Key(c.key),
                           plat::ui::Look([&seen](HWND w) { seen.push_back(TextOf(FindById(w, 1020))); })});
  }
  plat::ui::PushAction(plat::ui::Click(1007));
  EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"-u"}));
  ASSERT_EQ(std::size(cases), seen.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(cases[i].after, seen[i]) << Narrow(cases[i].text) << " (" << cases[i].from << "," << cases[i].to
                                       << ") key " << cases[i].key;
  }
}

TEST_F(StatusWindowTest, HelpOpensItsTopicInAFileOfTheProgramsFolder) {
  struct Case {
    const char* reference;
    const char* file;  // "" for no help call
    ULONG_PTR topic;
  } cases[] = {
      {"statmon.chm,12", "statmon.chm", 12},
      {"  statmon.chm  ,  12 ", "statmon.chm", 12},
      {"12", "", 12},                 // no comma: no file, the whole text is the topic
      {"statmon.chm,", "", 0},        // no topic: nothing opens
      {"..\\other\\x.chm,3", "", 0},  // not a bare name: nothing opens
  };
  for (const Case& c : cases) {
    plat::ui::ResetScript();
    SetText("HelpFileID", c.reference);
    plat::ui::PushActions({plat::ui::Click(1015), plat::ui::Click(1007)});
    EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"-u"}));
    const auto calls = plat::ui::HelpCalls();
    const bool opens = *c.file || std::string(c.reference) == "12";
    ASSERT_EQ(opens ? 1u : 0u, calls.size()) << c.reference;
    if (!opens) continue;
    const std::string file = Narrow(calls[0].file);
    const std::string folder = Narrow(plat::ToWinPath(PCLTEST_BIN_DIR)) + "\\";
    EXPECT_EQ(folder + c.file, file) << c.reference;
    EXPECT_EQ(static_cast<UINT>(HH_HELP_CONTEXT), calls[0].command);
    EXPECT_EQ(c.topic, calls[0].data);
  }
}

TEST_F(StatusWindowTest, APrinterThatCannotBeReachedIsShownAsNotAvailable) {
  struct Case {
    const char* what;
    const char* value;
    const char* setting;
  } cases[] = {
      {"the agent does not know the community", "SNMPCNString", "nobody-knows-this-community"},
      {"the status library cannot be loaded", "OrreryFileName", "no-such-status-library.so"},
  };
  for (const Case& c : cases) {
    WriteAgentSettings("printing");
    SetText(c.value, c.setting);
    seen_.clear();
    plat::ui::ResetScript();
    plat::ui::PushActions({Look("Active Jobs"), plat::ui::Click(1007)});
    EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"/u"})) << c.what;
    const Seen& active = seen_["Active Jobs"];
    EXPECT_EQ("    The Printer status information is not available", active.status) << c.what;
    EXPECT_TRUE(active.rows.empty()) << c.what;
  }
}

TEST_F(StatusWindowTest, ControlCharactersFromTheNetworkAreShownWrittenOut) {
  // A job name with an escape sequence and a line break, as a hostile or
  // broken agent may send it.
  std::ifstream in(std::string(STATUSLIB_AGENT_DATA_DIR) + "/printing.snmprec");
  std::stringstream text;
  text << in.rdbuf();
  std::string data = text.str();
  const std::string line = "1.3.6.1.4.1.2699.1.1.1.4.1.1.4.1.104.23.1|4|Fax to sales";
  const size_t at = data.find(line);
  ASSERT_NE(std::string::npos, at);
  std::string hex;
  for (unsigned char ch : std::string("Fax\x1b[2J to\nsales\\")) {
    static const char kHex[] = "0123456789abcdef";
    hex += kHex[ch >> 4];
    hex += kHex[ch & 15];
  }
  data.replace(at, line.size(), "1.3.6.1.4.1.2699.1.1.1.4.1.1.4.1.104.23.1|4x|" + hex);
  const std::string file = root_.path() + "/hostile.snmprec";
  std::ofstream(file) << data;
  agent_.Stop();
  std::string error;
  ASSERT_TRUE(agent_.Start({{"printing", file}}, &error)) << error;
  setenv("PCLDRV_SNMP_PORT", std::to_string(agent_.port()).c_str(), 1);
  plat::ui::PushActions({Look("Active Jobs"), plat::ui::Click(1007)});
  EXPECT_EQ(0, RunStatmon({u"statmon", kPrinter, u"-u"}));
  const Seen& active = seen_["Active Jobs"];
  ASSERT_FALSE(active.rows.empty());
  EXPECT_EQ("carol | 104 | 0 | Fax\\x1B[2J to\\x0Asales\\\\ | carol | Pending | Fax | 10:03:00 AM   Saturday, December 19, 2026",
            active.rows[0]);
}

TEST(PrintableText, ControlCharactersAndBackslashesAreWrittenOut) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Tray 1", "Tray 1"},       {"a\tb", "a\\x09b"},      {"\x1b[31m", "\\x1B[31m"},
      {"C:\\x", "C:\\\\x"},   {std::string("a\0b", 3), "a\\x00b"}, {"\x7f", "\\x7F"},
      {"caf\xe9", "caf\xe9"},   // other bytes stay: the list shows them in the code page
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, statinfo::PrintableText(c.in)) << c.in;
}

// The program file itself, as a user starts it: the script from the
// environment, the boxes on the standard error.
class StatusProgramTest : public StatusWindowTest {
 protected:
  // A script that takes a picture of tab `tab` into `name` and closes.
  std::string Script(int tab, const std::string& name) {
    const std::string dir = PictureDir();
    std::string picture = Narrow(plat::ToWinPath(dir + "/" + name));
    for (size_t at = 0; (at = picture.find('\\', at)) != std::string::npos; at += 2) picture.insert(at, 1, '\\');
    unlink((dir + "/" + name).c_str());
    const std::string script = root_.path() + "/statmon.script";
    std::ofstream(script) << "tab " << tab << "\nsnapshot \"" << picture << "\"\nclick 1007\n";
    return script;
  }
  int Run(const std::string& script, const std::string& args, std::string* err) {
    const std::string out = root_.path() + "/statmon.err";
    const std::string command = "PCLDRV_UI_SCRIPT='" + script + "' '" + STATMON_FILE + "' " + args + " 2>'" + out + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    *err = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(StatusProgramTest, ItPlaysAScriptOfItsUserAndSaysWhatItRefused) {
  const std::string dir = PictureDir();
  const std::string script = Script(2, "program_paper_status.png");
  std::string err;
  EXPECT_EQ(0, Run(script, "P1 -u", &err));
  EXPECT_EQ("", err);
  struct stat st {};
  EXPECT_EQ(0, stat((dir + "/program_paper_status.png").c_str(), &st));
  EXPECT_GT(st.st_size, 2000);
  EXPECT_EQ(0, Run(script, "P9 -u", &err));
  EXPECT_EQ("statmon: P9: Can not find the driver: P9\n", err);
}

TEST_F(StatusProgramTest, ADataFileThatListsTheDriverUnderTheFirstVersionGivesTheOlderLayout) {
  // The process's data file names the driver under 1.0.0 only: three tabs,
  // the refresh group beside the alerts, no Delete Job.
  std::ifstream sample(SAMPLE_STATUS_FILE);
  std::stringstream text;
  text << sample.rdbuf();
  std::string data = text.str();
  const size_t at = data.find("1.1.1=");
  ASSERT_NE(std::string::npos, at);
  data.replace(at, 6, "1.0.0=");
  std::ofstream(root_.path() + "/v100.sts") << data;
  // The data file is looked for below the program's folder, whatever the value.
  std::string relative;
  for (const char* p = PCLTEST_BIN_DIR; *p; ++p) {
    if (*p == '/') relative += "..\\";
  }
  SetText("DataFileName", relative + Narrow(plat::ToWinPath(root_.path() + "/v100.sts")).substr(3));
  std::string err;
  EXPECT_EQ(0, Run(Script(2, "older_layout_paper_status.png"), "P1 -u", &err));
  EXPECT_EQ("", err);
  struct stat st {};
  EXPECT_EQ(0, stat((PictureDir() + "/older_layout_paper_status.png").c_str(), &st));
}

}  // namespace
}  // namespace statmon_test
