// RAW jobs: the job file's bytes and the recorded WritePrinter pieces,
// aborting, the state checks and planted write faults.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "plat/registry_admin.h"
#include "plat/sysroot.h"
#include "spooler_fixture.h"
#include "win/registry.h"

namespace {

// Takes RAW jobs from StartDocPrinterW through WritePrinter to EndDocPrinter, then checks what is
// left on disk and in the job records. SetUp adds printers P and Q and opens P as h_; Start and
// Write wrap the calls on a handle, and ReadFile fetches the resulting bytes. A job is listed by
// JobFiles and FindJobFile once it has ended, and DeleteJob or ReleasePrintedJob takes it off
// again. Spool folder and records live under root_, which several tests share with forked child
// processes.
class JobsTest : public spltest::SpoolerTest {
 protected:
  void SetUp() override {
    InstallDriver();
    AddPrinter(u"P");
    AddPrinter(u"Q");
    h_ = Open(u"P");
  }
  // Returns the job id, or 0 when the start is refused. A null document or data type is passed on
  // as null.
  DWORD Start(HANDLE h, const char16_t* doc = u"Report.pdf", const char16_t* datatype = u"RAW") {
    DOC_INFO_1W d{const_cast<LPWSTR>(doc), nullptr, const_cast<LPWSTR>(datatype)};
    return StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&d));
  }
  BOOL Write(HANDLE h, const std::string& bytes, DWORD* written) {
    // TRUE does not mean that everything was taken: a short write also succeeds, so callers
    // compare written with the size.
    return WritePrinter(h, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), written);
  }
  static std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so comparing with "" does not prove
    // that the file exists.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string SpoolDir() { return root_.path() + "/drives/c/Windows/System32/spool/PRINTERS"; }
  HANDLE h_ = nullptr;
};

TEST_F(JobsTest, BytesAndPiecesAreKeptAsWritten) {
  const DWORD id = Start(h_);
  ASSERT_NE(0u, id) << GetLastError();
  EXPECT_TRUE(StartPagePrinter(h_));
  std::string big(1000000, '\0');
  // Multiplying by 7 runs through all 256 byte values before repeating, so zeros, line ends and
  // high bytes are all in the data.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  const std::string header = "\x1B%-12345X@PJL JOB\r\n";
  DWORD written = 0;
  ASSERT_TRUE(Write(h_, header, &written));
  EXPECT_EQ(header.size(), written);
  ASSERT_TRUE(Write(h_, big, &written));
  EXPECT_EQ(1000000u, written);
  // An empty write with null data is valid and is recorded as a piece of length 0.
  ASSERT_TRUE(WritePrinter(h_, nullptr, 0, &written));
  // The length is given because the text begins with a zero byte; without it the string would be
  // empty.
  ASSERT_TRUE(Write(h_, std::string("\0\xFF", 2), &written));
  EXPECT_TRUE(EndPagePrinter(h_));
  // A page without data still counts, which makes two pages in the record.
  EXPECT_TRUE(StartPagePrinter(h_));
  EXPECT_TRUE(EndPagePrinter(h_));

  // Not listed before the job ends.
  EXPECT_TRUE(plat::spooler::JobFiles(u"P").empty());
  std::vector<BYTE> b2 = PrinterInfo(h_, 2);
  // The printer's own count already includes the open job, although JobFiles does not list it.
  EXPECT_EQ(1u, reinterpret_cast<PRINTER_INFO_2W*>(b2.data())->cJobs);
  ASSERT_TRUE(EndDocPrinter(h_));
  plat::ResetMachineState();

  std::vector<plat::spooler::JobFile> jobs = plat::spooler::JobFiles(u"p");
  ASSERT_EQ(1u, jobs.size());
  const auto& j = jobs[0];
  EXPECT_EQ(id, j.id);
  EXPECT_EQ(u"P", j.printer);
  EXPECT_EQ(u"Report.pdf", j.document);
  EXPECT_EQ(u"RAW", j.datatype);
  EXPECT_EQ(2u, j.pages);
  // One entry for each WritePrinter call, the empty one included. The three calls after the header
  // add 1000000 + 0 + 2 bytes.
  EXPECT_EQ((std::vector<DWORD>{static_cast<DWORD>(header.size()), 1000000u, 0u, 2u}), j.pieces);
  EXPECT_EQ(header.size() + 1000002u, j.bytes);
  EXPECT_EQ(SpoolDir() + "/00001.job", j.path);
  EXPECT_EQ(header + big + std::string("\0\xFF", 2), ReadFile(j.path));
  EXPECT_TRUE(plat::spooler::JobFiles(u"Q").empty());
}

TEST_F(JobsTest, JobIdsRiseAndEachPrinterListsItsOwn) {
  HANDLE q = Open(u"Q");
  DWORD written = 0;
  const DWORD a = Start(h_, nullptr, nullptr);  // no name, no data type
  ASSERT_NE(0u, a);
  const DWORD b = Start(q, u"Second");
  ASSERT_NE(0u, b);
  EXPECT_NE(a, b);
  // Both jobs are open while the writes alternate, so each handle must lead to its own file.
  ASSERT_TRUE(Write(q, "qq", &written));
  ASSERT_TRUE(Write(h_, "pp", &written));
  ASSERT_TRUE(EndDocPrinter(q));
  ASSERT_TRUE(EndDocPrinter(h_));
  const DWORD c = Start(h_);
  ASSERT_TRUE(EndDocPrinter(h_));
  // Ids are drawn from one sequence for both printers: c on P comes after b on Q.
  EXPECT_GT(c, b);

  std::vector<plat::spooler::JobFile> p = plat::spooler::JobFiles(u"P");
  ASSERT_EQ(2u, p.size());
  EXPECT_EQ(a, p[0].id);
  EXPECT_EQ(u"", p[0].document);
  EXPECT_EQ("pp", ReadFile(p[0].path));
  EXPECT_EQ(c, p[1].id);
  // A job may end without any write; it is listed with no pieces.
  EXPECT_TRUE(p[1].pieces.empty());
  EXPECT_EQ("", ReadFile(p[1].path));
  ASSERT_EQ(1u, plat::spooler::JobFiles(u"Q").size());

  // One job by its id: only the printer's own, finished job.
  plat::spooler::JobFile found;
  ASSERT_TRUE(plat::spooler::FindJobFile(u"p", c, &found));
  EXPECT_EQ(p[1].path, found.path);
  EXPECT_EQ(p[1].bytes, found.bytes);
  ASSERT_TRUE(plat::spooler::FindJobFile(u"P", a, &found));
  EXPECT_EQ((std::vector<DWORD>{2u}), found.pieces);
  EXPECT_FALSE(plat::spooler::FindJobFile(u"Q", a, &found));
  const DWORD open = Start(h_);
  EXPECT_FALSE(plat::spooler::FindJobFile(u"P", open, &found));  // still being written
  ASSERT_TRUE(EndDocPrinter(h_));
  EXPECT_TRUE(plat::spooler::FindJobFile(u"P", open, &found));
  // Takes this extra job away again, so that after a is deleted only c remains for the count of 1
  // below.
  EXPECT_TRUE(plat::spooler::DeleteJob(open));

  EXPECT_TRUE(plat::spooler::DeleteJob(a));
  EXPECT_FALSE(plat::spooler::FindJobFile(u"P", a, &found));
  EXPECT_FALSE(plat::spooler::DeleteJob(a));
  EXPECT_FALSE(std::filesystem::exists(p[0].path));
  EXPECT_EQ(1u, plat::spooler::JobFiles(u"P").size());

  // Deleting a printer takes its jobs with it.
  HANDLE admin = Open(u"Q", PRINTER_ALL_ACCESS);
  // The path must be fetched before the printer goes, because the list is empty afterwards.
  const std::string qPath = plat::spooler::JobFiles(u"Q")[0].path;
  ASSERT_TRUE(DeletePrinter(admin));
  EXPECT_FALSE(std::filesystem::exists(qPath));
  EXPECT_TRUE(plat::spooler::JobFiles(u"Q").empty());
}

// A job deleted after printing leaves its file (the printed bytes) and
// nothing else: the records do not grow with the jobs printed, and a later
// job never takes a released job's file.
TEST_F(JobsTest, APrintedJobIsReleasedAndItsFileStays) {
  DWORD written = 0;
  const DWORD a = Start(h_);
  ASSERT_NE(0u, a);
  ASSERT_TRUE(Write(h_, "ab", &written));
  EXPECT_FALSE(plat::spooler::ReleasePrintedJob(a));  // still being written
  ASSERT_TRUE(EndDocPrinter(h_));
  plat::spooler::JobFile job;
  ASSERT_TRUE(plat::spooler::FindJobFile(u"P", a, &job));
  // Cuts the four characters of ".job", so 00001.job leads to 00001.pieces beside it.
  const std::string pieces = job.path.substr(0, job.path.size() - 4) + ".pieces";
  ASSERT_TRUE(std::filesystem::exists(pieces));
  EXPECT_FALSE(plat::spooler::ReleasePrintedJob(a + 100));
  EXPECT_FALSE(plat::spooler::ReleasePrintedJob(0));

  // Releasing removes the record and the pieces file but keeps the job file. DeleteJob no longer
  // knows the id afterwards, so the path saved in job is the way left to reach the file.
  EXPECT_TRUE(plat::spooler::ReleasePrintedJob(a));
  EXPECT_EQ("ab", ReadFile(job.path));
  EXPECT_FALSE(std::filesystem::exists(pieces));
  EXPECT_TRUE(plat::spooler::JobFiles(u"P").empty());
  EXPECT_FALSE(plat::spooler::FindJobFile(u"P", a, &job));
  EXPECT_FALSE(plat::spooler::ReleasePrintedJob(a));
  EXPECT_FALSE(plat::spooler::DeleteJob(a));
  EXPECT_EQ("ab", ReadFile(job.path));

  const std::string hive = root_.path() + "/registry/HKLM.hive";
  // Measured after one full round of print and release, so that growth from the 30 further jobs
  // would show.
  const auto hiveSize = std::filesystem::file_size(hive);
  std::set<std::string> files{job.path};
  for (int i = 0; i < 30; ++i) {
    const DWORD id = Start(h_);
    ASSERT_GT(id, a);
    ASSERT_TRUE(Write(h_, std::to_string(i), &written));
    ASSERT_TRUE(EndDocPrinter(h_));
    ASSERT_TRUE(plat::spooler::FindJobFile(u"P", id, &job));
    // The insert fails when a path is already in the set, which would mean that an earlier job's
    // file had been reused.
    EXPECT_TRUE(files.insert(job.path).second) << "a released job's file taken again";
    ASSERT_TRUE(plat::spooler::ReleasePrintedJob(id));
  }
  EXPECT_EQ(hiveSize, std::filesystem::file_size(hive));
  // The set is sorted and the ids are padded with zeros, so its first path is that of the first
  // job.
  EXPECT_EQ("ab", ReadFile(*files.begin()));
}

TEST_F(JobsTest, AbortAndCloseDropTheJob) {
  DWORD written = 0;
  ASSERT_NE(0u, Start(h_));
  ASSERT_TRUE(Write(h_, "partial", &written));
  ASSERT_TRUE(std::filesystem::exists(SpoolDir() + "/00001.job"));
  ASSERT_TRUE(AbortPrinter(h_));
  EXPECT_FALSE(std::filesystem::exists(SpoolDir() + "/00001.job"));
  // After an abort the handle answers as if no document had been started.
  EXPECT_FALSE(Write(h_, "late", &written));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SPL_NO_STARTDOC), GetLastError());
  EXPECT_FALSE(AbortPrinter(h_));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SPL_NO_STARTDOC), GetLastError());

  // A handle closed in the middle of a job leaves no job behind.
  HANDLE other = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"P"), &other, nullptr));
  const DWORD id = Start(other);
  ASSERT_NE(0u, id);
  ASSERT_TRUE(Write(other, "half", &written));
  ASSERT_TRUE(ClosePrinter(other));
  EXPECT_TRUE(plat::spooler::JobFiles(u"P").empty());
  // An empty folder rules out a leftover pieces file as well as the job file.
  EXPECT_TRUE(std::filesystem::is_empty(SpoolDir()));
}

TEST_F(JobsTest, StateAndArgumentChecks) {
  // Not zero, so the check below shows that even a refused write sets the count.
  DWORD written = 5;
  EXPECT_FALSE(Write(h_, "x", &written));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SPL_NO_STARTDOC), GetLastError());
  EXPECT_EQ(0u, written);
  EXPECT_FALSE(StartPagePrinter(h_));
  EXPECT_FALSE(EndPagePrinter(h_));
  EXPECT_FALSE(EndDocPrinter(h_));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SPL_NO_STARTDOC), GetLastError());

  // A data type other than RAW is refused and no job is started.
  EXPECT_EQ(0u, Start(h_, u"doc", u"NT EMF 1.008"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATATYPE), GetLastError());
  DOC_INFO_1W toFile{const_cast<LPWSTR>(u"doc"), const_cast<LPWSTR>(u"C:\\out.prn"), nullptr};
  EXPECT_EQ(0u, StartDocPrinterW(h_, 1, reinterpret_cast<LPBYTE>(&toFile)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());
  // Uses the record with the output file again. The answer is now about the level, so the level is
  // checked before the file.
  EXPECT_EQ(0u, StartDocPrinterW(h_, 2, reinterpret_cast<LPBYTE>(&toFile)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_LEVEL), GetLastError());
  EXPECT_EQ(0u, StartDocPrinterW(h_, 1, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());

  ASSERT_NE(0u, Start(h_));
  // The refused second start leaves the first job open, which the successful EndDocPrinter at the
  // end confirms.
  EXPECT_EQ(0u, Start(h_));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PRINTER_STATE), GetLastError());
  // Null data is refused only together with a length; an empty write may pass null.
  EXPECT_FALSE(WritePrinter(h_, nullptr, 3, &written));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(WritePrinter(h_, const_cast<char*>("abc"), 3, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(WritePrinter(reinterpret_cast<HANDLE>(0x42), const_cast<char*>("abc"), 3, &written));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_TRUE(EndDocPrinter(h_));
}

TEST_F(JobsTest, PlantedFaultsWriteShortOrFail) {
  // The arguments are the printer in either case, the call counted from 0, the bytes to take and
  // whether the call fails.
  plat::spooler::PlantWriteFault(u"p", 1, 3, false);  // the second call writes 3 bytes
  plat::spooler::PlantWriteFault(u"P", 2, 0, true);   // the third call fails
  plat::spooler::PlantWriteFault(u"Q", 0, 0, true);   // another printer's
  ASSERT_NE(0u, Start(h_));
  DWORD written = 0;
  EXPECT_TRUE(Write(h_, "11111", &written));
  EXPECT_EQ(5u, written);
  // A short write reports success, and only the count of 3 tells the caller that two bytes were
  // not taken.
  EXPECT_TRUE(Write(h_, "22222", &written));
  EXPECT_EQ(3u, written);
  DWORD code = 0;
  std::string file;
  // The short write just before does not count as a failure. The 1 is the id of the first job in a
  // new root.
  EXPECT_FALSE(plat::spooler::JobWriteFailure(1, &code, &file)) << "no write has failed yet";
  EXPECT_FALSE(Write(h_, "33333", &written));
  EXPECT_EQ(static_cast<DWORD>(ERROR_WRITE_FAULT), GetLastError());
  EXPECT_EQ(0u, written);
  // The job keeps the first failure for the program that prints it.
  ASSERT_TRUE(plat::spooler::JobWriteFailure(1, &code, &file));
  EXPECT_EQ(static_cast<DWORD>(ERROR_WRITE_FAULT), code);
  EXPECT_EQ(SpoolDir() + "/00001.job", file);
  // A failed write does not close the job: later writes still go in and the job can end normally.
  EXPECT_TRUE(Write(h_, "44444", &written));
  EXPECT_EQ(5u, written);
  ASSERT_TRUE(EndDocPrinter(h_));
  std::vector<plat::spooler::JobFile> jobs = plat::spooler::JobFiles(u"P");
  ASSERT_EQ(1u, jobs.size());
  // The file holds 5 + 3 + 0 + 5 = 13 bytes, while the pieces keep the length asked for in each
  // call, 20 in total.
  EXPECT_EQ("1111122244444", ReadFile(jobs[0].path));
  EXPECT_EQ((std::vector<DWORD>{5, 5, 5, 5}), jobs[0].pieces);
}

// Programs printing at once on one root: each job gets an id and a file of
// its own, with its own bytes.
TEST_F(JobsTest, JobsOfSeveralProcessesAtOnceKeepTheirOwnIdsAndBytes) {
  const int kProcesses = 3, kJobs = 8;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int faults = 0;
      HANDLE h = nullptr;
      std::u16string name = u"P";
      // 100 cannot be mistaken for a fault count, which is at most 8 in a child.
      if (!OpenPrinterW(&name[0], &h, nullptr)) _exit(100);
      for (int j = 0; j < kJobs; ++j) {
        const std::u16string doc = plat::Utf8ToWide("doc " + std::to_string(p) + "-" + std::to_string(j));
        DOC_INFO_1W d{const_cast<LPWSTR>(doc.c_str()), nullptr, const_cast<LPWSTR>(u"RAW")};
        DWORD written = 0;
        // The bytes repeat the document name, so the parent can check each file against its own
        // record whatever order the ids came in.
        const std::string bytes = plat::WideToUtf8(doc);
        if (StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&d)) == 0 ||
            !WritePrinter(h, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), &written) ||
            !EndDocPrinter(h)) {
          ++faults;
        }
      }
      ClosePrinter(h);
      // _exit skips destructors and exit handlers, so a child does not run the teardown of the
      // test it was copied from.
      _exit(faults);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
  }
  // The jobs were made by other processes, so the parent drops its own view of the state before it
  // lists them.
  plat::ResetMachineState();
  const std::vector<plat::spooler::JobFile> jobs = plat::spooler::JobFiles(u"P");
  ASSERT_EQ(static_cast<size_t>(kProcesses * kJobs), jobs.size());
  std::set<DWORD> ids;
  for (const auto& job : jobs) {
    ids.insert(job.id);
    EXPECT_EQ(plat::WideToUtf8(job.document), ReadFile(job.path)) << job.id;
  }
  // A set holds each id once; an id given twice would make it smaller than the 24 jobs (3
  // processes with 8 each).
  EXPECT_EQ(jobs.size(), ids.size());
}

// The job's bytes reach its file in pieces; a write that the file cannot
// take (here the file size limit of the process) fails the WritePrinter
// call that hands the buffer on, the job keeps that failure for its
// program, and an end that cannot write what is left does not hand the job
// on cut short.
TEST_F(JobsTest, AWriteTheFileRefusesFailsTheJob) {
  // The size limit applies to the whole process and would hinder later tests, so only a child
  // takes it on.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process at the limit. Ignoring it makes the file write
    // return an error instead.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = 100000;
    // Each exit code from 10 to 16 belongs to one step, so the status the parent prints tells
    // which one went wrong.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    if (Start(h_) == 0) _exit(11);
    const std::string piece(2048, 'x');
    DWORD written = 0;
    // -1 means that no write failed. The check after the loop accepts index 17 or later: 17 * 2048
    // = 34816 is not below 100000 - 65536 = 34464, while 16 * 2048 = 32768 is.
    int failedAt = -1;
    // 200 pieces of 2048 bytes offer 409600 bytes, far more than the limit, so a refusal must come
    // up before the loop runs out.
    for (int i = 0; i < 200 && failedAt < 0; ++i) {
      if (!Write(h_, piece, &written)) failedAt = i;
    }
    // 100,000 bytes fit: the call that fails is one of those after them.
    if (failedAt * 2048 < 100000 - 65536 || failedAt < 0) _exit(12);
    DWORD code = 0;
    std::string file;
    if (!plat::spooler::JobWriteFailure(1, &code, &file) || code == 0) _exit(13);
    // What is still buffered at the end cannot go in either: the end of
    // the job fails and the job is not listed as printed.
    if (!Write(h_, piece, &written)) _exit(14);
    if (EndDocPrinter(h_)) _exit(15);
    if (!plat::spooler::JobFiles(u"P").empty()) _exit(16);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  plat::ResetMachineState();
  EXPECT_TRUE(plat::spooler::JobFiles(u"P").empty());
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::exists(SpoolDir() + "/00001.job", ec)) << "the cut file is removed";
}

// Many small writes arrive in the file whole and in order, however the
// buffer cuts them.
TEST_F(JobsTest, SmallWritesArriveWholeAndInOrder) {
  ASSERT_NE(0u, Start(h_));
  std::string all;
  DWORD written = 0;
  for (int i = 0; i < 3000; ++i) {
    // Lengths run from 0 to 96 and letters from a to z, and the two cycles fall together only
    // after 2522 pieces, so lost or swapped data shows. In all 143685 bytes are written.
    const std::string piece(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26));
    ASSERT_TRUE(Write(h_, piece, &written));
    EXPECT_EQ(piece.size(), written);
    all += piece;
  }
  ASSERT_TRUE(EndDocPrinter(h_));
  const std::vector<plat::spooler::JobFile> jobs = plat::spooler::JobFiles(u"P");
  ASSERT_EQ(1u, jobs.size());
  EXPECT_EQ(all.size(), jobs[0].bytes);
  // The empty pieces, at i = 0, 97, 194 and so on, are counted too.
  EXPECT_EQ(3000u, jobs[0].pieces.size());
  EXPECT_EQ(all, ReadFile(jobs[0].path));
}

// A job's records live in a hive of their own: printing leaves the
// machine's hive (every printer's data and settings) as it was.
TEST_F(JobsTest, PrintingLeavesTheMachineHiveAsItWas) {
  const std::string machineHive = root_.path() + "/registry/HKLM.hive";
  const std::string before = ReadFile(machineHive);
  // ReadFile gives "" for a missing file, and two empty strings would make the comparison below
  // pass without showing anything.
  ASSERT_FALSE(before.empty());
  for (int i = 0; i < 3; ++i) {
    const DWORD id = Start(h_);
    ASSERT_NE(0u, id);
    DWORD written = 0;
    ASSERT_TRUE(Write(h_, "page", &written));
    ASSERT_TRUE(EndDocPrinter(h_));
    // Releasing one job in the middle shows that this leaves the hive alone too, and leaves two of
    // the three jobs for the count below.
    if (i == 1) {
      EXPECT_TRUE(plat::spooler::ReleasePrintedJob(id));
    }
  }
  EXPECT_EQ(before, ReadFile(machineHive));
  plat::ResetMachineState();
  EXPECT_EQ(2u, plat::spooler::JobFiles(u"P").size()) << "the records are read back from their own hive";
  std::error_code ec;
  EXPECT_TRUE(std::filesystem::exists(root_.path() + "/registry/PRINTJOBS.hive", ec));
}

}  // namespace

namespace {

// A job left half written by a process that was killed is removed when the
// next job starts; the job of a process still writing is not.
TEST_F(JobsTest, AStartRemovesTheJobsOfProcessesThatDied) {
  // Each child starts a job, writes a little, says its id and waits.
  const auto startChild = [&](pid_t* pid, int* release) -> DWORD {
    // The child sends its job id through ready, then blocks on hold until the parent lets go. A
    // return of 0 means that the child or its job did not come up.
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return 0;
    *pid = fork();
    if (*pid == 0) {
      close(ready[0]);
      // The child must drop its own copy of the write end, or its read on hold would never see the
      // end of the pipe.
      close(hold[1]);
      HANDLE h = nullptr;
      std::u16string name = u"P";
      DWORD id = 0, written = 0;
      if (OpenPrinterW(&name[0], &h, nullptr)) {
        DOC_INFO_1W d{const_cast<LPWSTR>(u"Half"), nullptr, const_cast<LPWSTR>(u"RAW")};
        id = StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&d));
        WritePrinter(h, const_cast<char*>("partial"), 7, &written);
      }
      // Sent only after the start and the write, so the job exists by the time the parent goes on.
      if (write(ready[1], &id, sizeof id) != sizeof id) _exit(1);
      char c;
      // Goes round again only on an error such as an interrupting signal. The end of the pipe
      // reads as 0 and lets the child exit.
      while (read(hold[0], &c, 1) < 0) {
      }
      _exit(0);
    }
    // Without this close the parent would hold a write end itself, and its read would block for
    // good if the child died before sending.
    close(ready[1]);
    close(hold[0]);
    DWORD id = 0;
    if (read(ready[0], &id, sizeof id) != sizeof id) id = 0;
    close(ready[0]);
    *release = hold[1];
    return id;
  };
  pid_t killed = -1, living = -1;
  int killedHold = -1, livingHold = -1;
  const DWORD dead = startChild(&killed, &killedHold);
  const DWORD alive = startChild(&living, &livingHold);
  ASSERT_NE(0u, dead);
  ASSERT_NE(0u, alive);
  // Ended by a signal, the child gets no chance to close its printer handle. Closing the pipe
  // would not do, since the second child inherited a copy of its write end.
  kill(killed, SIGKILL);
  // Collecting the child frees its process id; until then it would remain as a zombie that still
  // seems to exist.
  waitpid(killed, nullptr, 0);
  close(killedHold);
  const auto jobFile = [&](DWORD id) {
    char name[16];
    // Id 1 gives 00001.job. Even a ten-digit id needs only 15 characters with the terminator, so
    // the name fits.
    std::snprintf(name, sizeof name, "%05u.job", static_cast<unsigned>(id));
    return SpoolDir() + "/" + name;
  };
  const auto hasRecord = [](DWORD id) {
    HKEY key = nullptr;
    const std::u16string path = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Jobs\\" +
                                plat::Utf8ToWide(std::to_string(id));
    // The records are opened through the root key of the print jobs hive, not HKEY_LOCAL_MACHINE.
    const bool found = RegOpenKeyExW(PLAT_HKEY_PRINT_JOBS, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (found) RegCloseKey(key);
    return found;
  };
  plat::ResetMachineState();
  // The death alone cleans up nothing: record and file are still there until the next start.
  EXPECT_TRUE(hasRecord(dead));
  EXPECT_TRUE(std::filesystem::exists(jobFile(dead)));
  HANDLE h = Open(u"P");
  const DWORD next = Start(h);
  ASSERT_NE(0u, next);
  EXPECT_FALSE(hasRecord(dead));
  EXPECT_FALSE(std::filesystem::exists(jobFile(dead)));
  // The second child is still waiting with its document open, so the cleanup must pass over its
  // job.
  EXPECT_TRUE(hasRecord(alive));
  EXPECT_TRUE(std::filesystem::exists(jobFile(alive)));
  EXPECT_TRUE(EndDocPrinter(h));
  ClosePrinter(h);
  // This must come before the waitpid: the close ends the child's read and lets it exit, and in
  // the other order both would wait forever.
  close(livingHold);
  waitpid(living, nullptr, 0);
}

}  // namespace
