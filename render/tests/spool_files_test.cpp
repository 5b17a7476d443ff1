// Spool files: their life with the registry list, the clean-up of what
// failed jobs left behind (only files of our own), the driver key name, the
// disk-full box and the bounds of reads and seeks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "output_stream_test_support.h"

namespace {

using streamtest::Converted;
using streamtest::DiskFull;
using streamtest::ListKey;
using streamtest::SubKeys;
using streamtest::WinFileExists;

class SpoolFilesTest : public streamtest::StreamTest {
 protected:
  void SetUp() override {
    root_.Set("clock", "2024-03-05 07:08:09");
    streamtest::StreamTest::SetUp();
    SPOOL_Reset(&file_, 0, nullptr);
  }
  void TearDown() override {
    SPOOL_Delete(&file_);
    streamtest::StreamTest::TearDown();
  }

  static std::u16string DefaultValue(const std::u16string& key) {
    WCHAR value[64] = {};
    DWORD bytes = sizeof value;
    DWORD type = 0;
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return u"<no key>";
    const LSTATUS s = RegQueryValueExW(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
    RegCloseKey(h);
    if (s != ERROR_SUCCESS || type != REG_SZ) return u"<no value>";
    return value;
  }

  // Our temporary folder, as the names of our spool files begin.
  static std::u16string OwnFolder() { return render_internal::OwnTempFolder(); }

  // Lists a path as a failed job would have left it.
  static void Plant(const std::u16string& path) { ASSERT_EQ(0, SPOOL_Register(path.c_str())); }

  static bool Listed(const std::u16string& path, const std::u16string& driverKey = SPOOL_DEFAULT_KEY_NAME) {
    const std::vector<std::u16string> keys = SubKeys(ListKey(driverKey));
    return std::find(keys.begin(), keys.end(), Converted(path)) != keys.end();
  }

  SPOOL_TEMP_FILE file_ = {};
};

TEST_F(SpoolFilesTest, ASpoolFileIsListedForExactlyAsLongAsItExists) {
  ASSERT_EQ(0, SPOOL_Open(&file_));
  EXPECT_EQ(1, SPOOL_IsOpen(&file_));
  const std::u16string name = file_.fileName;
  // A file of our own folder with our prefix.
  EXPECT_EQ(OwnFolder(), name.substr(0, OwnFolder().size()));
  EXPECT_EQ(u"QZP", name.substr(OwnFolder().size(), 3));
  EXPECT_TRUE(WinFileExists(name));
  ASSERT_TRUE(Listed(name));
  EXPECT_EQ(u"[2024,03/05,07:08:09]", DefaultValue(ListKey() + u"\\" + Converted(name)));

  ASSERT_EQ(10, OUT_WriteTempFile(&file_, "0123456789", 10));
  EXPECT_EQ(10u, SPOOL_Size(&file_));

  // Opening again replaces the file: the old one and its entry go.
  ASSERT_EQ(0, SPOOL_Open(&file_));
  const std::u16string second = file_.fileName;
  EXPECT_NE(name, second);
  EXPECT_FALSE(WinFileExists(name));
  EXPECT_FALSE(Listed(name));
  EXPECT_TRUE(Listed(second));
  EXPECT_EQ(0u, SPOOL_Size(&file_));

  ASSERT_EQ(0, SPOOL_Delete(&file_));
  EXPECT_FALSE(WinFileExists(second));
  EXPECT_TRUE(SubKeys(ListKey()).empty());
  EXPECT_EQ(-1, SPOOL_IsOpen(&file_));
  EXPECT_EQ(0, file_.fileName[0]);
  EXPECT_EQ(INVALID_HANDLE_VALUE, file_.file);
  EXPECT_EQ(-1, OUT_WriteTempFile(&file_, "x", 1));
}

TEST_F(SpoolFilesTest, TheDriverKeyNameComesFromTheDescriptionOrIsTheInitialOne) {
  WCHAR name[SPOOL_KEY_NAME_MAX + 1] = {};
  ASSERT_NE(0u, SPOOL_GetKeyName(name, SPOOL_KEY_NAME_MAX + 1));
  EXPECT_EQ(std::u16string(SPOOL_DEFAULT_KEY_NAME), name);

  // A description's key (without its final backslash, as the description
  // reader hands it out).
  ASSERT_EQ(0, SPOOL_SetKeyName(u"Software\\Other Vendor\\Office Driver"));
  SPOOL_GetKeyName(name, SPOOL_KEY_NAME_MAX + 1);
  EXPECT_EQ(std::u16string(u"Software\\Other Vendor\\Office Driver\\"), name);
  ASSERT_EQ(0, SPOOL_Open(&file_));
  EXPECT_TRUE(Listed(file_.fileName, u"Software\\Other Vendor\\Office Driver\\"));
  EXPECT_FALSE(Listed(file_.fileName));

  // Another document start changes the name meanwhile: the entry still goes
  // with the file.
  SPOOL_SetKeyName(nullptr);
  const std::u16string listed = file_.fileName;
  ASSERT_EQ(0, SPOOL_Delete(&file_));
  EXPECT_FALSE(Listed(listed, u"Software\\Other Vendor\\Office Driver\\"));

  // Names that are refused leave the initial name in force.
  const std::u16string tooLong(SPOOL_KEY_NAME_MAX + 1, u'k');
  const std::u16string refused[] = {tooLong, u"\\Software\\Rooted", u"Software\\\\Empty", u"Soft\u0001ware"};
  for (const std::u16string& r : refused) {
    SPOOL_SetKeyName(u"Software\\Before");
    EXPECT_EQ(-1, SPOOL_SetKeyName(r.c_str())) << plat::WideToUtf8(r);
    SPOOL_GetKeyName(name, SPOOL_KEY_NAME_MAX + 1);
    EXPECT_EQ(std::u16string(SPOOL_DEFAULT_KEY_NAME), name);
  }
  // Exactly 127 characters with the final backslash fits.
  const std::u16string longest = std::u16string(SPOOL_KEY_NAME_MAX - 1, u'k') + u"\\";
  EXPECT_EQ(0, SPOOL_SetKeyName(longest.c_str()));
  EXPECT_EQ(0u, SPOOL_GetKeyName(name, SPOOL_KEY_NAME_MAX));  // the buffer is one short
  EXPECT_EQ(0, SPOOL_SetKeyName(u""));
  SPOOL_GetKeyName(name, SPOOL_KEY_NAME_MAX + 1);
  EXPECT_EQ(std::u16string(SPOOL_DEFAULT_KEY_NAME), name);
}

TEST_F(SpoolFilesTest, CleanupDeletesOurLeftoversAndDropsEntriesForAnythingElse) {
  // Our own leftovers: one whose file is gone, one whose file is still there.
  WCHAR gone[MAX_PATH] = {};
  WCHAR left[MAX_PATH] = {};
  ASSERT_TRUE(OUT_MakeTempName(gone));
  ASSERT_TRUE(OUT_MakeTempName(left));
  ASSERT_TRUE(DeleteFileW(gone));
  streamtest::WriteWinFile(left, "pages of a failed job");
  Plant(gone);
  Plant(left);

  // Entries that name files that are not ours: they must survive the
  // clean-up, and only the entries go.
  ASSERT_TRUE(CreateDirectoryW(u"C:\\Data", nullptr));
  const std::u16string docs = u"C:\\Data\\QZPreport.tmp";
  const std::u16string tempRoot = OwnFolder().substr(0, OwnFolder().size() - 7) + u"QZP1234.tmp";  // "<temp>\"
  const std::u16string otherPrefix = OwnFolder() + u"ABC1.tmp";
  const std::u16string climbing = OwnFolder() + u"..\\QZPup.tmp";
  const std::u16string deeper = OwnFolder() + u"sub\\QZPdeep.tmp";
  ASSERT_EQ(0, CreateDirectoryW((OwnFolder() + u"sub").c_str(), nullptr) ? 0 : -1);
  const std::u16string upTarget = OwnFolder().substr(0, OwnFolder().size() - 7) + u"QZPup.tmp";
  // Names that begin with our prefix but lead elsewhere.
  ASSERT_TRUE(CreateDirectoryW((OwnFolder() + u"QZPdir").c_str(), nullptr));
  const std::u16string prefixedClimb = OwnFolder() + u"QZPdir\\..\\..\\victim.txt";
  const std::u16string victim = OwnFolder().substr(0, OwnFolder().size() - 7) + u"victim.txt";
  const std::u16string prefixedDeeper = OwnFolder() + u"QZPdir\\QZPinner.tmp";
  // Another spelling of our folder's name is our folder, as on the
  // original platform; an entry so spelled is still not one we listed.
  const std::u16string otherCaseFolder = OwnFolder().substr(0, OwnFolder().size() - 7) + u"PCLDRV";
  ASSERT_FALSE(CreateDirectoryW(otherCaseFolder.c_str(), nullptr));
  ASSERT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  const std::u16string otherCase = otherCaseFolder + u"\\QZPcase.tmp";
  for (const std::u16string& p :
       {docs, tempRoot, otherPrefix, deeper, upTarget, victim, prefixedDeeper, otherCase}) {
    streamtest::WriteWinFile(p, "not ours");
  }
  ASSERT_EQ("not ours", streamtest::ReadWinFile(prefixedClimb));  // the climb does reach the victim
  for (const std::u16string& p :
       {docs, tempRoot, otherPrefix, climbing, deeper, prefixedClimb, prefixedDeeper, otherCase}) {
    Plant(p);
  }
  ASSERT_EQ(10u, SubKeys(ListKey()).size());

  EXPECT_EQ(0, SPOOL_CleanupList());

  EXPECT_TRUE(SubKeys(ListKey()).empty());
  EXPECT_FALSE(WinFileExists(left));
  for (const std::u16string& p :
       {docs, tempRoot, otherPrefix, deeper, upTarget, victim, prefixedDeeper, otherCase}) {
    EXPECT_TRUE(WinFileExists(p)) << plat::WideToUtf8(p);
    EXPECT_EQ("not ours", streamtest::ReadWinFile(p));
  }
  // No list at all is not a failure.
  EXPECT_EQ(0, SPOOL_CleanupList());
}

TEST_F(SpoolFilesTest, CleanupGetsPastEntriesNoJobOfOursWrites) {
  // An entry with keys below it.
  HKEY h = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyW(HKEY_LOCAL_MACHINE, (ListKey() + u"\\C:/x/QZP1.tmp\\inner").c_str(), &h));
  RegCloseKey(h);
  WCHAR left[MAX_PATH] = {};
  ASSERT_TRUE(OUT_MakeTempName(left));
  Plant(left);

  EXPECT_EQ(0, SPOOL_CleanupList());
  EXPECT_TRUE(SubKeys(ListKey()).empty());
  EXPECT_FALSE(WinFileExists(left));
}

TEST_F(SpoolFilesTest, AResetWithCleanupRunsTheListOfTheCurrentKey) {
  SPOOL_SetKeyName(u"Software\\Vendor B");
  WCHAR left[MAX_PATH] = {};
  ASSERT_TRUE(OUT_MakeTempName(left));
  Plant(left);
  SPOOL_SetKeyName(nullptr);
  WCHAR other[MAX_PATH] = {};
  ASSERT_TRUE(OUT_MakeTempName(other));
  Plant(other);

  // A document start for the description of key B.
  SPOOL_SetKeyName(u"Software\\Vendor B");
  ASSERT_EQ(0, SPOOL_Reset(&file_, 1, nullptr));
  EXPECT_FALSE(WinFileExists(left));
  EXPECT_TRUE(SubKeys(ListKey(u"Software\\Vendor B\\")).empty());
  // The other key's list is not touched.
  EXPECT_TRUE(WinFileExists(other));
  EXPECT_TRUE(Listed(other));
}

TEST_F(SpoolFilesTest, ANameTooLongForTheListStillGivesAWorkingFile) {
  // 127 + "TempFile\" + the path passes 263 characters.
  const std::u16string longest = std::u16string(SPOOL_KEY_NAME_MAX - 1, u'k') + u"\\";
  ASSERT_EQ(0, SPOOL_SetKeyName(longest.c_str()));
  const std::u16string path = u"C:\\" + std::u16string(140, u'p');
  EXPECT_EQ(-1, SPOOL_Register(path.c_str()));
  EXPECT_EQ(-1, SPOOL_Register(nullptr));
  EXPECT_EQ(-1, SPOOL_Unregister(u""));

  ASSERT_EQ(0, SPOOL_Open(&file_));
  ASSERT_EQ(3, OUT_WriteTempFile(&file_, "abc", 3));
}

TEST_F(SpoolFilesTest, ReadsAndSeeksStayInsideTheWrittenSize) {
  ASSERT_EQ(0, SPOOL_Open(&file_));
  ASSERT_EQ(6, OUT_WriteTempFile(&file_, "abcdef", 6));
  EXPECT_EQ(0, OUT_WriteTempFile(&file_, nullptr, 0));
  EXPECT_EQ(-1, OUT_WriteTempFile(&file_, nullptr, 2));
  EXPECT_EQ(6, OUT_SeekTempFile(&file_, 6));
  EXPECT_EQ(-1, OUT_SeekTempFile(&file_, 7));
  EXPECT_EQ(2, OUT_SeekTempFile(&file_, 2));
  char buf[8] = {};
  EXPECT_EQ(-1, SPOOL_Read(&file_, buf, 5));  // would pass the written size
  ASSERT_EQ(4, SPOOL_Read(&file_, buf, 4));
  EXPECT_EQ(std::string("cdef"), std::string(buf, 4));
  EXPECT_EQ(6u, file_.position);
  // Overwriting in the middle keeps the high-water mark.
  ASSERT_EQ(1, OUT_SeekTempFile(&file_, 1));
  ASSERT_EQ(2, OUT_WriteTempFile(&file_, "XY", 2));
  EXPECT_EQ(6u, SPOOL_Size(&file_));
  EXPECT_EQ(6, SPOOL_SeekEnd(&file_));
  EXPECT_EQ("aXYdef", streamtest::ReadWinFile(file_.fileName));
}

TEST_F(SpoolFilesTest, DiskFullAsksAndCancelMakesTheFileUnusable) {
  ASSERT_EQ(0, SPOOL_Open(&file_));
  // The name is "C:\...": the box names drive C.
  ASSERT_EQ(u'C', file_.fileName[0]);

  const std::string bytes = streamtest::Pattern(4000, 1);
  DiskFull::Plant(1000, 1);
  plat::ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(4000, OUT_WriteTempFile(&file_, bytes.data(), 4000));
  EXPECT_EQ((std::vector<DWORD>{4000, 3000}), DiskFull::asked);
  EXPECT_EQ(4000u, SPOOL_Size(&file_));
  std::vector<plat::ui::MessageBoxCall> boxes = plat::ui::MessageBoxCalls();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(u"Error", boxes[0].caption);
  EXPECT_EQ(u"Unable to write to print file. \nCheck that you have sufficient disk space on C drive. \n\n"
            u"Click \"OK\" to try again or \n\"Cancel\" to stop printing.",
            boxes[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION | MB_OKCANCEL | MB_SETFOREGROUND), boxes[0].type);

  DiskFull::Plant(10, 1);
  plat::ui::PushMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(-1, OUT_WriteTempFile(&file_, bytes.data(), 100));
  DiskFull::Clear();
  EXPECT_EQ(0, file_.usable);
  EXPECT_EQ(-1, SPOOL_IsOpen(&file_));
  // The bytes that did reach the file are counted; nothing more is accepted.
  EXPECT_EQ(4010u, SPOOL_Size(&file_));
  char b[4];
  EXPECT_EQ(-1, OUT_WriteTempFile(&file_, "x", 1));
  EXPECT_EQ(-1, OUT_SeekTempFile(&file_, 0));
  EXPECT_EQ(-1, SPOOL_Read(&file_, b, 1));
  // The file is still deleted and unlisted at the end.
  const std::u16string name = file_.fileName;
  EXPECT_EQ(0, SPOOL_Delete(&file_));
  EXPECT_FALSE(WinFileExists(name));
  EXPECT_FALSE(Listed(name));
}

}  // namespace
