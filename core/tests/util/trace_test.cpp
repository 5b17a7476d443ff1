// The trace log: its settings file, the file it writes, the entry and exit
// lines, and the dumps of device modes and feature values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "trace_internal.h"
#include "util_internal.h"
#include "core/admin_settings.h"
#include "core/forms.h"
#include "core/trace.h"
#include "core/util.h"
#include "items/value_test_util.h"
#include "plat/sysroot.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"
#include "win/module.h"

namespace {

// The log of the user interface library, which the tests get unless they choose the graphics
// library; that one writes to the second path.
constexpr const char16_t* kUiLog = u"C:\\DEBUG_LOG\\WIN2000\\DDI_PRNUI_TRACE_LOG.txt";
constexpr const char16_t* kGfxLog = u"C:\\DEBUG_LOG\\WIN2000\\DDI_UM_TRACE_LOG.txt";
// The line of 69 dashes that stands before and after the values of a feature dump.
const std::string kRule(69, '-');

// Replaces any earlier content, so the tests can rewrite the settings file in place. A failed
// ASSERT ends this helper but not the test that called it.
void WriteFileBytes(const char16_t* path, const std::string& bytes) {
  HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  DWORD written = 0;
  ASSERT_TRUE(bytes.empty() || WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(f);
}

std::string ReadFileBytes(const char16_t* path) {
  // Shares both reading and writing, so reading the log does not clash with a handle that still
  // has it open for writing.
  HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  // A marker instead of an empty string, so the tests can tell a log that was not made from one
  // without content.
  if (f == INVALID_HANDLE_VALUE) return "<missing>";
  std::string out;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(f, buffer, sizeof(buffer), &read, nullptr) && read > 0) out.append(buffer, read);
  CloseHandle(f);
  return out;
}

// Empty lines in the middle are kept, but a final newline adds no line: "a\n\nb\n" gives "a", ""
// and "b". The line counts in the dump tests depend on this.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The driver's own module sits in C:\drv, so the trace settings are
// C:\drv\pcldrv.cfg.
class TraceTest : public pcltest::SysRootTest {
 protected:
  // The states are reset first, because flags read by an earlier test would otherwise be used
  // again. The module must be registered before tracing starts, since the settings file is looked
  // up in its folder.
  void SetUp() override {
    core_util::ResetProcessState();
    core_trace::ResetState();
    ASSERT_TRUE(CreateDirectoryW(u"C:\\drv", nullptr));
    rsc::ModuleWriter writer;
    ASSERT_TRUE(writer.AddString(1, u"own"));
    const std::vector<uint8_t> bytes = writer.Build();
    WriteFileBytes(u"C:\\drv\\own.rsb", std::string(bytes.begin(), bytes.end()));
    // Loaded as a data file: the module just has to supply a path, and none of its code runs.
    own_ = LoadLibraryExW(u"C:\\drv\\own.rsb", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
  }
  // The handle is withdrawn from the driver before the library is freed, so no state refers to an
  // unloaded module. own_ is still null if SetUp stopped early.
  void TearDown() override {
    core_trace::ResetState();
    UTIL_SetModuleHandle(nullptr);
    core_util::ResetProcessState();
    if (own_) FreeLibrary(own_);
  }

  // Writes the settings file with a section "LOG" of these lines and reads
  // it again.
  static void Settings(const std::string& lines) {
    WriteFileBytes(u"C:\\drv\\pcldrv.cfg", "[LOG]\r\n" + lines);
    // Writing the file alone would change nothing once the settings have been read; this call
    // reads them again.
    UTIL_InitTraceLog();
  }

  static std::string Log() { return ReadFileBytes(kUiLog); }
  static std::vector<std::string> LogLines() { return SplitLines(Log()); }

  HMODULE own_ = nullptr;
};

TEST_F(TraceTest, FlagsOfTheLogKey) {
  struct Case {
    std::string lines;
    int read;     // result of UTIL_ReadTraceSettings
    DWORD flags;  // flags afterwards
  };
  // The value may have at most ten characters, leading zeros included. An unusable value gives 0
  // and also clears the flags of the row before, since nothing is reset between rows.
  const Case cases[] = {
      {"Log=0x3", 1, 0x3},
      {"Log=0X1F", 1, 0x1F},
      {"Log=19", 1, 19},
      {"Log=0x80000003", 1, 0x80000003},
      {"Log=0x0000000F", 1, 0xF},        // ten characters: still taken
      {"Log=0x100000031", 0, 0},         // eleven characters
      {"Log=", 0, 0},
      {"Log=three", 0, 0},
      {"Log=-1", 0, 0},
      {"Other=0x3", 0, 0},               // no "Log" key at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteFileBytes(u"C:\\drv\\pcldrv.cfg", "[LOG]\r\n" + c.lines + "\r\n");
    EXPECT_EQ(c.read, UTIL_ReadTraceSettings());
    EXPECT_EQ(c.flags, UTIL_GetTraceFlags());
    // Bit 0 alone decides whether tracing is on: 19 is 0x13, which has it set.
    EXPECT_EQ((c.flags & 1) != 0, UTIL_TraceIsOn() != FALSE);
  }
}

TEST_F(TraceTest, SettingsAreReadOnFirstUseAndOnInit) {
  WriteFileBytes(u"C:\\drv\\pcldrv.cfg", "[LOG]\r\nLog=0x3\r\n");
  EXPECT_TRUE(UTIL_TraceIsOn()) << "read on first use";
  WriteFileBytes(u"C:\\drv\\pcldrv.cfg", "[LOG]\r\nLog=0\r\n");
  // The file now says 0, but the flags from the first use stay until UTIL_InitTraceLog is called.
  EXPECT_TRUE(UTIL_TraceIsOn()) << "not read again by itself";
  EXPECT_EQ(1, UTIL_InitTraceLog());
  EXPECT_FALSE(UTIL_TraceIsOn());

  // Without a module folder there is no settings file to read.
  core_trace::ResetState();
  // The path is built from the module's folder, so without a module there is no path and tracing
  // stays off.
  UTIL_SetModuleHandle(nullptr);
  EXPECT_EQ(0, UTIL_ReadTraceSettings());
  EXPECT_EQ(nullptr, UTIL_GetTraceSettingsPath());
  EXPECT_FALSE(UTIL_TraceIsOn());
}

TEST_F(TraceTest, EntryAndExitLines) {
  Settings("Log=0x3");
  EXPECT_EQ(1, UTIL_TraceIn(u"DrvDocumentEvent"));
  EXPECT_EQ(1, UTIL_TraceOut(u"DrvDocumentEvent RetValue = %d", -1));
  EXPECT_EQ(1, UTIL_TracePrintf(u"value %d of %s", 7, u"x"));
  // An exit line is followed by an empty line, which is why two newlines stand after the -1. The
  // other two kinds end with one.
  EXPECT_EQ("IN <<DrvDocumentEvent\nOUT>>DrvDocumentEvent RetValue = -1\n\nvalue 7 of x\n", Log());
  EXPECT_EQ(std::u16string(kUiLog), std::u16string(UTIL_GetTraceFilePath()));
}

TEST_F(TraceTest, LinesAreAppendedToAnExistingFile) {
  ASSERT_TRUE(CreateDirectoryW(u"C:\\DEBUG_LOG", nullptr));
  ASSERT_TRUE(CreateDirectoryW(u"C:\\DEBUG_LOG\\WIN2000", nullptr));
  // The earlier line must survive, which shows that the log is opened for appending.
  WriteFileBytes(kUiLog, "earlier\n");
  Settings("Log=0x3");
  UTIL_TraceIn(u"A");
  UTIL_TraceIn(u"B");
  EXPECT_EQ("earlier\nIN <<A\nIN <<B\n", Log());
}

TEST_F(TraceTest, WhatTheFlagsSwitch) {
  struct Case {
    std::string lines;
    std::string expected;  // file content after TraceIn, TraceOut and TracePrintf
  };
  // Bit 0x1 turns tracing on and bit 0x2 adds the entry and exit lines. With 0x1 alone just the
  // plain line is written, and 0x2 alone writes nothing.
  const Case cases[] = {
      {"Log=0x3", "IN <<E\nOUT>>E 1\n\nP\n"},
      {"Log=0x1", "P\n"},             // on, but no entry and exit lines
      {"Log=0x2", "<missing>"},       // entry and exit lines asked for, tracing off
      {"Comment=1", "<missing>"},     // no "Log" key: nothing at all
      {"Log=0x100000003", "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // The log and the state are both cleared for each row, because lines are appended and would
    // pile up from row to row.
    DeleteFileW(kUiLog);
    core_trace::ResetState();
    Settings(c.lines);
    // The result is 1 even in rows where nothing is written: a line that the flags switch off is
    // not a failure.
    EXPECT_EQ(1, UTIL_TraceIn(u"E"));
    EXPECT_EQ(1, UTIL_TraceOut(u"E %d", 1));
    EXPECT_EQ(1, UTIL_TracePrintf(u"P"));
    EXPECT_EQ(c.expected, Log());
  }
}

TEST_F(TraceTest, DebuggerOutputInsteadOfTheFile) {
  // The top bit sends the lines to the debugger output instead of the file; the low bits keep
  // their meaning.
  Settings("Log=0x80000003");
  // With this variable set the debugger output appears on stderr, where the test can capture it.
  setenv("PCLDRV_DEBUG_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(1, UTIL_TraceIn(u"DrvEnablePDEV"));
  EXPECT_EQ(1, UTIL_TraceOut(u"DrvEnablePDEV RetValue = 0x%08X", 0x1234));
  const std::string out = testing::internal::GetCapturedStderr();
  unsetenv("PCLDRV_DEBUG_OUTPUT");
  EXPECT_EQ("IN <<DrvEnablePDEV\nOUT>>DrvEnablePDEV RetValue = 0x00001234\n\n", out);
  EXPECT_EQ("<missing>", Log());
  // Open and close report success without making a file, so callers need no special case for this
  // mode.
  EXPECT_EQ(1, UTIL_OpenTraceFile()) << "nothing to open in debugger mode";
  EXPECT_EQ(1, UTIL_CloseTraceFile());
}

TEST_F(TraceTest, OverLongLinesAreDropped) {
  Settings("Log=0x3");
  // A line holds up to 513 characters. "IN <<" and "OUT>>" take five of them, so 508 characters of
  // text still fit (508 + 5 = 513) and 509 do not.
  const std::u16string a508(508, u'a');
  const std::u16string a509(509, u'a');
  EXPECT_EQ(0, UTIL_TracePrintf(u"%s", std::u16string(600, u'x').c_str())) << "600 characters";
  EXPECT_EQ(0, UTIL_TracePrintf(u"%s", std::u16string(514, u'x').c_str()));
  EXPECT_EQ(1, UTIL_TracePrintf(u"%s", std::u16string(513, u'y').c_str()));
  EXPECT_EQ(0, UTIL_TraceIn(a509.c_str()));
  EXPECT_EQ(1, UTIL_TraceIn(a508.c_str()));
  EXPECT_EQ(0, UTIL_TraceOut(u"%s", a509.c_str()));
  EXPECT_EQ(1, UTIL_TraceOut(u"%s", a508.c_str()));
  EXPECT_EQ(0, UTIL_TraceWrite(std::u16string(514, u'z').c_str()));
  EXPECT_EQ(0, UTIL_TraceWrite(nullptr));
  EXPECT_EQ(0, UTIL_TraceIn(nullptr));
  EXPECT_EQ(0, UTIL_TraceOut(nullptr));
  const std::string y513(513, 'y');
  const std::string a(508, 'a');
  // Just the three lines that fit are in the log; one that is too long is dropped whole and not
  // cut short.
  EXPECT_EQ(y513 + "\nIN <<" + a + "\nOUT>>" + a + "\n\n", Log());
}

TEST_F(TraceTest, CallersLastErrorIsKept) {
  // The exit line runs after an entry point's worker set its error.
  for (const char* lines : {"Log=0x3", "Log=0"}) {
    SCOPED_TRACE(lines);
    Settings(lines);
    // Set after Settings, whose file calls may change the last error themselves.
    SetLastError(ERROR_NOT_SUPPORTED);
    UTIL_TraceOut(u"DrvEscape RetValue = %d", -1);
    UTIL_TraceIn(u"DrvTextOut");
    EXPECT_EQ(DWORD{ERROR_NOT_SUPPORTED}, GetLastError());
  }
  // Settings that cannot be read are tried again on every call.
  core_trace::ResetState();
  // With no module the settings cannot be found, so the failing lookup inside the trace call must
  // not leave its own error behind either.
  UTIL_SetModuleHandle(nullptr);
  SetLastError(ERROR_NOT_SUPPORTED);
  UTIL_TraceOut(u"DrvEscape RetValue = %d", -1);
  EXPECT_EQ(DWORD{ERROR_NOT_SUPPORTED}, GetLastError());
}

TEST_F(TraceTest, NestedOpensKeepTheFileOpen) {
  Settings("Log=0x3");
  // Opens are counted: after two of them the first close leaves the file open, and the second one
  // closes it.
  ASSERT_EQ(1, UTIL_OpenTraceFile());
  ASSERT_EQ(1, UTIL_OpenTraceFile());
  UTIL_TraceIn(u"held");
  EXPECT_EQ(1, UTIL_CloseTraceFile());
  UTIL_TraceIn(u"still");
  EXPECT_EQ(1, UTIL_CloseTraceFile());
  EXPECT_EQ(1, UTIL_CloseTraceFile()) << "closing a closed file changes nothing";
  // A line written while the file is closed still reaches the log, because the write opens the
  // file for itself.
  UTIL_TraceIn(u"again");
  EXPECT_EQ("IN <<held\nIN <<still\nIN <<again\n", Log());
}

TEST_F(TraceTest, GraphicsLibraryWritesItsOwnFile) {
  // Chosen before the first line is written, so the log of the other library is not made at all.
  UTIL_SetTraceLibrary(UTIL_TRACE_LIBRARY_GRAPHICS);
  Settings("Log=0x3");
  UTIL_TraceIn(u"DrvEnablePDEV");
  EXPECT_EQ("IN <<DrvEnablePDEV\n", ReadFileBytes(kGfxLog));
  EXPECT_EQ("<missing>", Log());
  // An unknown number leaves the earlier choice in place, so the next line goes to the same
  // graphics log.
  UTIL_SetTraceLibrary(7);  // not a library: ignored
  UTIL_TraceIn(u"DrvDisablePDEV");
  EXPECT_EQ("IN <<DrvEnablePDEV\nIN <<DrvDisablePDEV\n", ReadFileBytes(kGfxLog));
}

TEST_F(TraceTest, TraceFolderThatCannotBeMadeWritesNothing) {
  // A file where the trace folder should be.
  WriteFileBytes(u"C:\\DEBUG_LOG", "in the way");
  Settings("Log=0x3");
  // Here the result is 0, unlike a line that is switched off: the flags ask for the line but the
  // file cannot be opened.
  EXPECT_EQ(0, UTIL_TraceIn(u"A"));
  EXPECT_EQ(0, UTIL_OpenTraceFile());
  EXPECT_EQ(u'\0', UTIL_GetTraceFilePath()[0]);
}

TEST_F(TraceTest, IdListOfTheSettingsFile) {
  struct Case {
    std::string lines;
    std::vector<DM_FEATURE_ID> ids;
  };
  std::string many = "Log=0x21\r\n";
  for (int i = 1; i <= 300; ++i) many += "LOGOUT.DDMID=" + std::to_string(i) + "\r\n";
  std::vector<DM_FEATURE_ID> first256;
  for (int i = 1; i <= 256; ++i) first256.push_back(static_cast<DM_FEATURE_ID>(i));
  // Key names ignore case but must match whole, so LOGOUT.DDMIDX does not count. 0x10E is 270
  // again and is listed once; 0x1001 is 4097. Text, empty values and 0x10000 are skipped without
  // ending the list. Of 300 IDs the first 256 are kept.
  const Case cases[] = {
      {"Log=0x21\r\nLOGOUT.DDMID=270\r\nlogout.ddmid=0x10E\r\nLOGOUT.DDMID=0x1001\r\n", {270, 4097}},
      {"Log=0x21\r\nLOGOUT.DDMID=abc\r\nLOGOUT.DDMID=5\r\n", {5}},
      {"Log=0x21\r\nLOGOUT.DDMID=0x10000\r\nLOGOUT.DDMID=\r\nLOGOUT.DDMID=6\r\n", {6}},
      {"Log=0x21\r\nLOGOUT.DDMIDX=7\r\n", {}},
      {many, first256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.substr(0, 80));
    Settings(c.lines);
    // One place more than the limit, so a list that grew too long would show up instead of being
    // cut off by the buffer.
    std::vector<DM_FEATURE_ID> ids(UTIL_TRACE_MAX_IDS + 1);
    const DWORD n = UTIL_GetTraceIdList(ids.data(), static_cast<DWORD>(ids.size()));
    ids.resize(n);
    EXPECT_EQ(c.ids, ids);
  }
}

TEST_F(TraceTest, ValueLinesByType) {
  // The type stored with each value decides how it is printed: the unsigned ones in hexadecimal,
  // the signed ones in decimal.
  dmtest::Buffers b;
  ASSERT_EQ(DMR_OK, b.Set(257, DMT_UINT16, 2, 0x5220));
  ASSERT_EQ(DMR_OK, b.Set(268, DMT_INT16, 2, 0xFFFB));  // -5
  ASSERT_EQ(DMR_OK, b.Set(260, DMT_UINT32, 4, 0xABCDF));
  ASSERT_EQ(DMR_OK, b.Set(271, DMT_UINT8, 1, 0x3C));
  // Read as a signed 32-bit number this is -2, and that is what the line must show.
  ASSERT_EQ(DMR_OK, b.Set(306, DMT_INT32_B, 4, 0xFFFFFFFE));
  ASSERT_EQ(DMR_OK, b.Set(1825, DMT_SINT32, 4, 0xFFFFFF9C));  // -100
  ASSERT_EQ(DMR_OK, b.Set(1281, DMT_INT32, 4, 1));
  // Text lengths are in bytes and include the terminator: 11 characters and a zero make 12 units
  // of two bytes, so 24.
  ASSERT_EQ(DMR_OK, b.SetText(259, u"OCC45 Model", 24));
  // The texts of this ID and of 5130 come out as eight asterisks, whatever their length: the four
  // characters of "1234" give eight as well. A trace file must not show them.
  ASSERT_EQ(DMR_OK, b.SetText(5159, u"c2VjcmV0", 18));
  ASSERT_EQ(DMR_OK, b.SetText(5130, u"1234", 10));
  Settings("Log=0x1");
  const DM_FEATURE_ID ids[] = {257, 268, 260, 271, 306, 1825, 1281, 259, 304, 5159, 5130};
  for (DM_FEATURE_ID id : ids) EXPECT_EQ(1, UTIL_TraceValue(id, b.dm(), b.sb())) << id;
  EXPECT_EQ(1, UTIL_TraceValue(0, b.dm(), b.sb())) << "ID 0 writes nothing";
  EXPECT_EQ(0, UTIL_TraceValue(5, nullptr, nullptr)) << "unreadable";
  const std::vector<std::string> expected = {
      "[0x0101] = [0x5220]",      "[0x010c] = [-5]",          "[0x0104] = [0xabcdf]",
      "[0x010f] = [0x3c]",        "[0x0132] = [-2]",          "[0x0721] = [-100]",
      "[0x0501] = [1]",           "[0x0103] = [OCC45 Model]", "???",
      "[0x1427] = [********]",    "[0x140a] = [********]",
  };
  EXPECT_EQ(expected, LogLines());
}

TEST_F(TraceTest, FeatureDumpOfACallerKind) {
  dmtest::Buffers b;
  // 0x1001 is 4097 once more, so the three ID lines add just two IDs to the dump. The flags name
  // the enable kind but not the start-document kind.
  Settings("Log=0x10021\r\nLOGOUT.DDMID=4097\r\nLOGOUT.DDMID=5137\r\nLOGOUT.DDMID=0x1001\r\n");
  EXPECT_EQ(1, UTIL_TraceDevmode(UTIL_TRACE_KIND_START_DOC, u"<INPUT  DEVMODE>", b.dm(), b.sb()));
  EXPECT_EQ("<missing>", Log()) << "a kind the flags do not name";
  EXPECT_EQ(1, UTIL_TraceDevmode(UTIL_TRACE_KIND_ENABLE_PDEV, u"<INPUT  DEVMODE>", b.dm(), b.sb()));
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ("<INPUT  DEVMODE>", lines.front());
  EXPECT_EQ(kRule, lines[1]);
  EXPECT_EQ(kRule, lines.back());
  // IDs 257-483 that the table holds, then the two extra IDs.
  size_t privateIds = 0;
  // Not every ID in this range can be read, so the expected number of lines is counted from the
  // buffers instead of being written down here.
  for (DM_FEATURE_ID id = 257; id <= 483; ++id) {
    dmtest::Read r = b.Get(id);
    if (r.result == DMR_OK) ++privateIds;
  }
  // Two lines for the extra IDs and three for the title and the two rules. The last line is the
  // closing rule, so the extra IDs stand third and second from the end.
  ASSERT_EQ(privateIds + 2 + 3, lines.size());
  EXPECT_EQ("[0x0101] = [0x00]", lines[2]);
  EXPECT_EQ("[0x1001] = [0]", lines[lines.size() - 3]);
  EXPECT_EQ("[0x1411] = [0x00]", lines[lines.size() - 2]);
}

TEST_F(TraceTest, FeatureDumpIsSkipped) {
  dmtest::Buffers b;
  struct Case {
    std::string lines;
    DWORD kind;
    bool bothBuffersMissing;
  };
  // Each row lacks one condition of a dump: tracing on, IDs asked for, a kind that the flags name,
  // and a buffer to read. A skipped dump still returns 1.
  const Case cases[] = {
      {"Log=0x1", UTIL_TRACE_KIND_ENABLE_PDEV, false},               // no IDs asked for
      {"Log=0x21", UTIL_TRACE_KIND_ENABLE_PDEV, true},               // nothing to read
      {"Log=0x20", UTIL_TRACE_KIND_ENABLE_PDEV, false},              // tracing off
      {"Log=0x100021", UTIL_TRACE_KIND_RESET_PDEV, false},           // kinds share no bit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Settings(c.lines);
    EXPECT_EQ(1, UTIL_TraceDevmode(c.kind, u"title", c.bothBuffersMissing ? nullptr : b.dm(),
                                   c.bothBuffersMissing ? nullptr : b.sb()));
    EXPECT_EQ("<missing>", Log());
  }
  // The document events' kind shares the bits of both PDEV kinds.
  Settings("Log=0x20011");
  // The second buffer is missing here and the dump is still made; it is skipped when both are
  // missing.
  EXPECT_EQ(1, UTIL_TraceDevmode(UTIL_TRACE_KIND_DOCUMENT_EVENT, nullptr, b.dm(), nullptr));
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(kRule, lines.front()) << "no title line without a title";
}

TEST_F(TraceTest, PublicFieldsDump) {
  // Zeroed first, so the name copied in below is terminated although the copy adds no zero.
  DEVMODEW dm = {};
  const std::u16string name = u"Office Printer 45";
  std::copy(name.begin(), name.end(), dm.dmDeviceName);
  dm.dmSpecVersion = 0x401;
  dm.dmSize = 220;
  dm.dmDriverExtra = 1384;
  dm.dmFields = 0x1A3;
  dm.dmPaperSize = 9;
  dm.dmCopies = -2;
  // The field has 32 characters, all of them filled, so the dump has to stop at the field's size
  // and not look for a terminator.
  std::fill(dm.dmFormName, dm.dmFormName + CCHFORMNAME, u'F');  // no terminator in the field
  dm.dmMediaType = 258;
  dm.dmPanningHeight = 77;
  Settings("Log=0x5");
  EXPECT_EQ(1, UTIL_TraceDevmodePublic(nullptr, &dm));
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(36u, lines.size());  // "" and "<PublicDevmode>" from the title, then 34 fields
  EXPECT_EQ("", lines[0]);
  EXPECT_EQ("<PublicDevmode>", lines[1]);
  EXPECT_EQ("dmDeviceName       =Office Printer 45", lines[2]);
  EXPECT_EQ("dmSpecVersion      =1025", lines[3]);
  EXPECT_EQ("dmSize             =220", lines[5]);
  EXPECT_EQ("dmDriverExtra      =1384", lines[6]);
  // dmFields is printed in hexadecimal without a prefix, while the fields around it are decimal:
  // 0x401 above appears as 1025.
  EXPECT_EQ("dmFields           =1A3", lines[7]);
  EXPECT_EQ("dmPaperSize        =9", lines[9]);
  EXPECT_EQ("dmCopies           =-2", lines[13]);
  EXPECT_EQ("dmFormName         =" + std::string(32, 'F'), lines[21]);
  EXPECT_EQ("dmMediaType        =258", lines[30]);
  EXPECT_EQ("dmPanningHeight    =77", lines[35]);
}

TEST_F(TraceTest, DmFieldsAndSingleFeatureDumps) {
  dmtest::Buffers b;
  DEVMODEW* dm = reinterpret_cast<DEVMODEW*>(b.dm());
  // The last bit is the one for dmPanningHeight, which has to show as ON in the final line of the
  // list.
  dm->dmFields = DM_PAPERSIZE | DM_COLLATE | 0x10000000;
  ASSERT_EQ(DMR_OK, b.Set(270, DMT_UINT16, 2, 2));
  ASSERT_EQ(DMR_OK, b.SetText(259, u"Model", 12));
  ASSERT_EQ(DMR_OK, b.SetText(1858, u"c2NyYW1ibGVk", 26));
  // 0xD is the bit that turns tracing on together with 0x4 and 0x8.
  Settings("Log=0xD");
  EXPECT_EQ(1, UTIL_TraceDmFields(u"title", dm));
  EXPECT_EQ(1, UTIL_TraceFeature(nullptr, dm, 270));
  EXPECT_EQ(1, UTIL_TraceFeature(u"Input DEVMODE(Private)", dm, 259));
  EXPECT_EQ(1, UTIL_TraceFeature(u"t", dm, 1858));
  // The call passes just the first buffer, so a feature kept in the second one cannot be read. The
  // title is written before the reading fails, so its line stays in the log.
  EXPECT_EQ(0, UTIL_TraceFeature(u"unreadable", dm, 8200)) << "a feature of the second buffer";
  EXPECT_EQ(0, UTIL_TraceDmFields(nullptr, nullptr));
  EXPECT_EQ(0, UTIL_TraceFeature(nullptr, nullptr, 270));
  EXPECT_EQ(0, UTIL_TraceDevmodePublic(nullptr, nullptr));
  const std::vector<std::string> lines = LogLines();
  // One title, 28 field lines, three lines for the default title (an empty one, the heading and
  // the value), two for each of the next two features, the lone title of the unreadable one, and
  // three messages for a missing device mode: 40 in all.
  ASSERT_EQ(1u + 28 + 3 + 2 + 2 + 1 + 3, lines.size());
  EXPECT_EQ("title", lines[0]);
  EXPECT_EQ("dmOrientation = OFF", lines[1]);
  EXPECT_EQ("dmPaperSize = ON", lines[2]);
  EXPECT_EQ("dmCollate = ON", lines[15]);
  EXPECT_EQ("dmPelsheight = OFF", lines[20]);
  EXPECT_EQ("dmPanningHeight = ON", lines[28]);
  EXPECT_EQ("", lines[29]);
  EXPECT_EQ("<PrivateDevmode>", lines[30]);
  EXPECT_EQ("FunctionID:270(0x10E)       = 2", lines[31]);
  EXPECT_EQ("Input DEVMODE(Private)", lines[32]);
  EXPECT_EQ("FunctionID:259(0x103)       = Model", lines[33]);
  // This ID is masked too, so the single-feature dump hides such texts just as UTIL_TraceValue
  // does.
  EXPECT_EQ("FunctionID:1858(0x742)       = ********", lines[35]);
  EXPECT_EQ("unreadable", lines[36]);
  EXPECT_EQ("lpDevmode = NULL", lines[37]);
  EXPECT_EQ("lpdevmode = NULL", lines[38]);
  EXPECT_EQ("lpdevmode = NULL", lines[39]);
}

TEST_F(TraceTest, DumpsNeedTheirFlags) {
  dmtest::Buffers b;
  // Tracing is on with entry and exit lines, but no bit for the dumps is set.
  Settings("Log=0x3");
  EXPECT_EQ(1, UTIL_TraceDmFields(nullptr, b.dm()));
  EXPECT_EQ(1, UTIL_TraceDevmodePublic(nullptr, b.dm()));
  EXPECT_EQ(1, UTIL_TraceFeature(nullptr, b.dm(), 270));
  // The missing device mode is reported as a failure even though the flags would have skipped the
  // dump.
  EXPECT_EQ(0, UTIL_TraceDmFields(nullptr, nullptr)) << "a missing device mode is still a failure";
  EXPECT_EQ("<missing>", Log());
}

TEST_F(TraceTest, AdministratorSettingsReadTheTraceSettingsAgain) {
  WriteFileBytes(u"C:\\drv\\pcldrv.cfg", "[LOG]\r\nLog=0\r\n");
  // This call reads the settings, so the flags are now held as off and the file written next has
  // no effect by itself.
  EXPECT_FALSE(UTIL_TraceIsOn());
  WriteFileBytes(u"C:\\drv\\pcldrv.cfg", "[LOG]\r\nLog=0x3\r\n");
  // A settings file whose model section does not parse: the trace settings
  // are read all the same.
  WriteFileBytes(u"C:\\drv\\model.cfg", "not a profile file");
  SPECIAL1_SET* set = POL_LoadSpecial1(u"Model", u"C:\\drv\\model.cfg");
  // The result is not checked; whatever the load returned is handed back to be freed, and the test
  // looks just at the trace flags.
  POL_FreeSpecial1(set);
  EXPECT_TRUE(UTIL_TraceIsOn());
  // No administrator settings file: nothing is read.
  WriteFileBytes(u"C:\\drv\\pcldrv.cfg", "[LOG]\r\nLog=0\r\n");
  EXPECT_EQ(nullptr, POL_LoadSpecial1(u"Model", u"C:\\drv\\absent.cfg"));
  // The file says 0 by now. Tracing being still on shows that the settings were not read again
  // when the administrator file is absent.
  EXPECT_TRUE(UTIL_TraceIsOn());
}

TEST_F(TraceTest, SettingsServicesWriteTheEntryAndExitLines) {
  Settings("Log=0x3");
  // The table gives its users the trace calls as function pointers. Both must be set, and what
  // they write must match the lines of UTIL_TraceIn and UTIL_TraceOut.
  const DM_SETTINGS_SERVICES* s = DM_GetSettingsServices();
  ASSERT_NE(nullptr, s->traceIn);
  ASSERT_NE(nullptr, s->traceOut);
  s->traceIn(u"GetUpgradedPrinterData");
  s->traceOut(u"GetUpgradedPrinterData RetValue = %d", 1);
  EXPECT_EQ("IN <<GetUpgradedPrinterData\nOUT>>GetUpgradedPrinterData RetValue = 1\n\n", Log());
}

}  // namespace
