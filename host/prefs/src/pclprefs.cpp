// pclprefs [--printer NAME] [--device] [--devmode FILE] [--save FILE] [--script FILE] [--png DIR]
// pclprefs --special-pages dialog|document|device [--printer NAME] [--script FILE] [--png DIR]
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
// With --special-pages it opens the special-pages library's own settings
// instead: its special-pages dialog, or the dialogs and sheets of its
// document or device settings, with a picture of each dialog and page.
#include <cstdio>
#include <string>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/input_file.h"
#include "plat/shown_text.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"

namespace {

// A script is a few hundred lines of user actions; this is far above any.
constexpr size_t kLargestScript = 1u << 20;
constexpr unsigned kCommunityFeature = 8212;


int Usage() {
  std::fprintf(stderr,
               "usage: pclprefs [--printer NAME] [--device] [--devmode FILE] [--save FILE] [--script FILE] "
               "[--png DIR]\n"
               "       pclprefs --special-pages dialog|document|device [--printer NAME] [--script FILE] [--png DIR]\n");
  return 2;
}

// What the sheet or dialog told the user in the message boxes shown since
// `before` were, one line each (a headless user sees them nowhere else).
void PrintMessages(size_t before) {
  const std::vector<plat::ui::MessageBoxCall> boxes = plat::ui::MessageBoxCalls();
  for (size_t i = before; i < boxes.size(); ++i) {
    std::string text = plat::WideToUtf8(boxes[i].text);
    for (char& c : text) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    std::printf("message: %s: %s\n", plat::ShownText(plat::WideToUtf8(boxes[i].caption)).c_str(),
                plat::ShownText(text).c_str());
  }
}

int SpecialPages(const host::SpecialPagesRequest& request) {
  const size_t boxesBefore = plat::ui::MessageBoxCalls().size();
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
  if (result.storedDefault) std::printf("stored as your default settings of the printer\n");
  for (const auto& picture : result.pictures) std::printf("picture: %s\n", picture.c_str());
  for (const auto& note : result.notes) std::printf("not played: %s\n", note.c_str());
  PrintMessages(boxesBefore);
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
    std::string why;
    if (!plat::ReadInputFile(scriptFile, kLargestScript, &request.script, &why)) {
      std::fprintf(stderr, "pclprefs: %s: %s\n", scriptFile.c_str(), why.c_str());
      return 1;
    }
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
  const size_t boxesBefore = plat::ui::MessageBoxCalls().size();
  const bool ran = host::RunPrefs(request, &result, &error);
  // The sheet may have written a damaged user hive afresh: the user hears
  // where the old one went.
  host::ReportMovedAsideHives("pclprefs");
  if (!ran) {
    std::fprintf(stderr, "pclprefs: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s settings: %s\n", request.deviceSheet ? "device" : "document",
              result.accepted ? "OK" : "cancelled");
  for (const auto& change : result.changes) {
    // A text setting may hold what a printer answered (a media type's name):
    // shown escaped. The SNMP community is a password of the printer: it is
    // never shown.
    const bool secret = change.feature == kCommunityFeature;
    std::printf("feature %u: %s -> %s\n", static_cast<unsigned>(change.feature),
                secret ? "(hidden)" : plat::ShownText(change.before).c_str(),
                secret ? "(hidden)" : plat::ShownText(change.after).c_str());
  }
  if (result.accepted && result.changes.empty()) std::printf("no setting changed\n");
  if (result.storedDefault) std::printf("stored as your default settings of the printer\n");
  if (!result.savedFile.empty()) std::printf("device mode kept in %s\n", result.savedFile.c_str());
  for (const auto& picture : result.pictures) std::printf("picture: %s\n", picture.c_str());
  for (const auto& note : result.notes) std::printf("not played: %s\n", plat::ShownText(note).c_str());
  PrintMessages(boxesBefore);
  return 0;
}
