// Installing the sample printer into a fresh system root: the spooler knows
// the driver and the printer, the driver folder holds the files, and the
// description opens as the printer's model with the defaults, papers,
// trays, flags, named texts and administrator settings of the sample.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/admin_settings.h"
#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "core/util.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/registry.h"
#include "win/winspool.h"

namespace {

// Installs the sample printer into the fixture's system root, then checks the outcome from three
// sides: the result structure, what the spooler answers, and the files on disk. The tests of the
// first suite each make their own installation and vary its options. InstalledModel installs once
// per test in its set-up, opens the description as a model through the printer handle, and its
// tests query that model. Spooler paths are Windows paths and must be turned into host paths
// before a file function gets them. Texts are compared as UTF-8.
const char kPrinter[] = "Office Colour MFP C45";
const char kDriver[] = "Office Colour MFP C45 PCL XL";

std::string U8(const WCHAR* s) { return s ? plat::WideToUtf8(std::u16string(s)) : std::string("<none>"); }
std::u16string W(const std::string& s) { return plat::Utf8ToWide(s); }

// Reads bytes without translation. A file that cannot be opened gives the same empty string as an
// empty file, so presence has to be checked with IsFile or IsLink.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// lstat looks at the link itself and not at its target, so a link whose target is gone still
// counts. A missing path gives false.
bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Because of lstat, a symbolic link to a regular file gives false. That is how the tests tell a
// copied file from a linked one.
bool IsFile(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The spooler's folder as a host path, for streams and file calls. Comparisons with paths the
// spooler reports use the Windows form instead.
std::string DriverFolder() { return plat::ToHostPath(plat::spooler::DriverFolder()); }

// An open printer, closed at the end.
struct Printer {
  HANDLE h = nullptr;
  // OpenPrinterW takes a writable string, so the converted name is kept in a local that can be
  // passed by address.
  explicit Printer(const std::string& name) {
    std::u16string n = W(name);
    // A failed open leaves null whatever the call wrote, so tests can compare the handle with
    // nullptr and the destructor closes nothing.
    if (!OpenPrinterW(&n[0], &h, nullptr)) h = nullptr;
  }
  ~Printer() {
    if (h) ClosePrinter(h);
  }
};

// A Get* answer of the spooler in a buffer of the size it asks for.
template <class Call>
std::vector<BYTE> Ask(Call call) {
  // The call runs twice: first without a buffer, which fails but reports the size, then with a
  // buffer of that size. The callable must therefore be repeatable and pass the size pointer on.
  DWORD needed = 0;
  call(nullptr, 0, &needed);
  // At least one byte is allocated, so the second call gets a real address even when the reported
  // size is 0.
  std::vector<BYTE> buffer(needed ? needed : 1);
  // Failure is reported as an empty vector, which is what callers test before they cast the bytes
  // to a structure.
  if (!call(buffer.data(), needed, &needed)) buffer.clear();
  return buffer;
}

// Splits a list of texts that each end in a zero, closed by an empty text. For "a", "bc" and the
// closing zero, the pointer moves by 2, then by 3, then meets the empty text and stops. Null gives
// an empty list.
std::vector<std::string> MultiText(const WCHAR* p) {
  std::vector<std::string> out;
  while (p && *p) {
    out.push_back(U8(p));
    p += std::char_traits<char16_t>::length(p) + 1;
  }
  return out;
}

// Adds no set-up of its own: the tests start without a printer and choose when and how to install,
// unlike those of InstalledModel.
class Install : public pcltest::SysRootTest {};

// Default options must give the sample's own printer and driver names. The spooler is then asked
// directly, so a correct result structure alone is not enough.
TEST_F(Install, AddsTheDriverAndThePrinter) {
  host::InstallResult result;
  std::string error;
  host::InstallOptions options;
  ASSERT_TRUE(host::InstallPrinter(options, &result, &error)) << error;
  EXPECT_EQ(kPrinter, result.printerName);
  EXPECT_EQ(kDriver, result.driverName);
  EXPECT_FALSE(result.printerExisted);

  Printer printer(kPrinter);
  ASSERT_NE(nullptr, printer.h);
  // Level 3 must match the DRIVER_INFO_3W cast below, since the level decides the layout of the
  // bytes.
  std::vector<BYTE> info = Ask([&](LPBYTE b, DWORD n, LPDWORD need) {
    return GetPrinterDriverW(printer.h, nullptr, 3, b, n, need);
  });
  ASSERT_FALSE(info.empty()) << GetLastError();
  // The structure's text pointers lead into the same buffer, so info has to outlive each use of d.
  const auto* d = reinterpret_cast<const DRIVER_INFO_3W*>(info.data());
  const std::string folder = U8(plat::spooler::DriverFolder().c_str());
  EXPECT_EQ(3u, d->cVersion);
  EXPECT_EQ(kDriver, U8(d->pName));
  EXPECT_EQ(folder + "\\OCC45.DDD", U8(d->pDataFile));
  EXPECT_EQ(folder + "\\pclgfx.so", U8(d->pDriverPath));
  EXPECT_EQ(folder + "\\pclui.so", U8(d->pConfigFile));
  const std::vector<std::string> dependent = MultiText(d->pDependentFiles);
  for (const char* name : {"OCC45.DDL", "OCC45.cfg", "OCC45.tbl"}) {
    // Entries are matched by their ending, so a file name is found with or without a folder in
    // front of it.
    EXPECT_NE(dependent.end(), std::find_if(dependent.begin(), dependent.end(), [&](const std::string& s) {
                // The length is tested first because the subtraction is unsigned: an entry shorter
                // than the name would wrap to a huge position, and compare would throw.
                return s.size() >= std::strlen(name) && s.compare(s.size() - std::strlen(name), std::string::npos, name) == 0;
              })) << name;
  }

  // Level 2 goes with PRINTER_INFO_2W, which carries the port and data type that the installation
  // chose without being given either.
  std::vector<BYTE> p2 = Ask([&](LPBYTE b, DWORD n, LPDWORD need) { return GetPrinterW(printer.h, 2, b, n, need); });
  ASSERT_FALSE(p2.empty());
  const auto* pi = reinterpret_cast<const PRINTER_INFO_2W*>(p2.data());
  EXPECT_EQ(kPrinter, U8(pi->pPrinterName));
  EXPECT_EQ(kDriver, U8(pi->pDriverName));
  EXPECT_EQ("FILE:", U8(pi->pPortName));
  EXPECT_EQ("RAW", U8(pi->pDatatype));
}

// Tells apart the two ways a file gets into the folder: description, settings and table are
// copied, libraries are linked to the build's files.
TEST_F(Install, PlacesTheFilesInTheDriverFolder) {
  host::InstallResult result;
  std::string error;
  ASSERT_TRUE(host::InstallPrinter(host::InstallOptions(), &result, &error)) << error;
  const std::string bin = host::ProgramFolder();
  const std::string folder = DriverFolder();
  EXPECT_EQ(folder, result.driverFolder);
  // The description, the settings file and the model table are copies of
  // the build's files.
  for (const char* name : {"OCC45.DDD", "OCC45.DDL", "OCC45.cfg", "OCC45.tbl"}) {
    // IsFile refuses links, so this check proves a copy and the next one proves that its content
    // is the same.
    EXPECT_TRUE(IsFile(folder + "/" + name)) << name;
    EXPECT_EQ(ReadFile(bin + "/" + name), ReadFile(folder + "/" + name)) << name;
  }
  // The driver libraries that are built are linked, the others listed.
  for (const char* name : {"pclgfx.so", "pclui.so", "dmaccess.so", "pclres.rsb"}) {
    // The expectation follows what the build produced, so the test holds for a partial build too.
    // A name must be linked and in placed, or else not linked and in missing; being in both lists
    // or in neither fails.
    const bool built = access((bin + "/" + name).c_str(), F_OK) == 0;
    EXPECT_EQ(built, IsLink(folder + "/" + name)) << name;
    EXPECT_EQ(built, std::find(result.placed.begin(), result.placed.end(), name) != result.placed.end()) << name;
    EXPECT_EQ(!built, std::find(result.missing.begin(), result.missing.end(), name) != result.missing.end()) << name;
  }
  // The update program's stand-in, where the version update starts it,
  // and no file of the driver.
  EXPECT_TRUE(IsLink(folder + "/updhost.exe"));
  EXPECT_EQ(ReadFile(bin + "/updhost"), ReadFile(folder + "/updhost.exe"));
  EXPECT_NE(std::find(result.placed.begin(), result.placed.end(), "updhost.exe"), result.placed.end());
  // The companion files the description names are looked for too.
  EXPECT_TRUE(std::find(result.placed.begin(), result.placed.end(), "spgui.so") != result.placed.end() ||
              std::find(result.missing.begin(), result.missing.end(), "spgui.so") != result.missing.end());

  // An administrator who edits the installed settings file edits a copy.
  const std::string before = ReadFile(bin + "/OCC45.cfg");
  {
    // Opening with trunc would write through a symbolic link and empty its target. The comparison
    // after it would then fail, so this guards the copying of the settings file.
    std::ofstream out(folder + "/OCC45.cfg", std::ios::trunc);
    out << "[default]\n";
  }
  EXPECT_EQ(before, ReadFile(bin + "/OCC45.cfg"));
}

// Installs twice under the same default name, once through each entry function. The second run
// must find the first one's printer.
TEST_F(Install, InstallingAgainKeepsOnePrinter) {
  std::string error;
  ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  // A file left over in the driver folder is replaced, not kept.
  {
    // The stream closes at the end of this block, so the stale text is on disk before the second
    // installation starts.
    std::ofstream out(DriverFolder() + "/OCC45.DDL", std::ios::trunc);
    out << "stale";
  }
  host::InstallResult result;
  ASSERT_TRUE(host::InstallPrinter(host::InstallOptions(), &result, &error)) << error;
  EXPECT_TRUE(result.printerExisted);
  EXPECT_EQ(ReadFile(host::ProgramFolder() + "/OCC45.DDL"), ReadFile(DriverFolder() + "/OCC45.DDL"));

  // Filled through the lambda's capture and not through the buffer. Both calls made by Ask write
  // it, and the value of the second one remains.
  DWORD count = 0;
  std::vector<BYTE> list = Ask([&](LPBYTE b, DWORD n, LPDWORD need) {
    return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, b, n, need, &count);
  });
  // One entry in the whole enumeration shows that reinstalling updated the printer and added no
  // twin.
  EXPECT_EQ(1u, count);
}

// A fresh root comes with fonts as a fresh system does; a root whose font
// folder has a face of its own keeps exactly what it has.
TEST_F(Install, AnEmptyFontFolderGetsTheMachinesFaces) {
  const std::string machine = plat::SysRoot() + "/machine-fonts";
  ASSERT_EQ(0, mkdir(machine.c_str(), 0755));
  // Two font files, one with its extension in capitals, and a text file. The expected count of 2
  // below shows that case is ignored and other files are passed over.
  for (const char* name : {"Face-Bold.ttf", "Other.OTF", "notes.txt"}) std::ofstream(machine + "/" + name) << "x";
  WCHAR windows[MAX_PATH];
  // On success the return value is the length without the closing zero, so it can serve as the
  // string's length when the Fonts path is built.
  const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
  ASSERT_GT(n, 0u);
  const std::string fonts = plat::ToHostPath(std::u16string(windows, n) + u"\\Fonts");

  host::InstallOptions options;
  options.installMachineFonts = true;
  // The second folder does not exist. It must be skipped without failing the installation or
  // changing the count.
  options.machineFontFolders = {machine, plat::SysRoot() + "/no-such-folder"};
  host::InstallResult result;
  std::string error;
  ASSERT_TRUE(host::InstallPrinter(options, &result, &error)) << error;
  EXPECT_EQ(2, result.fontsLinked);
  EXPECT_TRUE(IsLink(fonts + "/Face-Bold.ttf"));
  EXPECT_TRUE(IsLink(fonts + "/Other.OTF"));
  EXPECT_FALSE(IsLink(fonts + "/notes.txt"));

  // Installing again, or over a folder the user filled, adds nothing.
  ASSERT_EQ(0, unlink((fonts + "/Other.OTF").c_str()));
  ASSERT_TRUE(host::InstallPrinter(options, &result, &error)) << error;
  EXPECT_EQ(0, result.fontsLinked);
  EXPECT_FALSE(IsLink(fonts + "/Other.OTF"));
}

// The given name replaces the default one. Opening the sample's usual name must fail, or two
// printers would have been made.
TEST_F(Install, InstallsUnderAnotherName) {
  std::string error;
  ASSERT_TRUE(host::InstallSamplePrinter("Second floor", &error)) << error;
  Printer printer("Second floor");
  EXPECT_NE(nullptr, printer.h);
  Printer sample(kPrinter);
  EXPECT_EQ(nullptr, sample.h);
}

// A printer data value of the installed printer: its type and bytes; type 0
// when it is missing.
std::pair<DWORD, std::string> PrinterData(const std::string& printerName, const char16_t* value) {
  // The printer is opened for this one query and closed on return, so no handle stays open across
  // the next installation.
  Printer printer(printerName);
  std::u16string name(value);
  DWORD type = 0;
  DWORD needed = 0;
  // The buffer is fixed at 256 bytes. A longer value makes the query fail and would be reported as
  // missing, so a bigger buffer is needed before testing such a value.
  std::string bytes(256, '\0');
  if (!printer.h || GetPrinterDataW(printer.h, &name[0], &type, reinterpret_cast<LPBYTE>(&bytes[0]),
                                    static_cast<DWORD>(bytes.size()), &needed) != ERROR_SUCCESS) {
    return {0, std::string()};
  }
  // Cuts the buffer to the bytes the value really has, so that callers can check its size and
  // compare two values whole.
  bytes.resize(needed);
  return {type, bytes};
}

// Asks for the form without a buffer. That call cannot deliver the form, but it reports a size
// when the form exists, so a nonzero size is the answer. An unopened printer gives false.
bool HasForm(const std::string& printerName, const char16_t* formName) {
  Printer printer(printerName);
  std::u16string name(formName);
  DWORD needed = 0;
  if (printer.h) GetFormW(printer.h, &name[0], 1, nullptr, 0, &needed);
  return needed != 0;
}

// The spooler tells the driver's user-interface library of a new printer,
// which gives the printer what its first user needs: the identifier that
// names the per-user stores, the model's forms and the printer-wide
// settings. Installing again keeps the identifier; a printer that never had
// one (set up without the library) gets it then.
TEST_F(Install, TheDriversLibraryPreparesTheNewPrinter) {
  host::InstallResult result;
  std::string error;
  ASSERT_TRUE(host::InstallPrinter(host::InstallOptions(), &result, &error)) << error;
  EXPECT_TRUE(result.printerUiTold);
  // Kept as a pair of type and bytes, so the comparisons further down cover both at once.
  const auto id = PrinterData(kPrinter, u"PRNID");
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), id.first);
  // A size check that stops the test, followed by a check that the bytes are not all zero: an
  // identifier that was never filled in would have the right size too.
  ASSERT_EQ(16u, id.second.size());
  EXPECT_NE(std::string(16, '\0'), id.second);
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), PrinterData(kPrinter, u"SupportJobOwnerTool").first);
  const auto settingsSize = PrinterData(kPrinter, u"PrinterDataSize");
  ASSERT_EQ(4u, settingsSize.second.size());
  DWORD bytes = 0;
  // Copied out because the bytes sit in a string, which promises no alignment for a DWORD.
  std::memcpy(&bytes, settingsSize.second.data(), 4);
  EXPECT_EQ(5452u, bytes) << "the printer-wide settings";
  EXPECT_TRUE(HasForm(kPrinter, u"Custom1")) << "the custom paper's form";

  ASSERT_TRUE(host::InstallPrinter(host::InstallOptions(), &result, &error)) << error;
  EXPECT_TRUE(result.printerExisted);
  EXPECT_TRUE(result.printerUiTold);
  // The library is told again on the second installation, as the line above shows, yet the
  // identifier must not change, because the stores named after it would no longer be found.
  EXPECT_EQ(id, PrinterData(kPrinter, u"PRNID")) << "the identifier is made once";

  host::InstallOptions bare;
  bare.printerName = "Second floor";
  // Installs a second printer without telling the library, to get one that has no identifier. Type
  // 0 below means the value is missing.
  bare.tellPrinterUi = false;
  ASSERT_TRUE(host::InstallPrinter(bare, &result, &error)) << error;
  EXPECT_FALSE(result.printerUiTold);
  EXPECT_EQ(0u, PrinterData("Second floor", u"PRNID").first);
  // The same options with the library told now: the printer already exists, so this shows that the
  // identifier depends on its absence and not on the printer being new.
  bare.tellPrinterUi = true;
  ASSERT_TRUE(host::InstallPrinter(bare, &result, &error)) << error;
  EXPECT_TRUE(result.printerExisted);
  EXPECT_TRUE(result.printerUiTold);
  const auto upgraded = PrinterData("Second floor", u"PRNID");
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), upgraded.first);
  EXPECT_NE(id, upgraded) << "each printer has its own";
}

// Without the user-interface library (not built) the printer is still
// installed, and the result says that the library was not told.
TEST_F(Install, APrinterWithoutItsUserInterfaceLibraryIsInstalledUntold) {
  // A writable array, because mkdtemp replaces the six X characters in place.
  char folder[] = "/tmp/pclinstall-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  const std::string bin = host::ProgramFolder();
  // The source folder holds links to just these four files. pclui.so is left out on purpose, which
  // makes it the missing library whatever the build contains.
  for (const char* name : {"OCC45.DDD", "OCC45.DDL", "pclgfx.so", "pclres.rsb"}) {
    ASSERT_EQ(0, symlink((bin + "/" + name).c_str(), (std::string(folder) + "/" + name).c_str())) << name;
  }
  host::InstallOptions options;
  options.sourceFolder = folder;
  host::InstallResult result;
  std::string error;
  // The outcome is stored and checked only after the clean-up. An assertion here would leave the
  // test at once and the temporary folder would stay behind.
  const bool installed = host::InstallPrinter(options, &result, &error);
  // The links go first, since rmdir removes only an empty folder.
  for (const char* name : {"OCC45.DDD", "OCC45.DDL", "pclgfx.so", "pclres.rsb"}) unlink((std::string(folder) + "/" + name).c_str());
  rmdir(folder);
  ASSERT_TRUE(installed) << error;
  EXPECT_FALSE(result.printerUiTold);
  EXPECT_NE(result.missing.end(), std::find(result.missing.begin(), result.missing.end(), "pclui.so"));
  EXPECT_EQ(0u, PrinterData(kPrinter, u"PRNID").first);
}

// Four refusals in one test, each for a different reason. The last lines then check that none of
// them left a printer or a description behind.
TEST_F(Install, RefusesWhatItCannotDo) {
  std::string error;
  // A printer name the spooler cannot keep.
  EXPECT_FALSE(host::InstallSamplePrinter("Floor\\2", &error));
  EXPECT_NE(std::string::npos, error.find("printer name")) << error;

  // A folder without the description: nothing is placed.
  char folder[] = "/tmp/pclinstall-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  host::InstallOptions options;
  options.sourceFolder = folder;
  // No result structure is passed, as only the refusal and its text matter here. The text must
  // name the file that was not found.
  EXPECT_FALSE(host::InstallPrinter(options, nullptr, &error));
  EXPECT_NE(std::string::npos, error.find("OCC45.DDD")) << error;
  rmdir(folder);

  // A data file given with a path.
  options = host::InstallOptions();
  // The options were reset just above, so the source folder is no longer the one just removed and
  // the refusal comes from the path in the name.
  options.dataFile = "../OCC45.DDD";
  EXPECT_FALSE(host::InstallPrinter(options, nullptr, &error));

  // A user without the right to add drivers.
  plat::spooler::SetUserIsPrinterAdmin(false);
  EXPECT_FALSE(host::InstallSamplePrinter("", &error));
  EXPECT_NE(std::string::npos, error.find("may not install")) << error;
  plat::spooler::SetUserIsPrinterAdmin(true);

  // Opening must fail: after the refusals the spooler may not know the printer.
  Printer printer(kPrinter);
  EXPECT_EQ(nullptr, printer.h);
  EXPECT_FALSE(IsFile(DriverFolder() + "/OCC45.DDD"));
}

// ---- the installed printer's model ----

// A resource module file of the layer (no strings needed): loaded from the
// driver folder, it makes that folder the driver's module folder, where the
// model looks for the administrator settings file.
std::string EmptyResourceModule() {
  // Sixteen bytes in all: the eight of the magic, seven letters and a byte of value 1, then eight
  // zero bytes.
  std::string b(16, '\0');
  const char magic[8] = {'P', 'C', 'L', 'R', 'S', 'R', 'C', 1};
  // The length is given as 8 because the magic has no closing zero that a text function could stop
  // at.
  std::memcpy(&b[0], magic, 8);
  return b;
}

// Holds one installed printer with its model open. Tests that need the settings read afresh call
// Open again.
class InstalledModel : public pcltest::SysRootTest {
 protected:
  // The order matters: the installation creates the driver folder, the module file is written into
  // it and loaded, its handle is registered, and only then is the model opened, because opening
  // reads the settings file from that module's folder.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter(kPrinter, &error)) << error;
    {
      // The inner block closes the stream, so the file is complete before it is loaded.
      std::ofstream out(DriverFolder() + "/module.rsb", std::ios::binary);
      out << EmptyResourceModule();
    }
    const std::u16string module = plat::spooler::DriverFolder() + u"\\module.rsb";
    own_ = LoadLibraryExW(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
    // Sets the paper default for each test: with 2 the default is A4, with 1 it is Letter, as
    // GivesTheDefaults shows. A test that changes it needs no clean-up.
    UTIL_SetLetterPaperLocale(2);
    Open();
  }
  // Runs even when the set-up stopped halfway, hence the null checks. Things are released in
  // reverse: model, printer, registered handle, then the module that the handle refers to.
  void TearDown() override {
    if (model_) DDD_CloseModel(model_);
    if (printer_) ClosePrinter(printer_);
    UTIL_SetModuleHandle(nullptr);
    if (own_) FreeLibrary(own_);
  }
  // Can be called repeatedly: an earlier model is closed first, while the printer handle is kept
  // and reused. Pointers taken from the earlier model must not be used afterwards.
  void Open() {
    if (model_) DDD_CloseModel(model_);
    if (!printer_) {
      std::u16string name = W(kPrinter);
      ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, nullptr));
    }
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
  }
  // Uses checks that continue after a failure, since an assertion that returns is not possible in
  // a function with a return value. After a failed lookup the result is 0.
  DWORD Default(DWORD feature) {
    ULONG_PTR value = 0;
    DWORD type = 0;
    // Starts at a value other than DDD_MODEL_OK, so a call that never writes the status fails the
    // check.
    DDD_MODEL_STATUS status = 9;
    EXPECT_TRUE(DDD_GetFeatureDefault(model_, feature, &value, &type, &status)) << "feature " << feature;
    EXPECT_EQ(DDD_MODEL_OK, status);
    return static_cast<DWORD>(value);
  }

  HMODULE own_ = nullptr;
  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
};

TEST_F(InstalledModel, AnswersTheHeader) {
  // The name is handed over to the caller, who frees it with GlobalFree.
  LPWSTR name = DDD_GetModelName(model_, nullptr);
  EXPECT_EQ("OC-MFP C45", U8(name));
  GlobalFree(name);
  EXPECT_EQ(2, DDD_GetColorCapability(model_));
  EXPECT_EQ(999u, DDD_GetMaxCopies(model_));
  // The arguments after the reader are the field, the size of an element in bytes and its index:
  // field 16, two bytes wide, first element.
  EXPECT_EQ(45u, DDD_GetHeaderFieldValue(model_->mainReader, 16, 2, 0)) << "print rate";
  EXPECT_EQ(1, DDD_GetHeaderField7(model_));
  EXPECT_EQ(1u, DDD_GetAccountingKind(model_->mainReader)) << "no accounting";
  EXPECT_FALSE(DDD_AccountingHasOptions(model_->mainReader));
}

TEST_F(InstalledModel, GivesTheDefaults) {
  // Pairs of feature number and expected default. For feature 14 the value 0x02580258 holds 600
  // (0x0258) in both 16-bit halves. Feature 8 gives 9, A4, because the set-up chose locale 2.
  const std::pair<DWORD, DWORD> defaults[] = {
      {7, 1},     {8, 9},      {11, 100},  {13, 7},    {14, 0x02580258}, {16, 1},   {17, 3},  {18, 1},
      {24, 0},    {262, 267},  {265, 7},   {266, 1},   {270, 2},         {295, 1},  {296, 0x0202},
      {320, 0},   {321, 0},    {341, 0},   {1320, 0},  {4099, 1},        {4101, 1}, {4103, 1},
      {4357, 3},  {4359, 3},   {4363, 0},  {5134, 1},
  };
  for (const auto& d : defaults) EXPECT_EQ(d.second, Default(d.first)) << "feature " << d.first;

  // A4 by default, Letter in letter-paper countries (device flag 22).
  WORD w = 0, l = 0;
  // Sizes are in tenths of a millimetre: 2100 by 2970 is 210 x 297 mm.
  EXPECT_TRUE(DDD_GetDefaultPaperSize(model_, 8, &w, &l, nullptr));
  EXPECT_EQ(2100, w);
  EXPECT_EQ(2970, l);
  // The model is not opened again, so the default must be worked out when it is asked for. Letter
  // follows as 2159 by 2794, which is 8.5 by 11 inches.
  UTIL_SetLetterPaperLocale(1);
  EXPECT_EQ(1u, Default(8));
  EXPECT_TRUE(DDD_GetDefaultPaperSize(model_, 8, &w, &l, nullptr));
  EXPECT_EQ(2159, w);
  EXPECT_EQ(2794, l);
  LPWSTR name = DDD_GetDefaultLinkedName(model_, 8, nullptr);
  EXPECT_EQ("Letter", U8(name));
  GlobalFree(name);
}

TEST_F(InstalledModel, OffersThePapers) {
  // Codes, names and sizes in tenths of a millimetre. Rows are looked up by code, so their order
  // is free, but their number must equal the feature's option count.
  const struct {
    WORD code;
    const char* name;
    WORD width, length;
  } papers[] = {
      {8, "A3", 2970, 4200},          {9, "A4", 2100, 2970},           {11, "A5", 1480, 2100},
      {13, "B5 (JIS)", 1820, 2570},   {1, "Letter", 2159, 2794},       {5, "Legal", 2159, 3556},
      {7, "Executive", 1842, 2667},   {20, "Envelope #10", 1048, 2413}, {27, "Envelope DL", 1100, 2200},
      {28, "Envelope C5", 1620, 2290}, {37, "Envelope Monarch", 984, 1905}, {262, "Custom size", 980, 1480},
      {256, "User defined size", 980, 1480},
  };
  BYTE kind = 0;
  DWORD count = 0;
  DDD_RECORD* feature = nullptr;
  ASSERT_TRUE(DDD_GetFeatureInfo(model_, 8, &kind, &count, nullptr, &feature, nullptr));
  // Only the count is wanted here. The record that came with it still belongs to the caller and is
  // freed at once.
  DDD_FreeFeatureInfo(&feature);
  EXPECT_EQ(sizeof papers / sizeof papers[0], count);
  for (const auto& p : papers) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(DDD_HasOptionForValue(model_, 8, p.code));
    WORD w = 0, l = 0, w2 = 0, l2 = 0;
    ASSERT_TRUE(DDD_GetPaperSizeOfValue(model_, 8, p.code, &w, &l, &w2, &l2, nullptr));
    EXPECT_EQ(p.width, w);
    EXPECT_EQ(p.length, l);
    DWORD type = 0;
    // Follows the option's link to its paper record, whose ID must be the paper code itself.
    DDD_RECORD* paper = DDD_GetLinkedRecordOfValue(model_, 8, p.code, &type, nullptr);
    ASSERT_NE(nullptr, paper);
    EXPECT_EQ(static_cast<DWORD>(DDD_REC_PAPER), type);
    EXPECT_EQ(p.code, paper->id);
    EXPECT_EQ(p.name, U8(DDD_GetRecordName(paper)));
    // The printable area is the paper less 4.2 mm on every side.
    DDD_PAIR area = {};
    EXPECT_EQ(DDD_OK, DDD_PaperGetArea3A(paper, &area));
    // Twice the margin of 42 tenths is 84, so A4 must give 2016 by 2886.
    EXPECT_EQ(p.width - 84, area.cx);
    EXPECT_EQ(p.length - 84, area.cy);
    // Envelopes never print on both sides; the custom sizes within a range.
    BYTE rangeKind = 9;
    DDD_PAIR largest = {}, smallest = {};
    EXPECT_EQ(DDD_OK, DDD_PaperGetSizeRange(paper, &rangeKind, &largest, &smallest));
    // The expected kind is 2 for codes from 256 up, 0 for envelopes and 1 for the rest. Two
    // letters are compared because "Executive" also begins with E but is no envelope.
    EXPECT_EQ(p.code >= 256 ? 2 : (p.name[0] == 'E' && p.name[1] == 'n' ? 0 : 1), rangeKind);
    DDD_FreeRecord(&paper, -1);
  }
  // The custom size's limits: 98 x 148 mm to 297 x 432 mm.
  WORD w = 0, l = 0, w2 = 0, l2 = 0;
  // The first size of code 262 is the smallest, already checked in the table, and the second pair
  // gives the largest.
  ASSERT_TRUE(DDD_GetPaperSizeOfValue(model_, 8, 262, &w, &l, &w2, &l2, nullptr));
  EXPECT_EQ(2970, w2);
  EXPECT_EQ(4320, l2);

  PAPER_MATCH key = {};
  PAPER_MATCH found = {};
  // Width and length are swapped against the table's A4 row, so finding code 9 shows that the
  // search by size accepts a turned sheet.
  key.width = 2970;  // A4 on its side
  key.length = 2100;
  ASSERT_TRUE(DDD_FindPaper(model_, 8, DDD_FIND_BY_SIZE, &key, &found, nullptr));
  EXPECT_EQ(9, found.paperCode);
  // Freed before the structure is used for the second search, which fills it anew.
  DDD_FreePaperMatch(&found);
  // Written in small letters to show that the search by name ignores case. The size left in the
  // key would lead to code 9, so the answer 27 also shows that only the name counted.
  std::u16string name = u"envelope dl";
  key.name = &name[0];
  ASSERT_TRUE(DDD_FindPaper(model_, 8, DDD_FIND_BY_NAME, &key, &found, nullptr));
  EXPECT_EQ(27, found.paperCode);
  DDD_FreePaperMatch(&found);
}

TEST_F(InstalledModel, OffersTheTraysAndOutputTrays) {
  // Input trays: value, name, PCL XL media source, whether envelopes and
  // custom sizes feed.
  const struct {
    // The order of the rows counts: row n - 1 is compared with the option at position n, so a tray
    // moved in the description has to move here too.
    WORD value;
    const char* name;
    BYTE source;
    bool envelopes, custom;
  } trays[] = {
      {7, "Automatically select", 1, false, true}, {1, "Tray 1", 4, false, true}, {3, "Tray 2", 5, false, true},
      {2, "Tray 3", 7, false, true},               {257, "Tray 4", 8, false, false}, {4, "Bypass tray", 3, true, true},
  };
  // Both features must offer the same trays in the same order, so one table serves for both.
  for (DWORD feature : {13u, 265u}) {
    SCOPED_TRACE("feature " + std::to_string(feature));
    BYTE kind = 0;
    DWORD count = 0;
    DDD_RECORD* record = nullptr;
    ASSERT_TRUE(DDD_GetFeatureInfo(model_, feature, &kind, &count, nullptr, &record, nullptr));
    DDD_FreeFeatureInfo(&record);
    // Stops the test on another count, because the loop below uses it to index the six rows of the
    // table.
    ASSERT_EQ(6u, count);
    for (DWORD n = 1; n <= count; ++n) {
      const auto& t = trays[n - 1];
      SCOPED_TRACE(t.name);
      DDD_OPTION_COPY* option = nullptr;
      ASSERT_TRUE(DDD_GetOption(model_, feature, n, &option, nullptr));
      LPCWSTR name = nullptr;
      const DDD_VALUE* value = nullptr;
      // Value and name are not freed on their own, and both are read before the option they came
      // from is released.
      ASSERT_TRUE(DDD_GetOptionFields(option, &value, &name, nullptr, nullptr));
      EXPECT_EQ(t.name, U8(name));
      WORD v = 0;
      std::memcpy(&v, value->data, 2);
      EXPECT_EQ(t.value, v);
      DDD_FreeOption(&option);

      DWORD type = 0;
      DDD_RECORD* list = DDD_GetLinkedRecordOfValue(model_, feature, t.value, &type, nullptr);
      ASSERT_NE(nullptr, list);
      EXPECT_EQ(static_cast<DWORD>(DDD_REC_LIST5), type);
      EXPECT_EQ(t.value, list->id);
      BYTE source = 0;
      EXPECT_EQ(DDD_OK, DDD_ListGetByte(list, &source));
      EXPECT_EQ(t.source, source);
      bool envelope = false, custom = false;
      WORD code = 0;
      // Entries are numbered from 1 and the loop ends at the first status that is not DDD_OK. Code
      // 27, Envelope DL, stands for all envelopes here and 262 for the custom sizes.
      for (DWORD i = 1; DDD_ListGetEntry(list, i, &code) == DDD_OK; ++i) {
        envelope = envelope || code == 27;
        custom = custom || code == 262;
      }
      EXPECT_EQ(t.envelopes, envelope);
      EXPECT_EQ(t.custom, custom);
      DDD_FreeRecord(&list, -1);
    }
  }

  // Output trays: the centre tray, the finisher's tray and the side tray.
  const std::pair<WORD, const char*> bins[] = {{1, "Centre tray"}, {12, "Finisher tray"}, {26, "Side tray"}};
  // Output trays hang on feature 266 and link to records of another list type than the input
  // trays.
  for (const auto& b : bins) {
    DWORD type = 0;
    DDD_RECORD* list = DDD_GetLinkedRecordOfValue(model_, 266, b.first, &type, nullptr);
    ASSERT_NE(nullptr, list) << b.second;
    EXPECT_EQ(static_cast<DWORD>(DDD_REC_LIST6), type);
    EXPECT_EQ(b.second, U8(DDD_GetRecordName(list)));
    DDD_FreeRecord(&list, -1);
  }
  // Finishing: staple and punch positions, duplex, N-up, colour, resolution.
  const std::pair<DWORD, DWORD> counts[] = {{320, 5}, {341, 4}, {16, 3}, {295, 6}, {270, 3}, {14, 2}};
  for (const auto& c : counts) {
    DWORD count = 0;
    DDD_RECORD* record = nullptr;
    ASSERT_TRUE(DDD_GetFeatureInfo(model_, c.first, nullptr, &count, nullptr, &record, nullptr)) << c.first;
    DDD_FreeFeatureInfo(&record);
    EXPECT_EQ(c.second, count) << "feature " << c.first;
  }
  LONG smallest = 0, largest = 0;
  // The limits enclose the default of 100 that GivesTheDefaults expects for this feature.
  EXPECT_TRUE(DDD_GetFeatureRange(11, model_->mainReader, model_->linkedReader, &smallest, &largest));
  EXPECT_EQ(25, smallest);
  EXPECT_EQ(400, largest);
}

TEST_F(InstalledModel, SetsTheDeviceFlagsOfTheJobPath) {
  // With job files (9), covers and inserts of its own (27, 38), pass codes
  // kept scrambled (30) and the trays' paper colours (54).
  for (DWORD bit : {1u, 4u, 9u, 18u, 22u, 27u, 30u, 38u, 54u, 61u, 62u}) {
    EXPECT_TRUE(DDD_HasDeviceFlag(model_->mainReader, DDD_DEVICE_FLAG(bit))) << "flag " << bit;
  }
  // No job-control attributes (they would need the outside job-control
  // library), no booklet, no job owner from the account settings.
  for (DWORD bit : {2u, 3u, 16u, 21u, 25u, 26u, 42u, 45u, 57u}) {
    EXPECT_FALSE(DDD_HasDeviceFlag(model_->mainReader, DDD_DEVICE_FLAG(bit))) << "flag " << bit;
  }
  DDD_DEVICE_FLAGS flags = {};
  ASSERT_TRUE(DDD_GetDeviceFlags(model_->mainReader, &flags));
  // Flag n is bit n % 32 of word n / 32. Flags 1, 4, 9, 18, 22, 27 and 30 add up to 0x48440212;
  // flags 38, 54, 61 and 62 are bits 6, 22, 29 and 30 of the second word, 0x60400040. Comparing
  // whole words also catches a flag that neither list above names.
  EXPECT_EQ(0x48440212u, flags.word[0]);
  EXPECT_EQ(0x60400040u, flags.word[1]);
}

TEST_F(InstalledModel, NamesTheCompanionFiles) {
  const std::pair<DWORD, const char*> texts[] = {
      {DDD_TEXT_USER_MODE_DRIVER, "pclgfx.so"}, {DDD_TEXT_JOB_CONTROL, "pcljobctl.so"},
      {DDD_TEXT_DEVICE_PROBE, "devprobe.so"},   {DDD_TEXT_ADDRESS_LIB, "pcladdreso.so"},
      {DDD_TEXT_STATUS_LIB, "pclstatlib.so"},   {DDD_TEXT_STATUS_DATA, "OCC45.sts"},
      {DDD_TEXT_FAX_LIB, "pclfax.so"},          {DDD_TEXT_DEVICE_PROBE_2, "devprobe.so"},
      {DDD_TEXT_SPECIAL_PAGES, "spgui.so"},
  };
  // The text is set to null for each kind and freed only if one came back, so a failed lookup is
  // reported and the loop goes on.
  for (const auto& t : texts) {
    LPWSTR text = nullptr;
    EXPECT_EQ(DDD_OK, DDD_GetNamedText(model_->mainReader, t.first, &text)) << "kind " << t.first;
    EXPECT_EQ(t.second, U8(text)) << "kind " << t.first;
    if (text) GlobalFree(text);
  }
  LPWSTR text = nullptr;
  // A kind that the description leaves out must be reported as missing and not as an empty text.
  EXPECT_EQ(DDD_ERR_MISSING, DDD_GetNamedText(model_->mainReader, 0, &text)) << "kind 0 is not given";
  if (text) GlobalFree(text);

  text = nullptr;
  // The two registry paths differ only in the case of their first part, and the comparison is
  // exact, so mixing up the kinds would show.
  ASSERT_EQ(DDD_OK, DDD_GetPathText(model_->mainReader, DDD_PATH_MODEL_KEY, &text));
  EXPECT_EQ("SOFTWARE\\PCL Office\\Office Colour MFP C45", U8(text));
  GlobalFree(text);
  text = nullptr;
  ASSERT_EQ(DDD_OK, DDD_GetPathText(model_->mainReader, DDD_PATH_USER_KEY, &text));
  EXPECT_EQ("Software\\PCL Office\\Office Colour MFP C45", U8(text));
  GlobalFree(text);
}

TEST_F(InstalledModel, ReadsTheAdministratorSettings) {
  // Owned by this test and freed near its end, since the comment lookup further down needs it as
  // well.
  LPWSTR path = POL_GetSettingsFilePath(model_);
  EXPECT_EQ(U8(plat::spooler::DriverFolder().c_str()) + "\\OCC45.cfg", U8(path));

  // The model's section "OC_MFP_C45".
  const SPECIAL1_SET* special = model_->special1;
  ASSERT_NE(nullptr, special);
  WORD flags = 0;
  ASSERT_EQ(1, POL_FindSpecial1Flags(270, special, &flags));
  EXPECT_EQ(SPECIAL1_DEFAULT, flags);
  // Room for a value of up to eight bytes. It is cleared before later reads, so a byte left from
  // the previous value cannot satisfy a check.
  uint8_t slot[8] = {};
  ASSERT_TRUE(POL_GetSpecial1Value(270, special, slot, DMT_UINT16));
  EXPECT_EQ(2, slot[0]) << "colour";
  std::memset(slot, 0, sizeof slot);
  ASSERT_TRUE(POL_GetSpecial1Value(16, special, slot, DMT_INT16));
  EXPECT_EQ(1, slot[0]) << "one-sided";
  ASSERT_EQ(1, POL_FindSpecial1Flags(320, special, &flags));
  EXPECT_EQ(SPECIAL1_DEFAULT | SPECIAL1_SHOW, flags);
  for (DWORD feature : {4103u, 4359u, 4363u, 4099u}) {
    EXPECT_TRUE(POL_IsSpecial1Enforced(feature, special)) << "feature " << feature;
  }
  std::memset(slot, 0, sizeof slot);
  ASSERT_TRUE(POL_GetSpecial1Value(4359, special, slot, DMT_UINT8));
  EXPECT_EQ(3, slot[0]) << "the staple and punch finisher";
  EXPECT_FALSE(POL_IsSpecial1Enforced(270, special));
  // Stops the test on another count, so the two entries below can be indexed.
  ASSERT_EQ(2u, special->switchCount);
  EXPECT_EQ(0u, special->switches[0].value);
  EXPECT_EQ(0u, special->switches[1].value);
  LPWSTR model = DDD_GetModelName(model_, nullptr);
  LPWSTR comment = POL_ReadComment(model, path);
  // Position 0 means that the comment begins with these words; the rest of it is free to change.
  EXPECT_EQ(0u, U8(comment).find("Sample settings")) << U8(comment);
  GlobalFree(comment);
  GlobalFree(model);

  // The enforcement section "DME,1".
  const DME_SET* dme = model_->enforcement;
  ASSERT_NE(nullptr, dme);
  EXPECT_EQ(1, POL_GetEnforcementCount(dme));
  EXPECT_FALSE(POL_IsFormDbModeOn(dme));
  const std::pair<int, SHORT> merges[] = {{DME_ITEM_COLLATE, 1}, {DME_ITEM_RESOLUTION, 1}, {DME_ITEM_BIN, 1}, {DME_ITEM_MEDIA, 0}};
  for (const auto& m : merges) {
    // Starts at a value that no row expects, so a call that reports success without writing the
    // result is caught.
    SHORT merge = -9;
    EXPECT_EQ(DME_OK, POL_GetMergeValue(dme, m.first, &merge));
    EXPECT_EQ(m.second, merge) << "item " << m.first;
  }
  // Pairs of requested source and the tray value it is turned into. 14 becomes 1 (Tray 1), 11
  // becomes 257 (Tray 4), 5 and 6 both become 4 (the bypass tray), while 7 and 4 stay as they are.
  const std::pair<DWORD, DWORD> bins[] = {{14, 1}, {11, 257}, {5, 4}, {6, 4}, {7, 7}, {4, 4}};
  for (const auto& b : bins) {
    DWORD mapped = 0;
    EXPECT_EQ(DME_OK, POL_MapEnforcedValue(&dme->items[DME_ITEM_BIN], b.first, &mapped));
    EXPECT_EQ(b.second, mapped) << "source " << b.first;
  }
  GlobalFree(path);

  // Without the settings file the printer has neither.
  ASSERT_EQ(0, unlink((DriverFolder() + "/OCC45.cfg").c_str()));
  // The settings are read when a model is opened, so the change shows only after this call. The
  // pointers special and dme are no longer valid from here on.
  Open();
  EXPECT_EQ(nullptr, model_->special1);
  EXPECT_EQ(nullptr, model_->enforcement);
}

}  // namespace

namespace {

// The monochrome sample beside the colour one: without a name it is
// installed as a printer of its own, named after its driver, and the
// colour printer keeps its driver; a name given is taken.
TEST_F(Install, AnotherDescriptionIsAPrinterOfItsOwn) {
  host::InstallResult colour;
  std::string error;
  // The colour printer is installed first, so that the loop can check after each further
  // installation that it still has its own driver.
  ASSERT_TRUE(host::InstallPrinter(host::InstallOptions(), &colour, &error)) << error;
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"", "Office Mono MFP M45"},
      {"Mono on the second floor", "Mono on the second floor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    host::InstallOptions options;
    options.dataFile = "OCM45.DDD";
    options.printerName = c.name;
    host::InstallResult mono;
    ASSERT_TRUE(host::InstallPrinter(options, &mono, &error)) << error;
    EXPECT_EQ(c.expected, mono.printerName);
    EXPECT_EQ("Office Mono MFP M45 PCL XL", mono.driverName);
    // In the second round the mono driver is already there from the first, but the printer name is
    // new, so the printer must still count as not existing before.
    EXPECT_FALSE(mono.printerExisted);
    // Looks at the new printer and the colour printer in turn, each with the driver it must have.
    for (const auto& [printerName, driver] :
         {std::pair<std::string, std::string>{c.expected, mono.driverName}, {kPrinter, kDriver}}) {
      Printer printer(printerName);
      ASSERT_NE(nullptr, printer.h) << printerName;
      std::vector<BYTE> p2 = Ask([&](LPBYTE b, DWORD n, LPDWORD need) { return GetPrinterW(printer.h, 2, b, n, need); });
      ASSERT_FALSE(p2.empty());
      EXPECT_EQ(driver, U8(reinterpret_cast<const PRINTER_INFO_2W*>(p2.data())->pDriverName)) << printerName;
    }
  }
}

}  // namespace
