// pclprefs [--printer NAME] [--device] [--devmode FILE] [--save FILE] [--script FILE] [--png DIR]
//
// Opens the document settings of an installed printer as the printers
// folder's "Printing Preferences" does: OK stores them as the user's
// default settings of the printer, which every print without a device mode
// of its own uses. With --devmode or --save it opens them as an
// application's print set-up does instead: from the device mode kept in
// the --devmode file (without one, from the user's default), keeping what
// OK returns in the --save file (the two may name the same file), which
// pclprint --devmode then prints with. With --device it opens the
// printer's device settings. The script file's user actions are played on
// the sheet (see plat/ui_script.h for the lines it takes; a sheet whose
// script runs out is cancelled), and what changed is printed. With --png, a
// picture of each page shown is written into DIR.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/prefs.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: pclprefs [--printer NAME] [--device] [--devmode FILE] [--save FILE] [--script FILE] "
               "[--png DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  host::PrefsRequest request;
  std::string scriptFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--device") {
      request.deviceSheet = true;
    } else if ((arg == "--devmode" || arg == "--save") && i + 1 < argc) {
      (arg == "--devmode" ? request.devmodeFile : request.saveFile) = argv[++i];
    } else if ((arg == "--printer" || arg == "--script" || arg == "--png") && i + 1 < argc) {
      std::string& target = arg == "--printer" ? request.printerName : arg == "--script" ? scriptFile : request.pictureDir;
      target = argv[++i];
    } else {
      return Usage();
    }
  }
  // The device sheet has no device mode to start from or to keep.
  if (request.deviceSheet && request.Application()) return Usage();
  if (!scriptFile.empty()) {
    std::ifstream in(scriptFile);
    if (!in) {
      std::fprintf(stderr, "pclprefs: cannot read %s\n", scriptFile.c_str());
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    request.script = text.str();
  }
  host::PrefsResult result;
  std::string error;
  if (!host::RunPrefs(request, &result, &error)) {
    std::fprintf(stderr, "pclprefs: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s settings: %s\n", request.deviceSheet ? "device" : "document",
              result.accepted ? "OK" : "cancelled");
  for (const auto& change : result.changes) {
    std::printf("feature %u: %s -> %s\n", static_cast<unsigned>(change.feature), change.before.c_str(),
                change.after.c_str());
  }
  if (result.accepted && result.changes.empty()) std::printf("no setting changed\n");
  if (result.storedDefault) std::printf("stored as your default settings of the printer\n");
  if (!result.savedFile.empty()) std::printf("device mode kept in %s\n", result.savedFile.c_str());
  for (const auto& picture : result.pictures) std::printf("picture: %s\n", picture.c_str());
  for (const auto& note : result.notes) std::printf("not played: %s\n", note.c_str());
  return 0;
}
