// Start-up of the status program: the command line, the checks that refuse
// to start with their messages, one instance per printer and mode, and the
// polling start's recovery of the reference counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/instance_lock.h"
#include "app/statmon_app.h"
#include "plat/ui_script.h"
#include "statmon_fixture.h"

namespace statmon_test {
namespace {

std::string Narrow(const std::u16string& w) {
  std::string s;
  for (char16_t c : w) s.push_back(c < 128 ? static_cast<char>(c) : '?');
  return s;
}

class CommandLine : public CWinApp {
 public:
  statmon::CCommandLineInfoEx Parse(const std::vector<std::u16string>& args) {
    std::vector<std::u16string> all{u"statmon"};
    all.insert(all.end(), args.begin(), args.end());
    Main(all);
    return info_;
  }
  BOOL InitInstance() override {
    ParseCommandLine(info_);
    return FALSE;
  }
  statmon::CCommandLineInfoEx info_;
};

TEST(StatmonCommandLine, ThePrinterNameComesFirstAndOptionsAreMatchedWhole) {
  struct Case {
    std::vector<std::u16string> args;
    std::u16string printer;
    bool window;
    bool valid;
    int count;
  } cases[] = {
      {{u"P1", u"-u"}, u"P1", true, true, 2},
      {{u"P1", u"/u"}, u"P1", true, true, 2},
      {{u"P1"}, u"P1", false, true, 1},
      {{u"P1", u"-p"}, u"P1", false, true, 2},
      {{u"-u", u"P1"}, u"", true, true, 1},          // a name after an option is ignored
      {{u"P1", u"-U"}, u"P1", false, false, 2},      // case counts
      {{u"P1", u"-uu"}, u"P1", false, true, 2},      // passes the check, but is not "u"
      {{u"P1", u"-x", u"-u"}, u"P1", true, false, 3},
      {{u"P1", u"P2"}, u"P1", false, true, 2},
      {{u"P1", u"-"}, u"P1", false, false, 2},
  };
  for (const Case& c : cases) {
    CommandLine app;
    const statmon::CCommandLineInfoEx info = app.Parse(c.args);
    const std::string where = Narrow(c.args[0]) + (c.args.size() > 1 ? " " + Narrow(c.args[1]) : "");
    EXPECT_EQ(c.printer, info.printerName()) << where;
    EXPECT_EQ(c.window, info.GetOption(u"u")) << where;
    EXPECT_EQ(c.valid, info.VerifyOption()) << where;
    EXPECT_EQ(c.count, info.count()) << where;
  }
}

TEST(StatmonInstanceName, BackslashesBecomeCommasBeforeTheMode) {
  EXPECT_EQ(",,srv,P1UIMode", statmon::InstanceName(u"\\\\srv\\P1", "UIMode"));
  EXPECT_EQ(",,srv,P1PollingMode", statmon::InstanceName(u"\\\\srv\\P1", "PollingMode"));
}

class StartupTest : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    WriteAgentSettings("public");
    plat::ui::ResetScript();
  }
  void TearDown() override { plat::ui::ResetScript(); }

  // Runs start-up; the one message box it showed, "" for none.
  static std::string Run(const std::vector<std::u16string>& args, std::string* caption = nullptr) {
    plat::ui::ClearMessageBoxes();
    std::vector<std::u16string> all{u"statmon"};
    all.insert(all.end(), args.begin(), args.end());
    statmon::CStatmonApp app;
    EXPECT_EQ(0, app.Main(all));
    const auto boxes = plat::ui::MessageBoxCalls();
    EXPECT_LE(boxes.size(), 1u);
    if (boxes.empty()) return std::string();
    if (caption) *caption = Narrow(boxes[0].caption);
    return Narrow(boxes[0].text);
  }
};

TEST_F(StartupTest, RefusalsShowTheirMessageWithThePrinterAsCaption) {
  // Every case ends before the status window opens (the script is empty,
  // and a window would wait for its Close button).
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::u16string> args;
    const char* text;
  } cases[] = {
      {"no such printer", [] {}, {u"P9", u"-u"}, "Can not find the driver: P9"},
      {"a name after the option", [] {}, {u"-u", u"P1"}, "Can not find the driver: "},
      {"the last poll failed", [] { SetNumber("BidiLink", 2); }, {kPrinter, u"-u"},
       "Printer Status is not available at this time."},
      {"no address", [] { SetText("DeviceAddress", ""); }, {kPrinter, u"-u"},
       "Can not find the information about the driver."},
      {"no status library", [] { Remove("OrreryFileName"); }, {kPrinter, u"-u"},
       "Can not find the information about the driver."},
      {"a status library with a path", [] { SetText("OrreryFileName", "../lib/pclstatlib.so"); }, {kPrinter, u"-u"},
       "Can not find the information about the driver."},
      {"no community setting", [] { Remove("SNMPCNString"); }, {kPrinter, u"-u"},
       "Can not find the information about the driver."},
      {"all three missing", [] {
         Remove("DeviceAddress");
         Remove("OrreryFileName");
         Remove("SNMPCNString");
       },
       {kPrinter}, "Can not find the information about the driver."},
  };
  for (const Case& c : cases) {
    WriteAgentSettings("public");
    SetNumber("BidiLink", 0);
    c.change();
    std::string caption;
    EXPECT_EQ(c.text, Run(c.args, &caption)) << c.what;
    if (*c.text) {
      EXPECT_EQ(Narrow(c.args[0] == u"-u" ? u"" : c.args[0]), caption) << c.what;
    }
  }
}

TEST_F(StartupTest, WithoutArgumentsTheVersionBoxIsShown) {
  std::string caption;
  EXPECT_EQ(0u, Run({}, &caption).find("Version:"));
  EXPECT_EQ("Version", caption);
}

TEST_F(StartupTest, AnotherDriverIsRefused) {
  AddPrinter(u"Other", u"Some Other Driver", u"Software\\PCL Office\\Status\\Other");
  EXPECT_EQ("This application only runs with Vantrel printer drivers.", Run({u"Other", u"-u"}));
}

TEST_F(StartupTest, AnEmptyCommunityIsAllowed) {
  // A status library that cannot be loaded ends polling silently after the
  // checks: no box means the settings passed.
  SetText("OrreryFileName", "no-such-status-library.so");
  SetText("SNMPCNString", "");
  EXPECT_EQ("", Run({kPrinter}));
}

TEST_F(StartupTest, ASecondStatusWindowForThePrinterEndsAtOnce) {
  statmon::InstanceLock first;
  ASSERT_EQ(-1, first.Take(kPrinter, "UIMode"));
  EXPECT_EQ("", Run({kPrinter, u"-u"})) << "no box, no window: the first one is brought to the front";
  statmon::InstanceLock other;
  EXPECT_EQ(-1, other.Take(kPrinter, "PollingMode")) << "the modes are counted apart";
  EXPECT_EQ(-2, other.Take(kPrinter, ""));
}

TEST_F(StartupTest, AFirstPollingStartTakesTheReferenceCounterBackToOne) {
  struct Case {
    bool present;
    DWORD stored;
    DWORD after;
  } cases[] = {{true, 5, 1}, {true, 1, 1}, {true, 0, 0}, {false, 0, 0}};
  // Polling ends where the status library fails to load, after the counter.
  SetText("OrreryFileName", "no-such-status-library.so");
  for (const Case& c : cases) {
    if (c.present) SetNumber("ReferenceCounter", c.stored);
    else Remove("ReferenceCounter");
    EXPECT_EQ("", Run({kPrinter, u"-p"}));
    DWORD value = 0;
    EXPECT_EQ(c.present, GetNumber("ReferenceCounter", &value));
    EXPECT_EQ(c.after, value) << c.stored;
  }
  // While another polling instance runs, nothing is touched.
  statmon::InstanceLock first;
  ASSERT_EQ(-1, first.Take(kPrinter, "PollingMode"));
  SetNumber("ReferenceCounter", 5);
  EXPECT_EQ("", Run({kPrinter}));
  DWORD value = 0;
  ASSERT_TRUE(GetNumber("ReferenceCounter", &value));
  EXPECT_EQ(5u, value);
}

}  // namespace
}  // namespace statmon_test
