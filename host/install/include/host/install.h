// Installing a printer of the driver into the current system root
// (plat/sysroot.h), as a printer vendor's set-up program would: the driver's
// files go into the spooler's driver folder ("...\spool\drivers\x64\3"), the
// driver is added with AddPrinterDriverW (level 3) and a printer that uses
// it with AddPrinterW (level 2).
//
// The files are taken from one source folder, by default the folder of the
// running program: the build puts the driver libraries, the compiled sample
// description and its settings file into <build>/bin, beside the programs
// and test programs that install it.
//
// What goes into the driver folder:
//   - the description (the data file, "*.DDD") and its linked file: both
//     must be there;
//   - the administrator settings file (the linked file's name with "cfg")
//     when the source folder has one;
//   - the model table of related printer models (the linked file's name
//     with "tbl") when the source folder has one;
//   - the driver libraries pclgfx.so (driver path), pclui.so (configuration
//     file), dmaccess.so and the resource module pclres.rsb, and every
//     companion file that the description names (job-ticket, job-control,
//     fax and status libraries, the status data file ...), each when the
//     source folder has it: libraries that are not built yet are skipped;
//   - the special-pages description: the files named after the data file's
//     stem with the extensions ".pmlt", ".pmli", ".pmlb", ".pml" and ".rsb"
//     ("OCC45SP.pmlt", the files it includes and its string module);
//   - the update program's stand-in "updhost" as "updhost.exe", which the
//     version update of related drivers (QzVerup) starts from the driver
//     folder; it is none of the driver's files.
// Libraries and resource modules (".so", ".rsb") are linked symbolically
// (they are large and only read); the description, the settings file and
// other data files are copied, so that a test or an administrator who
// changes them in the driver folder leaves the source folder as it was.
//
// Installing again replaces the files and the driver; a printer of that
// name that exists already is pointed at the driver again and kept.
//
// Once the printer is there, the driver's user-interface library is told
// as the spooler tells it (see InstallResult::printerUiTold), so that a
// freshly installed printer has the stored state its first user needs.
#pragma once

#include <string>
#include <vector>

namespace host {

// The sample printer of samples/printer.
extern const char kSamplePrinterName[];  // "Office Colour MFP C45"
extern const char kSampleDataFile[];     // "OCC45.DDD"
// The port the installed printers print to; jobs go to the spool folder.
extern const char kDefaultPort[];  // "FILE:"

// Host path of the folder that holds the running program ("" when it
// cannot be had).
std::string ProgramFolder();

struct InstallOptions {
  // Empty: kSamplePrinterName for the sample's data file, for any other the
  // driver's name without a trailing " PCL XL" ("Office Mono MFP M45").
  std::string printerName;
  std::string sourceFolder;  // host path; empty: ProgramFolder()
  std::string dataFile = kSampleDataFile;  // plain file name in the source folder
  std::string portName = kDefaultPort;
  // Tell the driver's user-interface library of the printer as the spooler
  // does (see InstallResult::printerUiTold). Only tests of the library's
  // own printer events turn it off, to start from the bare printer.
  bool tellPrinterUi = true;
  // Place the status program (statmon) in the driver folder, as a copy of
  // its own that the driver's status links start. pclinstall does; tests
  // that install printers by the thousand put a stand-in there when they
  // need one.
  bool installStatusProgram = false;
  // Give a system root whose font folder holds no font the machine's
  // TrueType faces (links into the folders below), as a fresh system comes
  // with its fonts; without any, text in TrueType faces cannot print.
  // pclinstall does; tests choose their fonts themselves.
  bool installMachineFonts = false;
  std::vector<std::string> machineFontFolders = {"/usr/share/fonts/truetype/liberation",
                                                 "/usr/share/fonts/truetype/dejavu"};
};

struct InstallResult {
  std::string printerName;
  std::string driverName;     // the description's name
  std::string driverFolder;   // host path of the driver folder
  std::vector<std::string> placed;   // file names placed in the driver folder
  std::vector<std::string> missing;  // driver libraries and companion files not found (skipped)
  bool printerExisted = false;       // the printer was there already and was kept
  int fontsLinked = 0;               // machine fonts given to an empty font folder
  // The driver's user-interface library was told of the printer, as the
  // spooler tells it: the initialise event for a new printer, the driver
  // upgrade for one that was kept. False when that library is not built
  // or does not load; the printer then lacks its identifier, forms and
  // printer-wide settings until the library is installed.
  bool printerUiTold = false;
};

// Installs the description `options.dataFile` and a printer for it. False
// with a message in *error (when given) on any failure; files placed before
// a failure stay.
bool InstallPrinter(const InstallOptions& options, InstallResult* result, std::string* error);

// Tells the user on stderr, as "PROGRAM: ...", of every registry hive that
// was found damaged and moved aside while the program ran (the copy's
// name), so that lost settings are not a mystery later.
void ReportMovedAsideHives(const char* program);

// What went wrong in the registry behind a failed call, in words: a hive
// file found damaged and read as empty (which file), or a hive file that
// could not be written (which file, and why: a full disk), with what was
// done. Empty when the registry had no trouble.
std::string RegistryTrouble();

// Installs the sample printer under `printerName` (empty: kSamplePrinterName)
// from the running program's folder.
bool InstallSamplePrinter(const std::string& printerName, std::string* error);

}  // namespace host
