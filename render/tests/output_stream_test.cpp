// The output stream: buffering, printer pieces, short writes, RAW jobs and
// file sinks with the retry box.
#include <gtest/gtest.h>

#include <cstring>

#include "output_stream_test_support.h"

namespace {

using streamtest::DiskFull;
using streamtest::Pattern;
using streamtest::StreamPtr;

// Fixture for tests that push bytes through a stream and then compare what arrived with what was
// sent. A typical test takes a stream on a started job, writes, flushes or closes the stream, and
// only then calls FinishJob to get the size of each printer write and the path of the job's data.
// That order matters: bytes still in the stream's buffer when the job ends would be missing from
// it.
class OutputStreamTest : public streamtest::StreamTest {
 protected:
  // A stream on a started job of printer "P".
  StreamPtr JobStream(HANDLE* job) {
    *job = OpenJob();
    // The stream borrows the job handle. The fixture keeps that handle in open_ and closes it in
    // TearDown, after the test's local stream is gone.
    StreamPtr s = NewStream();
    EXPECT_EQ(0, OUT_StreamOpenSpooler(s.get(), *job));
    return s;
  }
};

// Filling the buffer to its last byte does not flush it; the next byte does. The spooler therefore
// sees pieces of 2,048 and 1 instead of 2,049 single bytes.
TEST_F(OutputStreamTest, BufferHoldsExactly2048BytesThenFlushesFirst) {
  HANDLE job = nullptr;
  StreamPtr s = JobStream(&job);
  const std::string bytes = Pattern(2049);
  for (int i = 0; i < 2048; ++i) ASSERT_EQ(1, OUT_StreamWrite(s.get(), 1, &bytes[i]));
  EXPECT_EQ(2048u, s->bufferFill);
  // The 2,049th byte does not fit: the buffer goes first, the byte after it.
  ASSERT_EQ(1, OUT_StreamWrite(s.get(), 1, &bytes[2048]));
  // The fill is 0 and not 1, because the byte that did not fit is written directly after the flush
  // and is never buffered.
  EXPECT_EQ(0u, s->bufferFill);
  EXPECT_EQ(0, OUT_StreamClose(s.get()));
  EXPECT_EQ(OUT_SINK_NONE, s->sinkKind);
  EXPECT_EQ(nullptr, s->sinkHandle);

  // Closing the stream has not ended the print job. The handle is still valid and its job still
  // open, so FinishJob can end it here.
  const plat::spooler::JobFile j = FinishJob(job);
  EXPECT_EQ((std::vector<DWORD>{2048, 1}), j.pieces);
  EXPECT_EQ(bytes, streamtest::ReadHostFile(j.path));
}

TEST_F(OutputStreamTest, WritesThatDoNotFitBypassTheBufferAfterAFlush) {
  HANDLE job = nullptr;
  StreamPtr s = JobStream(&job);
  const std::string a = Pattern(2000, 1), b = Pattern(100, 2), c = Pattern(5000, 3), d = Pattern(48, 4);
  // These 2,000 bytes stay in the buffer. The next 100 would make 2,100, more than 2,048, so the
  // buffer must go out first or the bytes would arrive in the wrong order.
  ASSERT_EQ(2000, OUT_StreamWrite(s.get(), 2000, a.data()));
  ASSERT_EQ(100, OUT_StreamWrite(s.get(), 100, b.data()));   // flush 2000, then 100 directly
  ASSERT_EQ(5000, OUT_StreamWrite(s.get(), 5000, c.data()));  // empty buffer, 5000 directly
  // Small enough to be buffered again, so this piece reaches the printer only with the explicit
  // flush below.
  ASSERT_EQ(48, OUT_StreamWrite(s.get(), 48, d.data()));
  // A null pointer is accepted when the length is zero and refused otherwise.
  EXPECT_EQ(0, OUT_StreamWrite(s.get(), 0, nullptr));
  EXPECT_EQ(-1, OUT_StreamWrite(s.get(), 3, nullptr));
  ASSERT_EQ(0, OUT_StreamFlush(s.get()));
  EXPECT_EQ(0, OUT_StreamFlush(s.get()));  // nothing left: no empty piece
  ASSERT_EQ(0, OUT_StreamClose(s.get()));
  const plat::spooler::JobFile j = FinishJob(job);
  EXPECT_EQ((std::vector<DWORD>{2000, 100, 5000, 48}), j.pieces);
  EXPECT_EQ(a + b + c + d, streamtest::ReadHostFile(j.path));
}

TEST_F(OutputStreamTest, PrinterWritesGoInPiecesOfAMillionBytes) {
  struct Case {
    DWORD bytes;
    std::vector<DWORD> pieces;
  };
  // Every size is above 2,048, so each write bypasses the buffer and its pieces come from the
  // splitting alone. An exact multiple such as 3,000,000 must not end in an empty piece, and
  // 1,000,001 must leave a last piece of one byte.
  const Case cases[] = {
      {3000000, {1000000, 1000000, 1000000}},
      {2500000, {1000000, 1000000, 500000}},
      {1000000, {1000000}},
      {1000001, {1000000, 1}},
      {2049, {2049}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    HANDLE job = nullptr;
    StreamPtr s = JobStream(&job);
    const std::string bytes = Pattern(c.bytes, 7);
    ASSERT_EQ(static_cast<LONG>(c.bytes), OUT_StreamWrite(s.get(), c.bytes, bytes.data()));
    ASSERT_EQ(0, OUT_StreamClose(s.get()));
    const plat::spooler::JobFile j = FinishJob(job);
    EXPECT_EQ(c.pieces, j.pieces);
    EXPECT_EQ(bytes, streamtest::ReadHostFile(j.path));
    // Removes the finished job, so the next round starts without it in the printer's list.
    plat::spooler::DeleteJob(j.id);
  }
}

TEST_F(OutputStreamTest, AShortOrFailedPieceFailsTheWholeWrite) {
  const std::string bytes = Pattern(3000000, 9);
  // With false the printer call succeeds but reports too few bytes; with true the call itself
  // fails. Both must end the same way.
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail);
    HANDLE job = OpenJob();
    // The second of three pieces writes 10 bytes (and says so, or fails).
    plat::spooler::PlantWriteFault(u"P", 1, 10, fail);
    // The odd start value shows that a failure sets the count to 0. Partial progress, here
    // 1,000,010 bytes, is not reported to the caller.
    DWORD written = 12345;
    EXPECT_FALSE(GFX_WritePrinterPieces(job, bytes.data(), 3000000, &written));
    EXPECT_EQ(0u, written);
    const plat::spooler::JobFile j = FinishJob(job);
    // The third piece is never tried.
    EXPECT_EQ((std::vector<DWORD>{1000000, 1000000}), j.pieces);
    plat::spooler::DeleteJob(j.id);
  }

  // Through the stream: a short write of the buffer fails the flush, and
  // the buffer is empty afterwards.
  HANDLE job = nullptr;
  StreamPtr s = JobStream(&job);
  plat::spooler::PlantWriteFault(u"P", 0, 5, false);
  // This succeeds although a fault is planted, since 100 bytes only go into the buffer. The error
  // appears at the flush, so a caller has to check that result too.
  ASSERT_EQ(100, OUT_StreamWrite(s.get(), 100, bytes.data()));
  EXPECT_EQ(-1, OUT_StreamFlush(s.get()));
  // The unsent bytes are dropped, not kept for another try; a second flush would not send them.
  EXPECT_EQ(0u, s->bufferFill);
  // A direct write that is short fails too.
  plat::spooler::PlantWriteFault(u"P", 0, 4000, false);
  EXPECT_EQ(-1, OUT_StreamWrite(s.get(), 5000, bytes.data()));
  // The stream stays usable.
  EXPECT_EQ(5000, OUT_StreamWrite(s.get(), 5000, bytes.data()));

  DWORD written = 1;
  EXPECT_FALSE(GFX_WritePrinterPieces(nullptr, bytes.data(), 5, &written));
  EXPECT_EQ(0u, written);
  EXPECT_TRUE(GFX_WritePrinterPieces(job, nullptr, 0, &written));
  EXPECT_EQ(0u, written);
}

TEST_F(OutputStreamTest, NoSinkNoWrites) {
  StreamPtr s = NewStream();
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(OUT_SINK_NONE, s->sinkKind);
  EXPECT_EQ(INVALID_HANDLE_VALUE, s->fileHandle);
  EXPECT_EQ(0u, s->fileMessage);
  EXPECT_EQ(-1, OUT_StreamWrite(s.get(), 1, "x"));
  // Without a sink even an empty flush is an error, whereas with a printer sink it returns 0.
  EXPECT_EQ(-1, OUT_StreamFlush(s.get()));
  EXPECT_EQ(-1, OUT_StreamWrite(nullptr, 1, "x"));
  EXPECT_EQ(-1, OUT_StreamOpenSpooler(s.get(), nullptr));
  EXPECT_EQ(OUT_SINK_NONE, s->sinkKind);
  EXPECT_EQ(-1, OUT_StreamSetSink(s.get(), 6));
  EXPECT_EQ(-1, OUT_StreamSetSink(s.get(), -1));
  // The page store can be selected with nothing opened beforehand; only the numbers 6 and -1 are
  // refused above.
  EXPECT_EQ(0, OUT_StreamSetSink(s.get(), OUT_SINK_PAGE_STORE));
}

TEST_F(OutputStreamTest, RawJobOfItsOwnOnTheSamePrinter) {
  HANDLE engine = OpenJob(u"Application document");
  StreamPtr s = NewStream();
  ASSERT_EQ(0, OUT_StreamOpenSpooler(s.get(), engine));
  ASSERT_EQ(4, OUT_StreamWrite(s.get(), 4, "MAIN"));
  ASSERT_EQ(0, OUT_StreamClose(s.get()));
  FinishJob(engine);

  // The engine's handle only tells which printer to use. Its own job has ended, and the new job
  // runs on a separate handle that the stream opens and closes itself.
  ASSERT_EQ(0, OUT_StreamOpenRawJob(s.get(), engine, u"Second part"));
  ASSERT_NE(nullptr, s->sinkHandle);
  EXPECT_NE(engine, s->sinkHandle);
  const std::string big = Pattern(1500000, 5);
  // Three bytes wait in the buffer until the large write pushes them out, which gives the first
  // piece of 3 before 1,000,000 and 500,000.
  ASSERT_EQ(3, OUT_StreamWrite(s.get(), 3, "RAW"));
  ASSERT_EQ(1500000, OUT_StreamWrite(s.get(), 1500000, big.data()));
  ASSERT_EQ(0, OUT_StreamEndRawJob(s.get()));
  EXPECT_EQ(OUT_SINK_NONE, s->sinkKind);
  EXPECT_EQ(nullptr, s->sinkHandle);

  std::vector<plat::spooler::JobFile> jobs = plat::spooler::JobFiles(u"P");
  ASSERT_EQ(2u, jobs.size());
  EXPECT_EQ(u"Second part", jobs[1].document);
  EXPECT_EQ(u"RAW", jobs[1].datatype);
  EXPECT_EQ(1u, jobs[1].pages);
  EXPECT_EQ((std::vector<DWORD>{3, 1000000, 500000}), jobs[1].pieces);
  EXPECT_EQ("RAW" + big, streamtest::ReadHostFile(jobs[1].path));

  // Ending without a job fails.
  EXPECT_EQ(-1, OUT_StreamEndRawJob(s.get()));
  EXPECT_EQ(-1, GFX_CloseRawJob(nullptr));
}

TEST_F(OutputStreamTest, ARawJobThatCannotBeOpenedLeavesNoSink) {
  StreamPtr s = NewStream();
  EXPECT_EQ(-1, OUT_StreamOpenRawJob(s.get(), nullptr, u"Doc"));
  EXPECT_EQ(nullptr, s->sinkHandle);
  // Every later write fails at once, also one that would fit the buffer.
  EXPECT_EQ(-1, OUT_StreamWrite(s.get(), 1, "x"));
  EXPECT_EQ(nullptr, GFX_OpenRawJob(nullptr, u"Doc"));
}

TEST_F(OutputStreamTest, AStreamDestroyedWithItsRawJobOpenDropsTheJob) {
  // Opened without a job, so the list checked at the end can hold nothing but the stream's own
  // job.
  HANDLE engine = Open();
  StreamPtr s = NewStream();
  ASSERT_EQ(0, OUT_StreamOpenRawJob(s.get(), engine, u"Unfinished"));
  ASSERT_EQ(4, OUT_StreamWrite(s.get(), 4, "half"));
  // Runs OUT_StreamDestroy while four bytes are still buffered. The job is abandoned instead of
  // ended, so no half document is left to print.
  s.reset();
  EXPECT_TRUE(plat::spooler::JobFiles(u"P").empty());
}

TEST_F(OutputStreamTest, FileSinkAppendsAndReturnsToThePrinter) {
  HANDLE job = nullptr;
  StreamPtr s = JobStream(&job);
  ASSERT_EQ(2, OUT_StreamWrite(s.get(), 2, "p1"));  // printer bytes before the file opens
  const std::u16string path = u"C:\\out\\form.bin";
  ASSERT_EQ(OUT_DIRS_OK, GFX_CreateDirectories(nullptr, u"C:\\out\\"));
  DWORD size = 99;
  // The two printer bytes are still buffered when the sink changes. They must end up in the job
  // and not at the start of the file, which the final reads of both confirm.
  ASSERT_EQ(0, OUT_StreamOpenFile(s.get(), path.c_str(), &size, 1));
  EXPECT_EQ(0u, size);
  EXPECT_EQ(OUT_SINK_FILE, s->sinkKind);
  ASSERT_EQ(5, OUT_StreamWrite(s.get(), 5, "first"));
  ASSERT_EQ(0, OUT_StreamCloseFile(s.get(), &size));
  EXPECT_EQ(5u, size);
  EXPECT_EQ(OUT_SINK_PRINTER, s->sinkKind);
  EXPECT_EQ(INVALID_HANDLE_VALUE, s->fileHandle);

  // Opened again without create: the stream goes on at the end.
  ASSERT_EQ(0, OUT_StreamOpenFile(s.get(), path.c_str(), &size, 0));
  EXPECT_EQ(5u, size);
  const std::string big = Pattern(3000);
  ASSERT_EQ(3000, OUT_StreamWrite(s.get(), 3000, big.data()));
  ASSERT_EQ(0, OUT_StreamEndFile(s.get()));
  EXPECT_EQ("first" + big, streamtest::ReadWinFile(path));

  // Redirect only from the printer sink.
  ASSERT_EQ(0, OUT_StreamSetSink(s.get(), OUT_SINK_PAGE_STORE));
  EXPECT_EQ(-1, OUT_StreamRedirectToFile(s.get(), u"C:\\out\\other.bin"));
  ASSERT_EQ(0, OUT_StreamSetSink(s.get(), OUT_SINK_PRINTER));
  ASSERT_EQ(0, OUT_StreamRedirectToFile(s.get(), u"C:\\out\\other.bin"));
  ASSERT_EQ(3, OUT_StreamWrite(s.get(), 3, "abc"));
  // Closing the stream closes the file sink first.
  ASSERT_EQ(0, OUT_StreamClose(s.get()));
  EXPECT_EQ("abc", streamtest::ReadWinFile(u"C:\\out\\other.bin"));
  const plat::spooler::JobFile j = FinishJob(job);
  EXPECT_EQ("p1", streamtest::ReadHostFile(j.path));

  // No file is open any more, so the call fails and also resets the size, which still held 5.
  EXPECT_EQ(-1, OUT_StreamCloseFile(s.get(), &size));
  EXPECT_EQ(0u, size);
}

TEST_F(OutputStreamTest, FullDiskRetryWritesOnlyTheMissingBytesOnce) {
  HANDLE job = nullptr;
  StreamPtr s = JobStream(&job);
  const std::u16string path = u"C:\\overlay.bin";
  ASSERT_EQ(0, OUT_StreamOpenFile(s.get(), path.c_str(), nullptr, 1));
  OUT_StreamSetFileMessage(s.get(), OUT_IDS_FORM_FILE);
  const std::string bytes = Pattern(5000, 3);

  // The disk takes 1,200 bytes, then is full; the user frees space and
  // chooses OK.
  DiskFull::Plant(1200, 1);
  // The answer is queued before the write because the box opens inside it.
  plat::ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(5000, OUT_StreamWrite(s.get(), 5000, bytes.data()));
  // The retry asks for 5,000 - 1,200 = 3,800 bytes. Sending all 5,000 again would repeat the first
  // 1,200 in the file.
  EXPECT_EQ((std::vector<DWORD>{5000, 3800}), DiskFull::asked);
  const std::vector<plat::ui::MessageBoxCall> boxes = plat::ui::MessageBoxCalls();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION | MB_OKCANCEL | MB_SETFOREGROUND), boxes[0].type);
  EXPECT_FALSE(boxes[0].text.empty());

  // Twice full: the box comes back; Cancel fails the write.
  DiskFull::Plant(0, 2);
  plat::ui::ClearMessageBoxes();
  plat::ui::PushMessageBoxAnswer(IDOK);
  plat::ui::PushMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(-1, OUT_StreamWrite(s.get(), 3000, bytes.data()));
  EXPECT_EQ(2u, plat::ui::MessageBoxCalls().size());
  EXPECT_EQ((std::vector<DWORD>{3000, 3000}), DiskFull::asked);
  DiskFull::Clear();

  ASSERT_EQ(0, OUT_StreamEndFile(s.get()));
  // The cancelled write added no bytes, so the file holds just the first 5,000.
  EXPECT_EQ(bytes, streamtest::ReadWinFile(path));
}

TEST_F(OutputStreamTest, FileWrappers) {
  EXPECT_EQ(INVALID_HANDLE_VALUE, OUT_OpenFile(nullptr, 0));
  HANDLE f = OUT_OpenFile(u"C:\\w.bin", OUT_FILE_CREATE);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  DWORD count = 7;
  EXPECT_TRUE(OUT_WriteFile(f, nullptr, 0, &count));
  EXPECT_EQ(0u, count);
  EXPECT_FALSE(OUT_WriteFile(f, nullptr, 3, &count));
  EXPECT_FALSE(OUT_WriteFile(INVALID_HANDLE_VALUE, "abc", 3, &count));
  EXPECT_EQ(0u, count);
  ASSERT_TRUE(OUT_WriteFile(f, "abcdef", 6, &count));
  EXPECT_EQ(6u, count);
  EXPECT_EQ(2, OUT_SeekFile(f, 2));
  char buf[8] = {};
  // Reading at the end of the file succeeds with fewer bytes than asked: from offset 2 of 6, a
  // request for 8 gives 4. Callers must use the count.
  ASSERT_TRUE(OUT_ReadFile(f, buf, 8, &count));
  EXPECT_EQ(4u, count);
  EXPECT_EQ(std::string("cdef"), std::string(buf, 4));
  EXPECT_EQ(4, OUT_SeekFileEnd(f, -2));
  EXPECT_EQ(-1, OUT_SeekFile(INVALID_HANDLE_VALUE, 0));
  EXPECT_EQ(-1, OUT_SeekFileEnd(nullptr, 0));
  EXPECT_TRUE(OUT_CloseFile(f));
  EXPECT_FALSE(OUT_CloseFile(INVALID_HANDLE_VALUE));

  // Read only: writing is refused by the file.
  f = OUT_OpenFile(u"C:\\w.bin", OUT_FILE_READ_ONLY);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  EXPECT_FALSE(OUT_WriteFile(f, "x", 1, &count));
  OUT_CloseFile(f);

  WCHAR name[MAX_PATH] = {};
  // The file itself is created along with the name, so whoever asks for a name also has a file to
  // delete.
  ASSERT_TRUE(OUT_MakeTempName(name));
  EXPECT_EQ(1, SPOOL_IsOwnTempFile(name));
  EXPECT_TRUE(streamtest::WinFileExists(name));
  EXPECT_FALSE(OUT_MakeTempName(nullptr));
}

TEST(OutputStreamFolders, FoldersOfAPath) {
  struct Case {
    std::u16string path;
    std::vector<std::u16string> folders;
  };
  // Folders are listed parent first, the order in which they have to be created. A closing
  // separator adds no entry, a doubled one stays inside the path without producing an empty
  // folder, and a bare drive or share yields nothing. The yen sign is an ordinary character, not a
  // separator.
  const Case cases[] = {
      // A network path: server and share are not ours to create.
      {u"\\\\server\\share\\one\\two\\", {u"\\\\server\\share\\one", u"\\\\server\\share\\one\\two"}},
      {u"C:\\a\\b", {u"C:\\a", u"C:\\a\\b"}},
      {u"C:\\a\\b\\", {u"C:\\a", u"C:\\a\\b"}},
      {u"C:/a/b/", {u"C:/a", u"C:/a/b"}},
      {u"C:\\a\u00A5b\\", {u"C:\\a", u"C:\\a\u00A5b"}},
      {u"a\\b", {u"a", u"a\\b"}},
      {u"C:\\a\\\\b\\", {u"C:\\a", u"C:\\a\\\\b"}},
      {u"C:\\", {}},
      {u"\\\\server\\share", {}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.folders, render_internal::DirectoriesToCreate(c.path)) << plat::WideToUtf8(c.path);
  }
}

TEST_F(OutputStreamTest, CreateDirectoriesAsksWhenAFolderCannotBeMade) {
  EXPECT_EQ(OUT_DIRS_OK, GFX_CreateDirectories(nullptr, u""));
  EXPECT_EQ(OUT_DIRS_OK, GFX_CreateDirectories(nullptr, nullptr));
  ASSERT_EQ(OUT_DIRS_OK, GFX_CreateDirectories(nullptr, u"C:\\forms\\team\\2024"));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(u"C:\\forms\\team\\2024"));
  // Existing folders count as made.
  EXPECT_EQ(OUT_DIRS_OK, GFX_CreateDirectories(nullptr, u"C:\\forms\\team\\"));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());

  // A file where a folder should be.
  streamtest::WriteWinFile(u"C:\\forms\\blocked", "x");
  plat::ui::PushMessageBoxAnswer(IDOK);
  EXPECT_EQ(OUT_DIRS_SKIP, GFX_CreateDirectories(nullptr, u"C:\\forms\\blocked\\sub\\"));
  plat::ui::PushMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(OUT_DIRS_CANCEL, GFX_CreateDirectories(nullptr, u"C:\\forms\\blocked\\sub\\"));
  const std::vector<plat::ui::MessageBoxCall> boxes = plat::ui::MessageBoxCalls();
  // Two calls give two boxes: the user is asked once per call, not once for each folder of the
  // path.
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING | MB_OKCANCEL | MB_SETFOREGROUND), boxes[0].type);
  // Nothing below the blocked name was tried.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(u"C:\\forms\\blocked\\sub"));
}

}  // namespace
