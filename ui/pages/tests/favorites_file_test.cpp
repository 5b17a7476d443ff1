// The favorites export file: a favorite written out and read back as a
// new favorite carries the same settings, name, comment and special-pages
// block, so that writing the copy out again gives the same bytes; files
// shaped to smuggle a block or another model in are refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/devmode_buffers.h"
#include "core/favorites.h"
#include "core/feature_table.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "plat/ui_script.h"
#include "ui/pages/favorites_file.h"
#include "ui/property_sheets.h"
#include "win/heap.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;

// Size limit handed to the store, export and import calls; the favorite numbers used below, 1 to
// 60, stay under it.
constexpr DWORD kMax = 64;
// One front cover record and the end byte after the 4-byte header.
const std::vector<uint8_t> kBlock = {0x07, 0x00, 0x00, 0x00, 1, 14, 2, 9, 0, 1, 1, 1, 0, 3, 0, 0, 0, 0, 0};

// Tests start with an open model, current_ holding the settings the sheet returned, and favorite_
// holding favorite 1. Export names favorite 1 as its base, so a test changes a copy of favorite_
// to get settings that differ from it.
class FavoritesFileTest : public uitest::InstalledPrinterTest {
 protected:
  void SetUp() override {
    uitest::InstalledPrinterTest::SetUp();
    ASSERT_TRUE(model_ = DDD_OpenModel(printer_));
    // The sheet's first opening makes the favorites of the description.
    current_.assign(DM_FULL_SIZE, 0);
    // Queued before the call: DM_PROMPT opens the sheet, and the call returns only once this click
    // has closed it.
    ui::PushActions({ui::Click(IDOK)});
    ASSERT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                          reinterpret_cast<PDEVMODEW>(current_.data()), nullptr,
                                          DM_COPY | DM_PROMPT));
    ui::ResetScript();
    favorite_.assign(DM_FULL_SIZE, 0);
    // Works only after the sheet has been opened once, because that opening creates favorite 1.
    ASSERT_TRUE(STORE_ReadFavorite(printer_, model_, current_.data(), nullptr, 1, favorite_.data(), nullptr, nullptr,
                                   nullptr, nullptr, nullptr, kMax));
  }
  void TearDown() override {
    ui::ResetScript();
    // TearDown also runs when an ASSERT stopped SetUp, so the model may still be null. It is
    // closed before the base fixture goes, having been opened through printer_.
    if (model_ != nullptr) DDD_CloseModel(model_);
    uitest::InstalledPrinterTest::TearDown();
  }
  static uint64_t Number(const std::vector<BYTE>& devmode, uint16_t id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    EXPECT_EQ(0, DM_GetValue(id, devmode.data(), nullptr, &type, &length, &slot)) << id;
    // Keeps only the bytes the value has: a length of 2 gives the mask 0xFFFF. A length of 8 must
    // skip the mask, since shifting a 64-bit number by 64 is undefined.
    return length < 8 ? slot.u & ((uint64_t{1} << (8 * length)) - 1) : slot.u;
  }
  // Switches a 0/1 setting to its other value.
  static void Toggle(std::vector<BYTE>* devmode, uint16_t id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    ASSERT_EQ(0, DM_GetValue(id, devmode->data(), nullptr, &type, &length, &slot)) << id;
    // Only bit 0 counts, so 0 becomes 1 and 1 becomes 0. The type and length just read are used
    // again for the write.
    slot.u = (slot.u & 1) ^ 1;
    ASSERT_EQ(0, DM_SetValue(id, devmode->data(), nullptr, type, length, &slot)) << id;
  }
  static void SetText(std::vector<BYTE>* devmode, uint16_t id, const std::u16string& text) {
    DM_VALUE_SLOT slot{};
    slot.p = text.c_str();
    // The length is in bytes and includes the terminator: "Draft copy" has 10 characters, so 22 is
    // passed.
    ASSERT_EQ(0, DM_SetValue(id, devmode->data(), nullptr, DMT_TEXT, static_cast<uint32_t>((text.size() + 1) * 2),
                             &slot))
        << id;
  }
  static std::string Bytes(const std::u16string& path) {
    std::ifstream in(plat::ToHostPath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened gives "<missing>", which keeps it apart from an empty file and
    // shows in the failure message.
    return in ? text.str() : "<missing>";
  }
  static void Put(const std::u16string& path, const std::string& bytes) { uitest::WriteLayerFile(path, bytes); }
  int Export(const std::vector<BYTE>& settings, LPCWSTR name, LPCWSTR comment, const std::vector<uint8_t>& block,
             const std::u16string& path) {
    // An empty block goes out as a null pointer with size 0, meaning no special pages.
    return FAV_ExportSettings(printer_, model_, current_.data(), nullptr, 1, settings.data(), name, comment,
                              block.empty() ? nullptr : block.data(), static_cast<DWORD>(block.size()), kMax,
                              path.c_str());
  }
  int Import(const std::u16string& path, DWORD number, std::vector<BYTE>* settings, std::u16string* name,
             std::u16string* comment) {
    settings->assign(DM_FULL_SIZE, 0);
    // Room for a name of 32 characters and a comment of 255, each with its terminator. Zeroed, so
    // both read as empty if the import writes nothing.
    WCHAR n[33] = {}, c[256] = {};
    const int ok = FAV_ImportSettings(printer_, model_, current_.data(), nullptr, number, kMax, path.c_str(),
                                      settings->data(), n, c);
    *name = n;
    *comment = c;
    return ok;
  }
  bool Stored(DWORD number) {
    std::vector<BYTE> devmode(DM_FULL_SIZE, 0);
    // The settings read are thrown away; only whether the read succeeds under this number matters.
    return STORE_ReadFavorite(printer_, model_, current_.data(), nullptr, number, devmode.data(), nullptr, nullptr,
                              nullptr, nullptr, nullptr, kMax) != 0;
  }
  std::u16string Path(const char16_t* name) { return DriverFile(name); }
  DDD_MODEL* model_ = nullptr;
  std::vector<BYTE> current_, favorite_;
};

// Written out, read back as favorite 30 and written out again: the same
// bytes, with the changed number and text settings, a comment of three
// lines and the special-pages block carried over.
TEST_F(FavoritesFileTest, AFavoriteComesBackByteForByte) {
  std::vector<BYTE> mine = favorite_;
  Toggle(&mine, 18);
  SetText(&mine, 297, u"Draft copy");
  const std::u16string first = Path(u"first.fav"), second = Path(u"second.fav");
  ASSERT_EQ(1, Export(mine, u"Office: draft", u"one\r\ntwo\r\nthree", kBlock, first));
  const std::string written = Bytes(first);
  EXPECT_NE(std::string::npos, written.find("[297]")) << written;
  EXPECT_NE(std::string::npos, written.find("Data=")) << written;
  EXPECT_NE(std::string::npos, written.find("Num=3")) << written;
  // The marker line is 10 bytes and the block 19, so the last 29 bytes must be exactly these, with
  // nothing after the block.
  ASSERT_EQ(std::string("[Binary]\r\n") + std::string(kBlock.begin(), kBlock.end()),
            written.substr(written.size() - kBlock.size() - 10));

  std::vector<BYTE> imported;
  std::u16string name, comment;
  ASSERT_EQ(1, Import(first, 30, &imported, &name, &comment)) << written;
  EXPECT_EQ(u"Office: draft", name);
  EXPECT_EQ(u"one\r\ntwo\r\nthree", comment);
  std::vector<BYTE> stored(DM_FULL_SIZE, 0);
  void* block = nullptr;
  DWORD blockSize = 0;
  WCHAR storedName[40] = {};
  // Reads from the store, not from the buffer Import filled, to show that the import saved the
  // favorite as well. The block comes back in global memory that the caller frees.
  ASSERT_TRUE(STORE_ReadFavorite(printer_, model_, current_.data(), nullptr, 30, stored.data(), storedName, nullptr,
                                 nullptr, &block, &blockSize, kMax));
  EXPECT_EQ(u"Office: draft", std::u16string(storedName));
  // Must stop the test on a mismatch, or the comparison below could read past the end of kBlock.
  ASSERT_EQ(kBlock.size(), blockSize);
  EXPECT_EQ(0, std::memcmp(kBlock.data(), block, blockSize));
  GlobalFree(block);
  EXPECT_EQ(Number(mine, 18), Number(stored, 18));
  // Rules out a match that only means the toggle was lost and the base value came back.
  EXPECT_NE(Number(favorite_, 18), Number(stored, 18));

  // The settings, name and comment are the ones read back, so a loss on either way shows as a byte
  // difference.
  ASSERT_EQ(1, Export(stored, name.c_str(), comment.c_str(), kBlock, second));
  EXPECT_EQ(written, Bytes(second));
}

// A favorite equal to favorite 1 carries no setting sections, and without
// special pages no block.
TEST_F(FavoritesFileTest, TheBaseItselfCarriesOnlyItsHeader) {
  const std::u16string path = Path(u"base.fav");
  ASSERT_EQ(1, Export(favorite_, u"Same", u"", {}, path));
  const std::string written = Bytes(path);
  EXPECT_EQ(std::string::npos, written.find("[Binary]")) << written;
  EXPECT_EQ(std::string::npos, written.find("BinarySize")) << written;
  EXPECT_EQ(std::string::npos, written.find("Data=")) << written;
  std::vector<BYTE> imported;
  std::u16string name, comment;
  // A file with no setting sections is still a valid favorite.
  ASSERT_EQ(1, Import(path, 31, &imported, &name, &comment));
  EXPECT_EQ(u"", comment);
}

// Files that are not what they claim are refused whole: nothing is stored.
TEST_F(FavoritesFileTest, CraftedFilesAreRefused) {
  const std::u16string good = Path(u"good.fav");
  std::vector<BYTE> mine = favorite_;
  // Makes the settings differ from favorite 1, so the file has a "Data=" line for the last case to
  // spoil.
  Toggle(&mine, 18);
  ASSERT_EQ(1, Export(mine, u"Good", u"c", kBlock, good));
  const std::string text = Bytes(good);
  const size_t marker = text.rfind("[Binary]\r\n");
  ASSERT_NE(std::string::npos, marker);
  const std::string profile = text.substr(0, marker);
  const std::string block(kBlock.begin(), kBlock.end());
  // Changes the first match only. A missing match is reported, since the case would otherwise test
  // the good file unchanged.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string out = text;
    const size_t at = out.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos) out.replace(at, from.size(), to);
    return out;
  };
  std::string badBlock = block;
  // Byte 4 is the first after the 4-byte header, where the record type stood as 1.
  badBlock[4] = 9;  // no such record type
  // In the first case the new name is 6 bytes longer, so cutting at marker + 11 leaves only
  // "[Bina" of the real marker. Of the sizes, 9000 is over the cap, while 8000 tests a size that
  // only the file's length contradicts.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      // The block's only "[Binary]" sits inside a value.
      {"marker inside a value", replaced("Sel Name=Good", "Sel Name=[Binary]\r\n") .substr(0, marker + 11) + "x" + block.substr(1)},
      {"marker in a value, no real marker", profile + "[Extra]\r\nKey=[Binary]\r\n" + block},
      {"bytes after the block", text + "more"},
      {"block shorter than announced", text.substr(0, text.size() - 3)},
      {"size above the cap", replaced("SPInfo=19", "SPInfo=9000")},
      {"negative size", replaced("SPInfo=19", "SPInfo=-19")},
      {"size past the file", replaced("SPInfo=19", "SPInfo=8000")},
      {"not special pages", profile + "[Binary]\r\n" + badBlock},
      {"model in other letters", replaced("Model Name=", "Model Name=x")},
      {"no name", replaced("Sel Name=Good", "Sel Name=")},
      {"version not a number", replaced("DRVVersion=", "DRVVersion=x")},
      {"setting not a number", replaced("Data=", "Data=1x")},
  };
  // Each case gets its own number, 40 to 51, so a favorite stored wrongly by one case cannot fail
  // the check of the next.
  DWORD number = 40;
  for (const auto& c : cases) {
    const std::u16string path = Path(u"crafted.fav");
    Put(path, c.bytes);
    std::vector<BYTE> imported;
    std::u16string name, comment;
    EXPECT_EQ(0, Import(path, number, &imported, &name, &comment)) << c.what;
    // Checked apart from the result, because an import could report failure after it had already
    // stored something.
    EXPECT_FALSE(Stored(number)) << c.what;
    ++number;
  }
  // The untouched file is taken.
  std::vector<BYTE> imported;
  std::u16string name, comment;
  // Shows that the refusals above come from the changes made and not from the file they started
  // with.
  EXPECT_EQ(1, Import(good, 60, &imported, &name, &comment));
}

// What a text the system code page cannot hold would become is not
// written: the export fails.
TEST_F(FavoritesFileTest, ATextWithoutACodePageFormFailsTheExport) {
  // The name and the comment are tried separately, each with the other one harmless, so both have
  // to be checked by the export.
  EXPECT_EQ(0, Export(favorite_, u"\u4E2D\u6587", u"", {}, Path(u"text.fav")));
  EXPECT_EQ(0, Export(favorite_, u"Name", u"\u4E2D", {}, Path(u"text2.fav")));
}

}  // namespace
