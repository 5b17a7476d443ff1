// The settings bundle as a document-properties file and as stored values in
// printer data and in the per-user key.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/feature_table.h"
#include "core/printer_data.h"
#include "core/settings_bundle.h"
#include "core/user_store.h"
#include "forms_test_support.h"
#include "plat/sysroot.h"
#include "win/file.h"

namespace {

using forms_test::Builder;
using forms_test::FormsTest;

// Checks the settings bundle in the places it can be kept: a file in the driver's temporary
// folder, printer data and the per-user key. Stream builds the expected bytes without the store's
// help, so a save is compared with an independent layout and a load can be fed streams that the
// store would not write. The fixture prepares the extension and two further sections; the tests
// save them, load them again and compare, or damage one part and look at what the load leaves
// behind. Buffers from a load belong to the test and go to GlobalFree.
std::vector<BYTE> Pattern(size_t n, int seed) {
  std::vector<BYTE> v(n);
  // The seed sets the first byte, so sections made with different seeds differ from the start and
  // cannot be taken for each other.
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>(i * 13 + seed);
  return v;
}

// Writes the low byte first: 21,024 is 0x5220 and becomes 20 52 00 00. The four bytes must already
// exist in the vector.
void Put32(std::vector<BYTE>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<BYTE>(x >> (8 * i));
}
// A tag is 8 UTF-16 units filled up with NULs, 16 bytes in all, which is why the numbers that
// follow tags here sit at offset 16. A tag of up to 7 letters keeps a closing NUL.
void PutTag(std::vector<BYTE>& v, size_t at, const char* tag) {
  for (int i = 0; i < 8; ++i) {
    v[at + 2 * i] = static_cast<BYTE>(i < static_cast<int>(strlen(tag)) ? tag[i] : 0);
    v[at + 2 * i + 1] = 0;
  }
}

// A fax list of n destinations.
std::vector<BYTE> FaxList(uint16_t n) {
  // The count at byte 16 must agree with the number of entries behind the header, as the list has
  // no length in bytes of its own.
  std::vector<BYTE> v = Pattern(BUNDLE_FAX_HEADER_BYTES + BUNDLE_FAX_ENTRY_BYTES * n, 5);
  PutTag(v, 0, "DFAX001");
  v[16] = static_cast<BYTE>(n);
  v[17] = static_cast<BYTE>(n >> 8);
  return v;
}

// The stream as the driver lays it out, built here byte by byte.
std::vector<BYTE> Stream(uint32_t version, const std::vector<BYTE>& ext, const std::vector<BYTE>& tmb,
                         const std::vector<BYTE>& sp, const std::vector<BYTE>& fax) {
  // The first header is 24 bytes: the tag, the version at 16 and the size of the extension at 20.
  std::vector<BYTE> s(24);
  PutTag(s, 0, "NDEV001");
  Put32(s, 16, version);
  Put32(s, 20, static_cast<uint32_t>(ext.size()));
  s.insert(s.end(), ext.begin(), ext.end());
  size_t at = s.size();
  // The later headers have no version and take 20 bytes, the tag and the size at 16. They are
  // written even for an empty section.
  s.resize(at + 20);
  PutTag(s, at, "TMBINFO");
  Put32(s, at + 16, static_cast<uint32_t>(tmb.size()));
  s.insert(s.end(), tmb.begin(), tmb.end());
  at = s.size();
  s.resize(at + 20);
  PutTag(s, at, "SPINFO");
  Put32(s, at + 16, static_cast<uint32_t>(sp.size()));
  s.insert(s.end(), sp.begin(), sp.end());
  // The fax list comes last and without a section header: it is whatever follows the special
  // pages, measured by its own count.
  s.insert(s.end(), fax.begin(), fax.end());
  return s;
}

// Copies the buffer and does not free it; the caller still has to. A null pointer gives an empty
// vector, so an absent section compares equal to an empty one.
std::vector<BYTE> Take(void* p, DWORD n) {
  return p ? std::vector<BYTE>(static_cast<BYTE*>(p), static_cast<BYTE*>(p) + n) : std::vector<BYTE>();
}

// Holds one good set of sections, the open model and an empty file in the driver's temporary
// folder, which the tests fill or damage.
class SettingsBundleTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    Builder b;
    b.d.fields[33].texts = {ddc::Text("Software\\Test Vendor\\Users")};
    // A default of the extension (at byte 774 of it).
    b.Feature(DDD_REC_FEATURE, 1804, "Extension value", 1, {{"v", ddc::Value::Uint16(0x1234)}});
    Install(b);
    // The handle is replaced by one with all access, which writing printer data needs, and the
    // model is then opened through the new handle.
    ClosePrinter(printer_);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer_, &all));
    model_.m = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_.m);
    WCHAR temp[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
    folder_ = temp;
    if (folder_.back() != u'\\') folder_ += u'\\';
    // CreateDirectoryW makes only the last part of a path, so the temporary folder has to exist
    // before "pcldrv" is made in it. A folder that is already there makes the call fail, which
    // does no harm here.
    CreateDirectoryW(folder_.c_str(), nullptr);
    folder_ += u"pcldrv\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    file_ = folder_ + u"QZP1.tmp";
    // The file has to be there before a save, because the store writes only into an existing file.
    Put(file_, {});
    ext_ = Pattern(BUNDLE_EXTENSION_BYTES, 1);
    // The extension starts with the number that also stands in the version field of the stream,
    // low byte first.
    ext_[0] = 0x20;  // 21024
    ext_[1] = 0x52;
    tmb_ = Pattern(5452, 2);
    sp_ = Pattern(300, 3);
  }

  void Put(const std::u16string& path, const std::vector<BYTE>& bytes) { model_test::PutFile(path, bytes); }
  // An empty result can mean an empty file or one that did not open; the second case also fails
  // the expectation.
  std::vector<BYTE> Get(const std::u16string& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, f);
    if (f == INVALID_HANDLE_VALUE) return {};
    std::vector<BYTE> v(GetFileSize(f, nullptr));
    DWORD got = 0;
    if (!v.empty()) ReadFile(f, v.data(), static_cast<DWORD>(v.size()), &got, nullptr);
    CloseHandle(f);
    return v;
  }

  forms_test::TableModel model_{nullptr};
  std::u16string folder_;
  std::u16string file_;
  std::vector<BYTE> ext_, tmb_, sp_;
};

TEST_F(SettingsBundleTest, FileIsWrittenByteForByteAndReadBack) {
  const auto fax = FaxList(2);
  // With a path and kind 0 the bundle goes to the file.
  ASSERT_EQ(1, STORE_SaveSettingsBundle(printer_, model_.m, file_.c_str(), 0, fax.data(), static_cast<DWORD>(fax.size()),
                                        ext_.data(), tmb_.data(), 5452, sp_.data(), 300));
  EXPECT_EQ(Stream(21024, ext_, tmb_, sp_, fax), Get(file_));

  std::vector<BYTE> ext(BUNDLE_EXTENSION_BYTES, 0);
  void* faxOut = nullptr;
  void* tmbOut = nullptr;
  void* spOut = nullptr;
  DWORD faxSize = 0, tmbSize = 0, spSize = 0;
  ASSERT_EQ(1, STORE_LoadSettingsBundle(printer_, model_.m, file_.c_str(), 0, &faxOut, &faxSize, ext.data(), &tmbOut,
                                        &tmbSize, &spOut, &spSize));
  EXPECT_EQ(ext_, ext);
  EXPECT_EQ(fax, Take(faxOut, faxSize));
  EXPECT_EQ(tmb_, Take(tmbOut, tmbSize));
  EXPECT_EQ(sp_, Take(spOut, spSize));
  GlobalFree(faxOut);
  GlobalFree(tmbOut);
  GlobalFree(spOut);

  // Without second buffer and special pages the headers say 0.
  ASSERT_EQ(1, STORE_SaveSettingsBundle(printer_, model_.m, file_.c_str(), 0, nullptr, 0, ext_.data(), nullptr, 0,
                                        nullptr, 0));
  // The file held the longer stream from above, so equal bytes also mean that its old end was cut
  // off. What remains is the 24-byte header, the extension and two headers of 20 bytes with size
  // 0.
  EXPECT_EQ(Stream(21024, ext_, {}, {}, {}), Get(file_));
  ASSERT_EQ(1, STORE_LoadSettingsBundle(printer_, model_.m, file_.c_str(), 0, &faxOut, &faxSize, ext.data(), &tmbOut,
                                        &tmbSize, &spOut, &spSize));
  // These pointers still held the buffers freed above, so null shows that the load sets an output
  // even for a section that is absent.
  EXPECT_EQ(nullptr, faxOut);
  EXPECT_EQ(nullptr, tmbOut);
  EXPECT_EQ(0u, tmbSize);
  EXPECT_EQ(nullptr, spOut);

  // A buffer given with a size of 0, or no extension, is refused.
  EXPECT_EQ(0, STORE_SaveSettingsBundle(printer_, model_.m, file_.c_str(), 0, nullptr, 0, ext_.data(), tmb_.data(), 0,
                                        nullptr, 0));
  EXPECT_EQ(0, STORE_SaveSettingsBundle(printer_, model_.m, file_.c_str(), 0, nullptr, 0, nullptr, nullptr, 0, nullptr,
                                        0));
  // A wanted output without its size pointer fails the load.
  EXPECT_EQ(0, STORE_LoadSettingsBundle(printer_, model_.m, file_.c_str(), 0, nullptr, nullptr, ext.data(), &tmbOut,
                                        nullptr, nullptr, nullptr));
}

TEST_F(SettingsBundleTest, MalformedFilesAreRefusedWhole) {
  const auto fax = FaxList(1);
  struct Case {
    const char* what;
    std::vector<BYTE> stream;
    bool wantFax;
    int result;
  };
  auto shorter = Stream(21024, ext_, tmb_, sp_, fax);
  // Takes one byte off the last fax entry, so the count promises more than the stream holds.
  shorter.pop_back();
  auto longer = Stream(21024, ext_, tmb_, sp_, fax);
  longer.push_back(0);
  auto badTag = Stream(21024, ext_, tmb_, sp_, {});
  // Behind the first header and the extension comes the tag "TMBINFO"; this overwrites its first
  // letter.
  badTag[24 + ext_.size()] = 'X';
  auto spLong = Stream(21024, ext_, tmb_, sp_, {});
  // This is the size field of the "SPINFO" header: past the first header, the extension, the
  // 20-byte header and its data, then 16 bytes of tag. It claims 301 bytes where 300 are left.
  Put32(spLong, 24 + ext_.size() + 20 + tmb_.size() + 16, 301);
  auto extLong = Stream(21024, Pattern(BUNDLE_EXTENSION_BYTES + 2, 1), tmb_, sp_, {});
  // A file must have exactly version 21,024, while a stored value may be older. The length of the
  // fax part counts only when the caller asks for the list: the same short stream is refused with
  // it and accepted without it.
  const Case cases[] = {
      {"version 21025", Stream(21025, ext_, tmb_, sp_, {}), false, 0},
      {"version 21023 from a file", Stream(21023, ext_, tmb_, sp_, {}), false, 0},
      {"fax part one byte short", shorter, true, 0},
      {"fax part one byte long", longer, true, 0},
      {"short fax part not wanted", shorter, false, 1},
      {"a wrong tag", badTag, false, 0},
      {"a section longer than the stream", spLong, false, 0},
      {"an extension longer than ours", extLong, false, 0},
      {"a stream shorter than its first header", std::vector<BYTE>(23, 0), false, 0},
      {"an empty file", {}, false, 0},
      {"a good one", Stream(21024, ext_, tmb_, sp_, fax), true, 1},
  };
  for (const Case& c : cases) {
    Put(file_, c.stream);
    // The outputs start with recognisable values. After a refusal the extension must still hold
    // its 0xCC bytes, since a caller's settings may not be half replaced, while the pointer and
    // size must be cleared.
    std::vector<BYTE> ext(BUNDLE_EXTENSION_BYTES, 0xCC);
    void* faxOut = reinterpret_cast<void*>(1);
    void* tmbOut = reinterpret_cast<void*>(1);
    DWORD faxSize = 9, tmbSize = 9;
    EXPECT_EQ(c.result, STORE_ReadBundleFile(file_.c_str(), c.wantFax ? &faxOut : nullptr, &faxSize, ext.data(),
                                             &tmbOut, &tmbSize, nullptr, nullptr))
        << c.what;
    if (c.result) {
      EXPECT_EQ(ext_, ext) << c.what;
      // On success the second buffer is handed out each time, the fax list only when it was asked
      // for, and on failure there is nothing to free.
      GlobalFree(tmbOut);
      if (c.wantFax) GlobalFree(faxOut);
    } else {
      EXPECT_EQ(std::vector<BYTE>(BUNDLE_EXTENSION_BYTES, 0xCC), ext) << c.what << ": the extension is untouched";
      EXPECT_EQ(nullptr, tmbOut) << c.what;
      EXPECT_EQ(0u, tmbSize) << c.what;
    }
  }
}

TEST_F(SettingsBundleTest, OnlyFilesOfTheDriversTemporaryFolderAreUsed) {
  Put(u"C:\\drv\\outside.tmp", {});
  // A file counts only when it lies directly in the folder. The list leaves it by another folder,
  // by "..", by a subfolder and by a stream name after a colon, and ends with the folder itself, a
  // relative name and an empty path.
  const std::u16string refused[] = {
      u"C:\\drv\\outside.tmp",
      folder_ + u"..\\outside.tmp",
      folder_ + u"sub\\file.tmp",
      folder_ + u"file.tmp:stream",
      folder_,
      u"outside.tmp",
      u"",
  };
  for (const auto& path : refused) {
    EXPECT_FALSE(STORE_IsDriverTempFile(path.c_str())) << plat::WideToUtf8(path);
    EXPECT_EQ(0, STORE_WriteBundleFile(path.c_str(), nullptr, 0, ext_.data(), BUNDLE_EXTENSION_BYTES, nullptr, 0,
                                       nullptr, 0))
        << plat::WideToUtf8(path);
  }
  // The file was made empty, so this shows that none of the refused writes reached it.
  EXPECT_TRUE(Get(u"C:\\drv\\outside.tmp").empty());
  EXPECT_FALSE(STORE_IsDriverTempFile(nullptr));
  // Raises only the letters a to z; the spelling in capitals must still count as the same file.
  std::u16string upper = file_;
  for (auto& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  EXPECT_TRUE(STORE_IsDriverTempFile(upper.c_str()));
  // The file must exist: none is made.
  const std::u16string missing = folder_ + u"missing.tmp";
  EXPECT_EQ(0, STORE_WriteBundleFile(missing.c_str(), nullptr, 0, ext_.data(), BUNDLE_EXTENSION_BYTES, nullptr, 0,
                                     nullptr, 0));
  // The refused write must not leave a new file behind either.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(missing.c_str()));
}

TEST_F(SettingsBundleTest, NoSpellingOfAPathLeadsOutOfTheTemporaryFolder) {
  // A host folder beside ours whose name differs only in case: a path that
  // names it exactly reaches it, so it must not count as ours, although its
  // text matches our folder's without regard to case.
  const std::string ours = plat::ToHostPath(folder_);
  // Cuts the 6 letters of "pcldrv" off the host path, which has to end without a separator for
  // this. The driver paths below lose 7 characters, as they end in a backslash.
  const std::string beside = ours.substr(0, ours.size() - 6) + "PCLDRV";
  // create_directory returns false for a folder that exists. On a host that ignores case the name
  // would mean our own folder, and the test would stop here.
  ASSERT_TRUE(std::filesystem::create_directory(beside));
  std::ofstream(beside + "/QZP1.tmp") << "elsewhere";
  std::u16string besidePath = folder_.substr(0, folder_.size() - 7) + u"PCLDRV\\QZP1.tmp";
  // The last path ends in our own folder after a detour through the other one, and is refused even
  // so.
  const std::u16string refused[] = {
      besidePath,
      folder_ + u"..\\PCLDRV\\QZP1.tmp",
      folder_.substr(0, folder_.size() - 7) + u"PCLDRV\\..\\pcldrv\\QZP1.tmp",
  };
  for (const auto& path : refused) {
    EXPECT_FALSE(STORE_IsDriverTempFile(path.c_str())) << plat::WideToUtf8(path);
    EXPECT_EQ(0, STORE_WriteBundleFile(path.c_str(), nullptr, 0, ext_.data(), BUNDLE_EXTENSION_BYTES, nullptr, 0,
                                       nullptr, 0))
        << plat::WideToUtf8(path);
  }
  std::ifstream in(beside + "/QZP1.tmp");
  // The text is unchanged, so the refused writes neither emptied nor replaced the file.
  EXPECT_EQ("elsewhere", std::string(std::istreambuf_iterator<char>(in), {}));

  // Without the other folder every spelling reaches our own file.
  std::filesystem::remove_all(beside);
  std::u16string upper = file_;
  for (auto& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  EXPECT_TRUE(STORE_IsDriverTempFile(upper.c_str()));
  // With no folder of that exact name left, the capitals lead to our folder, and both spellings
  // must give one host path.
  EXPECT_EQ(plat::ToHostPath(file_), plat::ToHostPath(upper));
  EXPECT_EQ(1, STORE_WriteBundleFile(upper.c_str(), nullptr, 0, ext_.data(), BUNDLE_EXTENSION_BYTES, nullptr, 0,
                                     nullptr, 0));
  // Our file was created empty, so bytes in it prove that the write through the other spelling
  // arrived here.
  EXPECT_FALSE(Get(file_).empty());
}

TEST_F(SettingsBundleTest, StoredValuesInPrinterDataAndTheUserKey) {
  const auto fax = FaxList(3);
  // With a null path the kind alone chooses the store, and both stores must give back the same
  // four parts.
  for (DWORD kind : {DWORD(BUNDLE_STORE_PRINTER_DATA), DWORD(BUNDLE_STORE_USER_KEY)}) {
    ASSERT_EQ(1, STORE_SaveSettingsBundle(printer_, model_.m, nullptr, kind, fax.data(), static_cast<DWORD>(fax.size()),
                                          ext_.data(), tmb_.data(), 5452, sp_.data(), 300))
        << kind;
    std::vector<BYTE> ext(BUNDLE_EXTENSION_BYTES, 0);
    void* faxOut = nullptr;
    void* tmbOut = nullptr;
    void* spOut = nullptr;
    DWORD faxSize = 0, tmbSize = 0, spSize = 0;
    ASSERT_EQ(1, STORE_LoadSettingsBundle(printer_, model_.m, nullptr, kind, &faxOut, &faxSize, ext.data(), &tmbOut,
                                          &tmbSize, &spOut, &spSize))
        << kind;
    EXPECT_EQ(ext_, ext);
    EXPECT_EQ(fax, Take(faxOut, faxSize));
    EXPECT_EQ(tmb_, Take(tmbOut, tmbSize));
    EXPECT_EQ(sp_, Take(spOut, spSize));
    GlobalFree(faxOut);
    GlobalFree(tmbOut);
    GlobalFree(spOut);
  }
  // The "N_Dev" value is the device section with the fax list behind it.
  void* value = nullptr;
  DWORD size = 0;
  ASSERT_EQ(1, STORE_ReadPrinterDataChunks(printer_, &value, &size, u"N_Dev", u"N_DevSize"));
  // Stream adds two empty headers after the extension. Cutting back to 24 bytes and the extension
  // drops those 40 bytes, and the fax list then follows directly.
  auto expected = Stream(21024, ext_, {}, {}, {});
  expected.resize(24 + ext_.size());
  expected.insert(expected.end(), fax.begin(), fax.end());
  EXPECT_EQ(expected, Take(value, size));
  GlobalFree(value);
  ASSERT_EQ(1, STORE_ReadUserValueWithSize(printer_, model_.m, &value, &size, u"TMBInfo", u"TMBInfoSize"));
  // The section is stored with its 20-byte header in front of the data.
  EXPECT_EQ(20u + 5452u, size);
  GlobalFree(value);
  // Kind 4 names no store and is refused, as is a save without a printer handle.
  EXPECT_EQ(0, STORE_SaveSettingsBundle(printer_, model_.m, nullptr, 4, nullptr, 0, ext_.data(), nullptr, 0, nullptr, 0));
  EXPECT_EQ(0, STORE_SaveSettingsBundle(nullptr, model_.m, nullptr, 2, nullptr, 0, ext_.data(), nullptr, 0, nullptr, 0));
}

TEST_F(SettingsBundleTest, StoredValuesOfOlderVersionsAndMissingSections) {
  // Only "N_Dev", of an older version and with a shorter extension: the
  // defaults of the model stand in for the rest.
  std::vector<BYTE> oldExt = Pattern(100, 9);
  // Only the first header and the 100 bytes of extension are kept, 124 bytes in all, written
  // straight into printer data. Version 21,023 is accepted here, unlike in a file.
  auto section = Stream(21023, oldExt, {}, {}, {});
  section.resize(24 + oldExt.size());
  ASSERT_EQ(1, STORE_WritePrinterDataChunks(printer_, section.data(), static_cast<DWORD>(section.size()), u"N_Dev",
                                            u"N_DevSize"));
  std::vector<BYTE> defaults(BUNDLE_EXTENSION_BYTES, 0);
  ASSERT_TRUE(DM_GetDefaultDeviceSettings(printer_, defaults.data()));
  ASSERT_NE(std::vector<BYTE>(defaults.size() - 100, 0), std::vector<BYTE>(defaults.begin() + 100, defaults.end()))
      << "the model's defaults show behind the stored bytes";
  std::vector<BYTE> ext(BUNDLE_EXTENSION_BYTES, 0xCC);
  void* faxOut = reinterpret_cast<void*>(1);
  void* tmbOut = reinterpret_cast<void*>(1);
  void* spOut = reinterpret_cast<void*>(1);
  DWORD faxSize = 1, tmbSize = 1, spSize = 1;
  ASSERT_EQ(1, STORE_LoadSettingsBundle(printer_, model_.m, nullptr, BUNDLE_STORE_PRINTER_DATA, &faxOut, &faxSize,
                                        ext.data(), &tmbOut, &tmbSize, &spOut, &spSize));
  // Bytes 0 to 99 come from the stored value and those from 100 on from the model's defaults. The
  // first two are then the current version, 20 52, and not the stored 9 and 22.
  auto expected = defaults;
  memcpy(expected.data(), oldExt.data(), oldExt.size());
  expected[0] = 0x20;
  expected[1] = 0x52;
  EXPECT_EQ(expected, ext);
  EXPECT_EQ(nullptr, faxOut);
  EXPECT_EQ(nullptr, tmbOut);
  EXPECT_EQ(nullptr, spOut);
  EXPECT_EQ(0u, tmbSize + spSize + faxSize);

  // A present but malformed section fails the load and hands out nothing.
  std::vector<BYTE> bad(20, 0);
  // A whole header with size 0 whose only mistake is the last letter of the tag.
  PutTag(bad, 0, "TMBINFX");
  ASSERT_EQ(1, STORE_WritePrinterDataChunks(printer_, bad.data(), 20, u"TMBInfo", u"TMBInfoSize"));
  std::vector<BYTE> untouched(BUNDLE_EXTENSION_BYTES, 0xCC);
  // "N_Dev" is still stored and good. Filling the extension again shows that its bytes are not
  // handed out when a later section fails.
  ext = untouched;
  EXPECT_EQ(0, STORE_LoadSettingsBundle(printer_, model_.m, nullptr, BUNDLE_STORE_PRINTER_DATA, &faxOut, &faxSize,
                                        ext.data(), &tmbOut, &tmbSize, &spOut, &spSize));
  EXPECT_EQ(untouched, ext);
  EXPECT_EQ(nullptr, tmbOut);

  // Without "N_Dev" there is no bundle.
  EXPECT_EQ(0, STORE_ReadNDevValue(printer_, model_.m, BUNDLE_STORE_USER_KEY, nullptr, nullptr, ext.data()));
}

}  // namespace
