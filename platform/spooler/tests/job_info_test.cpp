// A job's record as GetJobW answers it: who started it, when, its
// document and state, the size protocol, and jobs of other printers.
#include <gtest/gtest.h>

#include <vector>

#include "spooler_fixture.h"
#include "win/time.h"

namespace {

// Follows single jobs through GetJobW, from the record of an open job to its finished state and
// the refusals. SetUp fixes the user, computer and clock in root_ before a job starts, so the
// tests know which values the record must show. Start begins a document on a handle and returns
// its id, and Job reads the record for that id. The handles p_ and q_ belong to two printers,
// which lets a test ask one printer for the other's job.
class JobInfoTest : public spltest::SpoolerTest {
 protected:
  void SetUp() override {
    root_.Set("user", "carol");
    root_.Set("computer", "WS-9");
    // Month, day, hour and minute all differ, so two swapped time fields would show.
    root_.Set("clock", "2026-05-06 07:08:09");
    InstallDriver();
    AddPrinter(u"P");
    AddPrinter(u"Q");
    p_ = Open(u"P");
    q_ = Open(u"Q");
  }
  DWORD Start(HANDLE h, const char16_t* doc) {
    // Neither an output file nor a data type is given; the record still reports RAW.
    DOC_INFO_1W d{const_cast<LPWSTR>(doc), nullptr, nullptr};
    return StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&d));
  }
  // The level-1 record through the size protocol; empty on failure.
  std::vector<BYTE> Job(HANDLE h, DWORD id) {
    DWORD needed = 0;
    // The first call must fail for want of room. Success or another error yields an empty vector,
    // which the tests check for.
    if (GetJobW(h, id, 1, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    std::vector<BYTE> buffer(needed);
    if (!GetJobW(h, id, 1, buffer.data(), needed, &needed)) return {};
    // The record's text pointers lead into this buffer. Returning the vector keeps its storage, so
    // they stay valid for the caller.
    return buffer;
  }
  HANDLE p_ = nullptr;
  HANDLE q_ = nullptr;
};

TEST_F(JobInfoTest, RecordNamesTheUserMachineDocumentAndSubmissionTime) {
  const DWORD id = Start(p_, u"Quarterly.pdf");
  ASSERT_NE(0u, id);
  ASSERT_TRUE(StartPagePrinter(p_));
  ASSERT_TRUE(EndPagePrinter(p_));

  std::vector<BYTE> bytes = Job(p_, id);
  ASSERT_GE(bytes.size(), sizeof(JOB_INFO_1W));
  const auto* job = reinterpret_cast<const JOB_INFO_1W*>(bytes.data());
  EXPECT_EQ(id, job->JobId);
  EXPECT_EQ(u"P", std::u16string(job->pPrinterName));
  EXPECT_EQ(u"carol", std::u16string(job->pUserName));
  EXPECT_EQ(u"WS-9", std::u16string(job->pMachineName));
  EXPECT_EQ(u"Quarterly.pdf", std::u16string(job->pDocument));
  EXPECT_EQ(u"RAW", std::u16string(job->pDatatype));
  // The page has ended but the document has not, so the job still counts as spooling.
  EXPECT_EQ(static_cast<DWORD>(JOB_STATUS_SPOOLING), job->Status);
  EXPECT_EQ(1u, job->TotalPages);
  EXPECT_EQ(2026, job->Submitted.wYear);
  EXPECT_EQ(5, job->Submitted.wMonth);
  EXPECT_EQ(6, job->Submitted.wDay);
  EXPECT_EQ(7, job->Submitted.wHour);
  EXPECT_EQ(8, job->Submitted.wMinute);
  // The texts lie inside the answer.
  const BYTE* end = bytes.data() + bytes.size();
  for (LPCWSTR text : {job->pPrinterName, job->pUserName, job->pMachineName, job->pDocument}) {
    // A text may start only behind the fixed record, not within it.
    EXPECT_GE(reinterpret_cast<const BYTE*>(text), bytes.data() + sizeof(JOB_INFO_1W));
    EXPECT_LT(reinterpret_cast<const BYTE*>(text), end);
  }

  ASSERT_TRUE(EndDocPrinter(p_));
  // Replaces the bytes that job points into, so job must not be used from here on.
  bytes = Job(p_, id);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(static_cast<DWORD>(JOB_STATUS_COMPLETE), reinterpret_cast<const JOB_INFO_1W*>(bytes.data())->Status);
}

TEST_F(JobInfoTest, OtherPrintersJobsUnknownIdsLevelsAndShortBuffersAreRefused) {
  const DWORD id = Start(p_, u"a.txt");
  ASSERT_NE(0u, id);
  DWORD needed = 0;
  BYTE small[8] = {};
  EXPECT_FALSE(GetJobW(p_, id, 1, small, sizeof(small), &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_GT(needed, sizeof(JOB_INFO_1W));
  EXPECT_EQ(0, small[0]);  // left untouched

  std::vector<BYTE> buffer(4096);
  // The buffer has ample room, so the refusal is about the job belonging to P and not about size.
  EXPECT_FALSE(GetJobW(q_, id, 1, buffer.data(), 4096, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(GetJobW(p_, id + 1, 1, buffer.data(), 4096, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  // 0 is what a failed start returns, and it never names a job.
  EXPECT_FALSE(GetJobW(p_, 0, 1, buffer.data(), 4096, &needed));
  EXPECT_FALSE(GetJobW(p_, id, 2, buffer.data(), 4096, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_LEVEL), GetLastError());
  EXPECT_FALSE(GetJobW(p_, id, 1, buffer.data(), 4096, nullptr));
  EXPECT_TRUE(AbortPrinter(p_));
  // The same request names a job that existed until AbortPrinter; the handle is still open.
  EXPECT_FALSE(GetJobW(p_, id, 1, buffer.data(), 4096, &needed));
}

}  // namespace
