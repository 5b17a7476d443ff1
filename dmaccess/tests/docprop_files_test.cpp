// Document-properties files: written from sections, read back and split,
// and only ever inside the driver's own temporary folder.
#include <sys/stat.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "dma_fixture.h"
#include "plat/sysroot.h"
#include "win/file.h"

namespace {

// Builds tagged byte sections by hand and checks how the document-properties calls write them to a
// file and split them again. The section builders put a wide tag and a little-endian length or
// count in front of filler bytes that differ by section, so a misplaced copy shows up. The fixture
// creates the driver's temporary folder and stores a path straight into item 374 (document
// properties) or 375 (one-time file), which must happen before a call is to touch a file. Tests
// then compare the file, read through the host path, with what the calls took or returned.
std::vector<uint8_t> Tagged(const char* tag, size_t headerBytes, uint32_t length, uint8_t fill) {
  std::vector<uint8_t> part(headerBytes + length, fill);
  std::memset(part.data(), 0, headerBytes);
  for (size_t i = 0; tag[i] != 0; ++i) part[2 * i] = static_cast<uint8_t>(tag[i]);
  const size_t at = headerBytes - 4;
  for (int i = 0; i < 4; ++i) part[at + i] = static_cast<uint8_t>(length >> (8 * i));
  return part;
}

// The header is 24 bytes because the version sits at offset 16, ahead of the length at offset 20.
// The default 21024 (0x5220) is stored as 20 52 00 00. Tagged has already written the length, so
// only the version is added here.
std::vector<uint8_t> Ndev(uint32_t length, uint32_t version = 21024) {
  std::vector<uint8_t> part = Tagged("NDEV001", 24, length, 0x11);
  for (int i = 0; i < 4; ++i) part[16 + i] = static_cast<uint8_t>(version >> (8 * i));
  return part;
}

// The count in the header and the number of 742-byte entries that follow are separate arguments,
// so a test can make them disagree. The first 18 bytes are cleared for the 16-byte wide tag with
// its terminator and the count at offset 16.
std::vector<uint8_t> Fax(uint16_t count, uint16_t entries) {
  std::vector<uint8_t> part(1442 + 742 * static_cast<size_t>(entries), 0x44);
  std::memset(part.data(), 0, 18);
  const char* tag = "DFAX001";
  for (int i = 0; tag[i] != 0; ++i) part[2 * i] = static_cast<uint8_t>(tag[i]);
  part[16] = static_cast<uint8_t>(count);
  part[17] = static_cast<uint8_t>(count >> 8);
  return part;
}

class DocPropTest : public dmatest::DmaContextTest {
 protected:
  // Leaves folder_ ending in a backslash, so tests append a bare file name. The results of
  // CreateDirectoryW are ignored because either folder may already exist.
  void SetUp() override {
    WCHAR temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    folder_ = std::u16string(temp);
    if (folder_.back() != u'\\') folder_ += u'\\';
    CreateDirectoryW(folder_.c_str(), nullptr);
    folder_ += u"pcldrv\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
  }

  // Writes the field directly in the buffers, bypassing the item calls. The size check leaves room
  // for the terminator, and clearing the whole field first removes the tail of a longer earlier
  // path.
  void SetPath(DWORD item, const std::u16string& path) {
    uint32_t size = 0;
    uint8_t* p = At(static_cast<DM_FEATURE_ID>(item), &size);
    ASSERT_LE((path.size() + 1) * 2, size);
    std::memset(p, 0, size);
    std::memcpy(p, path.data(), path.size() * 2);
  }
  std::string Host(const std::u16string& path) { return plat::ToHostPath(path); }
  bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  // A file that cannot be opened also gives an empty vector, so a test that expects an empty file
  // has to check Exists as well.
  std::vector<uint8_t> ReadAll(const std::u16string& path) {
    std::vector<uint8_t> data;
    FILE* f = std::fopen(Host(path).c_str(), "rb");
    if (f == nullptr) return data;
    int c;
    while ((c = std::fgetc(f)) != EOF) data.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return data;
  }
  void WriteAll(const std::u16string& path, const std::vector<uint8_t>& data) {
    FILE* f = std::fopen(Host(path).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  // Keeps a pointer into the vector's storage: the vector must outlive the blocks and must not be
  // resized while they are in use.
  static void Point(DMA_DOCPROP_BLOCKS* blocks, DWORD index, std::vector<uint8_t>& part) {
    blocks->part[index].buffer = part.data();
    blocks->part[index].size = static_cast<DWORD>(part.size());
  }

  std::u16string folder_;
};

TEST_F(DocPropTest, ExtractThenReplaceGivesBackTheSections) {
  const std::u16string path = folder_ + u"job.dp";
  SetPath(374, path);
  std::vector<uint8_t> ndev = Ndev(4268);
  std::vector<uint8_t> tmb = Tagged("TMBINFO", 20, 5452, 0x22);
  std::vector<uint8_t> sp = Tagged("SPINFO", 20, 37, 0x33);
  std::vector<uint8_t> fax = Fax(2, 2);
  DMA_DOCPROP_BLOCKS out{};
  Point(&out, DMA_PART_NDEV, ndev);
  Point(&out, DMA_PART_TMBINFO, tmb);
  Point(&out, DMA_PART_FAX, fax);
  Point(&out, DMA_PART_SPINFO, sp);
  ASSERT_EQ(DMA_ExtractDocPropEx(&ctx_, &out), DMA_OK);

  // The file: the sections in the order NDEV001, TMBINFO, SPINFO, fax list.
  std::vector<uint8_t> expected(ndev);
  expected.insert(expected.end(), tmb.begin(), tmb.end());
  expected.insert(expected.end(), sp.begin(), sp.end());
  expected.insert(expected.end(), fax.begin(), fax.end());
  EXPECT_EQ(ReadAll(path), expected);
  // Readable by its owner alone.
  struct stat st {};
  ASSERT_EQ(stat(Host(path).c_str(), &st), 0);
  // The mask covers the group and other permission bits.
  EXPECT_EQ(st.st_mode & 0077, 0u);

  // A size query first, then the parts into buffers of those sizes.
  DMA_DOCPROP_BLOCKS in{};
  // With every buffer null the call only reports the size of each part.
  EXPECT_EQ(DMA_ReplaceDocProp(&ctx_, &in), DMA_E_MORE_DATA);
  EXPECT_EQ(in.part[DMA_PART_NDEV].size, ndev.size());
  EXPECT_EQ(in.part[DMA_PART_TMBINFO].size, tmb.size());
  EXPECT_EQ(in.part[DMA_PART_FAX].size, fax.size());
  EXPECT_EQ(in.part[DMA_PART_SPINFO].size, sp.size());
  std::vector<uint8_t> parts[4];
  for (DWORD i = 0; i < 4; ++i) {
    parts[i].assign(in.part[i].size, 0);
    in.part[i].buffer = parts[i].data();
  }
  ASSERT_EQ(DMA_ReplaceDocProp(&ctx_, &in), DMA_OK);
  EXPECT_EQ(parts[DMA_PART_NDEV], ndev);
  EXPECT_EQ(parts[DMA_PART_TMBINFO], tmb);
  EXPECT_EQ(parts[DMA_PART_FAX], fax);
  EXPECT_EQ(parts[DMA_PART_SPINFO], sp);

  // The same name again replaces the file (here without a fax list).
  out.part[DMA_PART_FAX] = {nullptr, 0};
  ASSERT_EQ(DMA_ExtractDocProp(&ctx_, &out), DMA_OK);
  // The file shrinks from 12747 to 9821 bytes (4292 + 5472 + 57), so this also shows that nothing
  // of the earlier, longer file remains.
  EXPECT_EQ(ReadAll(path).size(), ndev.size() + tmb.size() + sp.size());
}

// The sections themselves are well formed, so a refusal can only come from the path.
TEST_F(DocPropTest, PathsOutsideTheDriverTempFolderAreRefused) {
  std::vector<uint8_t> ndev = Ndev(8);
  std::vector<uint8_t> tmb = Tagged("TMBINFO", 20, 0, 0);
  std::vector<uint8_t> sp = Tagged("SPINFO", 20, 0, 0);
  std::vector<uint8_t> fax = Fax(0, 0);
  DMA_DOCPROP_BLOCKS blocks{};
  Point(&blocks, DMA_PART_NDEV, ndev);
  Point(&blocks, DMA_PART_TMBINFO, tmb);
  Point(&blocks, DMA_PART_FAX, fax);
  Point(&blocks, DMA_PART_SPINFO, sp);

  WCHAR windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  // In order: another folder, a step up out of the folder, a subfolder, a stream name, a name
  // without a folder, and the folder without a file name.
  const std::u16string elsewhere[] = {
      std::u16string(windows) + u"\\job.dp",
      folder_ + u"..\\job.dp",
      folder_ + u"sub\\job.dp",
      folder_ + u"job.dp:stream",
      u"job.dp",
      folder_,
  };
  for (const std::u16string& path : elsewhere) {
    SetPath(374, path);
    SetPath(375, path);
    EXPECT_EQ(DMA_ExtractDocPropEx(&ctx_, &blocks), DMA_E_DOCPROP_OPEN);
    EXPECT_EQ(DMA_ExtractOneTimeEx(&ctx_, &blocks), DMA_E_ONETIME_CREATE);
    EXPECT_EQ(DMA_ReplaceDocProp(&ctx_, &blocks), DMA_E_DOCPROP_OPEN);
  }
  EXPECT_FALSE(Exists(std::u16string(windows) + u"\\job.dp"));
  // Seven characters are the length of "pcldrv" and its backslash, which leaves the parent folder
  // that the ".." path leads to.
  EXPECT_FALSE(Exists(folder_.substr(0, folder_.size() - 7) + u"job.dp"));

  // A missing file inside the folder cannot be opened either.
  SetPath(374, folder_ + u"missing.dp");
  EXPECT_EQ(DMA_ReplaceDocProp(&ctx_, &blocks), DMA_E_DOCPROP_OPEN);
}

// Items 374 and 375 are still empty in the fresh buffers. One zeroed vector can stand in for all
// four parts, even without tags, because with an empty path the calls succeed without using the
// contents.
TEST_F(DocPropTest, EmptyPathTouchesNoFileAndMissingBuffersFail) {
  std::vector<uint8_t> part(24);
  DMA_DOCPROP_BLOCKS blocks{};
  Point(&blocks, DMA_PART_NDEV, part);
  Point(&blocks, DMA_PART_TMBINFO, part);
  Point(&blocks, DMA_PART_FAX, part);
  Point(&blocks, DMA_PART_SPINFO, part);
  EXPECT_EQ(DMA_ExtractDocPropEx(&ctx_, &blocks), DMA_OK);
  EXPECT_EQ(DMA_ExtractOneTimeEx(&ctx_, &blocks), DMA_OK);
  EXPECT_EQ(DMA_ReplaceDocProp(&ctx_, &blocks), DMA_OK);

  SetPath(374, folder_ + u"a.dp");
  blocks.part[DMA_PART_SPINFO].buffer = nullptr;
  EXPECT_EQ(DMA_ExtractDocPropEx(&ctx_, &blocks), DMA_E_FAILED);
  // The missing buffer has to be noticed before the file is created, or an empty file would be
  // left behind.
  EXPECT_FALSE(Exists(folder_ + u"a.dp"));
  EXPECT_EQ(DMA_ExtractDocPropEx(nullptr, &blocks), DMA_E_FAILED);
  EXPECT_EQ(DMA_ExtractDocPropEx(&ctx_, nullptr), DMA_E_FAILED);
  blocks.part[DMA_PART_FAX].buffer = nullptr;
  // Item 375 is still empty here, yet the call fails: a missing fax buffer counts even when there
  // is no path to write to.
  EXPECT_EQ(DMA_ExtractOneTimeEx(&ctx_, &blocks), DMA_E_FAILED);
}

TEST_F(DocPropTest, OneTimeFileHoldsTheFaxListAlone) {
  const std::u16string path = folder_ + u"once.fx";
  SetPath(375, path);
  std::vector<uint8_t> fax = Fax(1, 1);
  DMA_DOCPROP_BLOCKS blocks{};
  Point(&blocks, DMA_PART_FAX, fax);
  // The other three parts have null buffers, which this call accepts, unlike the
  // document-properties one.
  ASSERT_EQ(DMA_ExtractOneTime(&ctx_, &blocks), DMA_OK);
  EXPECT_EQ(ReadAll(path), fax);

  // A size of 0 leaves an empty file.
  blocks.part[DMA_PART_FAX].size = 0;
  ASSERT_EQ(DMA_ExtractOneTimeEx(&ctx_, &blocks), DMA_OK);
  EXPECT_TRUE(Exists(path));
  EXPECT_TRUE(ReadAll(path).empty());
}

TEST_F(DocPropTest, StreamsAreSplitOrRefused) {
  const std::u16string path = folder_ + u"in.dp";
  SetPath(374, path);
  std::vector<uint8_t> ndev = Ndev(4);
  std::vector<uint8_t> tmb = Tagged("TMBINFO", 20, 6, 0x22);
  std::vector<uint8_t> sp = Tagged("SPINFO", 20, 2, 0x33);
  auto join = [](std::initializer_list<const std::vector<uint8_t>*> parts) {
    std::vector<uint8_t> all;
    for (const auto* p : parts) all.insert(all.end(), p->begin(), p->end());
    return all;
  };
  std::vector<uint8_t> cut = Ndev(40);
  // The header announces 40 bytes of data, but 50 - 24 leaves only 26.
  cut.resize(50);
  std::vector<uint8_t> big(12000);
  DMA_DOCPROP_BLOCKS blocks{};
  // Each part gets its own 3000-byte slice of one zeroed buffer, so the checks below can find part
  // i at 3000 * i.
  for (DWORD i = 0; i < 4; ++i) blocks.part[i] = {big.data() + 3000 * i, 3000};

  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    DMA_RESULT result;
  } cases[] = {
      {"fewer than 20 bytes: no parts", std::vector<uint8_t>(19, 0), DMA_OK},
      {"20 bytes start with TMBINFO", Tagged("TMBINFO", 20, 0, 0), DMA_OK},
      {"version 21023", Ndev(4, 21023), DMA_E_DOCPROP_MALFORMED},
      {"NDEV001 longer than the file", cut, DMA_E_DOCPROP_MALFORMED},
      {"wrong second tag", join({&ndev, &sp}), DMA_E_DOCPROP_MALFORMED},
      {"fax count 2 with one entry", join({&ndev, &tmb, &sp}), DMA_E_DOCPROP_MALFORMED},
      {"fax count 2 with three entries", join({&ndev, &tmb, &sp}), DMA_OK},
  };
  std::vector<uint8_t> shortFax = Fax(2, 1);
  std::vector<uint8_t> longFax = Fax(2, 3);
  // The fax lists are appended by position in the table: a case inserted before these two shifts
  // the indices 5 and 6, also where cases[6] is used again below.
  cases[5].stream.insert(cases[5].stream.end(), shortFax.begin(), shortFax.end());
  cases[6].stream.insert(cases[6].stream.end(), longFax.begin(), longFax.end());
  for (const Case& c : cases) {
    WriteAll(path, c.stream);
    EXPECT_EQ(DMA_ReplaceDocProp(&ctx_, &blocks), c.result) << c.what;
  }
  // The last case copied its fax list without the surplus entry, and the
  // caller's sizes stayed.
  EXPECT_EQ(blocks.part[DMA_PART_FAX].size, 3000u);
  std::vector<uint8_t> faxBuffer(big.begin() + 6000, big.begin() + 6000 + 1442 + 2 * 742);
  EXPECT_EQ(faxBuffer, std::vector<uint8_t>(longFax.begin(), longFax.begin() + 1442 + 2 * 742));
  // The first byte after the two counted entries. The surplus entry is filled with 0x44, so a zero
  // shows that copying stopped at 1442 + 2 * 742 = 2926 bytes.
  EXPECT_EQ(big[6000 + 1442 + 2 * 742], 0);
  std::vector<uint8_t> spBuffer(big.begin() + 9000, big.begin() + 9000 + sp.size());
  EXPECT_EQ(spBuffer, sp);

  // Under 20 bytes and a missing buffer: a size query of four zero sizes.
  WriteAll(path, std::vector<uint8_t>(10, 0));
  blocks.part[DMA_PART_NDEV].buffer = nullptr;
  // The same kind of short file gave DMA_OK above with all buffers present; a single missing one
  // turns the call into a size query.
  EXPECT_EQ(DMA_ReplaceDocProp(&ctx_, &blocks), DMA_E_MORE_DATA);
  for (DWORD i = 0; i < 4; ++i) EXPECT_EQ(blocks.part[i].size, 0u) << i;

  // A fax list needs its buffer: sizes reported, nothing copied.
  WriteAll(path, cases[6].stream);
  // The query above set the sizes to 0, so buffers and sizes are both restored.
  for (DWORD i = 0; i < 4; ++i) blocks.part[i] = {big.data() + 3000 * i, 3000};
  std::memset(big.data(), 0, big.size());
  blocks.part[DMA_PART_FAX].buffer = nullptr;
  EXPECT_EQ(DMA_ReplaceDocProp(&ctx_, &blocks), DMA_E_MORE_DATA);
  // The reported size follows the count of 2 in the header, not the three entries in the file.
  EXPECT_EQ(blocks.part[DMA_PART_FAX].size, 1442u + 2 * 742);
  // Any copied section would start with a tag letter, so a zero here means the first part was not
  // written.
  EXPECT_EQ(big[0], 0);
}

}  // namespace
