// The PDEV's side of the output stream: document start on the job's
// handle, job bytes only once output has begun, job parts on the PDEV's
// own handle and on RAW jobs, and the temporary file of separate jobs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "output_stream_test_support.h"
#include "render/pdev.h"

namespace {

struct PdevFree {
  void operator()(PDEV* p) const {
    GFX_DestroyStream(p);
    std::free(p);
  }
};

class OutputStreamPdevTest : public streamtest::StreamTest {
 protected:
  void SetUp() override {
    streamtest::StreamTest::SetUp();
    pdev_.reset(static_cast<PDEV*>(std::calloc(1, sizeof(PDEV))));
    pdev_->printer = OpenJob(u"Engine job");
    ASSERT_EQ(0, GFX_CreateStream(pdev_.get()));
  }
  std::unique_ptr<PDEV, PdevFree> pdev_;
};

TEST_F(OutputStreamPdevTest, DocumentStartCleansUpAndJobBytesWaitForOutput) {
  // A leftover of a failed job under the initial key (no description).
  WCHAR left[MAX_PATH] = {};
  ASSERT_TRUE(OUT_MakeTempName(left));
  ASSERT_EQ(0, SPOOL_Register(left));
  pdev_->jobState.recording = 0x8000;
  pdev_->jobState.colorTable.level = 9;

  ASSERT_EQ(0, GFX_OpenJobStream(pdev_.get()));
  EXPECT_EQ(0u, pdev_->jobState.recording);
  EXPECT_EQ(0u, pdev_->jobState.colorTable.level);
  EXPECT_EQ(OUT_SINK_PRINTER, pdev_->stream->sinkKind);
  EXPECT_FALSE(streamtest::WinFileExists(left));
  EXPECT_TRUE(streamtest::SubKeys(streamtest::ListKey()).empty());

  EXPECT_EQ(-1, GFX_WriteJobBytes(pdev_.get(), 3, "pre"));
  pdev_->jobState.state |= JPS_OUTPUT_BEGUN;
  ASSERT_EQ(4, GFX_WriteJobBytes(pdev_.get(), 4, "body"));
  // The PDEV's own handle: the stream is closed, the handle stays the engine's.
  ASSERT_EQ(0, GFX_EndJobPart(pdev_.get()));
  EXPECT_EQ(nullptr, pdev_->stream->sinkHandle);
  EXPECT_EQ(0, GFX_CloseJobStream(pdev_.get()));  // nothing left to close
  EXPECT_EQ("body", streamtest::ReadHostFile(FinishJob(pdev_->printer).path));

  // Another part as a RAW job of its own, ended and closed by the stream.
  ASSERT_EQ(0, GFX_NewRawJob(pdev_.get(), u"Destination 2"));
  ASSERT_EQ(5, GFX_WriteJobBytes(pdev_.get(), 5, "part2"));
  ASSERT_EQ(0, GFX_EndJobPart(pdev_.get()));
  std::vector<plat::spooler::JobFile> jobs = plat::spooler::JobFiles(u"P");
  ASSERT_EQ(2u, jobs.size());
  EXPECT_EQ(u"Destination 2", jobs[1].document);
  EXPECT_EQ("part2", streamtest::ReadHostFile(jobs[1].path));
}

TEST_F(OutputStreamPdevTest, TheTemporaryFileOfSeparateJobsIsDeletedWithTheJob) {
  ASSERT_EQ(0, GFX_OpenJobStream(pdev_.get()));
  pdev_->jobState.state |= JPS_OUTPUT_BEGUN;
  ASSERT_EQ(0, GFX_OpenTempFileSink(pdev_.get()));
  const std::u16string name = pdev_->stream->tempFile;
  EXPECT_EQ(1, SPOOL_IsOwnTempFile(name.c_str()));
  // Listed while it exists: a print killed now leaves it to the next
  // document start.
  EXPECT_EQ(std::vector<std::u16string>{streamtest::Converted(name)}, streamtest::SubKeys(streamtest::ListKey()));
  EXPECT_EQ(OUT_SINK_FILE, pdev_->stream->sinkKind);
  ASSERT_EQ(7, GFX_WriteJobBytes(pdev_.get(), 7, "the job"));
  ASSERT_EQ(0, GFX_CloseTempFileSink(pdev_.get()));
  EXPECT_EQ(OUT_SINK_PRINTER, pdev_->stream->sinkKind);
  EXPECT_EQ("the job", streamtest::ReadWinFile(name));

  ASSERT_EQ(0, GFX_DeleteTempFile(pdev_.get()));
  EXPECT_FALSE(streamtest::WinFileExists(name));
  EXPECT_EQ(0, pdev_->stream->tempFile[0]);
  // Deleted files are not listed.
  EXPECT_TRUE(streamtest::SubKeys(streamtest::ListKey()).empty());

  // A job that fails while the file is its sink: destroying the stream
  // closes and deletes the file.
  ASSERT_EQ(0, GFX_OpenTempFileSink(pdev_.get()));
  const std::u16string second = pdev_->stream->tempFile;
  EXPECT_NE(second, name);
  EXPECT_EQ(1u, streamtest::SubKeys(streamtest::ListKey()).size());
  GFX_DestroyStream(pdev_.get());
  EXPECT_EQ(nullptr, pdev_->stream);
  EXPECT_FALSE(streamtest::WinFileExists(second));
  EXPECT_TRUE(streamtest::SubKeys(streamtest::ListKey()).empty());
}

TEST_F(OutputStreamPdevTest, ATemporaryFileTheStreamCannotTakeIsNotLeftBehind) {
  ASSERT_EQ(0, GFX_OpenJobStream(pdev_.get()));
  pdev_->jobState.state |= JPS_OUTPUT_BEGUN;
  // Another file is the sink already: the temporary file is refused, and
  // the other file stays the sink.
  const std::u16string other = u"C:\\other_sink.bin";
  ASSERT_EQ(0, OUT_StreamOpenFile(pdev_->stream, other.c_str(), nullptr, 1));
  const HANDLE sink = pdev_->stream->fileHandle;
  EXPECT_EQ(-1, GFX_OpenTempFileSink(pdev_.get()));
  EXPECT_EQ(0, pdev_->stream->tempFile[0]);
  EXPECT_TRUE(streamtest::SubKeys(streamtest::ListKey()).empty());
  EXPECT_EQ(sink, pdev_->stream->fileHandle);
  ASSERT_EQ(5, GFX_WriteJobBytes(pdev_.get(), 5, "other"));
  ASSERT_EQ(0, OUT_StreamEndFile(pdev_->stream));
  EXPECT_EQ("other", streamtest::ReadWinFile(other));
}

TEST_F(OutputStreamPdevTest, TheNextDocumentStartDeletesTheTemporaryFileOfAKilledPrint) {
  ASSERT_EQ(0, GFX_OpenJobStream(pdev_.get()));
  pdev_->jobState.state |= JPS_OUTPUT_BEGUN;
  ASSERT_EQ(0, GFX_OpenTempFileSink(pdev_.get()));
  const std::u16string left = pdev_->stream->tempFile;
  ASSERT_EQ(7, GFX_WriteJobBytes(pdev_.get(), 7, "the job"));
  ASSERT_EQ(0, GFX_CloseTempFileSink(pdev_.get()));
  // The process dies here: the record of the file goes with it, and only
  // the list names the file.
  pdev_->stream->tempFile[0] = 0;
  ASSERT_TRUE(streamtest::WinFileExists(left));

  std::unique_ptr<PDEV, PdevFree> next(static_cast<PDEV*>(std::calloc(1, sizeof(PDEV))));
  next->printer = OpenJob(u"Next job");
  ASSERT_EQ(0, GFX_CreateStream(next.get()));
  ASSERT_EQ(0, GFX_OpenJobStream(next.get()));
  EXPECT_FALSE(streamtest::WinFileExists(left));
  EXPECT_TRUE(streamtest::SubKeys(streamtest::ListKey()).empty());
}

}  // namespace
