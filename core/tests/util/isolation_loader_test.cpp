// Loading an outside library on the driver's behalf.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/isolation_loader.h"
#include "plat/sysroot.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file.h"
#include "win/module.h"

namespace {

using IsolationLoader = pcltest::SysRootTest;

TEST_F(IsolationLoader, LoadsByPathAndRefusesNoPath) {
  ASSERT_TRUE(CreateDirectoryW(u"C:\\lib", nullptr));
  rsc::ModuleWriter writer;
  // The module gets one known string, so that a later LoadStringW can prove the file was really
  // loaded and not just that some handle came back.
  ASSERT_TRUE(writer.AddString(7, u"seven"));
  const std::vector<uint8_t> bytes = writer.Build();
  {
    // The stream needs the host's path, not the C: path. The inner block closes it, which flushes
    // the bytes before the library is loaded.
    std::ofstream out(plat::ToHostPath(u"C:\\lib\\texts.dll"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  HMODULE module = UTIL_IsolationAwareLoadLibraryW(u"C:\\lib\\texts.dll");
  ASSERT_NE(nullptr, module);
  WCHAR text[16] = {};
  // LoadStringW returns the length without the terminator: 5 for "seven".
  EXPECT_EQ(5, LoadStringW(reinterpret_cast<HINSTANCE>(module), 7, text, 16));
  EXPECT_TRUE(FreeLibrary(module));

  EXPECT_EQ(nullptr, UTIL_IsolationAwareLoadLibraryW(u"C:\\lib\\missing.dll"));
  EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), GetLastError());
  for (const char16_t* path : {static_cast<const char16_t*>(nullptr), u""}) {
    // Cleared on each pass, so an error left by an earlier call cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(nullptr, UTIL_IsolationAwareLoadLibraryW(path));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  }
}

}  // namespace
