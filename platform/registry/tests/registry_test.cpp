// The file-backed registry.
#include "win/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "plat/registry_admin.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"

namespace {

std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

std::string WideBytes(const std::u16string& s) { return Bytes(s.data(), s.size() * 2); }

// Sets a binary value of `k` in a child process, as another program would.
void WriteInChild(HKEY k, const char16_t* name, const std::string& data) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const LONG rc = RegSetValueExW(k, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(data.data()),
                                   static_cast<DWORD>(data.size()));
    _exit(rc == ERROR_SUCCESS ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(0, WEXITSTATUS(status));
}

class RegistryTest : public pcltest::SysRootTest {
 protected:
  void TearDown() override {
    for (HKEY k : open_) RegCloseKey(k);
  }
  HKEY Create(HKEY parent, const char16_t* path, REGSAM sam = KEY_ALL_ACCESS, DWORD* disposition = nullptr) {
    HKEY k = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(parent, path, 0, nullptr, 0, sam, nullptr, &k, disposition));
    if (k) open_.push_back(k);
    return k;
  }
  HKEY Open(HKEY parent, const char16_t* path, REGSAM sam = KEY_READ) {
    HKEY k = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(parent, path, 0, sam, &k));
    if (k) open_.push_back(k);
    return k;
  }
  void Set(HKEY k, const char16_t* name, DWORD type, const std::string& data) {
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(k, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                            static_cast<DWORD>(data.size())));
  }
  // The value's type and bytes, or "<error N>".
  std::string Query(HKEY k, const char16_t* name, DWORD* type = nullptr) {
    DWORD size = 0;
    LONG rc = RegQueryValueExW(k, name, nullptr, type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return "<error " + std::to_string(rc) + ">";
    std::string data(size, '\0');
    rc = RegQueryValueExW(k, name, nullptr, type, reinterpret_cast<BYTE*>(&data[0]), &size);
    if (rc != ERROR_SUCCESS) return "<error " + std::to_string(rc) + ">";
    EXPECT_EQ(data.size(), size);
    return data;
  }
  std::vector<std::u16string> SubKeys(HKEY k) {
    std::vector<std::u16string> out;
    for (DWORD i = 0;; ++i) {
      WCHAR name[256];
      DWORD chars = 256;
      LONG rc = RegEnumKeyExW(k, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
      if (rc == ERROR_NO_MORE_ITEMS) break;
      EXPECT_EQ(ERROR_SUCCESS, rc);
      if (rc != ERROR_SUCCESS) break;
      out.emplace_back(name, chars);
    }
    return out;
  }
  std::vector<std::u16string> ValueNames(HKEY k) {
    std::vector<std::u16string> out;
    for (DWORD i = 0;; ++i) {
      WCHAR name[256];
      DWORD chars = 256;
      LONG rc = RegEnumValueW(k, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
      if (rc == ERROR_NO_MORE_ITEMS) break;
      EXPECT_EQ(ERROR_SUCCESS, rc);
      if (rc != ERROR_SUCCESS) break;
      out.emplace_back(name, chars);
    }
    return out;
  }
  std::string HivePath(const char* file = "HKCU.hive") { return root_.path() + "/registry/" + file; }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::vector<HKEY> open_;
};

TEST_F(RegistryTest, ValuesKeepTheirExactBytesAndTypes) {
  DWORD disposition = 0;
  HKEY k = Create(HKEY_CURRENT_USER, u"Software\\Vendor\\Test", KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(static_cast<DWORD>(REG_CREATED_NEW_KEY), disposition);
  Create(HKEY_CURRENT_USER, u"SOFTWARE\\vendor\\TEST", KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);

  struct Case {
    const char16_t* name;
    DWORD type;
    std::string data;
  };
  const Case cases[] = {
      {u"Terminated", REG_SZ, WideBytes(std::u16string(u"abc", 4))},
      {u"Unterminated", REG_SZ, WideBytes(u"abc")},
      {u"Odd", REG_SZ, std::string("a\0b", 3)},
      {u"Binary", REG_BINARY, std::string("\x00\xff\x00\x10", 4)},
      {u"Number", REG_DWORD, std::string("\x78\x56\x34\x12", 4)},
      {u"List", REG_MULTI_SZ, WideBytes(std::u16string(u"a\0bc\0\0", 6))},
      {u"Empty", REG_BINARY, std::string()},
      {u"Strange", 0x12345, std::string("xyz")},
      {u"", REG_SZ, WideBytes(std::u16string(u"default", 8))},
  };
  for (const auto& c : cases) Set(k, c.name, c.type, c.data);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value of type " << c.type << ", " << c.data.size() << " bytes");
    DWORD type = 0;
    EXPECT_EQ(c.data, Query(k, c.name, &type));
    EXPECT_EQ(c.type, type);
  }
  // The default value answers to NULL as well as to the empty name.
  EXPECT_EQ(cases[8].data, Query(k, nullptr));

  // A buffer too small: ERROR_MORE_DATA with the size needed.
  BYTE small[3];
  DWORD size = sizeof small;
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(k, u"Terminated", nullptr, nullptr, small, &size));
  EXPECT_EQ(8u, size);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(k, u"Missing", nullptr, nullptr, nullptr, &size));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegQueryValueExW(k, u"Binary", nullptr, nullptr, small, nullptr));

  // Names compare without case and keep the case first written.
  Set(k, u"BINARY", REG_DWORD, std::string(4, '\x01'));
  DWORD type = 0;
  EXPECT_EQ(std::string(4, '\x01'), Query(k, u"binary", &type));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  EXPECT_EQ(u"Binary", ValueNames(k)[3]);
}

TEST_F(RegistryTest, EnumerationOrder) {
  HKEY k = Create(HKEY_LOCAL_MACHINE, u"Software\\Order");
  for (const char16_t* name : {u"b", u"A", u"_x", u"C", u"a1", u"\u00e9"}) Create(k, name);
  // Sub keys by their upper-cased names: '_' sorts after the capitals.
  EXPECT_EQ((std::vector<std::u16string>{u"A", u"a1", u"b", u"C", u"_x", u"\u00e9"}), SubKeys(k));
  // Values in the order first written; a rewrite keeps the place.
  for (const char16_t* name : {u"zeta", u"Alpha", u"mid"}) Set(k, name, REG_DWORD, std::string(4, '\0'));
  Set(k, u"ALPHA", REG_DWORD, std::string(4, '\x02'));
  EXPECT_EQ((std::vector<std::u16string>{u"zeta", u"Alpha", u"mid"}), ValueNames(k));

  WCHAR name[8];
  DWORD chars = 2;
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyExW(k, 1, name, &chars, nullptr, nullptr, nullptr, nullptr));
  chars = 3;
  EXPECT_EQ(ERROR_SUCCESS, RegEnumKeyExW(k, 1, name, &chars, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(2u, chars);
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyExW(k, 6, name, &chars, nullptr, nullptr, nullptr, nullptr));

  // The value's data follows the query's size rules.
  DWORD type = 0;
  BYTE data[2];
  DWORD bytes = sizeof data;
  chars = 8;
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueW(k, 1, name, &chars, nullptr, &type, data, &bytes));
  EXPECT_EQ(4u, bytes);
  EXPECT_EQ(std::u16string(u"Alpha"), std::u16string(name));
  chars = 5;
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueW(k, 1, name, &chars, nullptr, &type, nullptr, nullptr));

  DWORD subKeys = 0, maxSub = 0, values = 0, maxName = 0, maxData = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values,
                                            &maxName, &maxData, nullptr, nullptr));
  EXPECT_EQ(6u, subKeys);
  EXPECT_EQ(2u, maxSub);
  EXPECT_EQ(3u, values);
  EXPECT_EQ(5u, maxName);
  EXPECT_EQ(4u, maxData);
}

TEST_F(RegistryTest, HivesPersistInTheirFiles) {
  HKEY k = Create(HKEY_CURRENT_USER, u"Software\\Keep");
  Set(k, u"v", REG_BINARY, std::string("\x01\x02\x03", 3));
  HKEY machine = Create(HKEY_LOCAL_MACHINE, u"Software\\Machine");
  ASSERT_TRUE(std::filesystem::exists(HivePath("HKCU.hive")));
  ASSERT_TRUE(std::filesystem::exists(HivePath("HKLM.hive")));
  std::string hive = ReadFile(HivePath());

  // Forgetting the machine state changes nothing.
  plat::ResetMachineState();
  EXPECT_EQ(std::string("\x01\x02\x03", 3), Query(k, u"v"));

  {
    // The file alone carries the hive to another root; a handle into a hive
    // the other root lacks finds no key there.
    pcltest::ScopedSysRoot other;
    WriteFile(other.path() + "/registry/HKCU.hive", hive);
    HKEY again = Open(HKEY_CURRENT_USER, u"software\\KEEP");
    EXPECT_EQ(std::string("\x01\x02\x03", 3), Query(again, u"V"));
    HKEY none = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Machine", 0, KEY_READ, &none));
    EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExW(machine, u"v", nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(k, u"v", nullptr, nullptr, nullptr, nullptr));
  }

  // A change made to the file behind the library's back is seen: the hive is
  // read again when its file changed.
  Set(k, u"w", REG_DWORD, std::string(4, '\x07'));
  WriteFile(HivePath(), hive);
  EXPECT_EQ("<error 2>", Query(k, u"w"));
  EXPECT_EQ(std::string("\x01\x02\x03", 3), Query(k, u"v"));
}

TEST_F(RegistryTest, TwoProcessesSeeEachOthersWrites) {
  HKEY k = Create(HKEY_CURRENT_USER, u"Software\\Shared");
  const int kEach = 40;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int failures = 0;
    for (int i = 0; i < kEach; ++i) {
      std::u16string name = u"child" + plat::Utf8ToWide(std::to_string(i));
      DWORD v = static_cast<DWORD>(i);
      if (RegSetValueExW(k, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4) != ERROR_SUCCESS) ++failures;
    }
    _exit(failures);
  }
  for (int i = 0; i < kEach; ++i) {
    std::u16string name = u"parent" + plat::Utf8ToWide(std::to_string(i));
    Set(k, name.c_str(), REG_DWORD, std::string(4, static_cast<char>(i)));
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  // No write of either process is lost.
  EXPECT_EQ(static_cast<size_t>(2 * kEach), ValueNames(k).size());
  DWORD v = 0;
  DWORD size = 4;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(k, u"child39", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size));
  EXPECT_EQ(39u, v);
}

// Inside a read snapshot the hive file is looked at by the first read only:
// another process's write made meanwhile shows after the snapshot, while
// this process's own changes show at once and still look at the file.
TEST_F(RegistryTest, AReadSnapshotLooksAtTheFileOnce) {
  HKEY k = Create(HKEY_LOCAL_MACHINE, u"Software\\Snap");
  Set(k, u"v", REG_BINARY, "old");
  const auto writeInChild = [&](const char16_t* name, const std::string& data) { WriteInChild(k, name, data); };
  {
    plat::reg::ReadSnapshot snapshot;
    EXPECT_EQ("old", Query(k, u"v"));
    writeInChild(u"v", "new");
    EXPECT_EQ("old", Query(k, u"v")) << "the snapshot's tree";
    {
      plat::reg::ReadSnapshot nested;  // the outermost counts
      EXPECT_EQ("old", Query(k, u"v"));
    }
    EXPECT_EQ("old", Query(k, u"v"));
    // A change of this process reads the file first: the other's write is
    // kept, and both show.
    Set(k, u"mine", REG_BINARY, "1");
    EXPECT_EQ("1", Query(k, u"mine"));
    EXPECT_EQ("new", Query(k, u"v"));
  }
  writeInChild(u"v", "newer");
  EXPECT_EQ("newer", Query(k, u"v")) << "outside a snapshot every read looks";
  // Another thread's reads are not in this thread's snapshot.
  plat::reg::ReadSnapshot snapshot;
  EXPECT_EQ("newer", Query(k, u"v"));
  writeInChild(u"v", "newest");
  std::string seen;
  std::thread other([&] { seen = Query(k, u"v"); });
  other.join();
  EXPECT_EQ("newest", seen);
}

// A hive's number stays while its tree does and is new after every change
// of this process (in a batch too), a change another process wrote, and on
// another system root; reads and other hives' changes keep it, and no
// number comes twice.
TEST_F(RegistryTest, AHivesNumberChangesWithItsTreeAndOnlyThen) {
  HKEY k = Create(HKEY_LOCAL_MACHINE, u"Software\\Numbered");
  HKEY user = Create(HKEY_CURRENT_USER, u"Software\\Numbered");
  Set(k, u"v", REG_BINARY, "old");
  std::vector<uint64_t> seen;
  const auto number = [&] {
    const uint64_t n = plat::reg::HiveGeneration(HKEY_LOCAL_MACHINE);
    EXPECT_NE(0u, n);
    return n;
  };
  const auto isNew = [&](uint64_t n) {
    const bool fresh = std::find(seen.begin(), seen.end(), n) == seen.end();
    seen.push_back(n);
    return fresh;
  };
  const auto writeInChild = [&](const std::string& data) { WriteInChild(k, u"v", data); };

  uint64_t now = number();
  EXPECT_TRUE(isNew(now));
  EXPECT_EQ("old", Query(k, u"v"));
  Set(user, u"u", REG_BINARY, "1");
  EXPECT_EQ(now, number()) << "a read and the user's hive keep the number";

  Set(k, u"v", REG_BINARY, "mine");
  now = number();
  EXPECT_TRUE(isNew(now)) << "a change of this process";

  writeInChild("theirs");
  now = number();
  EXPECT_TRUE(isNew(now)) << "a change another process wrote";
  EXPECT_EQ("theirs", Query(k, u"v"));
  EXPECT_EQ(now, number());

  {
    plat::reg::ChangeBatch batch;
    Set(k, u"v", REG_BINARY, "pending");
    now = number();
    EXPECT_TRUE(isNew(now)) << "a change kept pending in a batch";
  }
  EXPECT_EQ("pending", Query(k, u"v"));

  {
    // Inside a read snapshot the file is looked at once, as by the reads:
    // the number follows what they see.
    plat::reg::ReadSnapshot snapshot;
    now = number();
    writeInChild("unseen");
    EXPECT_EQ(now, number());
    EXPECT_EQ("pending", Query(k, u"v"));
  }
  now = number();
  EXPECT_TRUE(isNew(now)) << "the other process's write after the snapshot";

  {
    pcltest::ScopedSysRoot other;
    const uint64_t there = number();
    EXPECT_TRUE(isNew(there)) << "another root's hive";
  }
  EXPECT_TRUE(isNew(number())) << "back on this root the hive is read again";
  EXPECT_EQ(0u, plat::reg::HiveGeneration(k)) << "an opened key names no hive";
}

// A key replaced whole: a reader in another process sees the old values or
// the new ones, never a key that is missing or half written, and its
// handle stays usable throughout.
TEST_F(RegistryTest, AReplacedKeyIsNeverSeenHalfWritten) {
  const int kValues = 8;
  const auto generation = [&](DWORD g) {
    std::vector<plat::reg::KeyValue> values;
    for (int i = 0; i < kValues; ++i) {
      values.push_back({u"v" + plat::Utf8ToWide(std::to_string(i)), REG_DWORD, Bytes(&g, 4)});
    }
    return values;
  };
  const char16_t* path = u"Software\\Whole";
  ASSERT_EQ(ERROR_SUCCESS, plat::reg::ReplaceKey(HKEY_CURRENT_USER, path, generation(0)));
  HKEY before = Open(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS);
  Set(before, u"old", REG_DWORD, std::string(4, '\x01'));
  Create(before, u"Below");

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int faults = 0;
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &k) != ERROR_SUCCESS) _exit(100);
    for (int i = 0; i < 300; ++i) {
      DWORD values = 0;
      if (RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                           nullptr, nullptr) != ERROR_SUCCESS) {
        ++faults;
      } else if (values != kValues && values != kValues + 1) {
        ++faults;
      }
    }
    _exit(faults > 99 ? 99 : faults);
  }
  for (DWORD g = 1; g <= 60; ++g) {
    EXPECT_EQ(ERROR_SUCCESS, plat::reg::ReplaceKey(HKEY_CURRENT_USER, path, generation(g)));
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));

  // The handle opened before holds the last generation, and nothing else.
  DWORD last = 60;
  EXPECT_EQ(Bytes(&last, 4), Query(before, u"v7"));
  EXPECT_EQ("<error 2>", Query(before, u"old"));
  EXPECT_TRUE(SubKeys(before).empty());
  EXPECT_EQ(static_cast<size_t>(kValues), ValueNames(before).size());
}

// A writer killed between writing a hive's new file and its rename leaves
// the new file; the next write of the hive removes it. The new file of a
// process that still runs stays.
TEST_F(RegistryTest, TheNewFilesOfKilledWritersGoWithTheNextWrite) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Left");
  Set(key, u"First", REG_DWORD, std::string(4, '\x01'));
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  const std::string dead = HivePath() + ".new-" + std::to_string(child) + "-0";
  const std::string living = HivePath() + ".new-" + std::to_string(getppid()) + "-0";
  const std::string other = HivePath("HKLM.hive") + ".new-" + std::to_string(child) + "-0";
  for (const std::string& path : {dead, living, other}) WriteFile(path, "half a hive");
  Set(key, u"Second", REG_DWORD, std::string(4, '\x02'));
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(living));
  EXPECT_TRUE(std::filesystem::exists(other)) << "another hive's file waits for that hive's write";
  EXPECT_EQ(std::string(4, '\x02'), Query(key, u"Second"));
}

TEST_F(RegistryTest, AccessRights) {
  HKEY full = Create(HKEY_CURRENT_USER, u"Software\\Rights");
  Create(full, u"Existing");
  Set(full, u"v", REG_DWORD, std::string(4, '\0'));

  HKEY ro = Open(HKEY_CURRENT_USER, u"Software\\Rights", KEY_READ | KEY_WOW64_32KEY);
  EXPECT_EQ(std::string(4, '\0'), Query(ro, u"v"));
  DWORD v = 1;
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueExW(ro, u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteValueW(ro, u"v"));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteTreeW(ro, nullptr));
  HKEY sub = nullptr;
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyExW(ro, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr));
  EXPECT_EQ(nullptr, sub);
  // Opening what exists needs no right on the key it is opened through.
  EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(ro, u"Existing", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr));
  open_.push_back(sub);
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(sub, u"x", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4));

  HKEY wo = Open(HKEY_CURRENT_USER, u"Software\\Rights", KEY_WRITE);
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegQueryValueExW(wo, u"v", nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(wo, u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4));
  WCHAR name[16];
  DWORD chars = 16;
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegEnumKeyExW(wo, 0, name, &chars, nullptr, nullptr, nullptr, nullptr));
  // The 64-bit view is the same view.
  HKEY other = Open(HKEY_CURRENT_USER, u"Software\\Rights", KEY_READ | KEY_WOW64_64KEY);
  EXPECT_EQ(std::string("\x01\0\0\0", 4), Query(other, u"v"));
}

TEST_F(RegistryTest, DeletionAndDeletedHandles) {
  HKEY top = Create(HKEY_CURRENT_USER, u"Software\\Del");
  HKEY a = Create(top, u"A\\B\\C");
  Set(a, u"v", REG_DWORD, std::string(4, '\0'));
  HKEY b = Open(top, u"A\\B", KEY_ALL_ACCESS);

  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyW(top, u"A"));  // it has sub keys
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyW(top, u"Nope"));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(top, u"a\\b\\c"));
  EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExW(a, u"v", nullptr, nullptr, nullptr, nullptr));
  DWORD v = 0;
  EXPECT_EQ(ERROR_KEY_DELETED, RegSetValueExW(a, u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4));
  // A new key of the same name is not the deleted one.
  Create(top, u"A\\B\\C");
  EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExW(a, u"v", nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(std::vector<std::u16string>{u"C"}, SubKeys(b));

  Set(top, u"keep", REG_DWORD, std::string(4, '\0'));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteTreeW(top, u"A"));
  WCHAR name[16];
  DWORD chars = 16;
  EXPECT_EQ(ERROR_KEY_DELETED, RegEnumKeyExW(b, 0, name, &chars, nullptr, nullptr, nullptr, nullptr));
  EXPECT_TRUE(SubKeys(top).empty());
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteTreeW(top, u"A"));

  // A tree without a sub key name empties the key itself.
  Create(top, u"X\\Y");
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteTreeW(top, nullptr));
  EXPECT_TRUE(SubKeys(top).empty());
  EXPECT_TRUE(ValueNames(top).empty());
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(top, u""));
  EXPECT_EQ(ERROR_KEY_DELETED, RegDeleteValueW(top, u"keep"));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyW(HKEY_CURRENT_USER, u""));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegDeleteKeyW(HKEY_CURRENT_USER, nullptr));

  HKEY closed = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &closed));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(closed));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(closed));
  int notAKey = 0;
  EXPECT_EQ(ERROR_INVALID_HANDLE,
            RegQueryValueExW(reinterpret_cast<HKEY>(&notAKey), u"v", nullptr, nullptr, nullptr, nullptr));
}

TEST_F(RegistryTest, PathsAndHives) {
  // A trailing backslash is allowed; a leading or doubled one is not.
  HKEY k = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor\\Winlogon\\");
  HKEY bad = nullptr;
  EXPECT_EQ(ERROR_BAD_PATHNAME, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"\\SOFTWARE", 0, KEY_READ, &bad));
  EXPECT_EQ(ERROR_BAD_PATHNAME, RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"a\\\\b", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                &bad, nullptr));
  std::u16string longName(256, u'n');
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyExW(HKEY_LOCAL_MACHINE, longName.c_str(), 0, nullptr, 0,
                                                     KEY_ALL_ACCESS, nullptr, &bad, nullptr));
  EXPECT_EQ(nullptr, bad);
  Set(k, u"DefaultUserName", REG_SZ, WideBytes(std::u16string(u"admin", 6)));
  HKEY viaPath = Open(HKEY_LOCAL_MACHINE, u"software\\vendor\\WINLOGON");
  EXPECT_EQ(WideBytes(std::u16string(u"admin", 6)), Query(viaPath, u"defaultusername"));
  // Each hive is its own tree.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Vendor", 0, KEY_READ, &bad));
  Create(HKEY_CLASSES_ROOT, u"CLSID");
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"CLSID", 0, KEY_READ, &bad));
  // An empty sub key opens the key again.
  HKEY same = Open(k, nullptr);
  EXPECT_EQ(WideBytes(std::u16string(u"admin", 6)), Query(same, u"DefaultUserName"));
}

TEST_F(RegistryTest, DefaultValueThroughRegSetValue) {
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueW(HKEY_LOCAL_MACHINE, u"Vendor\\TempFile\\C:/tmp/x", REG_SZ, u"2024", 0));
  HKEY k = Open(HKEY_LOCAL_MACHINE, u"Vendor\\TempFile\\C:/tmp/x");
  DWORD type = 0;
  EXPECT_EQ(WideBytes(std::u16string(u"2024", 5)), Query(k, u"", &type));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueW(HKEY_LOCAL_MACHINE, u"Vendor", REG_DWORD, u"1", 0));
  HKEY created = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyW(HKEY_LOCAL_MACHINE, u"Vendor\\Other", &created));
  open_.push_back(created);
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueW(created, nullptr, REG_SZ, u"d", 0));
  EXPECT_EQ(WideBytes(std::u16string(u"d", 2)), Query(created, nullptr));
}

TEST_F(RegistryTest, GetValueChecksTypesAndTerminates) {
  HKEY k = Create(HKEY_CURRENT_USER, u"Software\\Get");
  Set(k, u"n", REG_DWORD, std::string("\x05\0\0\0", 4));
  Set(k, u"s", REG_SZ, WideBytes(u"abc"));  // stored without its terminator
  Set(k, u"b4", REG_BINARY, std::string("\x01\x02\x03\x04", 4));
  Set(k, u"b3", REG_BINARY, std::string("\x01\x02\x03", 3));
  Set(k, u"m", REG_MULTI_SZ, WideBytes(std::u16string(u"x\0", 2)));

  DWORD v = 0;
  DWORD size = sizeof v;
  DWORD type = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, u"Software\\Get", u"n", RRF_RT_REG_DWORD, &type, &v, &size));
  EXPECT_EQ(5u, v);
  EXPECT_EQ(ERROR_UNSUPPORTED_TYPE, RegGetValueW(k, nullptr, u"n", RRF_RT_REG_SZ, &type, nullptr, &size));
  EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(k, nullptr, u"b4", RRF_RT_DWORD, &type, &v, &size));
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
  EXPECT_EQ(ERROR_DATATYPE_MISMATCH, RegGetValueW(k, nullptr, u"b3", RRF_RT_DWORD, &type, &v, &size));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegGetValueW(k, nullptr, u"n", 0, &type, &v, &size));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegGetValueW(k, u"NoKey", u"n", RRF_RT_ANY, &type, &v, &size));

  // Texts come back terminated, with the size counting the terminator added.
  size = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(k, nullptr, u"s", RRF_RT_REG_SZ, &type, nullptr, &size));
  EXPECT_EQ(8u, size);
  WCHAR text[8];
  size = 6;
  EXPECT_EQ(ERROR_MORE_DATA, RegGetValueW(k, nullptr, u"s", RRF_RT_REG_SZ, &type, text, &size));
  EXPECT_EQ(8u, size);
  EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(k, nullptr, u"s", RRF_RT_ANY, &type, text, &size));
  EXPECT_EQ(std::u16string(u"abc"), std::u16string(text));
  size = sizeof text;
  EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(k, nullptr, u"m", RRF_RT_REG_MULTI_SZ, &type, text, &size));
  EXPECT_EQ(6u, size);
  // The query itself still answers the bytes as stored.
  EXPECT_EQ(WideBytes(u"abc"), Query(k, u"s"));

  BYTE junk[4] = {9, 9, 9, 9};
  size = sizeof junk;
  EXPECT_EQ(ERROR_UNSUPPORTED_TYPE,
            RegGetValueW(k, nullptr, u"s", RRF_RT_REG_DWORD | RRF_ZEROONFAILURE, &type, junk, &size));
  EXPECT_EQ(std::string(4, '\0'), Bytes(junk, 4));
}

TEST_F(RegistryTest, AnsiFormsConvertTexts) {
  HKEY k = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyW(HKEY_CURRENT_USER, u"Software\\Ansi", &k));
  open_.push_back(k);
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(k, "Caf\xe9", 0, REG_SZ, reinterpret_cast<const BYTE*>("caf\xe9"), 5));
  EXPECT_EQ(WideBytes(std::u16string(u"caf\u00e9", 5)), Query(k, u"Caf\u00e9"));
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(k, "bin", 0, REG_BINARY, reinterpret_cast<const BYTE*>("\xe9\0"), 2));
  EXPECT_EQ(std::string("\xe9\0", 2), Query(k, u"bin"));

  HKEY a = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "software\\ANSI", 0, KEY_READ, &a));
  open_.push_back(a);
  DWORD size = 0;
  DWORD type = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(a, "CAF\xc9", nullptr, &type, nullptr, &size));
  EXPECT_EQ(5u, size);
  char text[8];
  size = 4;
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(a, "caf\xe9", nullptr, &type, reinterpret_cast<BYTE*>(text), &size));
  size = sizeof text;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(a, "caf\xe9", nullptr, &type, reinterpret_cast<BYTE*>(text), &size));
  EXPECT_STREQ("caf\xe9", text);
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
}

TEST_F(RegistryTest, CorruptHiveReadsEmptyAndIsMovedAsideOnFirstWrite) {
  const std::string garbage = "not a hive at all \x01\x02";
  WriteFile(HivePath(), garbage);
  HKEY k = nullptr;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &k));
  EXPECT_TRUE(SubKeys(HKEY_CURRENT_USER).empty());
  EXPECT_EQ(garbage, ReadFile(HivePath()));  // reading leaves it alone

  EXPECT_TRUE(plat::reg::TakeMovedAsideHives().empty());
  HKEY made = Create(HKEY_CURRENT_USER, u"Software\\Fresh");
  Set(made, u"v", REG_DWORD, std::string(4, '\x03'));
  EXPECT_EQ(garbage, ReadFile(HivePath() + ".corrupt"));
  // Said once, for the program to tell its user.
  EXPECT_EQ(std::vector<std::string>{HivePath() + ".corrupt"}, plat::reg::TakeMovedAsideHives());
  EXPECT_TRUE(plat::reg::TakeMovedAsideHives().empty());
  EXPECT_NE(garbage, ReadFile(HivePath()));

  // Damaged copies of a good hive never crash the reader: each reads either
  // as a hive or as an empty one.
  std::string good = ReadFile(HivePath());
  for (size_t i = 0; i < good.size(); i += 3) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0x5A);
    WriteFile(HivePath(), bad);
    std::vector<std::u16string> keys = SubKeys(HKEY_CURRENT_USER);
    EXPECT_LE(keys.size(), 1u);
  }
  for (size_t cut = 0; cut < good.size(); cut += 5) {
    WriteFile(HivePath(), good.substr(0, cut));
    EXPECT_TRUE(SubKeys(HKEY_CURRENT_USER).empty()) << cut;
  }
}

TEST_F(RegistryTest, ConcurrentThreadsAndHandles) {
  HKEY top = Create(HKEY_CURRENT_USER, u"Software\\Threads");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      std::u16string name = u"T" + plat::Utf8ToWide(std::to_string(t));
      HKEY mine = nullptr;
      if (RegCreateKeyExW(HKEY_CURRENT_USER, (u"Software\\Threads\\" + name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &mine, nullptr) != ERROR_SUCCESS) {
        return;
      }
      for (int i = 0; i < 25; ++i) {
        DWORD v = static_cast<DWORD>(i);
        std::u16string value = u"v" + plat::Utf8ToWide(std::to_string(i));
        RegSetValueExW(mine, value.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
        HKEY reader = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Threads", 0, KEY_READ, &reader) == ERROR_SUCCESS) {
          DWORD subKeys = 0;
          RegQueryInfoKeyW(reader, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
          RegCloseKey(reader);
        }
      }
      RegCloseKey(mine);
    });
  }
  for (auto& th : threads) th.join();
  std::vector<std::u16string> subs = SubKeys(top);
  ASSERT_EQ(4u, subs.size());
  for (const auto& s : subs) {
    HKEY k = Open(top, s.c_str());
    EXPECT_EQ(25u, ValueNames(k).size());
  }
}

}  // namespace

namespace {

// A machine hive file whose root key has the given values (all REG_DWORD 0).
std::string HiveWithValues(const std::vector<std::u16string>& names) {
  std::string out("PCLREG1", 8);
  auto u16 = [&out](uint32_t v) { out += static_cast<char>(v & 0xFF), out += static_cast<char>((v >> 8) & 0xFF); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  auto u64 = [&](uint64_t v) { u32(static_cast<uint32_t>(v)), u32(static_cast<uint32_t>(v >> 32)); };
  u64(2);                 // next key id
  u64(1), u64(0), u16(0);  // the root: id, time, no name
  u32(static_cast<uint32_t>(names.size()));
  for (const auto& n : names) {
    u16(static_cast<uint32_t>(n.size()));
    for (char16_t c : n) u16(c);
    u32(REG_DWORD), u32(4), u32(0);
  }
  u32(0);  // no sub keys
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : out) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  u32(crc ^ 0xFFFFFFFFu);
  return out;
}

}  // namespace

TEST_F(RegistryTest, HiveWithManyValuesReadsWhole) {
  // Names must differ once upper-cased: a file that repeats one is no hive.
  const std::vector<std::u16string> twins = {u"Name", u"NAME"};
  WriteFile(HivePath("HKLM.hive"), HiveWithValues(twins));
  EXPECT_TRUE(ValueNames(HKEY_LOCAL_MACHINE).empty());

  // A large key reads whole. (Checking each name against all before it made
  // a hive of a few megabytes keep the registry busy for many minutes, so
  // this test would not finish.)
  std::vector<std::u16string> names;
  for (int i = 0; i < 60000; ++i) names.push_back(u"v" + plat::Utf8ToWide(std::to_string(i)));
  WriteFile(HivePath("HKLM.hive"), HiveWithValues(names));
  DWORD values = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(HKEY_LOCAL_MACHINE, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            &values, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(names.size(), values);
  EXPECT_EQ(std::string(4, '\0'), Query(HKEY_LOCAL_MACHINE, u"V59999"));
}

namespace {

ino_t InodeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool Contains(const std::string& haystack, const std::u16string& name) {
  return haystack.find(WideBytes(name)) != std::string::npos;
}

}  // namespace

// Inside a batch the hive is written once, when the key changed through is
// closed, flushed or the batch ends; until then this process sees its
// changes and the file holds none of them.
TEST_F(RegistryTest, ABatchWritesItsHiveWhenTheKeyIsClosedOrFlushed) {
  Create(HKEY_CURRENT_USER, u"Software\\Before");
  const ino_t before = InodeOf(HivePath());
  ASSERT_NE(0u, before);

  plat::reg::BeginChangeBatch();
  HKEY k = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Batch\\Deep", 0, nullptr, 0,
                                           KEY_ALL_ACCESS, nullptr, &k, nullptr));
  for (int i = 0; i < 50; ++i) {
    Set(k, (u"v" + plat::Utf8ToWide(std::to_string(i))).c_str(), REG_DWORD, Bytes(&i, 4));
  }
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueW(k, u"v0"));
  int seven = 7;
  EXPECT_EQ(Bytes(&seven, 4), Query(k, u"v7"));
  EXPECT_EQ("<error 2>", Query(k, u"v0"));
  EXPECT_EQ(before, InodeOf(HivePath())) << "written before the key was closed";
  EXPECT_FALSE(Contains(ReadFile(HivePath()), u"Deep"));

  // A reader's handle that changed nothing writes nothing when closed.
  HKEY reader = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Batch\\Deep", 0, KEY_READ, &reader));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(reader));
  EXPECT_EQ(before, InodeOf(HivePath()));

  // Closing the key writes the hive once, with everything.
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(k));
  const std::string written = ReadFile(HivePath());
  EXPECT_NE(before, InodeOf(HivePath()));
  EXPECT_TRUE(Contains(written, u"Deep"));
  EXPECT_TRUE(Contains(written, u"v49"));

  // A change through a predefined key is written by a flush, or by the end
  // of the batch.
  DWORD one = 1;
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(HKEY_CURRENT_USER, u"Flushed", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one),
                                          4));
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(HKEY_LOCAL_MACHINE, u"AtTheEnd", 0, REG_DWORD,
                                          reinterpret_cast<BYTE*>(&one), 4));
  EXPECT_FALSE(Contains(ReadFile(HivePath()), u"Flushed"));
  EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(HKEY_CURRENT_USER));
  EXPECT_TRUE(Contains(ReadFile(HivePath()), u"Flushed"));
  EXPECT_FALSE(Contains(ReadFile(HivePath("HKLM.hive")), u"AtTheEnd"));
  EXPECT_EQ(ERROR_SUCCESS, plat::reg::EndChangeBatch());
  EXPECT_TRUE(Contains(ReadFile(HivePath("HKLM.hive")), u"AtTheEnd"));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, plat::reg::EndChangeBatch());  // no batch is open
}

// Another process's change made while this one holds pending changes is
// kept: the hive is read again and the pending changes made on it, keys
// made in the batch keeping their handles.
TEST_F(RegistryTest, PendingChangesAreMadeAgainOnAHiveAnotherProcessWrote) {
  Create(HKEY_CURRENT_USER, u"Software\\Meet");
  int go[2], done[2];
  ASSERT_EQ(0, pipe(go));
  ASSERT_EQ(0, pipe(done));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char c;
    if (read(go[0], &c, 1) != 1) _exit(100);
    DWORD v = 2;
    HKEY k = nullptr;
    int faults = RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Meet", 0, KEY_ALL_ACCESS, &k) != ERROR_SUCCESS;
    faults += RegSetValueExW(k, u"theirs", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4) != ERROR_SUCCESS;
    faults += RegCreateKeyExW(k, u"TheirKey", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) != ERROR_SUCCESS;
    _exit(faults + (write(done[1], "x", 1) != 1));
  }
  plat::reg::ChangeBatch batch;
  HKEY mine = Create(HKEY_CURRENT_USER, u"Software\\Meet\\MyKey");
  Set(mine, u"ours", REG_DWORD, std::string(4, '\x01'));
  ASSERT_EQ(1, write(go[1], "x", 1));
  char c;
  ASSERT_EQ(1, read(done[0], &c, 1));
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));

  HKEY meet = Open(HKEY_CURRENT_USER, u"Software\\Meet");
  EXPECT_EQ(std::string("\x02\0\0\0", 4), Query(meet, u"theirs"));
  EXPECT_EQ((std::vector<std::u16string>{u"MyKey", u"TheirKey"}), SubKeys(meet));
  EXPECT_EQ(std::string(4, '\x01'), Query(mine, u"ours"));  // the handle still names its key
  ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(mine));
  open_.erase(std::find(open_.begin(), open_.end(), mine));
  const std::string file = ReadFile(HivePath());
  for (const char16_t* name : {u"theirs", u"TheirKey", u"MyKey", u"ours"}) {
    EXPECT_TRUE(Contains(file, name)) << plat::WideToUtf8(name);
  }
}

// Two processes changing one hive in batches lose no change of either.
TEST_F(RegistryTest, TwoProcessesChangingOneHiveInBatchesLoseNothing) {
  Create(HKEY_CURRENT_USER, u"Software\\Shared");
  const int kRounds = 20, kValues = 5;
  const auto work = [&](const std::string& who) {
    int faults = 0;
    for (int r = 0; r < kRounds; ++r) {
      plat::reg::ChangeBatch batch;
      HKEY k = nullptr;
      const std::u16string sub = u"Software\\Shared\\" + plat::Utf8ToWide(who + std::to_string(r));
      if (RegCreateKeyExW(HKEY_CURRENT_USER, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) !=
          ERROR_SUCCESS) {
        ++faults;
        continue;
      }
      for (int i = 0; i < kValues; ++i) {
        DWORD v = static_cast<DWORD>(r * kValues + i);
        std::u16string name = plat::Utf8ToWide(who + std::to_string(v));
        faults += RegSetValueExW(k, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4) != ERROR_SUCCESS;
        faults += RegSetValueExW(HKEY_CURRENT_USER, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4) !=
                  ERROR_SUCCESS;
      }
      faults += RegCloseKey(k) != ERROR_SUCCESS;
    }
    return faults;
  };
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(std::min(work("child"), 99));
  EXPECT_EQ(0, work("parent"));
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));

  // Seen afresh from the file, as a third process would.
  std::string hive = ReadFile(HivePath());
  pcltest::ScopedSysRoot other;
  WriteFile(other.path() + "/registry/HKCU.hive", hive);
  HKEY shared = Open(HKEY_CURRENT_USER, u"Software\\Shared");
  EXPECT_EQ(static_cast<size_t>(2 * kRounds), SubKeys(shared).size());
  EXPECT_EQ(static_cast<size_t>(2 * kRounds * kValues), ValueNames(HKEY_CURRENT_USER).size());
  for (const char* who : {"parent", "child"}) {
    for (int r = 0; r < kRounds; ++r) {
      HKEY k = Open(shared, plat::Utf8ToWide(who + std::to_string(r)).c_str());
      EXPECT_EQ(static_cast<size_t>(kValues), ValueNames(k).size()) << who << r;
    }
  }
}
