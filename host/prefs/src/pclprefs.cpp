// pclprefs [--printer NAME] [--device] [--script FILE] [--png DIR]
// pclprefs --special-pages dialog|document|device [--printer NAME] [--script FILE] [--png DIR]
//
// Opens the document settings (or with --device the printer's device
// settings) of an installed printer as an application does, plays the
// script file's user actions on the sheet (see plat/ui_script.h for the
// lines it takes; a sheet whose script runs out is cancelled), writes the
// settings back when the script ends with OK, and prints which settings
// changed. With --png, a picture of each page shown is written into DIR.
// With --special-pages it opens the special-pages library's own settings
// instead: its special-pages dialog, or the dialogs and sheets of its
// document or device settings, with a picture of each dialog and page.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/prefs.h"

namespace {

constexpr unsigned kCommunityFeature = 8212;


int Usage() {
  std::fprintf(stderr,
               "usage: pclprefs [--printer NAME] [--device] [--script FILE] [--png DIR]\n"
               "       pclprefs --special-pages dialog|document|device [--printer NAME] [--script FILE] [--png DIR]\n");
  return 2;
}

int SpecialPages(const host::SpecialPagesRequest& request) {
  host::SpecialPagesResult result;
  std::string error;
  if (!host::RunSpecialPagesPrefs(request, &result, &error)) {
    std::fprintf(stderr, "pclprefs: %s\n", error.c_str());
    return 1;
  }
  for (size_t i = 0; i < result.opened.size(); ++i)
    std::printf("%s: %s\n", result.opened[i].c_str(), result.answers[i] == 1 ? "OK" : "cancelled");
  for (const auto& change : result.changes)
    std::printf("%s: %s -> %s\n", change.feature.c_str(), change.before.c_str(), change.after.c_str());
  for (const auto& change : result.hostChanges) {
    std::printf("host feature %u: %s -> %s\n", static_cast<unsigned>(change.feature), change.before.c_str(),
                change.after.c_str());
  }
  for (const auto& picture : result.pictures) std::printf("picture: %s\n", picture.c_str());
  for (const auto& note : result.notes) std::printf("not played: %s\n", note.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  host::PrefsRequest request;
  std::string scriptFile, specialPages;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--special-pages" && i + 1 < argc) {
      specialPages = argv[++i];
      if (specialPages != "dialog" && specialPages != "document" && specialPages != "device") return Usage();
    } else if (arg == "--device") {
      request.deviceSheet = true;
    } else if ((arg == "--printer" || arg == "--script" || arg == "--png") && i + 1 < argc) {
      std::string& target = arg == "--printer" ? request.printerName : arg == "--script" ? scriptFile : request.pictureDir;
      target = argv[++i];
    } else {
      return Usage();
    }
  }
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
  if (!specialPages.empty()) {
    if (request.deviceSheet) return Usage();
    host::SpecialPagesRequest sp;
    sp.printerName = request.printerName;
    sp.view = specialPages == "dialog"     ? host::SpecialPagesView::kDialog
              : specialPages == "document" ? host::SpecialPagesView::kDocument
                                           : host::SpecialPagesView::kDevice;
    sp.script = request.script;
    sp.pictureDir = request.pictureDir;
    return SpecialPages(sp);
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
    // The SNMP community is a password of the printer: it is never shown.
    const bool secret = change.feature == kCommunityFeature;
    std::printf("feature %u: %s -> %s\n", static_cast<unsigned>(change.feature),
                secret ? "(hidden)" : change.before.c_str(), secret ? "(hidden)" : change.after.c_str());
  }
  if (result.accepted && result.changes.empty()) std::printf("no setting changed\n");
  for (const auto& picture : result.pictures) std::printf("picture: %s\n", picture.c_str());
  for (const auto& note : result.notes) std::printf("not played: %s\n", note.c_str());
  return 0;
}
