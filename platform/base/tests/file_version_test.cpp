// The version resource of a file: the block as written by a resource
// compiler, its values and the files that have none.
#include "win/file_version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plat/sysroot.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "version_block.h"
#include "win/error.h"

namespace {

// Builds small modules on the test's drive C and reads their version data back through
// GetFileVersionInfoSizeW, GetFileVersionInfoW and VerQueryValueW. WriteModule wraps a block as a
// version resource and passes the module's bytes to Write, which stores them in a host folder and
// returns the matching Windows path. The value tests then follow the order the calls need: copy
// the block into a buffer, then query that buffer, which must outlive the pointers it yields.
class FileVersions : public pcltest::SysRootTest {
 protected:
  std::u16string Write(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string folder = root_.path() + "/drives/c/v";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a caller opens it by the returned path.
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return u"C:\\v\\" + plat::Utf8ToWide(name);
  }
  std::u16string WriteModule(const char* name, const std::vector<uint8_t>& block) {
    rsc::ModuleWriter w;
    w.Add(rsc::Id(rsc::kTypeVersion), rsc::Id(1), 0, block);
    return Write(name, w.Build());
  }
};

TEST_F(FileVersions, ValuesOfTheBlock) {
  const std::vector<uint8_t> made = pcltest::VersionBlock(u"3.1.4.15", 0x0411, 0x03A4);
  const std::u16string file = WriteModule("a.dll", made);
  // Starts non-zero, so the check for 0 below shows that the call wrote it.
  DWORD handle = 7;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  ASSERT_EQ(made.size(), size);
  EXPECT_EQ(0u, handle);
  std::vector<uint8_t> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), handle, size, block.data()));
  EXPECT_EQ(made, block);

  LPVOID value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
  ASSERT_EQ(sizeof(VS_FIXEDFILEINFO), length);
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
  // Each part of the version takes 16 bits, the high one first: 3.1 gives 0x00030001 and 4.15
  // gives 0x0004000F.
  EXPECT_EQ(0x00030001u, fixed->dwFileVersionMS);
  EXPECT_EQ(0x0004000Fu, fixed->dwFileVersionLS);

  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(4u, length);
  const auto* pair = static_cast<const uint8_t*>(value);
  // The language comes first, then the code page, each with its low byte first.
  EXPECT_EQ(0x0411, pair[0] | (pair[1] << 8));
  EXPECT_EQ(0x03A4, pair[2] | (pair[3] << 8));

  // Names compare without case; the length of a text counts its terminator.
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\stringfileinfo\\041103a4\\FILEVERSION", &value, &length));
  EXPECT_EQ(9u, length);
  EXPECT_EQ(std::u16string(u"3.1.4.15"), static_cast<const WCHAR*>(value));
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo\\040904B0\\FileVersion", &value, &length));
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo\\041103A4\\Comments", &value, &length));
}

TEST_F(FileVersions, ACutCopyIsWalkedOnlyAsFarAsItGoes) {
  const std::vector<uint8_t> made = pcltest::VersionBlock(u"1.2");
  const std::u16string file = WriteModule("a.dll", made);
  // The translation list comes last: a copy that ends before it lacks it.
  std::vector<uint8_t> block(made.size() - 8, 0xEE);
  // A buffer smaller than the block still counts as success; the queries below must then stop at
  // the end of the cut copy.
  ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
  LPVOID value = nullptr;
  UINT length = 0;
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
  EXPECT_TRUE(VerQueryValueW(block.data(), u"\\StringFileInfo\\040904B0\\FileVersion", &value, &length));
}

TEST_F(FileVersions, FilesWithoutAVersion) {
  rsc::ModuleWriter strings;
  strings.AddString(1, u"text");
  rsc::ModuleWriter tiny;
  // This module does have a version resource, but one of two bytes, and must fail with the same
  // error as a module without any.
  tiny.Add(rsc::Id(rsc::kTypeVersion), rsc::Id(1), 0, {4, 0});
  struct Case {
    const char* what;
    std::u16string file;
    DWORD error;
  } cases[] = {
      {"missing", u"C:\\v\\none.dll", ERROR_FILE_NOT_FOUND},
      {"no resource file", Write("text.dll", {'h', 'i'}), ERROR_BAD_EXE_FORMAT},
      {"no version resource", Write("strings.dll", strings.Build()), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"a block shorter than a node", Write("tiny.dll", tiny.Build()), ERROR_RESOURCE_TYPE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    DWORD handle = 0;
    EXPECT_EQ(0u, GetFileVersionInfoSizeW(c.file.c_str(), &handle)) << c.what;
    EXPECT_EQ(c.error, GetLastError()) << c.what;
  }
}

}  // namespace
