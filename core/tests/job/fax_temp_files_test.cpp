// Records of direct fax's temporary files: one record per file and owner,
// and the cleaning that removes records and files of closed owners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/fax_temp_files.h"
#include "ddd_model_test_support.h"
#include "win/error.h"
#include "win/file.h"
#include "win/registry.h"
#include "win/time.h"
#include "win/window.h"

namespace {

const char16_t kModelKey[] = u"SOFTWARE\\Test Vendor\\Model";
const char16_t kUserBase[] = u"Software\\Test Vendor\\Users";
const char16_t kRecords[] = u"Software\\Test Vendor\\Users\\TempFile";
const char16_t kOldRecords[] = u"SOFTWARE\\Test Vendor\\Model\\DirectFax\\TempFile";

class FaxTempFilesTest : public model_test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    model_test::Builder b;
    b.d.fields[30].texts = {ddc::Text("SOFTWARE\\Test Vendor\\Model")};
    b.d.fields[33].texts = {ddc::Text("Software\\Test Vendor\\Users")};
    model_ = Open(b);
    ASSERT_NE(nullptr, model_);
    WCHAR temp[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
    folder_ = temp;
    if (folder_.back() != u'\\') folder_ += u'\\';
    folder_ += u"pcldrv\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    top_ = CreateWindowExW(0, u"Dialog", u"", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, Instance(0x4000), nullptr);
    child_ = CreateWindowExW(0, u"Edit", u"", WS_CHILD, 0, 0, 1, 1, top_, nullptr, Instance(0x5000), nullptr);
    ASSERT_NE(nullptr, child_);
  }
  void TearDown() override {
    if (IsWindow(top_)) DestroyWindow(top_);
    if (model_) DDD_CloseModel(model_);
    ModelTest::TearDown();
  }
  static HINSTANCE Instance(uintptr_t n) { return reinterpret_cast<HINSTANCE>(n); }

  std::u16string File(const char16_t* name, int ageDays = 0) {
    const std::u16string path = folder_ + name;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, f);
    if (ageDays) {
      FILETIME now{};
      GetSystemTimeAsFileTime(&now);
      uint64_t t = static_cast<uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
      t -= static_cast<uint64_t>(ageDays) * 86400u * 10000000u;
      const FILETIME old{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
      EXPECT_TRUE(SetFileTime(f, nullptr, nullptr, &old));
    }
    CloseHandle(f);
    return path;
  }
  static bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

  // The records of a key as name -> raw bytes.
  static std::vector<std::pair<std::string, std::vector<BYTE>>> Records(const char16_t* path = kRecords) {
    std::vector<std::pair<std::string, std::vector<BYTE>>> out;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return out;
    for (DWORD i = 0;; ++i) {
      WCHAR name[80] = {};
      DWORD chars = 80;
      std::vector<BYTE> data(1024);
      DWORD bytes = static_cast<DWORD>(data.size());
      if (RegEnumValueW(key, i, name, &chars, nullptr, nullptr, data.data(), &bytes) != ERROR_SUCCESS) break;
      data.resize(bytes);
      out.emplace_back(plat::WideToUtf8(name), data);
    }
    RegCloseKey(key);
    return out;
  }
  // A record written as an older owner left it.
  static void PutRecord(const char16_t* keyPath, const char16_t* name, const std::u16string& file, uint64_t window,
                        uint64_t instance) {
    BYTE data[FAX_TEMP_RECORD_BYTES] = {};
    for (size_t i = 0; i < file.size(); ++i) {
      data[2 * i] = static_cast<BYTE>(file[i]);
      data[2 * i + 1] = static_cast<BYTE>(file[i] >> 8);
    }
    for (int i = 0; i < 8; ++i) {
      data[FAX_TEMP_PATH_BYTES + i] = static_cast<BYTE>(window >> (8 * i));
      data[FAX_TEMP_PATH_BYTES + 8 + i] = static_cast<BYTE>(instance >> (8 * i));
    }
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, name, 0, REG_BINARY, data, sizeof(data)));
    RegCloseKey(key);
  }

  DDD_MODEL* model_ = nullptr;
  std::u16string folder_;
  HWND top_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(FaxTempFilesTest, OneRecordPerFileAndTopLevelOwner) {
  const std::u16string cover = File(u"cover1.tmp");
  ASSERT_EQ(1, STORE_RegisterTempFile(model_, child_, cover.c_str()));
  auto records = Records();
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ("DFaxInfo_1", records[0].first);
  const std::vector<BYTE>& d = records[0].second;
  ASSERT_EQ(static_cast<size_t>(FAX_TEMP_RECORD_BYTES), d.size());
  std::u16string stored;
  for (size_t i = 0; i < FAX_TEMP_PATH_BYTES && (d[i] | d[i + 1]); i += 2) {
    stored.push_back(static_cast<char16_t>(d[i] | d[i + 1] << 8));
  }
  EXPECT_EQ(cover, stored);
  for (size_t i = 2 * stored.size(); i < FAX_TEMP_PATH_BYTES; ++i) ASSERT_EQ(0, d[i]) << i;
  uint64_t window = 0, instance = 0;
  for (int i = 7; i >= 0; --i) {
    window = window << 8 | d[FAX_TEMP_PATH_BYTES + i];
    instance = instance << 8 | d[FAX_TEMP_PATH_BYTES + 8 + i];
  }
  EXPECT_EQ(reinterpret_cast<uintptr_t>(top_), window) << "the top-level window, not the child";
  EXPECT_EQ(0x4000u, instance);

  // The same file again (in other case) from the same window: no new record.
  std::u16string upper = cover;
  for (auto& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  EXPECT_EQ(1, STORE_RegisterTempFile(model_, top_, upper.c_str()));
  EXPECT_EQ(1u, Records().size());
  // Another file takes the first free number.
  EXPECT_EQ(1, STORE_RegisterTempFile(model_, top_, File(u"cover2.tmp").c_str()));
  PutRecord(kRecords, u"DFaxInfo_3", File(u"cover3.tmp"), reinterpret_cast<uintptr_t>(top_), 0x4000);
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, kRecords, 0, KEY_ALL_ACCESS, &key));
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteValueW(key, u"DFaxInfo_1"));
  RegCloseKey(key);
  EXPECT_EQ(1, STORE_RegisterTempFile(model_, top_, File(u"cover4.tmp").c_str()));
  std::vector<std::string> names;
  for (const auto& r : Records()) names.push_back(r.first);
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"DFaxInfo_1", "DFaxInfo_2", "DFaxInfo_3"}), names);
}

TEST_F(FaxTempFilesTest, CleaningRemovesWhatClosedOwnersLeftBehind) {
  HWND gone = CreateWindowExW(0, u"Dialog", u"", 0, 0, 0, 1, 1, nullptr, nullptr, Instance(0x4000), nullptr);
  const uint64_t goneHandle = reinterpret_cast<uintptr_t>(gone);
  DestroyWindow(gone);
  const uint64_t live = reinterpret_cast<uintptr_t>(top_);
  const std::u16string oldOfGone = File(u"a.tmp", 8);
  const std::u16string freshOfGone = File(u"b.tmp", 1);
  const std::u16string oldOfLive = File(u"c.tmp", 8);
  const std::u16string oldOfOtherInstance = File(u"d.tmp", 8);
  PutRecord(kRecords, u"DFaxInfo_1", oldOfGone, goneHandle, 0x4000);
  PutRecord(kRecords, u"DFaxInfo_2", freshOfGone, goneHandle, 0x4000);
  PutRecord(kRecords, u"DFaxInfo_3", oldOfLive, live, 0x4000);
  PutRecord(kRecords, u"DFaxInfo_4", oldOfOtherInstance, live, 0x9000);
  PutRecord(kRecords, u"DFaxInfo_5", folder_ + u"missing.tmp", live, 0x4000);
  PutRecord(kOldRecords, u"DFaxInfo_1", File(u"e.tmp", 9), goneHandle, 0x4000);

  EXPECT_EQ(1, STORE_CleanupTempFileList(model_, nullptr, nullptr));
  EXPECT_FALSE(Exists(oldOfGone));
  EXPECT_TRUE(Exists(freshOfGone)) << "not seven days old yet";
  EXPECT_TRUE(Exists(oldOfLive)) << "its window is still open";
  EXPECT_FALSE(Exists(oldOfOtherInstance)) << "the handle now belongs to another module";
  EXPECT_FALSE(Exists(folder_ + u"e.tmp"));
  std::vector<std::string> names;
  for (const auto& r : Records()) names.push_back(r.first);
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"DFaxInfo_2", "DFaxInfo_3"}), names);
  EXPECT_TRUE(Records(kOldRecords).empty());

  // Explicit base paths name the same keys; nothing is left to clean.
  EXPECT_EQ(1, STORE_CleanupTempFileList(nullptr, kModelKey, kUserBase));
  EXPECT_EQ(2u, Records().size());
  EXPECT_EQ(0, STORE_CleanupTempFileList(nullptr, kModelKey, nullptr)) << "no model, one base";
}

TEST_F(FaxTempFilesTest, FilesOutsideTheDriversFolderAreNeverDeleted) {
  // A record is the user's registry data: one naming another file is
  // dropped when stale, the file stays.
  ASSERT_TRUE(CreateDirectoryW(u"C:\\keep", nullptr));
  const std::u16string outside = u"C:\\keep\\report.doc";
  HANDLE f = CreateFileW(outside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  uint64_t t = (static_cast<uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime) - 30ull * 86400u * 10000000u;
  const FILETIME old{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
  ASSERT_TRUE(SetFileTime(f, nullptr, nullptr, &old));
  CloseHandle(f);
  PutRecord(kRecords, u"DFaxInfo_1", outside, 0, 0);
  PutRecord(kRecords, u"DFaxInfo_2", folder_ + u"..\\..\\x.tmp", 0, 0);
  EXPECT_EQ(1, STORE_CleanupTempFileList(model_, nullptr, nullptr));
  EXPECT_TRUE(Exists(outside));
  EXPECT_TRUE(Records().empty());

  // Such files are not recorded either, nor a path that does not fit a record.
  EXPECT_EQ(0, STORE_RegisterTempFile(model_, top_, outside.c_str()));
  EXPECT_EQ(0, STORE_RegisterTempFile(model_, top_, (folder_ + u"sub\\x.tmp").c_str()));
  EXPECT_EQ(0, STORE_RegisterTempFile(model_, top_, (folder_ + std::u16string(300, u'x')).c_str()));
  EXPECT_EQ(0, STORE_RegisterTempFile(model_, nullptr, File(u"ok.tmp").c_str()));
  EXPECT_EQ(0, STORE_RegisterTempFile(nullptr, top_, File(u"ok.tmp").c_str()));
  EXPECT_TRUE(Records().empty());
}

}  // namespace
