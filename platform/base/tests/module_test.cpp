// Loading modules by name and path, handles, reference counts and entry points.
#include "win/module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "plat/sysroot.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"

namespace {

namespace fs = std::filesystem;

// Loads modules by name, by path and as data, and checks the handles, use counts, entry points and
// error codes that come back. BinDir finds the running program's folder, where restest.so,
// resdep.so and restest.rsb must lie; WinPathInBin makes layer paths from it, and WriteModule puts
// further resource modules under the test's root. Loading a file again in the same way gives the
// same handle and one more use. Each load therefore needs its own FreeLibrary, or the module stays
// loaded for the tests that run later in the same process.
std::string BinDir() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

// The parts are joined as they stand before ToWinPath sees them, which is how a test can pass
// ./restest.so as another spelling of the same file.
std::u16string WinPathInBin(const std::string& file) { return plat::ToWinPath(BinDir() + "/" + file); }

// The temporary stream is destroyed at the end of the statement, so the file is closed before the
// caller loads it. The folder must already exist, as opening a stream does not create it.
void WriteModule(const std::string& host, const rsc::ModuleWriter& w) {
  std::vector<uint8_t> bytes = w.Build();
  std::ofstream(host, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

using Modules = pcltest::SysRootTest;

TEST_F(Modules, SameFileGivesSameHandleAndCountsUses) {
  HMODULE byPath = LoadLibraryW(WinPathInBin("restest.so").c_str());
  ASSERT_NE(byPath, nullptr) << GetLastError();
  HMODULE byName = LoadLibraryW(u"restest.so");  // the program's folder
  EXPECT_EQ(byName, byPath);
  HMODULE byOtherSpelling = LoadLibraryExW(WinPathInBin("./restest.so").c_str(), nullptr,
                                           LOAD_WITH_ALTERED_SEARCH_PATH);
  EXPECT_EQ(byOtherSpelling, byPath);
  // Names match whatever their case, and asking for a handle adds no use. The three loads above
  // therefore make three uses: two frees leave one, and the third unloads the module.
  EXPECT_EQ(GetModuleHandleW(u"RESTEST.SO"), byPath);

  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(byPath, "restest_answer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_TRUE(FreeLibrary(byPath));
  EXPECT_TRUE(FreeLibrary(byPath));
  EXPECT_NE(GetProcAddress(byPath, "restest_answer"), nullptr);  // one use left
  EXPECT_TRUE(FreeLibrary(byPath));
  SetLastError(0);
  // With the last use gone the handle stands for no loaded module, so both a lookup and a fourth
  // free fail.
  EXPECT_EQ(GetProcAddress(byPath, "restest_answer"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_FALSE(FreeLibrary(byPath));

  // Loaded again later, the file keeps its handle.
  HMODULE again = LoadLibraryW(u"restest.so");
  EXPECT_EQ(again, byPath);
  FreeLibrary(again);
}

TEST_F(Modules, ALibraryFindsItsOwnHandleFromAnAddress) {
  HMODULE lib = LoadLibraryW(u"restest.so");
  ASSERT_NE(lib, nullptr);
  auto atLoad = reinterpret_cast<HMODULE (*)()>(GetProcAddress(lib, "restest_self_at_load"));
  auto now = reinterpret_cast<HMODULE (*)()>(GetProcAddress(lib, "restest_self_now"));
  ASSERT_NE(atLoad, nullptr);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(atLoad(), lib);  // asked from its constructor, while it was being loaded
  EXPECT_EQ(now(), lib);

  // From an address of the program and of a library the program links.
  HMODULE self = nullptr;
  // Being static, it has an address inside the program's image; a local would lie on the stack,
  // which belongs to no module.
  static int inProgram;
  // UNCHANGED_REFCOUNT leaves the use count alone, so self and plat need no FreeLibrary.
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(&inProgram), &self));
  EXPECT_EQ(self, GetModuleHandleW(nullptr));
  HMODULE plat = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(&GetLastError), &plat));
  EXPECT_EQ(plat, GetModuleHandleW(u"libpclplat.so"));
  EXPECT_NE(plat, self);
  // Starts as a non-null value so that the check below shows a failed call clears it.
  HMODULE none = reinterpret_cast<HMODULE>(1);
  EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(16), &none));
  EXPECT_EQ(none, nullptr);
  FreeLibrary(lib);
}

// A dlsym search also covers the libraries a handle depends on and would find restest_answer
// through resdep.so. A lookup built on it has to check which module the entry it found belongs to.
TEST_F(Modules, EntryPointsAreThoseOfTheModuleItself) {
  HMODULE dep = LoadLibraryW(u"resdep.so");
  ASSERT_NE(dep, nullptr);
  auto value = reinterpret_cast<int (*)()>(GetProcAddress(dep, "resdep_value"));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value(), 43);
  // restest_answer lives in a library resdep links, not in resdep.
  EXPECT_EQ(GetProcAddress(dep, "restest_answer"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_EQ(GetProcAddress(dep, "no_such_entry"), nullptr);
  // In the Win32 convention a pointer value this small is an ordinal, not the address of a name,
  // so it must not be read as text.
  EXPECT_EQ(GetProcAddress(dep, reinterpret_cast<LPCSTR>(1)), nullptr);  // no ordinals
  FreeLibrary(dep);
}

TEST_F(Modules, FileNamesAsLayerPathsWithTheOriginalsTruncation) {
  HMODULE lib = LoadLibraryW(u"restest.so");
  ASSERT_NE(lib, nullptr);
  const std::u16string expected = WinPathInBin("restest.so");
  ASSERT_EQ(expected.substr(0, 3), u"Z:\\");
  WCHAR buf[MAX_PATH];
  EXPECT_EQ(GetModuleFileNameW(lib, buf, MAX_PATH), expected.size());
  EXPECT_EQ(std::u16string(buf), expected);
  SetLastError(0);
  // With room for 5, four characters and the terminator are written, but the size itself is
  // returned. A result equal to the size therefore means the name was cut, whereas a whole name
  // gives its length without the terminator.
  EXPECT_EQ(GetModuleFileNameW(lib, buf, 5), 5u);
  EXPECT_EQ(std::u16string(buf), expected.substr(0, 4));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  EXPECT_EQ(std::u16string(buf, n), plat::ToWinPath(fs::read_symlink("/proc/self/exe").string()));
  // This ends the last use only if earlier tests have freed all their own loads of restest.so;
  // only then does the handle lose its name.
  FreeLibrary(lib);
  EXPECT_EQ(GetModuleFileNameW(lib, buf, MAX_PATH), 0u);
}

TEST_F(Modules, ResourceModulesLoadAsDataFromProgramOrSystemFolder) {
  rsc::ModuleWriter w;
  w.AddString(1, u"system copy");
  fs::create_directories(root_.path() + "/drives/c/Windows/System32");
  WriteModule(root_.path() + "/drives/c/Windows/System32/sysonly.rsb", w);

  HMODULE m = LoadLibraryW(u"sysonly.rsb");
  ASSERT_NE(m, nullptr) << GetLastError();
  // Finding the same file by its full path counts as a second use, so two frees succeed below and
  // the third fails.
  EXPECT_EQ(LoadLibraryW(u"C:\\Windows\\System32\\sysonly.rsb"), m);
  EXPECT_EQ(GetProcAddress(m, "anything"), nullptr);
  // The handle is good but a resource module has no code, so the error speaks of the procedure,
  // not of the module.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  WCHAR buf[MAX_PATH];
  GetModuleFileNameW(m, buf, MAX_PATH);
  EXPECT_EQ(std::u16string(buf), u"C:\\Windows\\System32\\sysonly.rsb");
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_FALSE(FreeLibrary(m));

  // The program's folder comes first.
  HMODULE built = LoadLibraryW(u"restest.rsb");
  ASSERT_NE(built, nullptr);
  GetModuleFileNameW(built, buf, MAX_PATH);
  EXPECT_EQ(std::u16string(buf), WinPathInBin("restest.rsb"));
  FreeLibrary(built);
}

TEST_F(Modules, DataOnlyLoadsNeverRunALibrary) {
  // Resource modules load as data.
  HMODULE data = LoadLibraryExW(u"restest.rsb", nullptr,
                                LOAD_WITH_ALTERED_SEARCH_PATH | DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(data, nullptr) << GetLastError();
  FreeLibrary(data);
  // A shared library asked for as data gives its resources from its file
  // and is never started: neither it nor the library it links is loaded,
  // and it has no procedures.
  for (DWORD flags : {DWORD{DONT_RESOLVE_DLL_REFERENCES}, DWORD{LOAD_LIBRARY_AS_DATAFILE}}) {
    SCOPED_TRACE(flags);
    HMODULE library = LoadLibraryExW(WinPathInBin("restest.so").c_str(), nullptr, flags);
    ASSERT_NE(library, nullptr) << GetLastError();
    WCHAR text[64] = {};
    EXPECT_GT(LoadStringW(library, 1, text, 64), 0);
    EXPECT_EQ(GetProcAddress(library, "restest_answer"), nullptr);
    // A library loaded as data is not found under its name. This also depends on no earlier test
    // having left restest.so loaded.
    EXPECT_EQ(GetModuleHandleW(u"restest.so"), nullptr);
    // One without resources of its own loads with none, not those of the
    // library it links.
    HMODULE plain = LoadLibraryExW(WinPathInBin("resdep.so").c_str(), nullptr, flags);
    ASSERT_NE(plain, nullptr) << GetLastError();
    EXPECT_EQ(LoadStringW(plain, 1, text, 64), 0);
    EXPECT_EQ(GetModuleHandleW(u"resdep.so"), nullptr);
    // Loaded to run meanwhile, the library is a module of its own that runs.
    HMODULE running = LoadLibraryW(WinPathInBin("restest.so").c_str());
    ASSERT_NE(running, nullptr);
    // One file now has two handles, one for data and one to run, and each is freed on its own.
    EXPECT_NE(running, library);
    EXPECT_NE(GetProcAddress(running, "restest_answer"), nullptr);
    FreeLibrary(running);
    FreeLibrary(plain);
    FreeLibrary(library);
  }
  // A file with the magic of a library that does not read as one.
  const std::string junk = "\x7f" "ELF" + std::string(100, '\xff');
  // The literal in junk is split after 7f because E is a hex digit and would become part of the
  // escape. Behind the four magic bytes come 100 bytes of FF, so the header fields make no sense.
  std::ofstream(root_.path() + "/drives/c/broken.so") << junk;
  SetLastError(0);
  EXPECT_EQ(LoadLibraryExW(u"C:\\broken.so", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
}

TEST_F(Modules, LoadFailures) {
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(u"no-such-module.so"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryW(u"C:\\missing\\x.so"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // This file is found, so it is the contents that fail, and the error is ERROR_BAD_EXE_FORMAT
  // rather than ERROR_MOD_NOT_FOUND.
  std::ofstream(root_.path() + "/drives/c/junk.so") << "neither a library nor a resource module";
  EXPECT_EQ(LoadLibraryW(u"C:\\junk.so"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(GetModuleHandleW(u"never-loaded.so"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
