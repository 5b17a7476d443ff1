// The host programs run as a user runs them, on bad input of every kind:
// each ends with a message naming the file and the cause and a non-zero
// status, and none aborts. Several of them at once on one system root
// neither lose a write nor leave the installed printer unable to print.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/file.h"
#include "win/registry.h"
#include "win/winspool.h"
#include "xlinspect/cli.h"

extern char** environ;

namespace {

struct Outcome {
  int status = -1;  // exit status; 128 + signal when killed
  std::string out, err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A started program of the build, its output going to files of the root.
struct Started {
  pid_t pid = -1;
  std::string outPath, errPath;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The address space a program may take: far above what any run needs,
// far below what an unbounded read reaches. (The sanitizers' shadow memory
// needs more address space than any limit leaves.)
constexpr rlim_t kMemoryLimit = rlim_t{2} << 30;

// In a child made by fork: the limit, the files, the program. What a child
// may call is limited; the vectors are made before the fork.
[[noreturn]] void ExecLimited(const char* path, char* const* argv, const Started& s) {
  if (!kSanitized) {
    const rlimit limit{kMemoryLimit, kMemoryLimit};
    setrlimit(RLIMIT_AS, &limit);
  }
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(s.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(s.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  execve(path, argv, environ);
  _exit(127);
}

Started Start(const std::string& root, const std::string& program, const std::vector<std::string>& args) {
  static int serial = 0;
  Started s;
  const std::string base = root + "/run-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
  s.outPath = base + ".out";
  s.errPath = base + ".err";
  const std::string path = host::ProgramFolder() + "/" + program;
  std::vector<char*> argv = {const_cast<char*>(path.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  s.pid = fork();
  if (s.pid == 0) ExecLimited(path.c_str(), argv.data(), s);
  return s;
}

Outcome Finish(const Started& s) {
  Outcome o;
  int status = 0;
  if (s.pid > 0 && waitpid(s.pid, &status, 0) == s.pid) {
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  o.out = ReadAll(s.outPath);
  o.err = ReadAll(s.errPath);
  return o;
}

class ProgramInputTest : public pcltest::SysRootTest {
 protected:
  Outcome Run(const std::string& program, const std::vector<std::string>& args) {
    return Finish(Start(root_.path(), program, args));
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = root_.path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  void InstallSample() {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
};

struct BadInput {
  const char* what;
  std::string program;
  std::vector<std::string> args;  // "@NAME" is the file NAME written with `content`
  std::string content;
  std::string message;            // the error line holds it
  int status = 1;                 // 2: a wrong argument
};

TEST_F(ProgramInputTest, BadInputEndsWithItsMessageAndStatus) {
  InstallSample();
  const std::string folder = root_.path();
  std::string longLine = "page\ntext 1 1 " + std::string(70000, 'x') + "\n";
  const BadInput cases[] = {
      {"a folder", "pclprint", {folder}, "", folder + ": cannot read the document: is a folder"},
      {"an endless device", "pclprint", {"/dev/zero"}, "", "/dev/zero: cannot read the document: is not a file"},
      {"a missing file", "pclprint", {folder + "/none.pdoc"}, "", "No such file or directory"},
      {"a number with a NUL", "pclprint", {"@nul.pdoc"}, std::string("page\nline 10\0 0\n", 17),
       "nul.pdoc: line 2: a NUL byte in the line"},
      {"a number with a sign", "pclprint", {"@plus.pdoc"}, "page\nline +10 0\n", "line 2: bad number \"+10\""},
      {"a colour with a sign", "pclprint", {"@colour.pdoc"}, "page\nbrush #-00001\n",
       "line 2: brush takes a colour #RRGGBB or none"},
      {"a cut character", "pclprint", {"@cut.pdoc"}, "page\ntext 1 1 \xE2\x82\n", "line 2: the text is not UTF-8"},
      {"a surrogate", "pclprint", {"@surrogate.pdoc"}, "page\ntext 1 1 \xED\xA0\x80\n",
       "line 2: the text is not UTF-8"},
      {"an overlong form", "pclprint", {"@overlong.pdoc"}, "page\ntext 1 1 \xC0\xAF\n",
       "line 2: the text is not UTF-8"},
      {"above U+10FFFF", "pclprint", {"@above.pdoc"}, "page\ntext 1 1 \xF4\x90\x80\x80\n",
       "line 2: the text is not UTF-8"},
      {"a bad title", "pclprint", {"@title.pdoc"}, "title \xFF\npage\n", "line 1: the text is not UTF-8"},
      {"a long line", "pclprint", {"@long.pdoc"}, longLine, "line 2: longer than 65536 bytes"},
      {"a setting with a sign", "pclprint", {"--set", "creep=+5", "@doc.pdoc"}, "page\n", "--set creep=+5: ", 2},
      {"a setting with a sign in the document", "pclprint", {"@set.pdoc"}, "settings creep=+5\npage\n",
       "set.pdoc: line 1: "},
      // The driver would refuse the document's start with no reason.
      {"sub-booklets of a fixed size without their size", "pclprint",
       {"--set", "booklet=on", "--set", "booklet-mode=fixed", "@fixed.pdoc"}, "page\n",
       "fixed.pdoc: booklet-mode=fixed needs the sheets of a sub-booklet: booklet-sheets=1 to 25"},
      {"a huge image size", "pclprint", {"@image.pdoc"}, "page\nimage 0 0 10 10 photo 100000 100000\n",
       "line 2: an image is 1 to 8192 pixels each way"},
      {"a device mode folder", "pclfeat", {folder}, "", folder + ": cannot read it: is a folder"},
      // An application's device mode given to the programs that take one.
      {"a device mode folder to print with", "pclprint", {"--devmode", folder, "@dm.pdoc"}, "page\n",
       "cannot read the device mode " + folder + ": is a folder"},
      {"an endless device mode to print with", "pclprint", {"--devmode", "/dev/zero", "@dm.pdoc"}, "page\n",
       "cannot read the device mode /dev/zero: is not a file"},
      {"a missing device mode to print with", "pclprint", {"--devmode", folder + "/none.dm", "@dm.pdoc"}, "page\n",
       "cannot read the device mode " + folder + "/none.dm: No such file or directory"},
      {"a device mode folder for the sheet", "pclprefs", {"--devmode", folder}, "",
       "cannot read the device mode " + folder + ": is a folder"},
      {"a huge device mode for the sheet", "pclprefs", {"--devmode", folder + "/huge.pdoc"}, "",
       "cannot read the device mode " + folder + "/huge.pdoc: is larger than 65536 bytes"},
      {"an endless device mode", "pclfeat", {"/dev/zero"}, "", "/dev/zero: cannot read it: is not a file"},
      {"a short device mode", "pclfeat", {"@short.dm"}, std::string(100, '\0'),
       "short.dm: holds 100 bytes; a device mode has 1604 or 5872"},
      {"a long device mode", "pclfeat", {"@long.dm"}, std::string(6000, '\0'),
       "long.dm: cannot read it: is larger than 5872 bytes"},
      {"a long second buffer", "pclfeat", {"@dm.dm", "@second.dm"}, std::string(1604, '\0'),
       "second.dm: cannot read it: is larger than 5452 bytes"},
      {"a job folder", "pclxlinspect", {folder}, "", "cannot read the job: is a folder"},
      {"an endless job", "pclxlinspect", {"/dev/zero"}, "", "/dev/zero: offset 0 (0x0): cannot read the job: is not a file"},
      {"a job cut in its session", "pclxlinspect", {"@cut.prn"},
       "\x1B%-12345X@PJL ENTER LANGUAGE=PCLXL\n) HP-PCL XL;2;1;cut\n\x41",
       "cut.prn: offset 56 (0x38): the job ends inside its PCL XL session (no EndSession)"},
      {"a huge document", "pclprint", {folder + "/huge.pdoc"}, "",
       "huge.pdoc: cannot read the document: is larger than 1073741824 bytes"},
      {"a data file that is a folder", "pclinstall", {"--from", folder, "--data", "sub.DDD"}, "",
       "the description " + folder + "/sub.DDD is missing"},
      {"a huge description", "pclinstall", {"--from", folder + "/big"}, "",
       "the description " + folder + "/big/OCC45.DDD is larger than 67108864 bytes"},
      {"a script folder", "pclprefs", {"--script", folder}, "", folder + ": is a folder"},
      {"an endless script", "pclprefs", {"--script", "/dev/zero"}, "", "/dev/zero: is not a file"},
      {"a huge script", "pclprefs", {"--script", folder + "/huge.pdoc"}, "", "is larger than 1048576 bytes"},
      {"a control number past 32 bits", "pclprefs", {"--script", "@wrap.txt"}, "click 4294967297\n",
       "1: cannot read 'click 4294967297'"},
      {"a tab number past 64 bits", "pclprefs", {"--script", "@tab.txt"}, "tab 99999999999999999999\nok\n",
       "1: tab INDEX or tab \"TITLE\""},
      {"a script line of NULs", "pclprefs", {"--script", "@nul.txt"}, std::string(100, '\0') + "\n",
       "1: a NUL byte in the line"},
      // A picture folder below a file cannot be made: said, never thrown.
      {"a picture folder below a file", "pclprefs", {"--png", folder + "/huge.pdoc/pictures"}, "",
       "cannot make the picture folder " + folder + "/huge.pdoc/pictures: Not a directory"},
      {"a picture folder that is a file", "pclprefs", {"--png", folder + "/huge.pdoc"}, "",
       "cannot make the picture folder " + folder + "/huge.pdoc: "},
      {"a special-pages picture folder below a file", "pclprefs",
       {"--special-pages", "dialog", "--png", folder + "/huge.pdoc/pictures"}, "",
       "cannot make the picture folder " + folder + "/huge.pdoc/pictures: Not a directory"},
      {"a status data folder", "pclstatus", {"--data", folder, "127.0.0.1"}, "",
       "the status data file " + folder + ": is a folder", 2},
      {"an endless status data file", "pclstatus", {"--data", "/dev/zero", "127.0.0.1"}, "",
       "the status data file /dev/zero: is not a file", 2},
      {"a huge status data file", "pclstatus", {"--data", folder + "/huge.pdoc", "127.0.0.1"}, "",
       "is larger than 67108864 bytes", 2},
      {"a time-out past 32 bits", "pclstatus", {"--timeout", "4294967297", "127.0.0.1"}, "",
       "--timeout 4294967297: not a number from 1 to 600000"},
      {"a port past 16 bits", "pclstatus", {"--port", "65697", "127.0.0.1"}, "",
       "--port 65697: not a number from 1 to 65535"},
      {"a description folder", "pclpml", {folder}, "", folder + ": is a folder"},
      {"an endless description", "pclpml", {"/dev/zero"}, "", "/dev/zero: is not a file"},
      {"a huge description", "pclpml", {folder + "/huge.pdoc"}, "", "huge.pdoc: is larger than 67108864 bytes"},
      {"a missing description", "pclpml", {folder + "/none.pmlt"}, "", "none.pmlt: No such file or directory"},
      {"a table written into a folder", "pclpml", {"-o", folder, std::string(SAMPLE_SP_FILE)}, "",
       "cannot write " + folder},
  };
  std::filesystem::create_directory(folder + "/sub.DDD");
  // Files far larger than any document or description, without their bytes.
  std::filesystem::create_directory(folder + "/big");
  Write("big/OCC45.DDD", "");
  std::filesystem::resize_file(folder + "/big/OCC45.DDD", 100u << 20);
  Write("huge.pdoc", "");
  // Printed page by page, a document may be far larger than memory, not
  // without end.
  std::filesystem::resize_file(folder + "/huge.pdoc", (uintmax_t{1} << 30) + 1);
  for (const BadInput& c : cases) {
    std::vector<std::string> args;
    for (const std::string& a : c.args) {
      if (a[0] != '@') {
        args.push_back(a);
        continue;
      }
      // The second buffer of the two-file case is one too long.
      args.push_back(Write(a.substr(1), a == "@second.dm" ? std::string(5453, '\0') : c.content));
    }
    const Outcome o = Run(c.program, args);
    EXPECT_EQ(c.status, o.status) << c.what << ": " << o.err;
    EXPECT_EQ(0u, o.err.rfind(c.program + ": ", 0)) << c.what << ": " << o.err;
    EXPECT_NE(std::string::npos, o.err.find(c.message)) << c.what << ": " << o.err;
    EXPECT_EQ(std::string::npos, o.err.find("terminate")) << c.what;
  }
  // A script from a pipe that never ends (as `yes click 1 | pclprefs
  // --script /dev/stdin` gives): read up to the bound, then refused.
  const std::string fifo = folder + "/endless";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  void (*previous)(int) = signal(SIGPIPE, SIG_IGN);
  std::thread writer([&] {
    const int fd = open(fifo.c_str(), O_WRONLY);
    const std::string lines(4096, '\n');
    while (fd >= 0 && write(fd, lines.data(), lines.size()) > 0) {
    }
    if (fd >= 0) close(fd);
  });
  const Outcome o = Run("pclprefs", {"--script", fifo});
  writer.join();
  signal(SIGPIPE, previous);
  EXPECT_EQ(1, o.status) << o.err;
  EXPECT_EQ("pclprefs: " + fifo + ": is larger than 1048576 bytes\n", o.err);
}

TEST_F(ProgramInputTest, HelpSucceedsAndLargeFiguresPrintWithinBounds) {
  for (const char* program : {"pclprint", "pclinstall", "pclfeat", "pclxlinspect"}) {
    const Outcome o = Run(program, {"--help"});
    EXPECT_EQ(0, o.status) << program;
    EXPECT_EQ(0u, o.out.rfind("usage: ", 0)) << program << ": " << o.out;
  }
  InstallSample();
  // A mask a thousand inches each way: only the page's part is made; an
  // image without area draws nothing. A line of thousands of thousand-point
  // letters: each letter is rendered once (else it takes tens of
  // gigabytes).
  const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
  std::filesystem::create_directories(fonts);
  std::filesystem::create_symlink(std::string(PCLDRV_FONT_DIR) + "/liberation/LiberationSans-Regular.ttf",
                                  fonts + "/LiberationSans-Regular.ttf");
  const Outcome o = Run("pclprint", {Write("large.pdoc", "page\nmask -100000 -100000 100000 100000\n"
                                                         "image 10 10 10 300 gradient 20 20\n"
                                                         "font 1000 Liberation Sans\ntext 0 0 " +
                                                             std::string(3000, 'W') + "\n")});
  EXPECT_EQ(0, o.status) << o.err;
  EXPECT_NE(std::string::npos, o.out.find("pages: 1")) << o.out;
}

// The user's answers to what a print asks. Answers no dialog of the print
// asked for are said (a Cancel meant for the account prompt of a printer
// without accounting did not stop the print). With accounting and the
// owner switch on (the device settings' page "Accounting"), the account
// dialog asks when the job goes out: answered, the job prints; cancelled,
// nothing prints and the user hears it was his own cancel.
TEST_F(ProgramInputTest, TheScriptAnswersWhatThePrintAsks) {
  InstallSample();
  const struct {
    bool accounting;  // the cases with accounting come last
    const char* script;
    int status;
    const char* out;  // what the output holds
    const char* err;  // the whole of the error output
  } cases[] = {
      {false, "click 1091\n", 0, "pages: 1\n",
       "pclprint: not played: 1 line of the script, as no dialog asked for it\n"},
      {false, "type 1343 \"alice\"\ntype 1347 \"pw12\"\nclick 1092\n", 0, "pages: 1\n",
       "pclprint: not played: 3 lines of the script, as no dialog asked for them\n"},
      {false, "# nothing to answer\n", 0, "pages: 1\n", ""},
      {true, "type 1343 \"alice\"\ntype 1347 \"pw12\"\nclick 1092\n", 0, "pages: 1\n", ""},
      {true, "click 1091\n", 1, "", "the document cannot be started (error 1223: cancelled by the user)\n"},
  };
  const std::string document = Write("one.pdoc", "page\nrect 10 10 100 100\n");
  bool accounting = false;
  for (const auto& c : cases) {
    if (c.accounting && !accounting) {
      const Outcome device =
          Run("pclprefs", {"--device", "--script", Write("device.txt", "check 3520\npick 3521 1\nok\n")});
      ASSERT_EQ(0, device.status) << device.err;
      ASSERT_NE(std::string::npos, device.out.find("feature 5203: 0 -> 1")) << device.out;
      accounting = true;
    }
    const Outcome o = Run("pclprint", {"--script", Write("answers.txt", c.script), document});
    EXPECT_EQ(c.status, o.status) << c.script << o.err;
    EXPECT_NE(std::string::npos, o.out.find(c.out)) << o.out;
    const std::string err = c.status == 0 || c.err[0] == 0 ? c.err : "pclprint: " + document + ": " + c.err;
    EXPECT_EQ(err, o.err) << c.script;
  }
}

// The sheet's message boxes are what the user is told of a value it did
// not take, or asked before a change: pclprefs writes each, one line each,
// after the sheet's or dialog's end.
TEST_F(ProgramInputTest, TheSheetsMessagesAreShown) {
  InstallSample();
  const struct {
    std::vector<std::string> args;
    const char* script;
    std::vector<std::string> messages;  // the lines the output ends with
  } cases[] = {
      {{}, "type 1011 \"0\"\nok\nok\n", {"message: Printer Driver: The value must be between 1 and 999."}},
      {{}, "type 1011 \"5000\"\nok\nok\n", {"message: Printer Driver: The value must be between 1 and 999."}},
      {{}, "type 1011 \"7\"\nok\n", {}},
      // A cover added, then deleted after the question.
      {{"--special-pages", "dialog"},
       "click 4531\npick 3501 1\nok\npick 4530 0\nclick 4535\nok\n",
       {"message: Settings Changed: Setting Covers to Front Cover changes these settings from  Collate sets: Off  "
        "to  Collate sets: On  ",
        "message: Delete: Delete the selected special pages?"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--script", Write("sheet.txt", c.script)});
    const Outcome o = Run("pclprefs", args);
    EXPECT_EQ(0, o.status) << c.script << o.err;
    const size_t at = o.out.find("message: ");
    std::string expected;
    for (const std::string& line : c.messages) expected += line + "\n";
    EXPECT_EQ(expected, at == std::string::npos ? std::string() : o.out.substr(at)) << c.script << o.out;
  }
}

TEST_F(ProgramInputTest, ADamagedDescriptionIsRefusedBeforeAnythingIsInstalled) {
  const std::string source = root_.path() + "/source";
  std::filesystem::create_directory(source);
  const std::string bin = host::ProgramFolder();
  for (const char* name : {"OCC45.DDD", "OCC45.DDL", "OCC45.cfg"}) {
    std::filesystem::copy_file(bin + "/" + name, source + "/" + name);
  }
  // Damage in the middle of the records: the header still reads. The run
  // is long enough to reach into a record's lengths, wherever the middle
  // falls as the sample grows.
  const std::string data = source + "/OCC45.DDD";
  const auto size = std::filesystem::file_size(data);
  {
    std::fstream f(data, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(size / 2));
    const std::string damage(64, '\xFF');
    f.write(damage.data(), static_cast<std::streamsize>(damage.size()));
  }
  const Outcome o = Run("pclinstall", {"--from", source, "Damaged"});
  EXPECT_EQ(1, o.status) << o.out;
  EXPECT_NE(std::string::npos, o.err.find("pclinstall: the description " + data + " is damaged: ")) << o.err;
  plat::ResetMachineState();
  HANDLE printer = nullptr;
  std::u16string name = u"Damaged";
  EXPECT_FALSE(OpenPrinterW(&name[0], &printer, nullptr)) << "nothing was installed";
  EXPECT_FALSE(std::filesystem::exists(plat::ToHostPath(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\OCC45.DDD")));
}

TEST_F(ProgramInputTest, ADamagedHiveIsReportedWithTheNameOfItsCopy) {
  InstallSample();
  const std::string hive = root_.path() + "/registry/HKLM.hive";
  std::ofstream(hive, std::ios::binary) << "not a hive";
  // The programs that only read say which file is damaged, not a number.
  const std::string doc = Write("doc.pdoc", "page\nrect 10 10 200 200\n");
  for (const auto& [program, args] : {std::pair<std::string, std::vector<std::string>>{"pclprint", {doc}},
                                      {"pclprefs", {}}}) {
    const Outcome o = Run(program, args);
    EXPECT_EQ(1, o.status) << program << ": " << o.err;
    EXPECT_NE(std::string::npos, o.err.find("the registry file " + hive + " is damaged and was read as empty"))
        << program << ": " << o.err;
  }
  EXPECT_EQ("not a hive", ReadAll(hive));
  const Outcome o = Run("pclinstall", {});
  EXPECT_EQ(0, o.status) << o.err;
  EXPECT_NE(std::string::npos, o.err.find("moved to " + hive + ".corrupt")) << o.err;
  EXPECT_EQ("not a hive", ReadAll(hive + ".corrupt"));
  // A damaged user hive that the sheet writes afresh is not moved aside
  // without a word.
  const std::string user = root_.path() + "/registry/HKCU.hive";
  std::ofstream(user, std::ios::binary) << "not a hive either";
  const std::string script = Write("ok.txt", "ok\n");
  const Outcome prefs = Run("pclprefs", {"--script", script});
  EXPECT_EQ(0, prefs.status) << prefs.err;
  EXPECT_NE(std::string::npos, prefs.err.find("pclprefs: a registry hive was damaged; it was moved to " + user +
                                              ".corrupt and written afresh"))
      << prefs.err;
}

// The names in a folder of the root, in order.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// pclprint and pclinstall killed at several moments of their work: the
// next runs find nothing of them. No job record is left spooling, no
// partial job file stays, no temporary copy stays in the driver folder or
// beside a hive, and both programs work again.
TEST_F(ProgramInputTest, WhatAKilledPrintOrInstallLeftIsRemovedByTheNextRun) {
  InstallSample();
  // Pages of large pictures: the job stays open long enough to be killed
  // while it is written. An install takes some milliseconds.
  std::string pages;
  for (int i = 0; i < 6; ++i) pages += "page\nimage 10 10 700 900 photo 1500 1500\n";
  const std::string doc = Write("long.pdoc", pages);
  const auto killAfter = [&](const char* program, const std::vector<std::string>& args, useconds_t us) {
    const Started s = Start(root_.path(), program, args);
    usleep(us);
    kill(s.pid, SIGKILL);
    Finish(s);
  };
  for (useconds_t step = 0; step < 12; ++step) {
    killAfter("pclprint", {doc}, 20000 + step * 40000);
    killAfter("pclinstall", {}, 500 + step * 700);
  }
  const Outcome installed = Run("pclinstall", {});
  ASSERT_EQ(0, installed.status) << installed.err;
  const Outcome printed = Run("pclprint", {doc});
  ASSERT_EQ(0, printed.status) << printed.err;

  const std::string drivers = plat::ToHostPath(plat::spooler::DriverFolder());
  for (const std::string& name : Names(drivers)) {
    EXPECT_EQ(std::string::npos, name.find(".new.")) << "a copy left in the driver folder: " << name;
  }
  for (const std::string& name : Names(root_.path() + "/registry")) {
    EXPECT_EQ(std::string::npos, name.find(".new-")) << "a copy left beside a hive: " << name;
  }
  // The pages a killed print had spooled went with the next print.
  WCHAR temp[MAX_PATH + 1] = {};
  ASSERT_NE(0u, GetTempPathW(MAX_PATH + 1, temp));
  for (const std::string& name : Names(plat::ToHostPath(temp) + "/pcldrv")) {
    EXPECT_NE(0u, name.rfind("QZP", 0)) << "a spool file left: " << name;
  }
  plat::ResetMachineState();
  HKEY jobs = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Jobs", 0, KEY_READ, &jobs) ==
      ERROR_SUCCESS) {
    for (DWORD i = 0;; ++i) {
      WCHAR name[64];
      DWORD chars = 64;
      if (RegEnumKeyExW(jobs, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      DWORD status = 0, size = sizeof status;
      RegGetValueW(jobs, name, u"Status", RRF_RT_REG_DWORD, nullptr, &status, &size);
      EXPECT_EQ(2u, status) << "job " << plat::WideToUtf8(std::u16string(name, chars)) << " is left spooling";
    }
    RegCloseKey(jobs);
  }
  const std::string spool = plat::ToHostPath(plat::spooler::SpoolFolder());
  // Every job file left is a whole job (one a killed run had finished).
  for (const std::string& name : Names(spool)) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".job") != 0) continue;
    std::ostringstream listing, why;
    EXPECT_EQ(0, xlinspect::RunInspectCommand({spool + "/" + name}, listing, why)) << name << ": " << why.str();
  }
}

// The sample printer installed, its special-pages description loaded (and
// so compiled into the user's cache), then installed again from a folder
// whose description names the model otherwise: the library loads the new
// files, not the cache of the old ones.
TEST_F(ProgramInputTest, AReinstalledDescriptionIsTheOneTheLibraryLoads) {
  const std::string bin = host::ProgramFolder();
  const std::string source = root_.path() + "/source";
  std::filesystem::create_directory(source);
  for (const std::string& name : Names(bin)) {
    if (name != "OCC45SP.pmlt") std::filesystem::create_symlink(bin + "/" + name, source + "/" + name);
  }
  const std::string description = ReadAll(bin + "/OCC45SP.pmlt");
  const std::string oldName = "*ModelName: \"Office Colour MFP C45\"";
  const size_t at = description.find(oldName);
  ASSERT_NE(std::string::npos, at);
  std::ofstream(source + "/OCC45SP.pmlt", std::ios::binary) << description;
  const std::vector<std::string> install = {"--from", source};
  const std::vector<std::string> list = {"--printer", host::kSamplePrinterName};

  ASSERT_EQ(0, Run("pclinstall", install).status);
  Outcome o = Run("pclpml", list);
  ASSERT_EQ(0, o.status) << o.err;
  EXPECT_NE(std::string::npos, o.out.find("from the description files")) << o.out.substr(0, 200);
  o = Run("pclpml", list);
  EXPECT_NE(std::string::npos, o.out.find("from the user's cache file")) << o.out.substr(0, 200);

  std::string renamed = description;
  renamed.replace(at, oldName.size(), "*ModelName: \"Office Colour MFP C45 Mark II\"");
  std::ofstream(source + "/OCC45SP.pmlt", std::ios::binary | std::ios::trunc) << renamed;
  ASSERT_EQ(0, Run("pclinstall", install).status);
  o = Run("pclpml", list);
  ASSERT_EQ(0, o.status) << o.err;
  EXPECT_NE(std::string::npos, o.out.find("from the description files")) << o.out.substr(0, 200);
  EXPECT_NE(std::string::npos, o.out.find("*ModelName: \"Office Colour MFP C45 Mark II\"")) << o.out.substr(0, 600);
}

// Installs of six printers of the driver, the sample printer installed
// again and prints on it, all at once: every print prints or fails with its
// message, every install holds, and the printers print afterwards.
TEST_F(ProgramInputTest, InstallsAndPrintsAtOnceOnOneRoot) {
  InstallSample();
  const std::string doc = Write("doc.pdoc", "page\nrect 10 10 200 200\npage\nellipse 10 10 300 200\n");
  std::vector<Started> installs, prints;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3; ++i) {
      installs.push_back(Start(root_.path(), "pclinstall", {"Printer " + std::to_string(round * 3 + i)}));
      prints.push_back(Start(root_.path(), "pclprint", {doc}));
    }
    // The printer that prints is installed again meanwhile.
    installs.push_back(Start(root_.path(), "pclinstall", {}));
  }
  for (const Started& s : installs) {
    const Outcome o = Finish(s);
    EXPECT_EQ(0, o.status) << o.err;
  }
  int printed = 0;
  for (const Started& s : prints) {
    const Outcome o = Finish(s);
    if (o.status == 0) {
      ++printed;
      EXPECT_NE(std::string::npos, o.out.find("pages: 2")) << o.out;
    } else {
      EXPECT_EQ(1, o.status) << o.err;
      EXPECT_EQ(0u, o.err.rfind("pclprint: " + doc + ": ", 0)) << o.err;
    }
  }
  EXPECT_GT(printed, 0);
  plat::ResetMachineState();
  for (int i = 0; i < 6; ++i) {
    std::u16string name = plat::Utf8ToWide("Printer " + std::to_string(i));
    HANDLE printer = nullptr;
    EXPECT_TRUE(OpenPrinterW(&name[0], &printer, nullptr)) << "Printer " << i;
    if (printer) ClosePrinter(printer);
  }
  const Outcome after = Run("pclprint", {doc});
  EXPECT_EQ(0, after.status) << after.err;
  const Outcome other = Run("pclprint", {"--printer", "Printer 5", doc});
  EXPECT_EQ(0, other.status) << other.err;
}

}  // namespace
