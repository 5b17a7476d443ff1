// pclinstall: installs the sample printer (or another description built
// into the same folder) into the current system root.
//
//   pclinstall [--from FOLDER] [--data FILE.DDD] [--port PORT] [PRINTER NAME]
//
// Without options the sample printer "Office Colour MFP C45" is installed
// from the folder of this program, where the build puts the driver's files;
// "--data OCM45.DDD" installs its monochrome sibling, "Office Mono MFP M45"
// (without a name, a printer is named after its driver).
// The system root is the one PCLDRV_ROOT names (plat/sysroot.h).
#include <cstdio>
#include <string>

#include "host/install.h"
#include "plat/sysroot.h"

namespace {

int Usage(bool asked = false) {
  std::fprintf(asked ? stdout : stderr,
               "usage: pclinstall [--from FOLDER] [--data FILE.DDD] [--port PORT] [PRINTER NAME]\n");
  return asked ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  host::InstallOptions options;
  options.installStatusProgram = true;
  options.installMachineFonts = true;
  bool haveName = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") return Usage(true);
    if (a == "--from" || a == "--data" || a == "--port") {
      if (++i >= argc) return Usage();
      if (a == "--from") options.sourceFolder = argv[i];
      if (a == "--data") options.dataFile = argv[i];
      if (a == "--port") options.portName = argv[i];
      continue;
    }
    if (haveName || a.empty() || a[0] == '-') return Usage();
    options.printerName = a;
    haveName = true;
  }

  host::InstallResult result;
  std::string error;
  const bool installed = host::InstallPrinter(options, &result, &error);
  host::ReportMovedAsideHives("pclinstall");
  if (!installed) {
    std::fprintf(stderr, "pclinstall: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s printer \"%s\" with the driver \"%s\" in the system root %s\n",
              result.printerExisted ? "Updated" : "Installed", result.printerName.c_str(),
              result.driverName.c_str(), plat::SysRoot().c_str());
  std::printf("driver folder %s:", result.driverFolder.c_str());
  for (const std::string& f : result.placed) std::printf(" %s", f.c_str());
  std::printf("\n");
  if (result.fontsLinked > 0) {
    std::printf("font folder: %d TrueType faces of the machine linked in\n", result.fontsLinked);
  }
  if (!result.printerUiTold) {
    std::fprintf(stderr,
                 "pclinstall: the driver's user-interface library did not load: the printer has no identifier, "
                 "forms or printer-wide settings yet (install again once it is built)\n");
  }
  if (!result.missing.empty()) {
    std::printf("not built yet, left out:");
    for (const std::string& f : result.missing) std::printf(" %s", f.c_str());
    std::printf("\n");
  }
  return 0;
}
