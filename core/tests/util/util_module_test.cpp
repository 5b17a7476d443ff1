/*
 * Tests the helpers that load a resource module and read numbered strings from it, using small
 * modules that the tests write to disk themselves. The fixture makes an own module, whose string
 * 32767 leads to a second module with the texts. The helpers keep the loaded module and its use
 * count in process-wide state, so the fixture resets that state before and after a test. A last
 * test leaves the fixture aside and checks the shipped module for the same string numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "util_internal.h"
#include "core/util.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/sysinfo.h"

namespace {

// Writes a resource module holding string resources only.
void WriteStringModule(const char16_t* path, const std::map<uint16_t, std::u16string>& strings) {
  // A failed ASSERT leaves just this helper, not the test that called it, so a caller goes on with
  // a missing or partial file.
  rsc::ModuleWriter writer;
  for (const auto& s : strings) ASSERT_TRUE(writer.AddString(s.first, s.second));
  const std::vector<uint8_t> bytes = writer.Build();
  // CREATE_ALWAYS replaces an existing file, which a loop that writes own.rsb anew for each case
  // depends on.
  HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(f);
}

// The driver's own module C:\drv\own.rsb names the resource module
// C:\drv\res.rsb by its string 32767.
class ModuleTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    core_util::ResetProcessState();
    ASSERT_TRUE(CreateDirectoryW(u"C:\\drv", nullptr));
  }
  void TearDown() override {
    // The stored handle is set to null before FreeLibrary, so the code under test does not keep a
    // handle to a freed module.
    core_util::ResetProcessState();
    UTIL_SetModuleHandle(nullptr);
    if (own_) FreeLibrary(own_);
  }

  // Overwrites own_, so a test that calls this twice must free the earlier handle first.
  void MakeOwnModule(const std::u16string& resourceName) {
    WriteStringModule(u"C:\\drv\\own.rsb", {{32767, resourceName}});
    own_ = LoadLibraryExW(u"C:\\drv\\own.rsb", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
  }

  void MakeResourceModule(const std::map<uint16_t, std::u16string>& strings) {
    WriteStringModule(u"C:\\drv\\res.rsb", strings);
  }

  // Reads the counter without loading the module or taking a use, so checking it does not disturb
  // what is being counted.
  static unsigned Uses() {
    unsigned uses = 0;
    core_util::ResourceModuleState(nullptr, &uses);
    return uses;
  }
  static HMODULE Loaded() {
    HMODULE module = nullptr;
    core_util::ResourceModuleState(&module, nullptr);
    return module;
  }

  HMODULE own_ = nullptr;
};

TEST_F(ModuleTest, ModuleFolderOfTheOwnModule) {
  // The room is passed in bytes: 260 characters of 2 bytes are 520. With 518 there is room for
  // 259, which is refused although this folder needs just 8 with its NUL.
  WCHAR folder[MAX_PATH];
  EXPECT_FALSE(UTIL_GetModuleFolder(folder, sizeof(folder))) << "no module handle yet";
  EXPECT_EQ(0, folder[0]);
  MakeOwnModule(u"res.rsb");
  ASSERT_TRUE(UTIL_GetModuleFolder(folder, sizeof(folder)));
  EXPECT_EQ(std::u16string(u"C:\\drv\\"), std::u16string(folder));
  EXPECT_FALSE(UTIL_GetModuleFolder(folder, 518)) << "below 260 characters of room";
  EXPECT_FALSE(UTIL_GetModuleFolder(nullptr, 520));
}

TEST_F(ModuleTest, EnterAndLeaveCountUses) {
  MakeOwnModule(u"res.rsb");
  MakeResourceModule({{16, u"Custom"}});

  UTIL_LeaveResourceModule();  // a leave without an enter changes nothing
  EXPECT_EQ(0u, Uses());
  EXPECT_EQ(nullptr, Loaded());

  UTIL_EnterResourceModule();
  const HMODULE first = Loaded();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(1u, Uses());
  UTIL_EnterResourceModule();
  EXPECT_EQ(2u, Uses());
  EXPECT_EQ(first, Loaded()) << "loaded once";
  EXPECT_EQ(first, UTIL_GetResourceModule()) << "no use taken while loaded";
  EXPECT_EQ(2u, Uses());

  UTIL_LeaveResourceModule();
  EXPECT_EQ(1u, Uses());
  EXPECT_NE(nullptr, Loaded());
  UTIL_LeaveResourceModule();
  EXPECT_EQ(0u, Uses());
  EXPECT_EQ(nullptr, Loaded()) << "the last use frees it";
  // At a count of 0 a further leave must change nothing; an unsigned counter taken below 0 would
  // wrap to a huge value.
  UTIL_LeaveResourceModule();
  EXPECT_EQ(0u, Uses());

  // Asking for the handle loads it and takes a use.
  EXPECT_NE(nullptr, UTIL_GetResourceInstance());
  // This use is not given back by the test; the reset in TearDown deals with it.
  EXPECT_EQ(1u, Uses());
}

TEST_F(ModuleTest, ResourceModuleThatCannotBeLoadedTakesNoUse) {
  struct Case {
    const char* what;
    const char16_t* name;
  };
  const Case cases[] = {
      {"missing file", u"absent.rsb"},
      {"outside the folder", u"..\\evil.rsb"},
      {"absolute path", u"C:\\evil.rsb"},
      {"host path", u"Z:\\tmp\\evil.rsb"},
      {"empty name", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core_util::ResetProcessState();
    // The old handle is freed before MakeOwnModule writes the file again and overwrites own_.
    if (own_) FreeLibrary(own_);
    MakeOwnModule(c.name);
    MakeResourceModule({{16, u"Custom"}});
    // This file really exists, so the relative and the absolute name are refused for where they
    // point and not because nothing is there. From C:\drv, the relative name leads to this same
    // file.
    WriteStringModule(u"C:\\evil.rsb", {{16, u"Evil"}});
    UTIL_EnterResourceModule();
    EXPECT_EQ(0u, Uses());
    // Asking for the module after the failed enter must not leave a use behind either.
    EXPECT_EQ(nullptr, UTIL_GetResourceModule());
    EXPECT_EQ(0u, Uses());
  }
}

TEST_F(ModuleTest, CustomNameAndResourceLanguage) {
  MakeOwnModule(u"res.rsb");
  // String 16 is the stem of custom names and string 5146 holds the language as decimal text, here
  // 1031.
  MakeResourceModule({{16, u"Benutzer"}, {5146, u"1031"}});
  WCHAR name[40];
  // The index counts from 0 and the name from 1, so index 19 gives the number 20.
  ASSERT_TRUE(UTIL_MakeCustomName(0, name, 40));
  EXPECT_EQ(std::u16string(u"Benutzer1"), std::u16string(name));
  ASSERT_TRUE(UTIL_MakeCustomName(19, name, 40));
  EXPECT_EQ(std::u16string(u"Benutzer20"), std::u16string(name));
  // The name has 10 characters and needs an 11th for the NUL, so room for 10 fails and leaves an
  // empty string.
  EXPECT_FALSE(UTIL_MakeCustomName(19, name, 10)) << "does not fit";
  EXPECT_EQ(0, name[0]);
  EXPECT_FALSE(UTIL_MakeCustomName(-1, name, 40));
  DWORD language = 0;
  ASSERT_TRUE(UTIL_GetResourceLanguage(&language));
  EXPECT_EQ(1031u, language);
}

TEST_F(ModuleTest, BuiltInFallbacksWithoutResources) {
  WCHAR name[40];
  // No own module is set in this test, so there is no string 16 to read and the stem is the
  // built-in one.
  ASSERT_TRUE(UTIL_MakeCustomName(4, name, 40));
  EXPECT_EQ(std::u16string(u"Custom5"), std::u16string(name));
  // The 7 is a marker: a failed call must leave the caller's value as it was.
  DWORD language = 7;
  EXPECT_FALSE(UTIL_GetResourceLanguage(&language));
  EXPECT_EQ(7u, language);
  WCHAR path[MAX_PATH + 1];
  EXPECT_FALSE(UTIL_GetSharedDocumentsPath(0, path, MAX_PATH + 1));
  EXPECT_EQ(nullptr, UTIL_GetSharedSubfolder());
}

TEST_F(ModuleTest, SharedDocumentsFolders) {
  MakeOwnModule(u"res.rsb");
  MakeResourceModule({{9374, u"QZ"}, {9377, u"Forms"}, {9378, u"Stamps"}, {9379, u"Logs"}});
  WCHAR common[MAX_PATH + 1];
  // The base folder is asked of the system, so the expected paths follow whatever the test root
  // provides.
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_COMMON_DOCUMENTS, nullptr, SHGFP_TYPE_CURRENT, common)));
  const std::u16string base = std::u16string(common) + u"\\QZ";

  // The position in this array is the kind: 0 is the base folder alone, and 1 to 3 add strings
  // 9377, 9378 and 9379.
  const std::u16string expected[] = {base, base + u"\\Forms", base + u"\\Stamps", base + u"\\Logs"};
  for (int kind = 0; kind < 4; ++kind) {
    WCHAR path[MAX_PATH + 1];
    ASSERT_TRUE(UTIL_GetSharedDocumentsPath(kind, path, MAX_PATH + 1)) << kind;
    EXPECT_EQ(expected[kind], std::u16string(path));
  }
  WCHAR path[MAX_PATH + 1];
  EXPECT_FALSE(UTIL_GetSharedDocumentsPath(4, path, MAX_PATH + 1));
  EXPECT_FALSE(UTIL_GetSharedDocumentsPath(-1, path, MAX_PATH + 1));
  EXPECT_FALSE(UTIL_GetSharedDocumentsPath(1, path, static_cast<DWORD>(expected[1].size()))) << "no room for the NUL";
  EXPECT_TRUE(UTIL_GetSharedDocumentsPath(1, path, static_cast<DWORD>(expected[1].size() + 1)));

  LPWSTR sub = UTIL_GetSharedSubfolder();
  ASSERT_NE(nullptr, sub);
  // The subfolder is the path of kind 1 with a closing backslash, in memory that the caller gives
  // back with UTIL_Free.
  EXPECT_EQ(expected[1] + u"\\", std::u16string(sub));
  UTIL_Free(sub);
}

TEST_F(ModuleTest, AppendResourceStringKeepsToTheRoom) {
  MakeOwnModule(u"res.rsb");
  MakeResourceModule({{9374, u"QZ"}});
  WCHAR path[16] = u"C:";
  DWORD room = 4;  // "QZ" + backslash = 3 is below 4
  EXPECT_TRUE(UTIL_AppendResourceString(9374, path, &room));
  EXPECT_EQ(std::u16string(u"C:\\QZ"), std::u16string(path));
  // The room falls by the 3 characters charged, from 4 to 1. On failure, as below, both the room
  // and the path stay unchanged.
  EXPECT_EQ(1u, room);
  room = 3;  // 3 is not below 3
  EXPECT_FALSE(UTIL_AppendResourceString(9374, path, &room));
  EXPECT_EQ(3u, room);
  EXPECT_EQ(std::u16string(u"C:\\QZ"), std::u16string(path));
  room = 10;
  EXPECT_FALSE(UTIL_AppendResourceString(9999, path, &room)) << "missing string";
  EXPECT_EQ(10u, room);
}

TEST_F(ModuleTest, MissingSharedFolderStringFails) {
  MakeOwnModule(u"res.rsb");
  // String 9378 is left out, so kind 2 fails while kind 1, whose strings are present, still works.
  MakeResourceModule({{9374, u"QZ"}, {9377, u"Forms"}});
  WCHAR path[MAX_PATH + 1];
  EXPECT_TRUE(UTIL_GetSharedDocumentsPath(1, path, MAX_PATH + 1));
  EXPECT_FALSE(UTIL_GetSharedDocumentsPath(2, path, MAX_PATH + 1));
}

}  // namespace

namespace {

// The resource module shipped beside the driver libraries holds the texts
// the core asks for by number.
TEST(ShippedResourceModule, HoldsTheCoreTexts) {
  pcltest::ScopedSysRoot root;
  HMODULE res = LoadLibraryExW(u"pclres.rsb", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH | DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(res, nullptr) << GetLastError();
  WCHAR text[64];
  // LoadStringW returns the number of characters without the NUL, and 0 for a missing string. That
  // is why the text of string 16 gives 6 below.
  for (UINT id : {16u, 5146u, 9374u, 9377u, 9378u, 9379u}) {
    EXPECT_GT(LoadStringW(res, id, text, 64), 0) << id;
  }
  EXPECT_EQ(LoadStringW(res, 16, text, 64), 6);
  EXPECT_EQ(std::u16string(text), u"Custom");
  FreeLibrary(res);
}

}  // namespace
