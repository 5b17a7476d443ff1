// Strings and resources from a library's own table and from resource
// module files, and the refusal of malformed modules.
#include <gtest/gtest.h>
#include <string.h>

#include <filesystem>
#include <fstream>

#include "plat/sysroot.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/module.h"

namespace {

namespace fs = std::filesystem;

// Reads strings and raw data from a library's own table and from resource module files, then gives
// the loader damaged modules and expects a refusal. Str wraps LoadStringW and returns an empty
// text for a missing string as well as an empty one, so tests that care about the difference read
// the last error. Put stores bytes on drive C: of the test's root, which lets a module be built
// with rsc::ModuleWriter, altered in memory and loaded by path.
std::u16string Str(HMODULE m, UINT id) {
  WCHAR buf[300];
  int n = LoadStringW(m, id, buf, 300);
  return std::u16string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

class Resources : public pcltest::SysRootTest {
 protected:
  // Writes bytes as a module file on drive C: and returns its layer path.
  std::u16string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::create_directories(root_.path() + "/drives/c");
    // The temporary stream closes the file at the end of this statement, before the path is handed
    // back for loading.
    std::ofstream(root_.path() + "/drives/c/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return u"C:\\" + plat::Utf8ToWide(name);
  }
};

TEST_F(Resources, LibraryCarriesItsOwnStringTable) {
  HMODULE lib = LoadLibraryW(u"restest.so");
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(Str(lib, 32767), u"restest.rsb");
  EXPECT_EQ(Str(lib, 32766), u"dmaccess.so");
  EXPECT_EQ(Str(lib, 2), u"Tab\there \u00e9 \"q\"");

  WCHAR buf[8];
  EXPECT_EQ(LoadStringW(lib, 1, buf, 6), 5);  // "Hello, world" cut to fit, terminated
  EXPECT_EQ(std::u16string(buf), u"Hello");
  // The marker shows that a string not found still writes an empty text: the terminator replaces
  // the x.
  buf[0] = u'x';
  EXPECT_EQ(LoadStringW(lib, 999, buf, 8), 0);
  EXPECT_EQ(buf[0], 0);

  // With no room given, a read-only pointer to the text itself (no terminator).
  const WCHAR* text = nullptr;
  // With a size of 0 the buffer argument is taken as the address of a pointer, hence the cast of
  // &text. The 12 returned is the only way to know where the text ends, and the text must be read
  // while lib is still loaded.
  int n = LoadStringW(lib, 1, reinterpret_cast<LPWSTR>(&text), 0);
  ASSERT_EQ(n, 12);
  EXPECT_EQ(std::u16string(text, n), u"Hello, world");

  // The layer's own way of loading the resource module, as the driver does:
  // its own folder and the file name from string 32767.
  WCHAR path[MAX_PATH];
  DWORD len = GetModuleFileNameW(lib, path, MAX_PATH);
  std::u16string folder(path, len);
  // Keeps the backslash so that a file name can be added directly. For Z:\bin\restest.so it is at
  // index 6, and a length of 7 leaves Z:\bin\.
  folder.resize(folder.find_last_of(u'\\') + 1);
  HMODULE res = LoadLibraryExW((folder + Str(lib, 32767)).c_str(), nullptr,
                               LOAD_WITH_ALTERED_SEARCH_PATH | DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(Str(res, 100), u"Module text");
  FreeLibrary(res);
  FreeLibrary(lib);
}

TEST_F(Resources, ALibraryWithoutTableDoesNotSeeItsDependencysTable) {
  HMODULE dep = LoadLibraryW(u"resdep.so");  // links restest.so, which has a table
  ASSERT_NE(dep, nullptr);
  SetLastError(0);
  EXPECT_EQ(Str(dep, 32767), u"");
  // The module has no resources at all, which is a different error from a missing type, name or
  // language in one that has some.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
  EXPECT_EQ(FindResourceW(dep, MAKEINTRESOURCEW(1), RT_STRING), nullptr);
  // Nor does the program, which has none.
  EXPECT_EQ(Str(nullptr, 32767), u"");
  FreeLibrary(dep);
}

TEST_F(Resources, ModuleFileStringsLanguagesAndData) {
  HMODULE m = LoadLibraryW(u"restest.rsb");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Str(m, 101), u"");  // an empty string reads as none
  EXPECT_EQ(Str(m, 102), u"Neutral");

  HRSRC de = FindResourceExW(m, RT_STRING, MAKEINTRESOURCEW(102), 1031);
  ASSERT_NE(de, nullptr);
  // Sizes are in bytes: 7 characters of 2 bytes, with no terminator, which is why the length is
  // given when the text is read.
  EXPECT_EQ(SizeofResource(m, de), 14u);
  const char16_t* text = static_cast<const char16_t*>(LockResource(LoadResource(m, de)));
  EXPECT_EQ(std::u16string(text, 7), u"Deutsch");
  SetLastError(0);
  // Asking for a language by number does not fall back to the neutral text that Str found under
  // the same ID.
  EXPECT_EQ(FindResourceExW(m, RT_STRING, MAKEINTRESOURCEW(102), 1036), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));

  const std::vector<uint8_t> blob = {1, 2, 3, 0, 0xFF};
  // 7 and 10 may be given as integers or as the texts #7 and #10, and RT_RCDATA is 10, so the
  // first two lookups ask for the same entry. The third goes by text names to an entry with the
  // same bytes.
  for (HRSRC r : {FindResourceW(m, MAKEINTRESOURCEW(7), RT_RCDATA), FindResourceW(m, u"#7", u"#10"),
                  FindResourceW(m, u"settings", u"MYTYPE")}) {
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(SizeofResource(m, r), blob.size());
    const auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(m, r)));
    EXPECT_EQ(std::vector<uint8_t>(p, p + blob.size()), blob);
    // FALSE is how FreeResource reports success.
    EXPECT_FALSE(FreeResource(LoadResource(m, r)));
  }
  SetLastError(0);
  EXPECT_EQ(FindResourceW(m, MAKEINTRESOURCEW(8), RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceW(m, MAKEINTRESOURCEW(1), RT_BITMAP), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  FreeLibrary(m);
}

TEST_F(Resources, ResourceHandlesBelongToTheirModule) {
  rsc::ModuleWriter a, b;
  a.Add(rsc::kTypeRcData, 1, 0, {1, 2, 3});
  b.Add(rsc::kTypeRcData, 1, 0, {4});
  b.Add(rsc::kTypeRcData, 2, 0, {5});
  HMODULE ma = LoadLibraryW(Put("a.rsb", a.Build()).c_str());
  HMODULE mb = LoadLibraryW(Put("b.rsb", b.Build()).c_str());
  ASSERT_NE(ma, nullptr);
  ASSERT_NE(mb, nullptr);
  HRSRC inB = FindResourceW(mb, MAKEINTRESOURCEW(2), RT_RCDATA);
  ASSERT_NE(inB, nullptr);
  // inB is a genuine entry, but of the other module. Taking it on trust would give out data that
  // goes away with mb.
  EXPECT_EQ(LoadResource(ma, inB), nullptr);
  EXPECT_EQ(SizeofResource(ma, inB), 0u);
  // One byte into an entry lies within the right module yet is not where an entry starts, so a
  // range check alone would let it through.
  EXPECT_EQ(LoadResource(mb, reinterpret_cast<HRSRC>(static_cast<char*>(inB) + 1)), nullptr);
  FreeLibrary(ma);
  FreeLibrary(mb);
}

// Every offset and size in a module file is outside input.
TEST_F(Resources, MalformedModulesAreRefused) {
  rsc::ModuleWriter w;
  w.AddString(1, u"one");
  // Names given as text put text into the file, which the last two cases below need.
  w.Add(rsc::Id::Text(u"KIND"), rsc::Id::Text(u"NAME"), 0, {9, 9, 9, 9});
  const std::vector<uint8_t> good = w.Build();
  // Layout: header 16, two entries of 20, then the texts, then the data.
  auto patch32 = [&](size_t at, uint32_t v) {
    // Works on a copy, so each case differs from the good module in one field only. The value is
    // written low byte first: 0x10000 becomes 00 00 01 00.
    std::vector<uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    return b;
  };
  const uint32_t size = static_cast<uint32_t>(good.size());
  // The entries start at 16 and 36; within an entry the type is at 0, the name at 4, the data
  // offset at 12 and the data size at 16. A type or name with the top bit set is the offset of a
  // text, otherwise a number. For the wrapping case, an offset plus 0xFFFFFFF0 comes out in 32
  // bits as the offset less 16, which looks in range, so a bounds check must not simply add the
  // two.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
      {"directory cut short", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
      {"data cut short", std::vector<uint8_t>(good.begin(), good.end() - 4)},
      {"entry count past the end", patch32(8, 0x10000000)},
      {"reserved header word", patch32(12, 1)},
      {"data offset past the end", patch32(16 + 12, size)},
      {"data size past the end", patch32(16 + 16, size)},
      {"offset plus size wraps", patch32(16 + 16, 0xFFFFFFF0u)},
      {"string at an odd offset", patch32(16 + 12, 17)},
      {"numeric name over 65535", patch32(16 + 4, 0x10000)},
      {"name text past the end", patch32(36 + 4, 0x80000000u | (size - 1))},
      {"type text past the end", patch32(36, 0x80000000u | 0x7FFFFFF0u)},
  };
  HMODULE ok = LoadLibraryW(Put("good.rsb", good).c_str());
  ASSERT_NE(ok, nullptr) << "the unchanged module must load";
  EXPECT_EQ(Str(ok, 1), u"one");
  // The module holds NAME and KIND in capitals, so text names match whatever their case.
  EXPECT_NE(FindResourceW(ok, u"name", u"kind"), nullptr);
  FreeLibrary(ok);
  int i = 0;
  for (const auto& c : cases) {
    SetLastError(0);
    // Each case gets a file name of its own, so no load can be answered by an earlier file.
    std::u16string path = Put("bad" + std::to_string(i++) + ".rsb", c.bytes);
    HMODULE m = LoadLibraryW(path.c_str());
    EXPECT_EQ(m, nullptr) << c.what;
    // These files are still taken for resource modules, so the error is ERROR_BAD_FORMAT and not
    // the ERROR_BAD_EXE_FORMAT of a file that is no module at all.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FORMAT)) << c.what;
    // EXPECT_EQ does not stop the loop, so a module that did load is freed before the next case.
    if (m) FreeLibrary(m);
  }
}

}  // namespace
