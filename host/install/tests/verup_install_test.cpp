// The version update of related drivers on a machine the installer set up:
// the installed printer's driver carries the project's version, so a
// related driver of another driver version with an older main file is
// named to the user, and one of the same driver version with other files
// is handed to the update program, which the installer placed where the
// update starts it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "rsc/version_block.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/file_version.h"
#include "win/module.h"
#include "win/winspool.h"

namespace {

const char kPrinter[] = "Office Colour MFP C45";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The FileVersion text of a file's version resource, empty without one.
std::u16string FileVersionOf(const std::u16string& file) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  if (size == 0) return u"";
  std::vector<BYTE> block(size);
  LPVOID value = nullptr;
  UINT length = 0;
  if (!GetFileVersionInfoW(file.c_str(), handle, size, block.data()) ||
      !VerQueryValueW(block.data(), u"\\StringFileInfo\\040904B0\\FileVersion", &value, &length)) {
    return u"";
  }
  return std::u16string(static_cast<const char16_t*>(value));
}

class VersionUpdateOnInstall : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    plat::ui::ResetScript();
    record_ = root_.path() + "/updhost.log";
    setenv("PCLDRV_UPDHOST_RECORD", record_.c_str(), 1);
    unsetenv("PCLDRV_UPDHOST_EXIT");
  }
  void TearDown() override {
    unsetenv("PCLDRV_UPDHOST_RECORD");
    plat::ui::ResetScript();
  }
  // A related driver of driver version `version`: its main file in that
  // version's folder, with a version resource when `fileVersion` is given.
  void AddRelatedDriver(const std::u16string& name, DWORD version, const std::string& mainFile,
                        const std::u16string& fileVersion) {
    const std::string folder = driverFolder_ + "/../" + std::to_string(version);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + mainFile;
    rsc::ModuleWriter w;
    if (!fileVersion.empty()) {
      rsc::VersionInfo info;
      info.fileVersion = fileVersion;
      std::vector<uint8_t> block;
      ASSERT_TRUE(rsc::BuildVersionBlock(info, &block));
      w.Add(rsc::Id(rsc::kTypeVersion), rsc::Id(1), 0, block);
    }
    const std::vector<uint8_t> bytes = w.Build();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    std::u16string n = name, env = PCL_SPOOLER_ENVIRONMENT, drv = plat::ToWinPath(path);
    std::u16string data = u"C35.DDD", config = u"c35ui.so";
    DRIVER_INFO_3W d{};
    d.cVersion = version;
    d.pName = &n[0];
    d.pEnvironment = &env[0];
    d.pDriverPath = &drv[0];
    d.pDataFile = &data[0];
    d.pConfigFile = &config[0];
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&d))) << GetLastError();
  }
  // The update program's runs: the arguments of each.
  std::vector<std::vector<std::string>> Runs() const {
    std::vector<std::vector<std::string>> runs;
    std::istringstream in(ReadFile(record_));
    std::string line;
    while (std::getline(in, line)) {
      if (line == "run") runs.emplace_back();
      if (!runs.empty() && line.rfind("arg ", 0) == 0) runs.back().push_back(line.substr(line.find(' ', 4) + 1));
    }
    return runs;
  }
  int Update(DWORD callerMode) {
    HMODULE m = LoadLibraryW(u"drvupd.so");
    EXPECT_NE(m, nullptr);
    if (!m) return -1;
    using Proc = int(WINAPI*)(HWND, LONG_PTR, LPCSTR, DWORD);
    auto proc = reinterpret_cast<Proc>(GetProcAddress(m, "QzVerup"));
    const int r = proc ? proc(nullptr, 0, kPrinter, callerMode) : -1;
    FreeLibrary(m);
    return r;
  }

  std::string record_;
  std::string driverFolder_;
};

TEST_F(VersionUpdateOnInstall, UpdatesTheSameVersionDriverAndNamesTheOther) {
  host::InstallResult installed;
  std::string error;
  ASSERT_TRUE(host::InstallPrinter(host::InstallOptions(), &installed, &error)) << error;
  driverFolder_ = installed.driverFolder;
  // The driver's libraries carry the project's version.
  for (const char* file : {"pclgfx.so", "pclui.so", "dmaccess.so"}) {
    EXPECT_EQ(FileVersionOf(plat::ToWinPath(driverFolder_ + "/" + file)), u"" PCLDRV_VERSION) << file;
  }
  // Of the related models: C55 of this driver version with files of its
  // own, C35 of driver version 2 with an older main file.
  ASSERT_NO_FATAL_FAILURE(AddRelatedDriver(u"Office Colour MFP C55 PCL XL", PCL_SPOOLER_DRIVER_VERSION, "c55gfx.so",
                                           u""));
  ASSERT_NO_FATAL_FAILURE(AddRelatedDriver(u"Office Colour MFP C35 PCL XL", 2, "c35gfx.so", u"1.1.0.5"));

  Update(1);
  const std::vector<std::vector<std::string>> runs = Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], (std::vector<std::string>{kPrinter, "1"}));
  const auto boxes = plat::ui::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, sizeof(void*) == 4 ? u"drvupd32.dll" : u"drvupd.dll");
  EXPECT_EQ(boxes[0].text.rfind(u"Additional drivers are installed for the following printers.", 0), 0u);
  const std::u16string tail = u"\n\tOffice Colour MFP C35 PCL XL";
  ASSERT_GT(boxes[0].text.size(), tail.size());
  EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - tail.size()), tail);
}

// A related driver of another driver version that is as new as the
// printer's is named to nobody; the same-version one is still updated.
TEST_F(VersionUpdateOnInstall, ARelatedDriverAsNewIsNotNamed) {
  host::InstallResult installed;
  std::string error;
  ASSERT_TRUE(host::InstallPrinter(host::InstallOptions(), &installed, &error)) << error;
  driverFolder_ = installed.driverFolder;
  ASSERT_NO_FATAL_FAILURE(AddRelatedDriver(u"Office Colour MFP C55 PCL XL", PCL_SPOOLER_DRIVER_VERSION, "c55gfx.so",
                                           u""));
  ASSERT_NO_FATAL_FAILURE(AddRelatedDriver(u"Office Colour MFP C35 PCL XL", 2, "c35gfx.so", u"" PCLDRV_VERSION));
  Update(1);
  EXPECT_EQ(Runs().size(), 1u);
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
}

}  // namespace
