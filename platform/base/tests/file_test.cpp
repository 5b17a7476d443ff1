// Files, folders, paths and mappings.
#include "win/file.h"

#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/sync.h"
#include "win/time.h"

namespace {

namespace fs = std::filesystem;

// Starts each test with an empty folder C:\t. The inherited root_ is built before SetUp runs, so
// the folder lands in that test's own root. The helpers go through host paths and standard
// streams, which checks the tested calls by a second route.
class Files : public pcltest::SysRootTest {
 protected:
  void SetUp() override { ASSERT_TRUE(CreateDirectoryW(u"C:\\t", nullptr)); }

  static void WriteText(const std::u16string& path, const std::string& text) {
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before the next call. Earlier content is replaced.
    std::ofstream(plat::ToHostPath(path), std::ios::binary) << text;
  }
  static std::string ReadText(const std::u16string& path) {
    // A missing file reads as "", just like an empty one; use Exists to tell them apart.
    std::ifstream in(plat::ToHostPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool Exists(const std::u16string& path) { return fs::exists(plat::ToHostPath(path)); }
};

TEST_F(Files, DispositionsGiveTheOriginalsResultsAndErrors) {
  struct Case {
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;
    std::string contentAfter;  // "" = empty or none
  } cases[] = {
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, ""},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, ""},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << " exists " << c.exists);
    const std::u16string path = u"C:\\t\\f.txt";
    // Clears what the previous case left. It fails when there is no file, which does not matter
    // here.
    DeleteFileW(path.c_str());
    if (c.exists) WriteText(path, "old");
    // Set after the preparations, which may change the last error themselves. The ERROR_SUCCESS
    // rows then prove that a successful CreateFileW stores its own result.
    SetLastError(12345);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // Read before any other call can overwrite it. ERROR_ALREADY_EXISTS is no failure here:
    // CREATE_ALWAYS and OPEN_ALWAYS use it to say that the file was there, and still return a
    // handle.
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    // Tells apart the dispositions that empty an existing file from those that keep "old".
    EXPECT_EQ(ReadText(path), c.contentAfter);
  }
}

TEST_F(Files, OpenErrors) {
  // Returns the error of a failed open, or ERROR_SUCCESS after closing the handle again.
  // CloseHandle runs just on success, so it cannot disturb the error being returned.
  auto open = [](const std::u16string& p, DWORD access, DWORD disp) {
    SetLastError(0);
    HANDLE h = CreateFileW(p.c_str(), access, 0, nullptr, disp, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    return h == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
  };
  // A missing folder gives ERROR_PATH_NOT_FOUND, unlike a missing file in an existing folder, even
  // when the call was to create the file.
  EXPECT_EQ(open(u"C:\\nofolder\\f.txt", GENERIC_WRITE, CREATE_ALWAYS), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(open(u"C:\\nofolder\\f.txt", GENERIC_READ, OPEN_EXISTING), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(open(u"C:\\t", GENERIC_READ, OPEN_EXISTING), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(open(u"C:\\t\\a*b", GENERIC_READ, OPEN_EXISTING), static_cast<DWORD>(ERROR_INVALID_NAME));
  EXPECT_EQ(open(u"", GENERIC_READ, OPEN_EXISTING), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(open(u"C:\\t\\x", GENERIC_READ, 0), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // TRUNCATE_EXISTING needs write access. The file does not exist either, but the bad combination
  // is reported first.
  EXPECT_EQ(open(u"C:\\t\\x", GENERIC_READ, TRUNCATE_EXISTING), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  // A read-only file cannot be written, replaced nor deleted, whoever runs the tests.
  WriteText(u"C:\\t\\ro.txt", "keep");
  ASSERT_TRUE(SetFileAttributesW(u"C:\\t\\ro.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesW(u"C:\\t\\ro.txt") & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(open(u"C:\\t\\ro.txt", GENERIC_WRITE, OPEN_EXISTING), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Read access alone does not help: CREATE_ALWAYS would empty the file, so the attribute forbids
  // it.
  EXPECT_EQ(open(u"C:\\t\\ro.txt", GENERIC_READ, CREATE_ALWAYS), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(open(u"C:\\t\\ro.txt", GENERIC_READ, OPEN_EXISTING), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_FALSE(DeleteFileW(u"C:\\t\\ro.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Shows that the refused calls left the content alone, the CREATE_ALWAYS one above all.
  EXPECT_EQ(ReadText(u"C:\\t\\ro.txt"), "keep");
  // The attribute has to go first, or the delete below would be refused like the one above.
  ASSERT_TRUE(SetFileAttributesW(u"C:\\t\\ro.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileW(u"C:\\t\\ro.txt"));
}

TEST_F(Files, ReadWriteSeekAndSize) {
  HANDLE h = CreateFileW(u"C:\\t\\data.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  EXPECT_EQ(n, 10u);
  EXPECT_EQ(SetFilePointer(h, 4, nullptr, FILE_BEGIN), 4u);
  char buf[16] = {};
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 6u);  // end of file: success with fewer bytes
  EXPECT_EQ(std::string(buf, n), "456789");
  // Reading at the end of the file is a success with 0 bytes, so callers must look at the count
  // and not just at the result.
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 0u);
  // 10 - 3 = 7; SetEndOfFile then cuts the file at this position, leaving "0123456".
  EXPECT_EQ(SetFilePointer(h, -3, nullptr, FILE_END), 7u);
  ASSERT_TRUE(SetEndOfFile(h));
  // Starts at 99 to show that the high half of the size is really written.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(h, &high), 7u);
  EXPECT_EQ(high, 0u);
  // The position is 7, so moving back by 8 would end at -1.
  EXPECT_EQ(SetFilePointer(h, -8, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  // A large position through the high part.
  LONG hi = 1;
  // High part 1 and low part 0 make position 4294967296, of which the return value holds the low
  // half, 0.
  EXPECT_EQ(SetFilePointer(h, 0, &hi, FILE_BEGIN), 0u);
  // The last error must be reset on success, and it still held ERROR_NEGATIVE_SEEK. A low half can
  // equal INVALID_SET_FILE_POINTER, and then just the error tells success from failure.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_EQ(hi, 1);
  ASSERT_TRUE(CloseHandle(h));

  HANDLE r = CreateFileW(u"C:\\t\\data.bin", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(r, INVALID_HANDLE_VALUE);
  // Access belongs to the handle: the file itself is writable, but this handle was opened for
  // reading.
  EXPECT_FALSE(WriteFile(r, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(r);
}

TEST_F(Files, InvalidAndClosedHandlesFail) {
  HANDLE h = CreateFileW(u"C:\\t\\h.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(CloseHandle(h));
  DWORD n;
  // Covers a handle that was valid until it was closed, the value CreateFileW returns on failure,
  // and null.
  for (HANDLE bad : {h, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
    SetLastError(0);
    EXPECT_FALSE(WriteFile(bad, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Cleared again, so that the code left by WriteFile cannot pass for the one from CloseHandle.
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(bad));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  // A handle of another kind is not a file.
  HANDLE ev = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  EXPECT_FALSE(WriteFile(ev, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // The refused write must leave the event open, so closing it still succeeds.
  EXPECT_TRUE(CloseHandle(ev));
}

TEST_F(Files, DeleteOnCloseAndFileTimes) {
  HANDLE h = CreateFileW(u"C:\\t\\gone.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The flag acts at closing time; until then the file is visible under its name.
  EXPECT_TRUE(Exists(u"C:\\t\\gone.tmp"));

  // 2020-01-02 03:04:05 UTC, as 100 ns units since 1601.
  SYSTEMTIME st = {2020, 1, 0, 2, 3, 4, 5, 0};
  FILETIME ft;
  ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
  // The null arguments leave creation and access time unset; just the write time is given.
  ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
  FILETIME write = {}, access = {};
  ASSERT_TRUE(GetFileTime(h, nullptr, &access, &write));
  EXPECT_EQ(CompareFileTime(&write, &ft), 0);
  // Asks the host file system directly, so the time must have reached the file and not merely the
  // handle.
  struct stat sb;
  ASSERT_EQ(stat(plat::ToHostPath(u"C:\\t\\gone.tmp").c_str(), &sb), 0);
  // The same moment in seconds since 1970: 1577836800 for the start of 2020, plus 86400 for one
  // day, plus 11045 for 03:04:05.
  EXPECT_EQ(sb.st_mtime, 1577934245);

  ASSERT_TRUE(CloseHandle(h));
  EXPECT_FALSE(Exists(u"C:\\t\\gone.tmp"));
}

TEST_F(Files, CopyMoveAndFolders) {
  WriteText(u"C:\\t\\a.txt", "alpha");
  WriteText(u"C:\\t\\b.txt", "beta");
  // TRUE as the last argument means "fail if the target exists"; FALSE below overwrites it.
  EXPECT_FALSE(CopyFileW(u"C:\\t\\a.txt", u"C:\\t\\b.txt", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_TRUE(CopyFileW(u"C:\\t\\a.txt", u"C:\\t\\b.txt", FALSE));
  EXPECT_EQ(ReadText(u"C:\\t\\b.txt"), "alpha");
  EXPECT_FALSE(CopyFileW(u"C:\\t\\none.txt", u"C:\\t\\c.txt", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  EXPECT_FALSE(MoveFileExW(u"C:\\t\\a.txt", u"C:\\t\\b.txt", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // After the copy both files hold "alpha". New text is needed to see that the move really
  // replaced b.txt.
  WriteText(u"C:\\t\\a.txt", "new");
  EXPECT_TRUE(MoveFileExW(u"C:\\t\\a.txt", u"C:\\t\\b.txt", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadText(u"C:\\t\\b.txt"), "new");
  EXPECT_FALSE(Exists(u"C:\\t\\a.txt"));

  EXPECT_FALSE(CreateDirectoryW(u"C:\\t", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW(u"C:\\no\\deeper", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // b.txt is still inside, so the folder must stay.
  EXPECT_FALSE(RemoveDirectoryW(u"C:\\t"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  // These two differ in what is missing: the last name alone, or the folder before it. The error
  // codes keep the cases apart.
  EXPECT_FALSE(DeleteFileW(u"C:\\t\\missing"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(DeleteFileW(u"C:\\missing\\x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // Compared whole and not by mask: a plain folder carries the directory attribute and no other.
  EXPECT_EQ(GetFileAttributesW(u"C:\\t"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesW(u"C:\\t\\missing"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Files, FindMatchesWildcardsWithoutCase) {
  for (const char16_t* n : {u"C:\\t\\Report1.TXT", u"C:\\t\\report22.txt", u"C:\\t\\notes.md", u"C:\\t\\ab"}) {
    WriteText(n, "x");
  }
  ASSERT_TRUE(CreateDirectoryW(u"C:\\t\\sub", nullptr));
  // Collects the names in the order found. On a failed start it returns at once and leaves the
  // last error untouched, which the checks for empty results below depend on.
  auto find = [](const std::u16string& pattern) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW d;
    HANDLE h = FindFirstFileW(pattern.c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileW has already delivered the first entry, so it is stored before the next one is
    // asked for.
    do {
      names.push_back(d.cFileName);
    } while (FindNextFileW(h, &d));
    // Must come before FindClose, since the loop ends on both "no more files" and a real error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
  };
  using V = std::vector<std::u16string>;
  EXPECT_EQ(find(u"C:\\t\\report*.txt"), (V{u"Report1.TXT", u"report22.txt"}));
  // The question mark stands for one character here, so report22.txt does not match.
  EXPECT_EQ(find(u"C:\\t\\report?.txt"), (V{u"Report1.TXT"}));
  // The order is checked too, and it ignores case: "notes.md" comes before "Report1.TXT", whereas
  // by character code the capital R would come before all the small letters.
  EXPECT_EQ(find(u"C:\\t\\*"), (V{u".", u"..", u"ab", u"notes.md", u"Report1.TXT", u"report22.txt", u"sub"}));
  // *.* also finds names without a dot, such as "ab" and "sub".
  EXPECT_EQ(find(u"C:\\t\\*.*"), find(u"C:\\t\\*"));
  EXPECT_EQ(find(u"C:/t/a?"), (V{u"ab"}));
  EXPECT_EQ(find(u"C:\\t\\*.none"), V{});
  // An existing folder without a match gives ERROR_FILE_NOT_FOUND; a missing folder, below, gives
  // ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(find(u"C:\\nofolder\\*"), V{});
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  WIN32_FIND_DATAW d;
  // Without a wildcard the search finds the folder itself and does not list its content.
  HANDLE h = FindFirstFileW(u"C:\\t\\sub", &d);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_TRUE(CloseHandle(h));  // any handle closes with CloseHandle
}

TEST_F(Files, TempPathFollowsTheSettingAndIsCreated) {
  WCHAR buf[MAX_PATH];
  // On success the count leaves out the terminator, so it serves as the text length below.
  DWORD n = GetTempPathW(MAX_PATH, buf);
  EXPECT_EQ(std::u16string(buf, n), u"C:\\Users\\user\\AppData\\Local\\Temp\\");
  EXPECT_TRUE(fs::is_directory(plat::ToHostPath(buf)));

  // Changed after a first call, so the setting must be read anew. It has no final backslash; the
  // result gets one.
  root_.Set("temp_dir", "D:\\scratch");
  // "D:\scratch\" has 11 characters, and the terminator makes 12.
  EXPECT_EQ(GetTempPathW(3, buf), 12u);  // too small: the size needed with the terminator
  n = GetTempPathW(MAX_PATH, buf);
  EXPECT_EQ(std::u16string(buf, n), u"D:\\scratch\\");
  // Drive letters map to lower-case folders below drives in the root.
  EXPECT_TRUE(fs::is_directory(root_.path() + "/drives/d/scratch"));
}

TEST_F(Files, TempFileNamesAreUniqueAndCreated) {
  std::set<std::u16string> names;
  for (int i = 0; i < 50; ++i) {
    WCHAR name[MAX_PATH];
    // The number 0 asks the call to pick a free number itself and to create the file.
    UINT u = GetTempFileNameW(u"C:\\t", u"QZPX", 0, name);
    ASSERT_NE(u, 0u);
    std::u16string s = name;
    // 16 characters: 5 for the folder, 3 for the prefix, 4 for the number, 4 for ".tmp". Fatal on
    // a mismatch, because substr below throws when the text is shorter than its start position.
    ASSERT_EQ(s.size(), std::u16string(u"C:\\t\\QZP0000.tmp").size()) << plat::WideToUtf8(s);
    EXPECT_EQ(s.substr(0, 8), u"C:\\t\\QZP");  // at most 3 prefix characters
    EXPECT_EQ(s.substr(12), u".tmp");
    EXPECT_TRUE(Exists(s));
    names.insert(s);
  }
  // The set drops duplicates, so 50 entries mean that no name came twice.
  EXPECT_EQ(names.size(), 50u);

  // With a number given, the name is made but no file.
  WCHAR name[MAX_PATH];
  // The number appears as four hex digits. The folder's final backslash is not doubled, and a
  // prefix below three characters is used as it is.
  EXPECT_EQ(GetTempFileNameW(u"C:\\t\\", u"ab", 0x1A2B, name), 0x1A2Bu);
  EXPECT_EQ(std::u16string(name), u"C:\\t\\ab1A2B.tmp");
  EXPECT_FALSE(Exists(name));
}

TEST_F(Files, TempFileNameFailsWithoutItsFolder) {
  WCHAR name[MAX_PATH] = u"unchanged";
  EXPECT_EQ(GetTempFileNameW(u"C:\\missing", u"QZP", 0, name), 0u);
  EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  WriteText(u"C:\\t\\plain", "a file, not a folder");
  // The path exists but is a file, so nothing can be created below it.
  EXPECT_EQ(GetTempFileNameW(u"C:\\t\\plain", u"QZP", 0, name), 0u);
  // The failed call must not create the missing folder on the way.
  EXPECT_FALSE(fs::exists(root_.path() + "/drives/c/missing"));
}

TEST_F(Files, SystemFoldersFromSettings) {
  WCHAR buf[MAX_PATH];
  // Buffer first and size second, the reverse of GetTempPathW. The result counts the characters
  // without the terminator.
  EXPECT_EQ(GetWindowsDirectoryW(buf, MAX_PATH), 10u);
  EXPECT_EQ(std::u16string(buf), u"C:\\Windows");
  EXPECT_EQ(GetSystemDirectoryW(buf, MAX_PATH), 19u);
  EXPECT_EQ(std::u16string(buf), u"C:\\Windows\\System32");
  // Asking for the system folder is expected to leave it existing on the host.
  EXPECT_TRUE(fs::is_directory(root_.path() + "/drives/c/Windows/System32"));
  root_.Set("windows_dir", "E:\\WinNT");
  // Too small a buffer: "E:\WinNT" has 8 characters and needs 9 with the terminator. The next call
  // repeats the request with enough room.
  EXPECT_EQ(GetWindowsDirectoryW(buf, 5), 9u);
  GetWindowsDirectoryW(buf, MAX_PATH);
  EXPECT_EQ(std::u16string(buf), u"E:\\WinNT");
}

TEST_F(Files, CurrentFolderAndFullPaths) {
  WCHAR buf[MAX_PATH];
  EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buf), 3u);
  EXPECT_EQ(std::u16string(buf), u"C:\\");
  EXPECT_FALSE(SetCurrentDirectoryW(u"C:\\missing"));
  // Given with a small drive letter and a forward slash, the folder is reported back in the usual
  // form, C:\t.
  ASSERT_TRUE(SetCurrentDirectoryW(u"c:/t"));
  GetCurrentDirectoryW(MAX_PATH, buf);
  EXPECT_EQ(std::u16string(buf), u"C:\\t");

  WCHAR* part = nullptr;
  // Resolved against the current folder C:\t. No folder "sub" exists there, so the ".." is worked
  // out on the text alone.
  DWORD n = GetFullPathNameW(u"sub\\..\\x.txt", MAX_PATH, buf, &part);
  EXPECT_EQ(std::u16string(buf, n), u"C:\\t\\x.txt");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(std::u16string(part), u"x.txt");
  n = GetFullPathNameW(u"D:/a/b/", MAX_PATH, buf, &part);
  EXPECT_EQ(std::u16string(buf, n), u"D:\\a\\b\\");
  // A path ending in a separator has no file part, so the pointer left from the call above must be
  // reset to null.
  EXPECT_EQ(part, nullptr);
  // 18 characters and the terminator. A null last argument is allowed when the file part is not
  // wanted.
  EXPECT_EQ(GetFullPathNameW(u"C:\\t\\long-name.txt", 5, buf, nullptr), 19u);
}

TEST_F(Files, MappingsReadWriteAndOutliveTheirHandles) {
  WriteText(u"C:\\t\\map.bin", "hello mapping");
  HANDLE f = CreateFileW(u"C:\\t\\map.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  // Size 0, 0 takes the current size of the file, 13 bytes.
  HANDLE m = CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 0, nullptr);
  ASSERT_NE(m, nullptr);
  // Length 0 maps from the offset to the end of the mapping.
  auto* rw = static_cast<char*>(MapViewOfFile(m, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(rw, nullptr);
  auto* ro = static_cast<const char*>(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 5));
  ASSERT_NE(ro, nullptr);
  // A view must start at a multiple of the allocation granularity, which offset 1 is not.
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_READ, 0, 1, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MAPPED_ALIGNMENT));
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 100), nullptr);  // past the mapping
  // Both handles go; the views stay valid.
  EXPECT_TRUE(CloseHandle(m));
  EXPECT_TRUE(CloseHandle(f));
  memcpy(rw, "HELLO", 5);
  // Written through one view and read through the other: both show the same file content.
  EXPECT_EQ(std::string(ro, 5), "HELLO");
  EXPECT_TRUE(UnmapViewOfFile(rw));
  EXPECT_TRUE(UnmapViewOfFile(ro));
  // The address is no longer a view after the first unmapping, so a second one must fail.
  EXPECT_FALSE(UnmapViewOfFile(ro));
  EXPECT_EQ(ReadText(u"C:\\t\\map.bin"), "HELLO mapping");
}

TEST_F(Files, MappingRefusals) {
  WriteText(u"C:\\t\\ro.bin", "data");
  WriteText(u"C:\\t\\empty.bin", "");
  HANDLE f = CreateFileW(u"C:\\t\\ro.bin", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A mapping cannot allow more than its file handle does, and this one was opened for reading.
  EXPECT_EQ(CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HANDLE m = CreateFileMappingW(f, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(m, nullptr);
  // The same rule one step on: a read-only mapping gives no writable view.
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_WRITE, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(m);
  CloseHandle(f);
  HANDLE e = CreateFileW(u"C:\\t\\empty.bin", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // With size 0, 0 the mapping would be as long as the file, and a mapping of no bytes is refused.
  EXPECT_EQ(CreateFileMappingW(e, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_INVALID));
  CloseHandle(e);
  // The same call on the handle just closed: the error now names the handle, not the empty file.
  EXPECT_EQ(CreateFileMappingW(e, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
