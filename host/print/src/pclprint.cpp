// pclprint [--printer NAME] [--devmode FILE] [--out FILE] [--script FILE] [--set NAME=VALUE]... DOCUMENT
//
// Prints a sample document (samples/documents) on an installed printer of
// the driver and says where the job file is, how many pages and bytes it
// has. Without --printer it prints on the sample printer. --out copies the finished job file to FILE as well.
// The print takes the user's default settings of the printer (those the
// printers folder's preferences, pclprefs, stored), or with --devmode the
// device mode an application kept from its print set-up (pclprefs --save).
// --set changes a print setting (N-up, order, booklet, binding, ...; the
// names are those of a document's "settings" line), after the document's
// own settings. --script plays the user's answers to what the driver asks
// while the job goes out (the account dialog of a printer that keeps
// accounts), with the lines pclprefs takes; a dialog the script does not
// answer is cancelled.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/devmode_file.h"
#include "host/install.h"
#include "host/print.h"
#include "plat/input_file.h"
#include "plat/ui_script.h"

namespace {

int Usage(bool asked = false) {
  std::fprintf(asked ? stdout : stderr,
               "usage: pclprint [--printer NAME] [--devmode FILE] [--out FILE] [--script FILE] [--set NAME=VALUE]... "
               "DOCUMENT\n");
  return asked ? 0 : 2;
}

// The --set options, after the document's own settings.
bool ApplySetOptions(const std::vector<std::string>& sets, host::PrintSettings* settings) {
  for (const std::string& set : sets) {
    std::string why;
    if (!host::ParsePrintSetting(set, settings, &why)) {
      std::fprintf(stderr, "pclprint: --set %s: %s\n", set.c_str(), why.c_str());
      return false;
    }
  }
  return true;
}

// A script is a few lines of answers; this is far above any.
constexpr size_t kLargestScript = 1u << 20;

// Queues the script's actions for the dialogs the print shows.
bool QueueScript(const std::string& file) {
  std::string text, why;
  if (!plat::ReadInputFile(file, kLargestScript, &text, &why)) {
    std::fprintf(stderr, "pclprint: %s: %s\n", file.c_str(), why.c_str());
    return false;
  }
  std::vector<plat::ui::Action> actions;
  if (!plat::ui::ParseScript(text, &actions, &why)) {
    std::fprintf(stderr, "pclprint: %s: %s\n", file.c_str(), why.c_str());
    return false;
  }
  plat::ui::PushActions(actions);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string printer = host::kSamplePrinterName, out, path, devmodeFile, scriptFile;
  std::vector<std::string> sets;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") return Usage(true);
    if (arg == "--set" && i + 1 < argc) {
      sets.push_back(argv[++i]);
    } else if (arg == "--devmode" && i + 1 < argc) {
      devmodeFile = argv[++i];
    } else if (arg == "--script" && i + 1 < argc) {
      scriptFile = argv[++i];
    } else if ((arg == "--printer" || arg == "--out") && i + 1 < argc) {
      (arg == "--printer" ? printer : out) = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage();
    } else if (path.empty()) {
      path = arg;
    } else {
      return Usage();
    }
  }
  if (path.empty() || printer.empty()) return Usage();
  // The document is printed as it is read, a page at a time.
  host::DocumentReader reader;
  std::string error;
  if (!reader.Open(path, &error)) {
    std::fprintf(stderr, "pclprint: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  if (!devmodeFile.empty() && !host::ReadDevmodeFile(devmodeFile, &reader.Header().settings.devmode, &error)) {
    std::fprintf(stderr, "pclprint: %s\n", error.c_str());
    return 1;
  }
  if (!ApplySetOptions(sets, &reader.Header().settings)) return 2;
  if (!scriptFile.empty() && !QueueScript(scriptFile)) return 2;
  const std::string docName =
      reader.Header().title.empty() ? std::filesystem::path(path).filename().string() : reader.Header().title;
  host::PrintResult result;
  const bool printed = host::PrintDocumentPages(printer, &reader, docName, &result, &error);
  // A number alone ("error 1801") does not tell that the registry was
  // damaged or its disk full: the registry's trouble is said in words.
  const std::string trouble = printed ? std::string() : host::RegistryTrouble();
  if (!trouble.empty()) error += ": " + trouble;
  host::ReportMovedAsideHives("pclprint");
  // What the script could not do, and the dialogs it left unanswered.
  for (const auto& played : plat::ui::PlayedActions()) {
    if (!played.done) std::fprintf(stderr, "pclprint: not played: %s\n", played.effect.c_str());
  }
  // Answers left over: the print asked for less than the script answers
  // (a Cancel meant for a dialog that never came did not stop the print).
  if (const size_t left = plat::ui::PendingActions()) {
    std::fprintf(stderr, "pclprint: not played: %zu line%s of the script, as no dialog asked for %s\n", left,
                 left == 1 ? "" : "s", left == 1 ? "it" : "them");
  }
  if (!printed) {
    std::fprintf(stderr, "pclprint: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  std::string where = result.jobFile;
  if (!out.empty()) {
    std::error_code ec;
    std::filesystem::copy_file(result.jobFile, out, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "pclprint: cannot copy the job file to %s: %s\n", out.c_str(), ec.message().c_str());
      return 1;
    }
    where = out;
  }
  std::printf("job %u of \"%s\" on %s\n", static_cast<unsigned>(result.jobId), docName.c_str(), printer.c_str());
  std::printf("job file: %s\n", where.c_str());
  std::printf("pages: %u\n", static_cast<unsigned>(result.pages));
  std::printf("bytes: %llu\n", static_cast<unsigned long long>(result.bytes));
  return 0;
}
