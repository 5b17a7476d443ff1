// Descriptions that do not hold together: every one is refused with status
// 1 (or 2 for what the file simply lacks) and nothing is read outside the
// loaded bytes (the sanitizer build checks that part).
#include <cstring>
#include <functional>

#include "ddd_test_support.h"
#include "sysroot_fixture.h"

using namespace ddd_test;

namespace {

const char* const kBase = R"(
format 0x2000
version "V:1.0.0"
header { job_info_numbers [1, 2, 3] resource_modules ["x.rsb"] }
size 1 { first 2100 2970 second 0 0 }
paper 9 { name "A4" size 1 area 1 margins 1 media 1 }
feature 4 {
  name "Paper"
  option { name "A4" link paper 9 value u16 9 constraints1 [c] }
  option { name "A5" value u16 11 }
}
constraint1 c { condition { feature 4 value array 1 } flagged [ { feature 4 value u16 9 flag 1 } ] }
array 1 { type u16 elements [1 2] }
font 1 { name "F" texts1 ["a"] data [1 2 3] entries [u16 1] }
picture 1 { kind 1 data [1 2 3 4] }
favorite 1 { name "Fav" entries [ { feature 4 value u16 9 } ] }
)";

class DddMalformed : public pcltest::SysRootTest {
 protected:
  void SetUp() override { base_ = Compile(kBase); }

  const ddc::RecordPlace& Place(uint16_t type, uint16_t id) {
    const ddc::RecordPlace* p = PlaceOf(base_, type, id);
    EXPECT_NE(nullptr, p);
    return *p;
  }
  // Offset of the fields after a record's length and ID.
  uint32_t Fields(uint16_t type, uint16_t id) { return Place(type, id).offset + 6; }

  // Loads the bytes and reads one record; the status of the read.
  DDD_STATUS ReadOne(const ddc::Bytes& bytes, uint16_t type, uint16_t id, DWORD option = 0) {
    Readers r;
    DDD_STATUS s = r.LoadBytes(bytes);
    if (s != DDD_OK) return static_cast<DDD_STATUS>(100 + s);
    Rec rec;
    s = DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, type, id, option, rec.out());
    EXPECT_EQ(s == DDD_OK, rec.r != nullptr);
    return s;
  }

  ddc::Output base_;
};

TEST_F(DddMalformed, TheBaseDescriptionReadsWhole) {
  for (const ddc::RecordPlace& p : base_.layout.records) {
    EXPECT_EQ(DDD_OK, ReadOne(base_.main, p.type, p.id)) << p.type << "/" << p.id;
  }
}

// Cut after any byte: loading needs the whole fixed header; after that a
// record reads only when everything it needs lies inside the bytes kept.
TEST_F(DddMalformed, TruncatedFilesNeverReadPastTheEnd) {
  const ddc::Bytes& full = base_.main;
  for (size_t n = 0; n < full.size(); ++n) {
    ddc::Bytes cut(full.begin(), full.begin() + static_cast<long>(n));
    Readers r;
    const DDD_STATUS load = cut.empty() ? DDD_ERR_BAD : r.LoadBytes(cut);
    if (n < DDD_FIXED_HEADER_SIZE) {
      EXPECT_EQ(DDD_ERR_BAD, load) << n;
      continue;
    }
    ASSERT_EQ(DDD_OK, load) << n;
    for (const ddc::RecordPlace& p : base_.layout.records) {
      Rec rec;
      const DDD_STATUS s = DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, p.type, p.id, 0, rec.out());
      if (p.offset + p.size > n) {
        EXPECT_EQ(DDD_ERR_BAD, s) << "cut at " << n << ", type " << p.type;
      }
      if (s != DDD_OK) {
        EXPECT_EQ(nullptr, rec.r);
      }
    }
    for (DWORD field = 1; field <= 41; ++field) DDD_GetHeaderFieldValue(&r.main, field, 2, 0);
    DDD_GetRecordCount(&r.main, DDD_REC_PAPER);
  }
}

TEST_F(DddMalformed, DamagedStructuresAreRefused) {
  const uint32_t directory = base_.layout.directory;
  const uint32_t entryOfPaper = directory + 6 + 8 * 7;  // type 10 is the ninth entry
  const uint32_t paperIndex = base_.layout.index[10];
  const uint32_t featureFields = Fields(4, 4);
  const uint32_t optionList = featureFields + (2 + 6) + 1 + 2 + 2;  // name "Paper" and its NUL
  const uint32_t favoriteEntry = Fields(21, 1) + (2 + 4) + 4 + 2;   // name "Fav", 4 bytes, count
  const uint32_t paperSlot1 = Fields(10, 9) + (2 + 3) + 1;           // name "A4", a byte
  // The offsets above hit what they mean to.
  ASSERT_EQ(2, base_.main[optionList + 4]);
  ASSERT_EQ(4, base_.main[favoriteEntry]);
  ASSERT_EQ(1, base_.main[paperSlot1]);
  struct Case {
    const char* what;
    std::function<void(ddc::Bytes&)> damage;
    uint16_t type;
    uint16_t id;
    DWORD option;
    DDD_STATUS status;
  };
  const Case cases[] = {
      {"field list longer than the file", [](ddc::Bytes& b) { PutU32(b, 224, 0xFFFFFFF0u); }, 10, 9, 0, 1},
      {"directory entry past the end",
       [&](ddc::Bytes& b) { PutU32(b, 224, static_cast<uint32_t>(b.size()) - 228 - 20); }, 10, 9, 0, 1},
      {"index offset past the end", [&](ddc::Bytes& b) { PutU32(b, entryOfPaper + 3, 0xFFFFFFF0u); }, 10, 9, 0, 1},
      {"index at the last bytes",
       [&](ddc::Bytes& b) { PutU32(b, entryOfPaper + 3, static_cast<uint32_t>(b.size()) - 3); }, 10, 9, 0, 1},
      {"index length past the end", [&](ddc::Bytes& b) { PutU32(b, paperIndex, 0x7FFFFFFF); }, 10, 9, 0, 1},
      {"row count too large", [&](ddc::Bytes& b) { PutU16(b, paperIndex + 4, 0xFFFF); }, 10, 9, 0, 1},
      {"row count beyond the index length", [&](ddc::Bytes& b) { PutU16(b, paperIndex + 4, 2); }, 10, 9, 0, 1},
      {"row offset past the end", [&](ddc::Bytes& b) { PutU32(b, paperIndex + 6 + 3, 0xFFFFFFFFu); }, 10, 9, 0, 1},
      {"record length overruns the file",
       [&](ddc::Bytes& b) { PutU32(b, Place(10, 9).offset, 0xFFFFFFFFu); }, 10, 9, 0, 1},
      {"record length shorter than its fields", [&](ddc::Bytes& b) { PutU32(b, Place(10, 9).offset, 5); }, 10, 9, 0, 1},
      {"record ID differs from its row", [&](ddc::Bytes& b) { PutU16(b, Place(10, 9).offset + 4, 10); }, 10, 9, 0, 1},
      {"text length overruns the record", [&](ddc::Bytes& b) { PutU16(b, Fields(10, 9), 0xFFFF); }, 10, 9, 0, 1},
      {"list count too large", [&](ddc::Bytes& b) { PutU16(b, optionList + 4, 0xFFFF); }, 4, 4, 0, 1},
      {"list count too large for an option lookup", [&](ddc::Bytes& b) { PutU16(b, optionList + 4, 0xFFFF); }, 4,
       4, 1, 1},
      {"list length past the record", [&](ddc::Bytes& b) { PutU32(b, optionList, 0xFFFF0000u); }, 4, 4, 0, 1},
      {"list length not matching its elements", [&](ddc::Bytes& b) { PutU32(b, optionList, 4); }, 4, 4, 0, 1},
      {"entry count too large", [&](ddc::Bytes& b) { PutU16(b, favoriteEntry - 2, 0xFFFF); }, 21, 1, 0, 1},
      {"entry value longer than 8 bytes", [&](ddc::Bytes& b) { PutU16(b, favoriteEntry + 2 + 1, 9); }, 21, 1, 0, 1},
      {"picture kind 3 with its data", [&](ddc::Bytes& b) { b[Fields(12, 1)] = 3; }, 12, 1, 0, 1},
      {"picture data shorter than its file header",
       [&](ddc::Bytes& b) { PutU32(b, Fields(12, 1) + 1 + 2 + 2 + 2, 13); }, 12, 1, 0, 1},
      {"font data size past the record", [&](ddc::Bytes& b) {
         // name "F" (2 + 2), text2 (2), texts1: count, one length, "a" (2 + 2 + 2), texts2 (2), skipped (2)
         PutU32(b, Fields(11, 1) + 4 + 2 + 6 + 2 + 2, 0xFFFFFFFFu);
       }, 11, 1, 0, 1},
      {"size record of a paper missing", [&](ddc::Bytes& b) { PutU16(b, paperSlot1, 77); }, 10, 9, 0, 2},
  };
  for (const Case& c : cases) {
    ddc::Bytes bytes = base_.main;
    c.damage(bytes);
    EXPECT_EQ(c.status, ReadOne(bytes, c.type, c.id, c.option)) << c.what;
  }
}

TEST_F(DddMalformed, DamagedFieldListIsRefused) {
  // Field 27 holds three numbers; a stored count of 0xFFFF runs past the list.
  ddc::Bytes bytes = base_.main;
  Readers ok;
  ASSERT_EQ(DDD_OK, ok.LoadBytes(bytes));
  const BYTE* f27 = DDD_FindHeaderField(&ok.main, 27);
  ASSERT_NE(nullptr, f27);
  const size_t at = static_cast<size_t>(f27 - ok.main.data);
  EXPECT_EQ(3, f27[0]);
  PutU16(bytes, at, 0xFFFF);
  Readers r;
  ASSERT_EQ(DDD_OK, r.LoadBytes(bytes));
  EXPECT_EQ(0u, DDD_GetHeaderFieldCount(&r.main, 27));
  EXPECT_EQ(nullptr, DDD_FindHeaderField(&r.main, 35));
  EXPECT_EQ(nullptr, DDD_GetHeaderFieldText(&r.main, 35, 0));
  // Fields before it still read; the directory does not depend on the fields.
  EXPECT_NE(nullptr, DDD_FindHeaderField(&r.main, 26));
  Rec paper;
  EXPECT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_PAPER, 9, 0, paper.out()));
}

TEST_F(DddMalformed, ValueArrayRowOfTheLinkedFileIsRefused) {
  ddc::Bytes bytes = base_.main;
  PutU16(bytes, base_.layout.index[20] + 6, 1);  // file code 1: the linked file
  bytes[base_.layout.index[20] + 6] = 1;
  Readers r;
  ASSERT_EQ(DDD_OK, r.LoadBytes(bytes));
  Rec c;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_CONSTRAINT1, 1, 0, c.out()));
  EXPECT_EQ(DDD_ERR_BAD, DDD_ResolveValueArray(&r.main, &c.as<DDD_CONSTRAINT_RECORD>()->condition.value));
  // The value stays as it was.
  EXPECT_EQ(DDD_VT_ARRAY_REF, c.as<DDD_CONSTRAINT_RECORD>()->condition.value.type);
}

// Without a linked file, a row that names it cannot be followed.
TEST_F(DddMalformed, LinkedRowWithoutLinkedFile) {
  ddc::Bytes bytes = base_.main;
  bytes[base_.layout.index[10] + 6] = 1;
  EXPECT_EQ(DDD_ERR_BAD, ReadOne(bytes, 10, 9));
}

TEST_F(DddMalformed, FilesTooSmallForTheHeader) {
  for (size_t n : {size_t{1}, size_t{100}, size_t{223}}) {
    ddc::Bytes cut(base_.main.begin(), base_.main.begin() + static_cast<long>(n));
    Readers r;
    EXPECT_EQ(DDD_ERR_BAD, r.LoadBytes(cut)) << n;
    EXPECT_FALSE(r.main.loaded);
  }
  Readers r;
  EXPECT_EQ(DDD_ERR_BAD, DDD_LoadFromMemory(base_.main.data(), 0, nullptr, 0, &r.main, &r.linked));
}

// With every scratch buffer taken a text cannot be decoded.
TEST_F(DddMalformed, AllScratchBuffersInUse) {
  Readers r;
  ASSERT_EQ(DDD_OK, r.LoadBytes(base_.main));
  for (DDD_SCRATCH& s : r.main.shared->scratch) s.inUse = 1;
  Rec paper;
  EXPECT_EQ(DDD_ERR_MEMORY, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_PAPER, 9, 0, paper.out()));
  EXPECT_EQ(nullptr, paper.r);
  for (DDD_SCRATCH& s : r.main.shared->scratch) s.inUse = 0;
  EXPECT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_PAPER, 9, 0, paper.out()));
}

}  // namespace
