// The job information block: its lines, page lines, resumable writes into
// small buffers, and the page array's blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/job_info.h"

namespace {

// Kept as a std::string and not a literal, so that the expected texts below can be joined with +,
// as in P + "BEGIN\n" + P.
const std::string P = "@PJL COMMENT QZJOBINFO ";

// Owns one job information block for the length of a test, so a failed ASSERT that returns early
// still destroys it. It is not to be copied: both copies would destroy the same block.
struct Info {
  JOB_INFO* i = JOB_JobInfoCreate(4, 4);
  ~Info() { JOB_JobInfoDestroy(i); }
};

// Writes the whole block through buffers of `capacity` bytes.
std::string WriteAll(JOB_INFO* info, DWORD capacity, int* calls = nullptr, WORD* status = nullptr) {
  std::string all;
  std::vector<BYTE> buf(capacity);
  BOOL more = FALSE;
  int n = 0;
  do {
    WORD s = 0;
    DWORD got = JOB_JobInfoWrite(info, buf.data(), capacity, &more, &s);
    // Overwritten on each call, so the caller gets the status of the last call, the one that ended
    // the block.
    if (status) *status = s;
    std::string piece(reinterpret_cast<char*>(buf.data()), got);
    if (more) {
      EXPECT_GT(got, 0u);
      // A call that reports more but writes nothing would repeat without progress, so the loop
      // ends here; the limit of 1000 calls below stops a block that never finishes.
      if (got == 0) break;
    }
    // Each call ends on a whole line.
    if (!piece.empty()) {
      EXPECT_EQ('\n', piece.back());
    }
    all += piece;
    ++n;
  } while (more && n < 1000);
  if (calls) *calls = n;
  return all;
}

// Appending makes the new item the current one, which is then filled in place. The function
// returns void because ASSERT_NE needs that; a failed append leaves this helper only, not the test
// that called it.
void AddPage(JOB_INFO* info, LONG mode, const char* size) {
  ASSERT_NE(0u, JOB_ArrayAppend(&info->pages));
  auto* page = static_cast<JOB_PAGE_INFO*>(JOB_ArrayCurrent(&info->pages));
  page->mode = mode;
  page->colors = 3;
  page->inputTray = 2;
  page->duplex = 1;
  page->orientation = 1;
  // Indexes count from 1, so the first page added gets POS[1].
  page->position = JOB_ArrayCurrentIndex(&info->pages);
  strncpy(page->sizeName, size, sizeof page->sizeName - 1);
}

// A value alone is not enough: each item set here by hand also gets its entry in setFlags. The
// three page flags at the end add no lines while the block has no pages.
void PrintJob(JOB_INFO* i) {
  JOB_JobInfoSetPdl(i, 3, "2.1");
  JOB_JobInfoSetJobType(i, 0);
  i->jobCopies = 2;
  i->setFlags[JOB_INFO_JOBCOPIES] = 1;
  i->pageCopies = 1;
  i->setFlags[JOB_INFO_PAGECOPIES] = 1;
  i->duplexType = 1;
  i->setFlags[JOB_INFO_DUPLEXTYPE] = 1;
  i->staple = 1;
  i->setFlags[JOB_INFO_STAPLE] = 1;
  i->setFlags[JOB_INFO_PAGEINFO] = 1;
  i->setFlags[JOB_INFO_PAGE_SIZE] = 1;
  i->setFlags[JOB_INFO_PAGE_MODE] = 1;
}

TEST(JobInfo, NoPagesWritesTheFlaggedItemsOnly) {
  Info info;
  PrintJob(info.i);
  WORD status = 0;
  std::string block = WriteAll(info.i, 513, nullptr, &status);
  EXPECT_EQ(P + "VERSION=1.2.0\n" + P + "BEGIN\n" + P + "PDLTYPE=PDL[PCLXL]:VERSION[2.1]\n" + P + "JOBTYPE=PRINT\n" +
                P + "JOBCOPIES=2\n" + P + "PAGECOPIES=1\n" + P + "DUPLEXTYPE=DUPLEX\n" + P + "STAPLE=TOPLEFT\n" + P +
                "END\n",
            block);
  EXPECT_EQ(0, status & JOB_INFO_STATUS_INCOMPLETE);
}

TEST(JobInfo, PageLinesAndEmptyPages) {
  Info info;
  PrintJob(info.i);
  info.i->setFlags[JOB_INFO_PAGE_COLORS] = 1;
  info.i->setFlags[JOB_INFO_PAGE_POSITION] = 1;
  AddPage(info.i, JOB_PAGE_MODE_COLOR, "A4");
  AddPage(info.i, JOB_PAGE_MODE_EMPTY, "A4");
  AddPage(info.i, JOB_PAGE_MODE_MONOCHROME, "LETTER");
  std::string block = WriteAll(info.i, 513);
  // Three pages were added but PHYSICALPAGES is 2, as the empty one is not counted. It still keeps
  // its own line and position, so the last page is POS[3], and it loses COLORS although the flag
  // is on.
  EXPECT_NE(std::string::npos, block.find(P + "PHYSICALPAGES=2\n" + P + "PAGEINFOBEGIN\n" + P +
                                          "PAGEINFO=SIZE[A4]:MODE[COLOR]:COLORS[3]:POS[1]\n" + P +
                                          "PAGEINFO=SIZE[A4]:MODE[EMPTY]:POS[2]\n" + P +
                                          "PAGEINFO=SIZE[LETTER]:MODE[MONOCHROME]:POS[3]\n" + P + "PAGEINFOEND\n" +
                                          P + "END\n"))
      << block;
  // A second write gives the whole block again.
  EXPECT_EQ(block, WriteAll(info.i, 513));
}

// Two ways to an incomplete status: required items that were never set, and a page with an empty
// size name, whose line is still written but without SIZE.
TEST(JobInfo, PageWithoutSizeAndMissingItemsAreReported) {
  Info info;
  JOB_JobInfoSetJobType(info.i, 0);  // PRINT without PDL, copies or page lines
  WORD status = 0;
  WriteAll(info.i, 513, nullptr, &status);
  EXPECT_EQ(JOB_INFO_STATUS_INCOMPLETE, status & JOB_INFO_STATUS_INCOMPLETE);

  Info other;
  PrintJob(other.i);
  AddPage(other.i, JOB_PAGE_MODE_COLOR, "");
  std::string block = WriteAll(other.i, 513, nullptr, &status);
  EXPECT_NE(std::string::npos, block.find(P + "PAGEINFO=MODE[COLOR]\n")) << block;
  EXPECT_EQ(JOB_INFO_STATUS_INCOMPLETE, status & JOB_INFO_STATUS_INCOMPLETE);
}

// 40 pages through a 513-byte buffer: several calls, whole lines each, the
// page lines in order and the same bytes as one large write.
TEST(JobInfo, ResumesAcrossSmallBuffers) {
  Info a, b;
  for (JOB_INFO* i : {a.i, b.i}) {
    PrintJob(i);
    i->setFlags[JOB_INFO_PAGE_POSITION] = 1;
    for (int p = 0; p < 40; ++p) AddPage(i, JOB_PAGE_MODE_MONOCHROME, "A4");
  }
  int calls = 0;
  std::string small = WriteAll(a.i, 513, &calls);
  EXPECT_GT(calls, 4);
  EXPECT_EQ(WriteAll(b.i, 65536), small);
  size_t at = 0;
  for (int p = 1; p <= 40; ++p) {
    // Each search starts where the last one matched, so pages out of order fail. The closing
    // bracket keeps POS[1] from matching POS[10].
    at = small.find("POS[" + std::to_string(p) + "]", at);
    ASSERT_NE(std::string::npos, at) << p;
  }
}

TEST(JobInfo, CrLfAddsOneBytePerLine) {
  Info lf, crlf;
  PrintJob(lf.i);
  PrintJob(crlf.i);
  JOB_JobInfoSetCrLf(crlf.i, TRUE);
  std::string a = WriteAll(lf.i, 513), b = WriteAll(crlf.i, 513);
  size_t lines = std::count(a.begin(), a.end(), '\n');
  // PrintJob without pages gives 9 lines, so the CR LF block is 9 bytes longer.
  EXPECT_EQ(a.size() + lines, b.size());
  EXPECT_NE(std::string::npos, b.find("BEGIN\r\n"));
}

TEST(JobInfo, NamesOutsideTheirTablesWriteNothing) {
  Info info;
  // Of the four flagged items, staple 42 and booklet type 2 with threshold 0 give no line, while
  // the tray and punch values do; one bad item does not stop the ones after it.
  info.i->staple = 42;
  info.i->setFlags[JOB_INFO_STAPLE] = 1;
  info.i->outputTray = 2;
  info.i->outputBin = 3;
  info.i->setFlags[JOB_INFO_OUTTRAY] = 1;
  info.i->bookletType = 2;
  info.i->bookletThreshold = 0;
  info.i->setFlags[JOB_INFO_BOOKLET] = 1;
  info.i->punchHoles = 2;
  info.i->punchPosition = 1;
  info.i->setFlags[JOB_INFO_PUNCH] = 1;
  std::string block = WriteAll(info.i, 513);
  EXPECT_EQ(P + "VERSION=1.2.0\n" + P + "BEGIN\n" + P + "OUTTRAY=OUTBIN3\n" + P + "PUNCH=HOLES[TWO]:POSITION[LEFT]\n" +
                P + "END\n",
            block);
}

// The page array spreads items over blocks of at most 64,000 bytes and
// finds every item again.
TEST(JobPageArray, GrowsAcrossBlocks) {
  JOB_PAGE_ARRAY a;
  ASSERT_TRUE(JOB_ArrayInit(&a, sizeof(JOB_PAGE_INFO), 10, 1000));
  // 1600 items in 64,000 bytes is 40 bytes an item.
  EXPECT_EQ(1600u, a.perBlock);
  const DWORD total = 4000;
  for (DWORD n = 1; n <= total; ++n) {
    ASSERT_EQ(n, JOB_ArrayAppend(&a));
    static_cast<JOB_PAGE_INFO*>(JOB_ArrayCurrent(&a))->position = n;
  }
  EXPECT_EQ(total, JOB_ArrayCount(&a));
  // 4000 items at no more than 1600 a block need at least three blocks, as two hold 3200.
  EXPECT_GE(a.blockCount, 3u);
  for (DWORD b = 0; b < a.blockCount; ++b) EXPECT_LE(a.blocks[b].capacity, a.perBlock);
  // The first and last items, and the pair on either side of a full first block's end.
  for (DWORD n : {1u, 1600u, 1601u, 3999u, 4000u}) {
    auto* page = static_cast<JOB_PAGE_INFO*>(JOB_ArraySeek(&a, n));
    ASSERT_NE(nullptr, page) << n;
    EXPECT_EQ(n, page->position);
    JOB_PAGE_INFO copy{};
    // The seek also moved the current item, which this copy and the index check below rely on.
    EXPECT_TRUE(JOB_ArrayCopyCurrent(&a, &copy));
    EXPECT_EQ(n, copy.position);
    EXPECT_EQ(n, JOB_ArrayCurrentIndex(&a));
  }
  EXPECT_EQ(nullptr, JOB_ArraySeek(&a, 0));
  EXPECT_EQ(nullptr, JOB_ArraySeek(&a, total + 1));
  JOB_ArrayFree(&a);
}

}  // namespace
