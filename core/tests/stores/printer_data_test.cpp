// Chunked printer-data values, the values by kind, the font substitution
// table and spooler information in new buffers.
#include <cstring>
#include <string>
#include <vector>

#include "core/printer_data.h"
#include "forms_test_support.h"
#include "win/registry.h"

namespace {

using forms_test::Builder;
using forms_test::FormsTest;

// Runs the printer-data store against a test printer and checks what it wrote by two ways, the
// plain spooler calls and the store's own readers. The fixture installs a model with two device
// fonts and opens the printer with full access; the tests then write patterned bytes or font
// tables, read them back and compare them whole. Font tables are compared with all their NULs, so
// a lost terminator shows as well as a wrong name. The buffers that the store and spooler helpers
// hand out are released with GlobalFree.
std::vector<BYTE> Pattern(size_t n) {
  std::vector<BYTE> v(n);
  // 31 is odd, so 256 bytes in a row are all different (7, 38, 69, ...) and a dropped or shifted
  // byte breaks the comparison.
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>(i * 31 + 7);
  return v;
}

// A table from pairs, in its stored form.
std::u16string Table(const std::vector<std::pair<std::u16string, std::u16string>>& pairs) {
  // Each name ends in a NUL and one more NUL closes the table: {A,X},{B,Y} becomes
  // A,0,X,0,B,0,Y,0,0, which is 9 units or 18 bytes. No pairs leave the closing NUL alone.
  std::u16string t;
  for (const auto& p : pairs) {
    t += p.first;
    t += u'\0';
    t += p.second;
    t += u'\0';
  }
  t += u'\0';
  return t;
}
// Copies a table by its measured length, since a string built from the bare pointer would stop at
// the first NUL, after the first face. The measured size is in bytes and counts the closing NUL.
// The table must not be null, so the tests assert that before they call this.
std::u16string AsTable(LPCWSTR table) {
  std::u16string t(table, STORE_FontSubTableSize(table) / sizeof(WCHAR));
  return t;
}

// Gives each test a printer whose model has device fonts with known substitute names, and a handle
// that may change printer data.
class PrinterDataTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    Builder b;
    ddc::FontRecord d;
    d.name = ddc::Text("DevFont D");
    d.texts1 = {ddc::Text("F1"), ddc::Text("F2")};
    b.Add(DDD_REC_FONT, 1, d);
    ddc::FontRecord e;
    e.name = ddc::Text("DevFont E");
    e.texts1 = {ddc::Text("F3")};
    b.Add(DDD_REC_FONT, 2, e);
    Install(b);
    // SetPrinterData needs a handle with administer access, so the handle in use is closed and
    // replaced by one opened with all access.
    ClosePrinter(printer_);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer_, &all));
  }

  // Asks with no buffer, so an existing value answers with an error about the missing room. Only
  // ERROR_FILE_NOT_FOUND counts as absent; another failure would read as present.
  bool Has(const char16_t* name) {
    DWORD type = 0;
    DWORD needed = 0;
    return GetPrinterDataW(printer_, const_cast<LPWSTR>(name), &type, nullptr, 0, &needed) != ERROR_FILE_NOT_FOUND;
  }
  // Asks for the size first and fetches the bytes with a second call. A missing value fails the
  // expectation on that second call.
  std::vector<BYTE> Value(const char16_t* name) {
    DWORD type = 0;
    DWORD needed = 0;
    GetPrinterDataW(printer_, const_cast<LPWSTR>(name), &type, nullptr, 0, &needed);
    std::vector<BYTE> v(needed);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
              GetPrinterDataW(printer_, const_cast<LPWSTR>(name), &type, v.data(), needed, &needed));
    return v;
  }
};

TEST_F(PrinterDataTest, ChunksAreSplitAt768BytesAndReadBackWhole) {
  struct Case {
    DWORD size;
    int result;
    DWORD chunks;
    DWORD lastChunk;
  };
  // The sizes sit on both sides of each limit: 768 bytes fill one chunk and 769 need a second with
  // 1 byte in it. 99 chunks of 768 are 76,032 bytes, the most that is accepted. Size 0 succeeds
  // and has no chunk to check.
  const Case cases[] = {
      {1, 1, 1, 1},         {768, 1, 1, 768}, {769, 1, 2, 1},
      {76032, 1, 99, 768},  {76033, 0, 0, 0}, {0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const auto data = Pattern(c.size);
    // Removes the size value of the round before. Without this the refused 76,033 bytes would find
    // the value left by 76,032 and look as if something had been written.
    DeletePrinterDataW(printer_, const_cast<LPWSTR>(u"BlobSize"));
    EXPECT_EQ(c.result, STORE_WritePrinterDataChunks(printer_, data.data(), c.size, u"Blob", u"BlobSize")) << c.size;
    if (!c.result) {
      EXPECT_FALSE(Has(u"BlobSize")) << "nothing is written for " << c.size;
      continue;
    }
    const auto size = Value(u"BlobSize");
    // The size is stored as four bytes, low byte first: 76,032 is 0x12900 and gives 00 29 01 00.
    // The sizes used here stay below 2^24, so the top byte is 0.
    EXPECT_EQ(std::vector<BYTE>({static_cast<BYTE>(c.size), static_cast<BYTE>(c.size >> 8),
                                 static_cast<BYTE>(c.size >> 16), 0}),
              size);
    if (c.chunks) {
      // Chunk names count from 1, so 769 bytes lie in "Blob1" and "Blob2".
      const std::u16string last = u"Blob" + plat::Utf8ToWide(std::to_string(c.chunks));
      EXPECT_EQ(c.lastChunk, Value(last.c_str()).size()) << c.size;
      EXPECT_EQ(std::vector<BYTE>(data.begin(), data.begin() + std::min<DWORD>(768, c.size)), Value(u"Blob1"));
    }
    void* read = nullptr;
    // Starts at a value that no case has, so that the read of 0 bytes must really set it.
    DWORD readSize = 12345;
    ASSERT_EQ(1, STORE_ReadPrinterDataChunks(printer_, &read, &readSize, u"Blob", u"BlobSize")) << c.size;
    EXPECT_EQ(c.size, readSize);
    EXPECT_EQ(data, std::vector<BYTE>(static_cast<BYTE*>(read), static_cast<BYTE*>(read) + readSize));
    GlobalFree(read);
  }

  // A chunk that is missing or shorter than its share fails the read.
  const auto data = Pattern(1000);
  // 1,000 bytes are a chunk of 768 and one of 232; the second is then replaced by one of only 10
  // bytes.
  ASSERT_EQ(1, STORE_WritePrinterDataChunks(printer_, data.data(), 1000, u"Blob", u"BlobSize"));
  BYTE shortChunk[10] = {};
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
            SetPrinterDataW(printer_, const_cast<LPWSTR>(u"Blob2"), REG_BINARY, shortChunk, sizeof(shortChunk)));
  // Both outputs start out set, to show that a failed read clears them and leaves no stale pointer
  // for a caller to free.
  void* read = reinterpret_cast<void*>(1);
  DWORD readSize = 5;
  EXPECT_EQ(0, STORE_ReadPrinterDataChunks(printer_, &read, &readSize, u"Blob", u"BlobSize"));
  EXPECT_EQ(nullptr, read);
  EXPECT_EQ(0u, readSize);
  EXPECT_EQ(0, STORE_ReadPrinterDataChunks(printer_, &read, &readSize, u"Nothing", u"NothingSize"));
  // A size value that asks for 100 chunks is not read.
  const DWORD huge = 76033;
  // Set with the plain spooler call, because the store's own writer refuses this size.
  SetPrinterDataW(printer_, const_cast<LPWSTR>(u"BlobSize"), REG_DWORD, reinterpret_cast<BYTE*>(const_cast<DWORD*>(&huge)), 4);
  EXPECT_EQ(0, STORE_ReadPrinterDataChunks(printer_, &read, &readSize, u"Blob", u"BlobSize"));
}

TEST_F(PrinterDataTest, ValuesByKind) {
  // The row number is the kind, so the order of the rows matters.
  const char16_t* names[][2] = {{u"FontSubTable", u"FontSubTableSize"},
                                {u"SysTTFontList", u"SysTTFontListSize"},
                                {u"PrinterData", u"PrinterDataSize"},
                                {u"UserSettingInfo", u"UserSettingInfoSize"},
                                {u"PaperMarginArray", u"PaperMarginArraySize"}};
  for (DWORD kind = 0; kind < 5; ++kind) {
    // 800 bytes and a few more make two chunks, 768 and 32 for kind 0. The size differs from kind
    // to kind, so a value taken from another kind would show.
    const auto data = Pattern(800 + kind);
    ASSERT_EQ(1, STORE_WriteChunksByKind(printer_, data.data(), static_cast<DWORD>(data.size()), kind)) << kind;
    EXPECT_EQ(static_cast<size_t>(768), Value((std::u16string(names[kind][0]) + u"1").c_str()).size());
    DWORD size = 0;
    // A null buffer asks for the size alone.
    ASSERT_EQ(1, STORE_ReadChunksByKind(printer_, kind, nullptr, &size));
    EXPECT_EQ(data.size(), size);
    std::vector<BYTE> buffer(size + 10, 0xEE);
    // One byte too few is refused before anything is copied; the 0xEE filling shows it.
    DWORD small = size - 1;
    EXPECT_EQ(0, STORE_ReadChunksByKind(printer_, kind, buffer.data(), &small));
    EXPECT_EQ(std::vector<BYTE>(size + 10, 0xEE), buffer) << "nothing read into a buffer too small";
    // On input this is the room in the buffer, on return the bytes read: kind 0 passes 810 and
    // gets 800.
    DWORD room = size + 10;
    ASSERT_EQ(1, STORE_ReadChunksByKind(printer_, kind, buffer.data(), &room));
    EXPECT_EQ(size, room);
    EXPECT_EQ(data, std::vector<BYTE>(buffer.begin(), buffer.begin() + size));
    // Deleting must take the size value and both chunks.
    EXPECT_EQ(1, STORE_DeleteChunksByKind(printer_, kind));
    EXPECT_FALSE(Has(names[kind][1]));
    EXPECT_FALSE(Has((std::u16string(names[kind][0]) + u"1").c_str()));
    EXPECT_FALSE(Has((std::u16string(names[kind][0]) + u"2").c_str()));
    EXPECT_EQ(0, STORE_ReadChunksByKind(printer_, kind, nullptr, &size));
    EXPECT_EQ(0u, size);
  }
  const BYTE one = 1;
  DWORD size = 0;
  // Kinds run from 0 to 4, so 5 is the first one refused. A size of 0 is refused here too,
  // although STORE_WritePrinterDataChunks accepts it.
  EXPECT_EQ(0, STORE_WriteChunksByKind(printer_, &one, 1, 5));
  EXPECT_EQ(0, STORE_WriteChunksByKind(printer_, &one, 0, 0));
  EXPECT_EQ(0, STORE_WriteChunksByKind(nullptr, &one, 1, 0));
  EXPECT_EQ(0, STORE_ReadChunksByKind(printer_, 5, nullptr, &size));
  EXPECT_EQ(0, STORE_DeleteChunksByKind(printer_, 5));
  // Deleting what is not there counts as success, while reading it fails.
  EXPECT_EQ(1, STORE_DeleteChunksByKind(printer_, 0));  // never written
}

TEST_F(PrinterDataTest, FontSubstitutionTableEdits) {
  const std::u16string ab = Table({{u"A", u"X"}, {u"B", u"Y"}});
  struct Case {
    const char16_t* face;
    const char16_t* device;
    std::u16string expected;
  };
  // A changed pair keeps its place, a new one goes to the end, and a null device removes the pair.
  // Removing a face that is not in the table gives back an equal table, not null.
  const Case cases[] = {
      {u"B", u"Z", Table({{u"A", u"X"}, {u"B", u"Z"}})},
      {u"A", u"Longer Name", Table({{u"A", u"Longer Name"}, {u"B", u"Y"}})},
      {u"A", nullptr, Table({{u"B", u"Y"}})},
      {u"B", nullptr, Table({{u"A", u"X"}})},
      {u"C", u"W", Table({{u"A", u"X"}, {u"B", u"Y"}, {u"C", u"W"}})},
      {u"Q", nullptr, ab},
      {u"a", nullptr, ab},  // faces are compared exactly
  };
  for (const Case& c : cases) {
    // The result is a new buffer even when nothing changed, so each one is freed.
    LPWSTR out = STORE_SetFontSubstitute(ab.c_str(), c.face, c.device);
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(c.expected, AsTable(out)) << plat::WideToUtf8(c.face);
    GlobalFree(out);
  }
  EXPECT_EQ(std::u16string(u"Y"), STORE_FindFontSubstitute(ab.c_str(), u"B"));
  EXPECT_EQ(nullptr, STORE_FindFontSubstitute(ab.c_str(), u"b"));
  EXPECT_EQ(nullptr, STORE_FindFontSubstitute(ab.c_str(), u"X"));  // a device font is no face
  EXPECT_EQ(nullptr, STORE_SetFontSubstitute(nullptr, u"A", u"X"));
  EXPECT_EQ(nullptr, STORE_SetFontSubstitute(ab.c_str(), nullptr, u"X"));
  // The empty table, and a pair too long to append.
  const std::u16string empty(1, u'\0');
  // The empty table is its closing NUL alone, one unit of 2 bytes.
  EXPECT_EQ(2u, STORE_FontSubTableSize(empty.c_str()));
  LPWSTR one = STORE_SetFontSubstitute(empty.c_str(), u"Face", u"Dev");
  ASSERT_NE(nullptr, one);
  EXPECT_EQ(Table({{u"Face", u"Dev"}}), AsTable(one));
  GlobalFree(one);
  // With their NULs the two names take 82 units. Such a pair gives null instead of a table with a
  // cut name.
  const std::u16string longFace(40, u'f');
  const std::u16string longDevice(40, u'd');
  EXPECT_EQ(nullptr, STORE_SetFontSubstitute(empty.c_str(), longFace.c_str(), longDevice.c_str()));
}

TEST_F(PrinterDataTest, DefaultTableAndItsPlaceInPrinterData) {
  forms_test::TableModel model(DDD_OpenModel(printer_));
  ASSERT_NE(nullptr, model.m);
  LPWSTR table = STORE_BuildDefaultFontSubTable(model.m);
  ASSERT_NE(nullptr, table);
  // Each substitute name of a font becomes a face and the font's own name its device font, in the
  // order of the records and of the names in them.
  const std::u16string expected = Table({{u"F1", u"DevFont D"}, {u"F2", u"DevFont D"}, {u"F3", u"DevFont E"}});
  EXPECT_EQ(expected, AsTable(table));
  GlobalFree(table);
  EXPECT_EQ(nullptr, STORE_BuildDefaultFontSubTable(nullptr));

  // Without a stored table the printer's is the default; set-up stores it.
  EXPECT_EQ(nullptr, STORE_ReadFontSubTable(printer_));
  table = STORE_GetFontSubTable(printer_);
  ASSERT_NE(nullptr, table);
  EXPECT_EQ(expected, AsTable(table));
  GlobalFree(table);
  ASSERT_EQ(1, STORE_InitFontSubTable(printer_, model.m));
  const auto size = Value(u"FontSubTableSize");
  // Three pairs of 13 units and the closing NUL are 40 units, 80 bytes, so the low byte holds the
  // whole size.
  EXPECT_EQ(static_cast<BYTE>(expected.size() * 2), size[0]);

  // A table of the printer stays as it is at set-up.
  const std::u16string mine = Table({{u"Mine", u"Other"}});
  // Differs from the default table, so a set-up that overwrote it would be noticed.
  ASSERT_EQ(1, STORE_WriteFontSubTable(printer_, mine.c_str()));
  ASSERT_EQ(1, STORE_InitFontSubTable(printer_, model.m));
  table = STORE_GetFontSubTable(printer_);
  ASSERT_NE(nullptr, table);
  EXPECT_EQ(mine, AsTable(table));
  GlobalFree(table);
  EXPECT_EQ(0, STORE_WriteFontSubTable(printer_, nullptr));

  // A model without device fonts gives the empty table.
  Builder b;
  Install(b, u"C:\\drv\\nofonts.ddd");
  forms_test::TableModel bare(DDD_OpenModelFromPath(u"C:\\drv\\nofonts.ddd"));
  ASSERT_NE(nullptr, bare.m);
  table = STORE_BuildDefaultFontSubTable(bare.m);
  ASSERT_NE(nullptr, table);
  // No fonts still give a table that can be searched and extended, unlike a null model, which
  // gives null.
  EXPECT_EQ(std::u16string(1, u'\0'), AsTable(table));
  GlobalFree(table);
}

TEST_F(PrinterDataTest, DefaultTableGrowsPastItsFirstBuffer) {
  Builder b;
  ddc::FontRecord d;
  d.name = ddc::Text("Device");
  // The 120 pairs and the closing NUL come to 2,651 units, or 5,302 bytes. The numbers in the
  // faces make a pair that is lost or moved while the buffer grows visible.
  for (int i = 0; i < 120; ++i) d.texts1.push_back(ddc::Text("Face number " + std::to_string(i)));
  b.Add(DDD_REC_FONT, 1, d);
  Install(b, u"C:\\drv\\many.ddd");
  forms_test::TableModel model(DDD_OpenModelFromPath(u"C:\\drv\\many.ddd"));
  ASSERT_NE(nullptr, model.m);
  LPWSTR table = STORE_BuildDefaultFontSubTable(model.m);
  ASSERT_NE(nullptr, table);
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  for (int i = 0; i < 120; ++i) pairs.push_back({plat::Utf8ToWide("Face number " + std::to_string(i)), u"Device"});
  EXPECT_EQ(Table(pairs), AsTable(table));
  GlobalFree(table);
}

TEST_F(PrinterDataTest, SpoolerInformationInNewBuffers) {
  auto* info = static_cast<PRINTER_INFO_2W*>(UTIL_GetPrinterInfo(printer_, 2));
  ASSERT_NE(nullptr, info);
  // The name lies in the same block as the structure, so it is compared before the block is freed.
  EXPECT_EQ(std::u16string(kPrinterName), info->pPrinterName);
  GlobalFree(info);
  auto* driver = static_cast<DRIVER_INFO_2W*>(UTIL_GetPrinterDriverInfo(printer_, 2));
  ASSERT_NE(nullptr, driver);
  EXPECT_EQ(std::u16string(kDriverName), driver->pName);
  GlobalFree(driver);
  EXPECT_EQ(nullptr, UTIL_GetPrinterInfo(nullptr, 2));
  EXPECT_EQ(nullptr, UTIL_GetPrinterInfo(printer_, 77));
  EXPECT_EQ(nullptr, UTIL_GetPrinterDriverInfo(nullptr, 2));
}

}  // namespace
