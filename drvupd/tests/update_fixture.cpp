/*
 * Sets up a system root with a printer, its driver and the update program, then loads the built
 * library and calls QzVerup in the test's own process. The started program is steered through
 * environment variables, which it inherits, and answers through a log file that is parsed back
 * into runs. The root, the variables and the message box script are shared by the whole process,
 * so one UpdateMachine should live at a time, and the folder helpers need it to exist first.
 */
#include "update_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "drivers.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "rsc/writer.h"
#include "version_block.h"
#include "win/error.h"
#include "win/module.h"

namespace vuptest {

const char kPrinter[] = "Office Colour MFP C45";
const char16_t kDriver[] = u"Office Colour MFP C45 PCL XL";
const char16_t kRelatedA[] = u"Office Colour MFP C35 PCL XL";
const char16_t kRelatedB[] = u"Office Colour MFP C55 PCL XL";
const char16_t kPrinterVersion[] = u"1.0.0.11";

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// An empty list gives a single zero here; AddDriver passes a null pointer in that case instead.
std::u16string MultiText(const std::vector<std::u16string>& names) {
  std::u16string out;
  for (const auto& n : names) {
    out += n;
    out += u'\0';
  }
  out += u'\0';
  return out;
}

// A backslash or a colon marks a full path, which must be mapped to the host; other names go into
// the driver folder.
bool IsPlain(const std::u16string& s) { return s.find_first_of(u"\\:") == std::u16string::npos; }

// The update procedure looks in the subfolder named after the printer's driver version, so this 3
// must match the version the constructor installs.
std::string ProgramPath() { return DriverFolder(ThisEnvironment(), 3) + "/updhost.exe"; }

}  // namespace

const char16_t* ThisEnvironment() { return PCL_SPOOLER_ENVIRONMENT; }
const char16_t* OtherEnvironment() { return vup::OtherEnvironment(); }

// Creates the folder as well, so callers can write into it at once. An environment other than
// "Windows x64" gets the W32X86 folder.
std::string DriverFolder(const char16_t* environment, DWORD version) {
  const std::string arch = std::u16string(environment) == u"Windows x64" ? "x64" : "W32X86";
  std::string path = plat::SysRoot() + "/drives/c/Windows/System32/spool/drivers/" + arch + "/" +
                     std::to_string(version);
  std::filesystem::create_directories(path);
  return path;
}

void WriteVersionedFile(const std::string& hostPath, const std::u16string& fileVersion) {
  rsc::ModuleWriter w;
  w.Add(rsc::Id(rsc::kTypeVersion), rsc::Id(1), 0, pcltest::VersionBlock(fileVersion));
  const std::vector<uint8_t> bytes = w.Build();
  WriteText(hostPath, std::string(bytes.begin(), bytes.end()));
}

// No real window; tests only compare the value with the owner a box was given.
HWND Owner() { return reinterpret_cast<HWND>(0x1234); }
std::string BoxTitle() { return sizeof(void*) == 4 ? "drvupd32.dll" : "drvupd.dll"; }
std::string Utf8(const std::u16string& s) { return plat::WideToUtf8(s); }

UpdateMachine::UpdateMachine(const std::string* table) {
  // Clears boxes recorded before this machine, which would otherwise count as its own.
  plat::ui::ResetScript();
  record_ = root_.path() + "/updhost.log";
  setenv("PCLDRV_UPDHOST_RECORD", record_.c_str(), 1);
  // Without this, an exit code set outside this machine would still steer the program.
  unsetenv("PCLDRV_UPDHOST_EXIT");

  const std::string folder = DriverFolder(ThisEnvironment(), 3);
  WriteText(folder + "/OCC45.tbl", table ? *table : ReadText(MODEL_TABLE_PATH));
  std::filesystem::copy_file(UPDHOST_PATH, ProgramPath(), std::filesystem::copy_options::overwrite_existing);
  // The driver comes before the printer, which refers to it by name.
  AddDriver(kDriver, ThisEnvironment(), 3, DriverFiles());
  AddPrinter(kPrinter);
}

void UpdateMachine::AddPrinter(const std::string& name) {
  std::u16string printer = plat::Utf8ToWide(name);
  std::u16string driver = kDriver;
  std::u16string port = u"FILE:";
  PRINTER_INFO_2W info{};
  info.pPrinterName = &printer[0];
  info.pDriverName = &driver[0];
  info.pPortName = &port[0];
  HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  EXPECT_NE(nullptr, h) << name << ": " << GetLastError();
  if (h) ClosePrinter(h);
}

UpdateMachine::~UpdateMachine() {
  unsetenv("PCLDRV_UPDHOST_RECORD");
  unsetenv("PCLDRV_UPDHOST_EXIT");
  plat::ui::ResetScript();
}

void UpdateMachine::AddDriver(const char16_t* name, const char16_t* environment, DWORD version,
                              const DriverFiles& files) {
  const std::string folder = DriverFolder(environment, version);
  if (!files.driverFileVersion.empty()) {
    const std::string path = IsPlain(files.driverPath) ? folder + "/" + plat::WideToUtf8(files.driverPath)
                                                       : plat::ToHostPath(files.driverPath);
    WriteVersionedFile(path, files.driverFileVersion);
  }
  // The structure takes non-const pointers, so each text gets a local copy that lives until the
  // spooler call below.
  std::u16string n = name, env = environment, drv = files.driverPath, data = files.dataFile,
                 config = files.configFile, help = files.helpFile, deps = MultiText(files.dependents);
  std::u16string maker = u"Office Colour";
  DRIVER_INFO_6W d{};
  d.cVersion = version;
  d.pName = &n[0];
  d.pEnvironment = &env[0];
  d.pDriverPath = &drv[0];
  d.pDataFile = &data[0];
  d.pConfigFile = &config[0];
  d.pHelpFile = help.empty() ? nullptr : &help[0];
  d.pDependentFiles = files.dependents.empty() ? nullptr : &deps[0];
  d.pszMfgName = &maker[0];
  d.dwlDriverVersion = 0x0001000000000011ULL;
  // A failed assertion leaves only this function; the calling test goes on.
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 6, reinterpret_cast<LPBYTE>(&d))) << GetLastError();
}

void UpdateMachine::SetProgramExitCode(int code) {
  setenv("PCLDRV_UPDHOST_EXIT", std::to_string(code).c_str(), 1);
}

void UpdateMachine::RemoveProgram() { std::filesystem::remove(ProgramPath()); }

int UpdateMachine::Run(const char* printerName, DWORD callerMode) {
  HMODULE m = LoadLibraryW(plat::Utf8ToWide(DRVUPD_FILE_NAME).c_str());
  EXPECT_NE(nullptr, m);
  // QzVerup answers 0 or 1, so -1 cannot pass for a result when the library or its entry is
  // missing.
  if (!m) return -1;
  using Proc = int(WINAPI*)(HWND, LONG_PTR, LPCSTR, DWORD);
  auto proc = reinterpret_cast<Proc>(GetProcAddress(m, "QzVerup"));
  EXPECT_NE(nullptr, proc);
  const int r = proc ? proc(Owner(), 0, printerName, callerMode) : -1;
  FreeLibrary(m);
  return r;
}

// A "run" line opens a run and the "arg" lines after it belong to it. The text begins after the
// second blank, so "arg 1 Office Colour MFP C45" keeps its inner blanks. Without a log file the
// answer is empty, which is how tests see that nothing was started.
std::vector<ProgramRun> UpdateMachine::ProgramRuns() const {
  std::vector<ProgramRun> runs;
  std::istringstream in(ReadText(record_));
  std::string line;
  while (std::getline(in, line)) {
    if (line == "run") {
      runs.emplace_back();
    } else if (!runs.empty() && line.rfind("arg ", 0) == 0) {
      const size_t space = line.find(' ', 4);
      runs.back().args.push_back(space == std::string::npos ? std::string() : line.substr(space + 1));
    }
  }
  return runs;
}

}  // namespace vuptest
