// A prepared job file sent with the driver's header and trailer; the account
// prompt before it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/account_prompt.h"
#include "core/prepared_job.h"
#include "dm_defaults_test_support.h"
#include "docmon_standin_support.h"
#include "plat/spooler_admin.h"
#include "win/file.h"

namespace {

using dm_test::Buffers;
using dm_test::Set;
using dm_test::W;

const std::string kUel = "\x1b%-12345X";

void PutFile(const char16_t* path, const std::string& bytes) {
  HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  DWORD written = 0;
  ASSERT_TRUE(bytes.empty() || WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(f);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

int g_dialogCalls = 0;
int g_dialogAnswer = 0;
// Answers as the account dialog does: the job owner is "unknown user".
int Dialog(HANDLE, void*, void* second, DDD_MODEL*, int mode) {
  ++g_dialogCalls;
  EXPECT_EQ(0, mode);
  if (g_dialogAnswer) {
    dm_test::Set(5164, nullptr, second, 1);
    dm_test::Set(5165, nullptr, second, 1);
    dm_test::Set(5183, nullptr, second, 1);
  }
  return g_dialogAnswer;
}

class PreparedJobTest : public dm_test::SamplePrinterTest {
 protected:
  void SetUp() override {
    SamplePrinterTest::SetUp();
    Fill(&b_);
    flag18_ = DDD_HasDeviceFlag(model_->mainReader, DDD_DEVICE_FLAG(18)) != FALSE;
    ACCT_SetPromptDialog(nullptr);
    g_dialogCalls = 0;
    plat::spooler::ClearWriteFaults();
  }
  void TearDown() override {
    ACCT_SetPromptDialog(nullptr);
    plat::spooler::ClearWriteFaults();
    SamplePrinterTest::TearDown();
  }

  int Send(const std::string& content, BOOL prompt = FALSE) {
    PutFile(u"C:\\forms\\form.prn", content);
    return JOB_PrintJobFile(model_, b_.d(), b_.s(), u"C:\\forms\\form.prn", W(kPrinter).c_str(), u"LPT1:", prompt);
  }
  // The bytes of the printer's only finished job; "" when there is none.
  std::string Job() {
    const auto jobs = plat::spooler::JobFiles(W(kPrinter));
    if (jobs.empty()) return "";
    EXPECT_EQ(1u, jobs.size());
    EXPECT_EQ(u"form.prn", jobs.back().document);
    std::ifstream in(jobs.back().path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  size_t JobCount() { return plat::spooler::JobFiles(W(kPrinter)).size(); }

  void SetUpFolder() { ASSERT_TRUE(CreateDirectoryW(u"C:\\forms", nullptr)); }

  Buffers b_;
  bool flag18_ = false;
};

TEST_F(PreparedJobTest, HeaderIsReplacedAndTrailerAdded) {
  SetUpFolder();
  const std::string data = "\x1b%-12345X...page data of the form...";
  ASSERT_EQ(JOB_FILE_SENT, Send("@PJL JOB NAME=\"own header\"\r\n@PL> PCLXL\n" + data + kUel + "@PJL EOJ\n"));
  const std::string job = Job();
  EXPECT_EQ(0u, Count(job, "own header")) << "the file's own header is not sent";
  EXPECT_EQ(1u, Count(job, "...page data of the form..."));
  EXPECT_NE(std::string::npos, job.find("DNAME=\n")) << "an empty document name";
  EXPECT_EQ(std::string::npos, job.find("<tavi")) << "no job ticket";
  const size_t dataAt = job.find(data);
  ASSERT_NE(std::string::npos, dataAt);
  const std::string trailer = job.substr(dataAt + data.size());
  if (flag18_) {
    // UEL, the job information block of a form registration, end of job.
    EXPECT_EQ(kUel +
                  "@PJL COMMENT QZJOBINFO VERSION=1.2.0\n"
                  "@PJL COMMENT QZJOBINFO BEGIN\n"
                  "@PJL COMMENT QZJOBINFO PDLTYPE=PDL[MOXEL]:VERSION[1.8.2]\n"
                  "@PJL COMMENT QZJOBINFO JOBTYPE=FORMREGISTRATION\n"
                  "@PJL COMMENT QZJOBINFO END\n"
                  "@PJL EOJ\n",
              trailer);
  } else {
    EXPECT_EQ(kUel + "@EOJO\n", trailer);
  }
}

TEST_F(PreparedJobTest, FileEndingAsTheDeviceExpectsIsCopiedToItsEnd) {
  SetUpFolder();
  const std::string tail = kUel + "@PJL COMMENT QZJOBINFO BEGIN\n@PJL COMMENT QZJOBINFO END\n@PJL EOJ\n";
  ASSERT_EQ(JOB_FILE_SENT, Send("@PL> PCLXL\nDATA" + tail));
  const std::string job = Job();
  if (flag18_) {
    EXPECT_EQ("DATA" + tail, job.substr(job.find("DATA"))) << "no trailer of the driver";
  } else {
    // Without device flag 18 the file's form is not the device's: cut at the
    // last UEL and the plain trailer added.
    EXPECT_EQ("DATA" + kUel + "@EOJO\n", job.substr(job.find("DATA")));
  }
  // The block's end before the file's last UEL is not its tail.
  plat::spooler::DeleteJob(plat::spooler::JobFiles(W(kPrinter)).front().id);
  ASSERT_EQ(JOB_FILE_SENT, Send("@PL> PCLXL\nDATA" + kUel + "@PJL COMMENT QZJOBINFO END\n" + kUel + "X\n"));
  const std::string cut = Job();
  EXPECT_EQ(std::string::npos, cut.find("X\n")) << "cut at the last UEL";
}

TEST_F(PreparedJobTest, EnterLanguageFileIsCutAtItsLastUel) {
  SetUpFolder();
  ASSERT_EQ(JOB_FILE_SENT, Send("@PJL SET X=1\n@PJL ENTER LANGUAGE=PCLXL\nDATA" + kUel + "@PJL EOJ NAME=\"x\"\n"));
  const std::string job = Job();
  EXPECT_EQ(std::string::npos, job.find("NAME=\"x\"")) << "the file's tail after its last UEL is dropped";
  EXPECT_EQ(std::string::npos, job.find("@PJL SET X=1"));
  EXPECT_EQ(0u, job.substr(job.find("DATA")).find("DATA" + kUel));
}

TEST_F(PreparedJobTest, FilesThatAreRefused) {
  SetUpFolder();
  EXPECT_EQ(JOB_FILE_CANNOT_OPEN,
            JOB_PrintJobFile(model_, b_.d(), b_.s(), u"C:\\forms\\missing.prn", W(kPrinter).c_str(), u"LPT1:", FALSE));
  struct Case {
    const char* what;
    std::string content;
  };
  const Case cases[] = {
      {"UEL more than 1,024 bytes before the end", "@PL> X\nDATA" + kUel + std::string(1100, 'z')},
      {"no language line", "@PJL JOB\nDATA" + kUel},
      {"a line of 1,025 bytes", std::string(1025, 'a') + "\n@PL> X\n" + kUel},
      {"a NUL in the tail", "@PL> X\nDATA" + kUel + std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(JOB_FILE_FAILED, Send(c.content));
    EXPECT_EQ(0u, JobCount()) << "the printer's job is aborted";
  }
  // 1,024 bytes and CR LF is still a line.
  EXPECT_EQ(JOB_FILE_SENT, Send(std::string(1024, 'a') + "\r\n@PL> X\nDATA" + kUel));
  EXPECT_EQ(JOB_FILE_FAILED,
            JOB_PrintJobFile(model_, b_.d(), b_.s(), u"C:\\forms\\form.prn", u"No such printer", u"LPT1:", FALSE));
}

TEST_F(PreparedJobTest, ParserLayout) {
  SetUpFolder();
  const std::string content = "@PJL\n@PL> X\nDATA" + kUel + "\n@PJL COMMENT QZJOBINFO END\n";
  PutFile(u"C:\\forms\\p.prn", content);
  HANDLE f = CreateFileW(u"C:\\forms\\p.prn", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  JOB_FILE_LAYOUT layout{};
  ASSERT_TRUE(JOB_ParseJobFile(f, &layout));
  CloseHandle(f);
  EXPECT_EQ(JOB_FILE_KIND_INFO_END, layout.kind);
  EXPECT_EQ(DWORD{12}, layout.dataStart);
  EXPECT_EQ(DWORD{16}, layout.lastUel);
  EXPECT_EQ(content.size(), layout.size);
}

TEST_F(PreparedJobTest, AccountPromptBeforeSending) {
  SetUpFolder();
  const std::string file = "@PL> X\nDATA" + kUel;
  // Feature 5203 off: no prompt needed.
  Set(5203, nullptr, b_.s(), 0);
  EXPECT_EQ(JOB_FILE_SENT, Send(file, TRUE));
  EXPECT_EQ(0, g_dialogCalls);
  plat::spooler::DeleteJob(plat::spooler::JobFiles(W(kPrinter)).front().id);

  Set(5203, nullptr, b_.s(), 1);
  EXPECT_EQ(JOB_FILE_FAILED, Send(file, TRUE)) << "no dialog to answer the prompt";
  ACCT_SetPromptDialog(Dialog);
  g_dialogAnswer = 0;
  EXPECT_EQ(JOB_FILE_FAILED, Send(file, TRUE)) << "cancelled";
  EXPECT_EQ(1, g_dialogCalls);
  EXPECT_EQ(0u, JobCount());
  // An answered prompt lets the job go on (its header then needs the
  // job-control library, which this machine does not have).
  g_dialogAnswer = 1;
  EXPECT_EQ(1, ACCT_PromptAtPrint(printer_, b_.d(), b_.s(), model_, 0));
  EXPECT_EQ(2, g_dialogCalls);
  EXPECT_EQ(1, dm_test::Get(5183, nullptr, b_.s()));

  EXPECT_EQ(0, ACCT_PromptAtPrint(printer_, nullptr, b_.s(), model_, 0));
  EXPECT_EQ(0, ACCT_PromptAtPrint(printer_, b_.d(), nullptr, model_, 0));
}

TEST_F(PreparedJobTest, FailedWriteAbortsTheJob) {
  SetUpFolder();
  plat::spooler::PlantWriteFault(W(kPrinter), 1, 3, false);  // the first data block is written short
  EXPECT_EQ(JOB_FILE_FAILED, Send("@PL> X\nDATA" + kUel));
  EXPECT_EQ(0u, JobCount());
}

// With the monitor on in the settings and a client installed, the file is
// registered as a prepared job: the header carries the job identifier, and
// the job is handed on only when it was sent, else released.
TEST_F(PreparedJobTest, MonitoredJobIsRegisteredAndHandedOnWhenSent) {
  docmon_test::StandIn standIn;
  ASSERT_TRUE(standIn.ok());
  standIn.Install();
  SetUpFolder();
  Set(8201, b_.d(), b_.s(), 1);
  Set(1321, b_.d(), b_.s(), 1);
  standIn.Reset();
  ASSERT_EQ(JOB_FILE_SENT, Send("@PL> X\nDATA" + kUel));
  EXPECT_EQ(1u, JobCount());
  std::vector<std::string> names = standIn.Names();
  // Asked whether it is there, registered, then run after the job was sent.
  EXPECT_EQ((std::vector<std::string>{"JdmInitializeDocMon", "JdmUnInitializeDocMon", "JdmInitializeDocMon",
                                      "JdmCreateClientId", "JdmCreateJobId", "JdmSetJdmDataEx", "JdmExecDocMon",
                                      "JdmUnInitializeDocMon"}),
            names);
  const auto calls = standIn.Calls();
  ASSERT_EQ(names.size(), calls.size());
  const DOCMON_STANDIN_CALL& set = calls[5];
  auto get32 = [](const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<DWORD>(p[3]) << 24; };
  EXPECT_EQ(kPrinter, std::string(reinterpret_cast<const char*>(set.data + DOCMON_DATA_PRINTER)));
  ASSERT_EQ(static_cast<DWORD>(DOCMON_ENTRY_BYTES), set.entryBytes);
  EXPECT_EQ(8u, get32(set.entry + DOCMON_ENTRY_KIND)) << "a prepared job file";
  EXPECT_EQ(0u, get32(set.entry + DOCMON_ENTRY_FLAG));
  EXPECT_EQ("LPT1:", std::string(reinterpret_cast<const char*>(set.entry + DOCMON_ENTRY_PORT)));
  EXPECT_EQ("J0042", std::string(reinterpret_cast<const char*>(set.entry + DOCMON_ENTRY_JOB_ID)));

  // A job that fails is not handed on.
  standIn.Reset();
  plat::spooler::PlantWriteFault(W(kPrinter), 1, 3, false);
  EXPECT_EQ(JOB_FILE_FAILED, Send("@PL> X\nDATA" + kUel));
  names = standIn.Names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ("JdmUnInitializeDocMon", names.back());
  for (const std::string& n : names) EXPECT_NE("JdmExecDocMon", n);

  // Monitor off in the settings: nothing is registered.
  standIn.Reset();
  Set(1321, b_.d(), b_.s(), 0);
  ASSERT_EQ(JOB_FILE_SENT, Send("@PL> X\nDATA" + kUel));
  EXPECT_TRUE(standIn.Calls().empty());
}

}  // namespace
