// Installing a printer of the driver: files into the driver folder, the
// driver and the printer into the spooler.
#include "host/install.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "model/description_loader.h"
#include "plat/input_file.h"
#include "plat/registry_admin.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "win/drvui.h"
#include "win/error.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winspool.h"

namespace host {

const char kSamplePrinterName[] = "Office Colour MFP C45";
const char kSampleDataFile[] = "OCC45.DDD";
const char kDefaultPort[] = "FILE:";

namespace {

// The driver's libraries, by the role the spooler gives them.
const char kDriverPath[] = "pclgfx.so";   // the graphics library
const char kConfigFile[] = "pclui.so";    // the user-interface library
const char* const kDependentLibraries[] = {"dmaccess.so", "pclres.rsb"};
// The update program's stand-in as the build makes it, and as the version
// update looks for it in the driver folder.
const char kUpdateProgram[] = "updhost";
const char kUpdateProgramInstalled[] = "updhost.exe";
// The status program the status links start from the driver folder.
const char kStatusProgram[] = "statmon";

// Named text kinds that name companion files of the driver folder.
const DWORD kFileKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25};

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

std::string LastErrorText(const char* call) {
  const DWORD code = GetLastError();
  std::string text = std::string(call) + " failed (error " + std::to_string(code) + ")";
  const std::string trouble = RegistryTrouble();
  return trouble.empty() ? text : text + ": " + trouble;
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name.find_first_of("/\\:") == std::string::npos &&
         name.find("..") == std::string::npos;
}

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The special-pages description that ships with a printer: the files of
// the source folder named after the data file's stem ("OCC45SP.pmlt" for
// "OCC45.DDD") that are description files, included parts of them or their
// string modules, in name order.
std::vector<std::string> SpecialPagesFiles(const std::string& source, const std::string& dataFile) {
  std::vector<std::string> names;
  const std::string stem = dataFile.substr(0, dataFile.rfind('.'));
  DIR* dir = opendir(source.c_str());
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, stem.size(), stem) != 0 || name.size() == stem.size()) continue;
    for (const char* ext : {".pmlt", ".pmli", ".pmlb", ".pml", ".rsb"}) {
      const size_t n = std::strlen(ext);
      if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) {
        names.push_back(name);
        break;
      }
    }
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// Libraries and resource modules are linked; data files are copied.
bool IsLibrary(const std::string& name) { return EndsWith(name, ".so") || EndsWith(name, ".rsb"); }

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Largest description or settings file the installer copies.
constexpr size_t kLargestDataFile = 64u << 20;

// A folder where a file is to go cannot be replaced by one.
bool NoFolderAt(const std::string& path, std::string* error) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Fail(error, path + " is a folder");
  return true;
}

// A name beside `to` that no other installer running at the same time
// uses, so that two of them never write into one temporary file.
std::string TempNameBeside(const std::string& to) {
  static unsigned counter = 0;
  return to + ".new." + std::to_string(getpid()) + "." + std::to_string(++counter);
}

// The process id in a temporary name TempNameBeside made
// ("<name>.new.<pid>.<n>"), 0 for any other name.
pid_t WriterOfTempName(const std::string& name) {
  const size_t mark = name.rfind(".new.");
  if (mark == std::string::npos || mark == 0) return 0;
  const std::string rest = name.substr(mark + 5);
  const size_t dot = rest.find('.');
  if (dot == std::string::npos || dot == 0 || dot > 9 || dot + 1 == rest.size() || rest.size() - dot > 10) return 0;
  pid_t pid = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i == dot) continue;
    if (rest[i] < '0' || rest[i] > '9') return 0;
    if (i < dot) pid = pid * 10 + (rest[i] - '0');
  }
  return pid;
}

// The temporary copies an installer left in `folder` when it was killed
// before it could put them in place: those of a process that no longer
// runs. An installer running now keeps its own.
void RemoveDeadInstallersCopies(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> dead;
  while (const dirent* entry = readdir(dir)) {
    const pid_t pid = WriterOfTempName(entry->d_name);
    if (pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH) dead.push_back(entry->d_name);
  }
  closedir(dir);
  for (const std::string& name : dead) unlink((folder + "/" + name).c_str());
}

// Puts the entry at `temp` in place of `to` in one step: a program that
// reads `to` meanwhile finds the old file or the new one, never none.
bool MoveOver(const std::string& temp, const std::string& to, std::string* error) {
  if (rename(temp.c_str(), to.c_str()) == 0) return true;
  const int code = errno;
  unlink(temp.c_str());
  return Fail(error, "cannot write " + to + ": " + std::strerror(code));
}

bool CopyInto(const std::string& from, const std::string& to, std::string* error) {
  std::string bytes, why;
  if (!plat::ReadInputFile(from, kLargestDataFile, &bytes, &why)) return Fail(error, "cannot read " + from + ": " + why);
  if (!NoFolderAt(to, error)) return false;
  const std::string temp = TempNameBeside(to);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      const int code = errno;
      unlink(temp.c_str());
      return Fail(error, "cannot write " + to + (code ? std::string(": ") + std::strerror(code) : std::string()));
    }
  }
  return MoveOver(temp, to, error);
}

bool LinkInto(const std::string& from, const std::string& to, std::string* error) {
  if (!NoFolderAt(to, error)) return false;
  const std::string temp = TempNameBeside(to);
  if (symlink(from.c_str(), temp.c_str()) == 0) return MoveOver(temp, to, error);
  // A file system without links still takes a copy.
  return CopyInto(from, to, error);
}

std::string Absolute(const std::string& folder) {
  if (!folder.empty() && folder[0] == '/') return folder;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return folder;
  return folder.empty() ? std::string(cwd) : std::string(cwd) + "/" + folder;
}

std::u16string W(const std::string& s) { return plat::Utf8ToWide(s); }

std::string Narrow(const WCHAR* s) { return s ? plat::WideToUtf8(std::u16string(s)) : std::string(); }

// What the description tells the installer: the driver's name, the linked
// file, the settings file and the companion files it names.
struct DescriptionFacts {
  std::string name;
  std::string linkedName;
  std::string settingsName;  // empty when the linked name has no "."
  std::string modelTableName;  // the related models (the linked name with "tbl"); empty likewise
  std::vector<std::string> companions;
};

// Reads every record of the description (and every option of its
// features) as the driver will, so that a damaged description is refused
// before anything is installed rather than failing at the first print.
bool CheckRecords(DDD_READER* mainReader, DDD_READER* linkedReader, const std::string& dataPath, std::string* error) {
  const auto damaged = [&](const std::string& what, DDD_STATUS status) {
    return Fail(error, "the description " + dataPath + " is damaged: " + what + " cannot be read (status " +
                           std::to_string(status) + ")");
  };
  for (DWORD type = DDD_REC_FEATURE2; type <= DDD_REC_DEVINFO_ITEM2; ++type) {
    const DWORD count = DDD_GetRecordCount(mainReader, type);
    for (DWORD position = 1; position <= count; ++position) {
      DDD_RECORD* record = nullptr;
      const std::string what = "record " + std::to_string(position) + " of kind " + std::to_string(type);
      DDD_STATUS status = DDD_ReadRecordByIndex(DDD_MODE_FULL, mainReader, linkedReader, type, position, &record);
      if (status != DDD_OK) return damaged(what, status);
      if (type == DDD_REC_FEATURE || type == DDD_REC_FEATURE2) {
        const auto* feature = reinterpret_cast<const DDD_FEATURE_RECORD*>(record);
        for (DWORD option = 1; option <= feature->options.count && status == DDD_OK; ++option) {
          DDD_RECORD* copy = nullptr;
          status = DDD_ReadRecord(DDD_MODE_FULL, mainReader, linkedReader, type, record->id, option, &copy);
          if (status == DDD_OK) DDD_FreeRecord(&copy, -1);
          if (status != DDD_OK) {
            DDD_FreeRecord(&record, -1);
            return damaged("option " + std::to_string(option) + " of " + what, status);
          }
        }
      }
      DDD_FreeRecord(&record, -1);
    }
  }
  return true;
}

bool ReadDescription(const std::string& dataPath, DescriptionFacts* facts, std::string* error) {
  DDD_READER mainReader = {};
  DDD_READER linkedReader = {};
  const std::u16string winPath = plat::ToWinPath(dataPath);
  DDD_STATUS s = DDD_LoadFiles(winPath.c_str(), &mainReader, &linkedReader);
  if (s != DDD_OK) {
    return Fail(error, "cannot load the description " + dataPath + " and its linked file (status " +
                           std::to_string(s) + ")");
  }
  DDD_RECORD* record = nullptr;
  s = DDD_ReadHeader(&mainReader, &record);
  if (s == DDD_OK) {
    const auto* header = reinterpret_cast<const DDD_HEADER_RECORD*>(record);
    facts->name = Narrow(header->description);
    facts->linkedName = Narrow(header->linkedName);
    DDD_FreeRecord(&record, DDD_REC_HEADER);
  }
  for (DWORD kind : kFileKinds) {
    LPWSTR text = nullptr;
    if (DDD_GetNamedText(&mainReader, kind, &text) == DDD_OK && text) {
      const std::string name = Narrow(text);
      bool known = false;
      for (const std::string& c : facts->companions) known = known || c == name;
      if (!known && IsPlainFileName(name)) facts->companions.push_back(name);
    }
    if (text) GlobalFree(text);
  }
  const bool whole = s == DDD_OK && CheckRecords(&mainReader, &linkedReader, dataPath, error);
  DDD_ReleaseFiles(&mainReader, &linkedReader);
  if (s != DDD_OK) return Fail(error, "cannot read the header of " + dataPath);
  if (!whole) return false;
  if (facts->name.empty()) return Fail(error, "the description " + dataPath + " has no name");
  if (facts->linkedName.empty()) return Fail(error, "the description " + dataPath + " names no linked file");
  const size_t dot = facts->linkedName.rfind('.');
  if (dot != std::string::npos) facts->settingsName = facts->linkedName.substr(0, dot + 1) + "cfg";
  if (dot != std::string::npos) facts->modelTableName = facts->linkedName.substr(0, dot + 1) + "tbl";
  return true;
}

// Dependent files as the spooler takes them: texts, each ended by its NUL,
// and an empty text at the end.
std::u16string MultiText(const std::vector<std::string>& names) {
  std::u16string out;
  for (const std::string& n : names) {
    out += W(n);
    out += u'\0';
  }
  out += u'\0';
  return out;
}

bool AddDriver(const DescriptionFacts& facts, const std::string& dataFile, const std::vector<std::string>& dependent,
               std::string* error) {
  std::u16string name = W(facts.name);
  std::u16string environment = PCL_SPOOLER_ENVIRONMENT;
  std::u16string driverPath = W(kDriverPath);
  std::u16string data = W(dataFile);
  std::u16string config = W(kConfigFile);
  std::u16string files = MultiText(dependent);
  std::u16string datatype = u"RAW";
  DRIVER_INFO_3W info = {};
  info.cVersion = PCL_SPOOLER_DRIVER_VERSION;
  info.pName = &name[0];
  info.pEnvironment = &environment[0];
  info.pDriverPath = &driverPath[0];
  info.pDataFile = &data[0];
  info.pConfigFile = &config[0];
  info.pDependentFiles = dependent.empty() ? nullptr : &files[0];
  info.pDefaultDataType = &datatype[0];
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info))) return Fail(error, LastErrorText("AddPrinterDriverW"));
  return true;
}

bool AddOrUpdatePrinter(const std::string& printerName, const std::string& driverName, const std::string& port,
                        bool* existed, std::string* error) {
  std::u16string printer = W(printerName);
  std::u16string driver = W(driverName);
  std::u16string portName = W(port);
  std::u16string datatype = u"RAW";
  std::u16string processor = u"winprint";
  PRINTER_INFO_2W info = {};
  info.pPortName = &portName[0];
  info.pDriverName = &driver[0];
  info.pDatatype = &datatype[0];
  info.pPrintProcessor = &processor[0];

  PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE handle = nullptr;
  *existed = OpenPrinterW(&printer[0], &handle, &defaults) != FALSE;
  if (*existed) {
    // Installed before: the printer stays with its settings and data, and
    // takes the driver and port of this installation.
    const BOOL ok = SetPrinterW(handle, 2, reinterpret_cast<LPBYTE>(&info), 0);
    const std::string failure = ok ? std::string() : LastErrorText("SetPrinterW");
    ClosePrinter(handle);
    if (!ok) return Fail(error, "cannot update the printer \"" + printerName + "\": " + failure);
    return true;
  }
  info.pPrinterName = &printer[0];
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  handle = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (!handle) {
    const DWORD code = GetLastError();
    if (code == ERROR_INVALID_PRINTER_NAME) {
      return Fail(error, "\"" + printerName + "\" is no valid printer name (it may not be empty or hold \"\\\" or \",\")");
    }
    return Fail(error, "cannot add the printer \"" + printerName + "\": " + LastErrorText("AddPrinterW"));
  }
  ClosePrinter(handle);
  return true;
}

// The driver's user-interface library as the spooler loads it: the
// configuration file of the printer's driver, from the driver folder.
// NULL when the printer, its driver record or the library cannot be had.
HMODULE LoadPrinterUi(const std::string& printerName) {
  std::u16string name = W(printerName);
  HANDLE printer = nullptr;
  if (!OpenPrinterW(&name[0], &printer, nullptr)) return nullptr;
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed);
  HMODULE library = nullptr;
  if (needed != 0 && GetPrinterDriverW(printer, nullptr, 2, buffer.data(), needed, &needed)) {
    const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(buffer.data());
    if (info->pConfigFile != nullptr && info->pConfigFile[0] != 0) library = LoadLibraryW(info->pConfigFile);
  }
  ClosePrinter(printer);
  return library;
}

using PrinterEventFn = BOOL (*)(LPWSTR, INT, DWORD, LPARAM);
using UpgradePrinterFn = BOOL (*)(DWORD, LPBYTE);

// What the spooler does once the printer is there: a new printer is
// announced to the driver's user-interface library with the initialise
// event, which gives it its per-printer identifier, its forms and its
// printer-wide settings; a printer that was there already has its driver
// replaced, which the library takes as a driver upgrade. Nothing waits
// for a user: the event says no window may be shown. False when the
// library cannot be loaded or lacks the entry point.
bool TellPrinterUi(const std::string& printerName, bool existed, const std::string& driverFolder) {
  HMODULE library = LoadPrinterUi(printerName);
  if (library == nullptr) return false;
  std::u16string name = W(printerName);
  bool told = false;
  if (!existed) {
    if (auto event = reinterpret_cast<PrinterEventFn>(GetProcAddress(library, "DrvPrinterEvent"))) {
      event(&name[0], PRINTER_EVENT_INITIALIZE, PRINTER_EVENT_FLAG_NO_UI, 0);
      told = true;
    }
  } else if (auto upgrade = reinterpret_cast<UpgradePrinterFn>(GetProcAddress(library, "DrvUpgradePrinter"))) {
    std::u16string folder = plat::ToWinPath(driverFolder);
    DRIVER_UPGRADE_INFO_1W info = {&name[0], &folder[0]};
    // The answer tells whether stored settings were migrated; a printer
    // whose settings stay as they were still prints.
    upgrade(1, reinterpret_cast<LPBYTE>(&info));
    told = true;
  }
  FreeLibrary(library);
  return told;
}

// The special-pages description compiled from the files just replaced
// would be read in their place: its caches go, and the next process that
// asks the description compiles the new files.
void RemoveStaleDescriptionCaches(const std::string& printerName) {
  std::u16string name = W(printerName);
  HANDLE printer = nullptr;
  if (!OpenPrinterW(&name[0], &printer, nullptr)) return;
  Qzpf::RemoveDescriptionCaches(printer);
  ClosePrinter(printer);
}

// The printer name a driver's name gives: without a trailing " PCL XL".
std::string PrinterNameOf(const std::string& driverName) {
  const std::string tail = " PCL XL";
  if (driverName.size() > tail.size() && EndsWith(driverName, tail.c_str())) {
    return driverName.substr(0, driverName.size() - tail.size());
  }
  return driverName;
}

}  // namespace

static bool HasFontFile(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return EndsWith(lower, ".ttf") || EndsWith(lower, ".otf") || EndsWith(lower, ".ttc");
}

static std::vector<std::string> FontFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      if (HasFontFile(e->d_name)) names.push_back(e->d_name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The root's font folder keeps what it has; only an empty one gets the
// machine's faces, so a user's own choice of fonts is never changed.
static bool LinkMachineFonts(const std::vector<std::string>& from, int* linked, std::string* error) {
  WCHAR windows[MAX_PATH];
  const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return Fail(error, "the system root has no Windows folder");
  const std::string fonts = plat::ToHostPath(std::u16string(windows, n) + u"\\Fonts");
  if (fonts.empty()) return Fail(error, "the font folder has no place in the system root");
  if (!FontFilesIn(fonts).empty()) return true;
  std::string made;
  for (size_t i = 1; i <= fonts.size(); ++i) {
    if (i == fonts.size() || fonts[i] == '/') {
      made = fonts.substr(0, i);
      if (mkdir(made.c_str(), 0755) != 0 && errno != EEXIST) {
        return Fail(error, "cannot make the font folder " + fonts + ": " + std::strerror(errno));
      }
    }
  }
  for (const std::string& folder : from) {
    for (const std::string& name : FontFilesIn(folder)) {
      const std::string to = fonts + "/" + name;
      if (Exists(to)) continue;
      if (symlink((folder + "/" + name).c_str(), to.c_str()) != 0) {
        return Fail(error, "cannot link " + name + " into " + fonts + ": " + std::strerror(errno));
      }
      ++*linked;
    }
  }
  return true;
}

std::string ProgramFolder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  path[n] = 0;
  std::string p(path);
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : (slash == 0 ? std::string("/") : p.substr(0, slash));
}

bool InstallPrinter(const InstallOptions& options, InstallResult* result, std::string* error) {
  InstallResult local;
  InstallResult& r = result ? *result : local;
  r = InstallResult();
  r.printerName = options.printerName.empty() ? std::string(kSamplePrinterName) : options.printerName;

  // A set-up program needs the right to add drivers; asking first leaves
  // nothing half installed when it is missing.
  if (!plat::spooler::UserIsPrinterAdmin()) {
    return Fail(error, "the user may not install printer drivers (machine setting printer_admin is 0)");
  }
  // The spooler's rules for printer names, asked before anything is placed.
  if (r.printerName.find_first_of("\\,") != std::string::npos) {
    return Fail(error, "\"" + r.printerName + "\" is no valid printer name (it may not hold \"\\\" or \",\")");
  }
  const std::string source = Absolute(options.sourceFolder.empty() ? ProgramFolder() : options.sourceFolder);
  if (source.empty()) return Fail(error, "the folder of the installing program cannot be found");
  if (!IsPlainFileName(options.dataFile)) return Fail(error, "the data file is named by a plain file name");
  const std::string dataPath = source + "/" + options.dataFile;
  if (!Exists(dataPath)) return Fail(error, "the description " + dataPath + " is missing (is the sample built?)");
  struct stat st;
  if (stat(dataPath.c_str(), &st) == 0 && static_cast<unsigned long long>(st.st_size) > kLargestDataFile) {
    return Fail(error, "the description " + dataPath + " is larger than " + std::to_string(kLargestDataFile) +
                           " bytes");
  }

  DescriptionFacts facts;
  if (!ReadDescription(dataPath, &facts, error)) return false;
  r.driverName = facts.name;
  // Another description without a printer name gives the printer its own
  // name, the driver's less the page description language, so that it
  // never takes over the sample printer of that name.
  if (options.printerName.empty() && options.dataFile != kSampleDataFile) {
    r.printerName = PrinterNameOf(facts.name);
    if (r.printerName.empty() || r.printerName.find_first_of("\\,") != std::string::npos) {
      return Fail(error, "the driver's name \"" + facts.name + "\" makes no valid printer name: give one");
    }
  }

  // The files of the driver folder, and how each gets there.
  struct Placement {
    std::string name;
    bool copy;
  };
  std::vector<Placement> files = {{options.dataFile, true}, {facts.linkedName, true}};
  if (!facts.settingsName.empty() && Exists(source + "/" + facts.settingsName)) {
    files.push_back({facts.settingsName, true});
  }
  if (!facts.modelTableName.empty() && Exists(source + "/" + facts.modelTableName)) {
    files.push_back({facts.modelTableName, true});
  }
  for (const std::string& name : SpecialPagesFiles(source, options.dataFile)) {
    files.push_back({name, !IsLibrary(name)});
  }
  std::vector<std::string> libraries = {kDriverPath, kConfigFile};
  for (const char* l : kDependentLibraries) libraries.push_back(l);
  for (const std::string& c : facts.companions) libraries.push_back(c);
  for (const std::string& l : libraries) {
    bool listed = false;
    for (const Placement& p : files) listed = listed || p.name == l;
    for (const std::string& m : r.missing) listed = listed || m == l;
    if (listed) continue;
    if (Exists(source + "/" + l)) {
      files.push_back({l, !IsLibrary(l)});
    } else {
      r.missing.push_back(l);
    }
  }

  const std::u16string driverFolder = plat::spooler::DriverFolder();
  if (driverFolder.empty()) return Fail(error, "the spooler's driver folder cannot be made");
  r.driverFolder = plat::ToHostPath(driverFolder);
  if (r.driverFolder.empty()) return Fail(error, "the driver folder has no place in the system root");
  RemoveDeadInstallersCopies(r.driverFolder);
  for (const Placement& p : files) {
    const std::string from = source + "/" + p.name;
    const std::string to = r.driverFolder + "/" + p.name;
    if (!(p.copy ? CopyInto(from, to, error) : LinkInto(from, to, error))) return false;
    r.placed.push_back(p.name);
  }

  // The outside update program that the version update of related drivers
  // starts from the driver folder, under the name it looks for. It is no
  // file of the driver.
  if (Exists(source + "/" + kUpdateProgram)) {
    if (!LinkInto(source + "/" + kUpdateProgram, r.driverFolder + "/" + kUpdateProgramInstalled, error)) return false;
    r.placed.push_back(kUpdateProgramInstalled);
  } else {
    r.missing.push_back(kUpdateProgram);
  }

  // The status program: a copy, as it must be a regular program of the
  // driver folder to be started.
  if (options.installStatusProgram) {
    if (Exists(source + "/" + kStatusProgram)) {
      const std::string to = r.driverFolder + "/" + kStatusProgram;
      if (!CopyInto(source + "/" + kStatusProgram, to, error)) return false;
      if (chmod(to.c_str(), 0755) != 0) return Fail(error, "cannot make " + to + " a program: " + std::strerror(errno));
      r.placed.push_back(kStatusProgram);
    } else {
      r.missing.push_back(kStatusProgram);
    }
  }

  if (options.installMachineFonts && !LinkMachineFonts(options.machineFontFolders, &r.fontsLinked, error)) return false;

  // Every placed file but the three the driver names by role and the
  // update program.
  std::vector<std::string> dependent;
  for (const std::string& name : r.placed) {
    if (name != options.dataFile && name != kDriverPath && name != kConfigFile && name != kUpdateProgramInstalled) {
      dependent.push_back(name);
    }
  }
  if (!AddDriver(facts, options.dataFile, dependent, error)) return false;
  if (!AddOrUpdatePrinter(r.printerName, facts.name, options.portName, &r.printerExisted, error)) return false;
  RemoveStaleDescriptionCaches(r.printerName);
  if (options.tellPrinterUi) r.printerUiTold = TellPrinterUi(r.printerName, r.printerExisted, r.driverFolder);
  return true;
}

void ReportMovedAsideHives(const char* program) {
  for (const std::string& aside : plat::reg::TakeMovedAsideHives()) {
    std::fprintf(stderr, "%s: a registry hive was damaged; it was moved to %s and written afresh\n", program,
                 aside.c_str());
  }
}

std::string RegistryTrouble() {
  std::string words;
  for (const std::string& hive : plat::reg::DamagedHives()) {
    if (!words.empty()) words += "; ";
    words += "the registry file " + hive + " is damaged and was read as empty (no printer or setting in it); " +
             "the next change moves it to " + hive + ".corrupt and writes it afresh";
  }
  std::string path;
  int code = 0;
  if (plat::reg::LastWriteFailure(&path, &code)) {
    if (!words.empty()) words += "; ";
    words += "the registry file " + path + " could not be written (" +
             (code == ENOSPC || code == EDQUOT ? std::string("the disk is full") : std::string(std::strerror(code))) +
             "): the change was not made and the file keeps what it held";
  }
  return words;
}

bool InstallSamplePrinter(const std::string& printerName, std::string* error) {
  InstallOptions options;
  options.printerName = printerName;
  return InstallPrinter(options, nullptr, error);
}

}  // namespace host
