// A machine with the sample printer installed for the update procedure:
// its driver with a versioned main file and the sample's model table in
// the driver folder, the stand-in update program installed there, and
// helpers to add drivers of related models and to run QzVerup from the
// built library.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/types.h"
#include "win/winspool.h"

namespace vuptest {

extern const char kPrinter[];        // "Office Colour MFP C45"
extern const char16_t kDriver[];     // "Office Colour MFP C45 PCL XL"
extern const char16_t kRelatedA[];   // "Office Colour MFP C35 PCL XL"
extern const char16_t kRelatedB[];   // "Office Colour MFP C55 PCL XL"
extern const char16_t kPrinterVersion[];  // the printer's main file: "1.0.0.11"

// The caller's environment and the other processor architecture.
const char16_t* ThisEnvironment();
const char16_t* OtherEnvironment();

// The files of one driver: plain names are placed in the driver folder of
// its environment and version. A main file with a version text is written
// as a file with that version resource; without one it is not written.
struct DriverFiles {
  std::u16string driverPath = u"OCC45gfx.dll";
  std::u16string driverFileVersion = kPrinterVersion;
  std::u16string dataFile = u"OCC45.DDD";
  std::u16string configFile = u"pclui.so";
  std::u16string helpFile;
  std::vector<std::u16string> dependents = {u"OCC45.tbl", u"pclres.rsb"};
};

// Host path of a driver folder (environment, driver version).
std::string DriverFolder(const char16_t* environment, DWORD version);
// Writes a file with a version resource of `fileVersion`.
void WriteVersionedFile(const std::string& hostPath, const std::u16string& fileVersion);

// One run of the update program as it recorded itself.
struct ProgramRun {
  std::vector<std::string> args;  // after the program's own name
};

class UpdateMachine {
 public:
  // Installs the printer and its driver; the model table is the sample's
  // unless `table` names another text for it.
  explicit UpdateMachine(const std::string* table = nullptr);
  ~UpdateMachine();

  pcltest::ScopedSysRoot& root() { return root_; }
  // Adds a printer of the sample's driver.
  void AddPrinter(const std::string& name);
  // Adds a driver (level 6) in an environment and driver version.
  void AddDriver(const char16_t* name, const char16_t* environment, DWORD version, const DriverFiles& files);
  // The answer the update program gives next.
  void SetProgramExitCode(int code);
  // Removes the update program from the driver folder.
  void RemoveProgram();
  // Runs QzVerup of the built library with the owner window 0x1234.
  int Run(const char* printerName, DWORD callerMode);
  std::vector<ProgramRun> ProgramRuns() const;
  std::vector<plat::ui::MessageBoxCall> Boxes() const { return plat::ui::MessageBoxCalls(); }

 private:
  pcltest::ScopedSysRoot root_;
  std::string record_;
};

// The owner window Run passes.
HWND Owner();
// The title of the library's boxes ("drvupd.dll", "drvupd32.dll").
std::string BoxTitle();
// A box's text in UTF-8.
std::string Utf8(const std::u16string& s);

}  // namespace vuptest
