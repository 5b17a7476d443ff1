// The page store: recorded pages in the spool file byte for byte, reading
// them back record by record, the page tables and their growth.
#include <gtest/gtest.h>

#include <cstring>

#include "output_stream_test_support.h"

namespace {

using streamtest::Pattern;
using streamtest::StreamPtr;

std::string Le16(WORD v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(DWORD v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string Header(WORD type, WORD n, DWORD distance) { return Le16(type) + Le16(n) + Le32(distance); }

class PageStoreTest : public streamtest::StreamTest {
 protected:
  void SetUp() override {
    streamtest::StreamTest::SetUp();
    job_ = OpenJob();
    stream_ = NewStream();
    ASSERT_EQ(0, OUT_StreamOpenSpooler(stream_.get(), job_));
  }

  LONG Write(const std::string& s) {
    return OUT_StreamWrite(stream_.get(), static_cast<DWORD>(s.size()), s.data());
  }
  std::string SpoolBytes() { return streamtest::ReadWinFile(stream_->spoolFile.fileName); }

  // Replays page `index` as the rendering layer does: raw bytes in pieces of
  // 1,024 until a read returns fewer, then the next record. Each record
  // shows as "<type:data>".
  std::string Replay(WORD index) {
    std::string out;
    EXPECT_EQ(0, OUT_StreamStartReading(stream_.get(), index));
    for (int guard = 0; guard < 10000; ++guard) {
      char buf[1024];
      LONG n = 0;
      do {
        n = OUT_StreamReadRaw(stream_.get(), sizeof buf, buf);
        if (n < 0) return out + "<read failed>";
        out.append(buf, static_cast<size_t>(n));
      } while (n == static_cast<LONG>(sizeof buf));
      PAGE_STORE_RECORD r = {};
      const int next = OUT_StreamNextRecord(stream_.get(), &r);
      if (next == STORE_PAGE_END) return out;
      if (next != 0) return out + "<bad record>";
      std::string data(r.length, '\0');
      if (r.length && OUT_ReadPageData(stream_.get(), r.length, &data[0]) != r.length) return out + "<bad data>";
      out += "<" + std::to_string(r.type) + ":" + data + ">";
    }
    return out + "<no end>";
  }

  HANDLE job_ = nullptr;
  StreamPtr stream_;
};

TEST_F(PageStoreTest, ARecordedPageIsRawBytesBetweenLinkedRecords) {
  ASSERT_EQ(0, OUT_StreamBeginRecording(stream_.get(), 3, SPOOL_PAGE_ENTRY_SIZE, 80));
  ASSERT_EQ(2, Write("J1"));  // job bytes before the page: not in the page
  ASSERT_EQ(0, OUT_StreamBeginPage(stream_.get(), 3));
  EXPECT_EQ(OUT_SINK_PAGE_STORE, stream_->sinkKind);

  const std::string start = Pattern(PAGE_RECORD_PAGE_START_SIZE, 1);
  const std::string transform = Pattern(PAGE_RECORD_TRANSFORM_SIZE, 2);
  ASSERT_EQ(2, Write("AB"));
  ASSERT_EQ(0, OUT_WritePageRecord(stream_.get(), PAGE_RECORD_PAGE_START, PAGE_RECORD_PAGE_START_SIZE, start.data()));
  ASSERT_EQ(3, Write("CDE"));
  ASSERT_EQ(0, OUT_WritePageRecord(stream_.get(), PAGE_RECORD_TRANSFORM, PAGE_RECORD_TRANSFORM_SIZE, transform.data()));
  ASSERT_EQ(0, OUT_WritePageRecord(stream_.get(), PAGE_RECORD_PAGE_END, 0, nullptr));
  ASSERT_EQ(2, Write("FG"));
  ASSERT_EQ(0, OUT_StreamEndPage(stream_.get()));
  EXPECT_EQ(OUT_SINK_PRINTER, stream_->sinkKind);
  EXPECT_EQ(1, stream_->recordedPages);

  // Record 1 at 2, record 2 at 2 + 8 + 52 + 3 = 65, record 3 at 65 + 8 + 76
  // = 149; the last record's distance stays 0.
  const std::string expected = "AB" + Header(0, 52, 63) + start + "CDE" + Header(3, 76, 84) + transform +
                               Header(1, 0, 0) + "FG";
  EXPECT_EQ(expected, SpoolBytes());
  SPOOL_PAGE_INDEX entry = {};
  ASSERT_EQ(0, OUT_StreamGetPageIndex(stream_.get(), 3, &entry));
  EXPECT_EQ(0u, entry.start);
  EXPECT_EQ(expected.size(), entry.end);
  EXPECT_EQ(2u, entry.firstRecord);

  EXPECT_EQ("AB<0:" + start + ">CDE<3:" + transform + "><1:>FG", Replay(3));
  EXPECT_EQ(STORE_IDLE, stream_->reader.state);

  ASSERT_EQ(0, OUT_StreamClose(stream_.get()));
  EXPECT_EQ("J1", streamtest::ReadHostFile(FinishJob(job_).path));
}

TEST_F(PageStoreTest, PagesFollowEachOtherAndKeepTheirDirectoryEntries) {
  ASSERT_EQ(0, OUT_StreamBeginRecording(stream_.get(), 0, SPOOL_PAGE_ENTRY_SIZE, 80));
  const std::string big = Pattern(5000, 4);  // bypasses the buffer into the page
  // Page 0 has no records at all; page 1 records only a clip.
  ASSERT_EQ(0, OUT_StreamBeginPage(stream_.get(), 0));
  ASSERT_EQ(5000, Write(big));
  ASSERT_EQ(1, Write("z"));
  ASSERT_EQ(0, OUT_StreamEndPage(stream_.get()));
  EXPECT_EQ(-1, OUT_StreamBeginPage(stream_.get(), 2));  // not the next page
  ASSERT_EQ(0, OUT_StreamBeginPage(stream_.get(), 1));
  ASSERT_EQ(0, OUT_WritePageRecord(stream_.get(), PAGE_RECORD_CLIP_TO_PAGE, 0, nullptr));
  ASSERT_EQ(4, Write("tail"));
  ASSERT_EQ(0, OUT_StreamEndPage(stream_.get()));

  SPOOL_PAGE_INDEX p0 = {}, p1 = {};
  ASSERT_EQ(0, OUT_StreamGetPageIndex(stream_.get(), 0, &p0));
  ASSERT_EQ(0, OUT_StreamGetPageIndex(stream_.get(), 1, &p1));
  EXPECT_EQ(0u, p0.start);
  EXPECT_EQ(5001u, p0.end);
  EXPECT_EQ(SPOOL_NO_RECORD, p0.firstRecord);
  EXPECT_EQ(5001u, p1.start);
  EXPECT_EQ(5001u, p1.firstRecord);
  EXPECT_EQ(5001u + 8 + 4, p1.end);
  EXPECT_EQ(big + "z" + Header(4, 0, 0) + "tail", SpoolBytes());

  // A page without records reads as raw bytes, then its end.
  EXPECT_EQ(big + "z", Replay(0));
  // Past the last record the reading runs to the page end.
  EXPECT_EQ("<4:>tail", Replay(1));
  EXPECT_EQ(-1, OUT_StreamStartReading(stream_.get(), 2));  // never recorded

  // Directory entries, byte for byte.
  SPOOL_PAGE_ENTRY in = {};
  std::memset(in.sheetPaper, 0x5A, sizeof in.sheetPaper);
  in.landscape = 1;
  std::memset(in.colorTable, 0x11, sizeof in.colorTable);
  in.colorClass = 2;
  ASSERT_EQ(0, OUT_StreamPutEntry(stream_.get(), 1, &in));
  SPOOL_PAGE_ENTRY out = {};
  ASSERT_EQ(0, OUT_StreamGetEntry(stream_.get(), 1, &out));
  EXPECT_EQ(0, std::memcmp(&in, &out, sizeof in));
  ASSERT_EQ(0, OUT_StreamGetEntry(stream_.get(), 0, &out));
  const SPOOL_PAGE_ENTRY zero = {};
  EXPECT_EQ(0, std::memcmp(&zero, &out, sizeof out));
  EXPECT_EQ(-1, OUT_StreamGetEntry(stream_.get(), 80, &out));  // past the capacity

  // The end of the recording deletes the spool file and its entry.
  const std::u16string spool = stream_->spoolFile.fileName;
  ASSERT_EQ(0, OUT_StreamEndRecording(stream_.get()));
  EXPECT_FALSE(streamtest::WinFileExists(spool));
  EXPECT_TRUE(streamtest::SubKeys(streamtest::ListKey()).empty());
  EXPECT_EQ(nullptr, stream_->pageIndex.entries);
}

TEST_F(PageStoreTest, TablesGrowByTheirStepWhenAPageBegins) {
  ASSERT_EQ(0, OUT_StreamBeginRecording(stream_.get(), 10, SPOOL_PAGE_ENTRY_SIZE, 80));
  EXPECT_EQ(80, TABLE_Capacity(&stream_->pageDirectory));
  EXPECT_EQ(SPOOL_PAGE_ENTRY_SIZE, TABLE_EntrySize(&stream_->pageDirectory));
  EXPECT_EQ(12, TABLE_EntrySize(&stream_->pageIndex));
  for (WORD i = 0; i < 81; ++i) {
    ASSERT_EQ(0, OUT_StreamBeginPage(stream_.get(), static_cast<WORD>(10 + i)));
    ASSERT_EQ(1, Write(std::string(1, static_cast<char>(i))));
    if (i == 80) {
      EXPECT_EQ(160, TABLE_Capacity(&stream_->pageDirectory));
      EXPECT_EQ(160, TABLE_Capacity(&stream_->pageIndex));
    } else {
      EXPECT_EQ(80, TABLE_Capacity(&stream_->pageDirectory));
    }
    ASSERT_EQ(0, OUT_StreamEndPage(stream_.get()));
  }
  EXPECT_EQ(std::string(1, '\x50'), Replay(90));
  EXPECT_EQ(std::string(1, '\0'), Replay(10));

  // A colour-only recording grows one entry at a time.
  ASSERT_EQ(0, OUT_StreamBeginRecording(stream_.get(), 4, SPOOL_PAGE_ENTRY_SIZE, 1));
  EXPECT_EQ(1, TABLE_Capacity(&stream_->pageIndex));
  ASSERT_EQ(0, OUT_StreamBeginPage(stream_.get(), 4));
  ASSERT_EQ(0, OUT_StreamEndPage(stream_.get()));
  ASSERT_EQ(0, OUT_StreamBeginPage(stream_.get(), 5));
  EXPECT_EQ(2, TABLE_Capacity(&stream_->pageIndex));
  // Refused while the page is open.
  EXPECT_EQ(-1, OUT_StreamEndRecording(stream_.get()));
  EXPECT_EQ(-1, OUT_StreamBeginRecording(stream_.get(), 0, SPOOL_PAGE_ENTRY_SIZE, 1));
  ASSERT_EQ(0, OUT_StreamEndPage(stream_.get()));
  EXPECT_EQ(0, OUT_StreamEndRecording(stream_.get()));
}

TEST_F(PageStoreTest, DamagedRecordsAreRefusedNotFollowed) {
  ASSERT_EQ(0, OUT_StreamBeginRecording(stream_.get(), 0, SPOOL_PAGE_ENTRY_SIZE, 1));
  ASSERT_EQ(0, OUT_StreamBeginPage(stream_.get(), 0));
  ASSERT_EQ(0, OUT_WritePageRecord(stream_.get(), PAGE_RECORD_PAGE_START, 4, "abcd"));
  ASSERT_EQ(0, OUT_WritePageRecord(stream_.get(), PAGE_RECORD_PAGE_END, 0, nullptr));
  ASSERT_EQ(0, OUT_StreamEndPage(stream_.get()));
  EXPECT_EQ(Header(0, 4, 12) + "abcd" + Header(1, 0, 0), SpoolBytes());

  struct Case {
    DWORD offset;
    std::string bytes;
  };
  const Case damage[] = {
      {4, Le32(5)},        // the next record inside this one's data
      {4, Le32(4000)},     // beyond the page
      {2, Le16(500)},      // data past the page end
  };
  for (const Case& d : damage) {
    SPOOL_TEMP_FILE* f = &stream_->spoolFile;
    char saved[4];
    ASSERT_EQ(d.offset, OUT_SeekTempFile(f, d.offset));
    ASSERT_EQ(static_cast<LONG>(d.bytes.size()), SPOOL_Read(f, saved, static_cast<DWORD>(d.bytes.size())));
    ASSERT_EQ(d.offset, OUT_SeekTempFile(f, d.offset));
    ASSERT_EQ(static_cast<LONG>(d.bytes.size()),
              OUT_WriteTempFile(f, d.bytes.data(), static_cast<DWORD>(d.bytes.size())));
    ASSERT_EQ(0, OUT_StreamStartReading(stream_.get(), 0));
    EXPECT_EQ(-1, OUT_StreamNextRecord(stream_.get(), nullptr));
    OUT_StreamEndReading(stream_.get());
    ASSERT_EQ(d.offset, OUT_SeekTempFile(f, d.offset));
    ASSERT_EQ(static_cast<LONG>(d.bytes.size()), OUT_WriteTempFile(f, saved, static_cast<DWORD>(d.bytes.size())));
  }
  EXPECT_EQ("<0:abcd><1:>", Replay(0));

  // Reading the data of a record stays inside it; the record's data must
  // be read before the next record.
  ASSERT_EQ(0, OUT_StreamStartReading(stream_.get(), 0));
  EXPECT_EQ(-1, OUT_StreamStartReading(stream_.get(), 0));  // already reading
  ASSERT_EQ(0, OUT_StreamNextRecord(stream_.get(), nullptr));
  char buf[16];
  EXPECT_EQ(-1, OUT_ReadPageData(stream_.get(), 5, buf));
  EXPECT_EQ(-1, OUT_StreamNextRecord(stream_.get(), nullptr));  // not at the next record
  OUT_StreamEndReading(stream_.get());
}

TEST(PageStoreTables, CreateGrowPutGetClear) {
  ENTRY_TABLE t;
  TABLE_Init(&t);
  EXPECT_EQ(0, TABLE_Capacity(&t));
  EXPECT_EQ(-1, TABLE_Create(&t, 0, 4));
  EXPECT_EQ(-1, TABLE_Create(&t, 12, 0));
  EXPECT_EQ(nullptr, t.entries);
  EXPECT_EQ(-1, TABLE_Grow(&t));
  ASSERT_EQ(0, TABLE_Create(&t, 3, 2));
  EXPECT_EQ(2, TABLE_Capacity(&t));
  EXPECT_EQ(3, TABLE_EntrySize(&t));
  ASSERT_EQ(0, TABLE_Put(&t, 1, "xyz"));
  EXPECT_EQ(-1, TABLE_Put(&t, 2, "abc"));
  char e[3];
  EXPECT_EQ(-1, TABLE_Get(&t, 2, e));
  ASSERT_EQ(0, TABLE_Grow(&t));
  EXPECT_EQ(4, TABLE_Capacity(&t));
  ASSERT_EQ(0, TABLE_Get(&t, 1, e));
  EXPECT_EQ(std::string("xyz"), std::string(e, 3));
  ASSERT_EQ(0, TABLE_Get(&t, 3, e));
  EXPECT_EQ(std::string(3, '\0'), std::string(e, 3));
  ASSERT_EQ(0, TABLE_Clear(&t, 1, 0xAB));
  ASSERT_EQ(0, TABLE_Get(&t, 1, e));
  EXPECT_EQ(std::string(3, '\xAB'), std::string(e, 3));
  EXPECT_EQ(-1, TABLE_Clear(&t, 4, 0));
  TABLE_Free(&t);
  EXPECT_EQ(0, TABLE_Capacity(&t));
  EXPECT_EQ(nullptr, t.entries);

  // The capacity never wraps past 65,535 entries.
  ASSERT_EQ(0, TABLE_Create(&t, 1, 40000));
  EXPECT_EQ(-1, TABLE_Grow(&t));
  EXPECT_EQ(40000, TABLE_Capacity(&t));
  TABLE_Free(&t);
}

}  // namespace
