// pclpml: the special-pages description as its reader sees it.
//
//   pclpml FILE                 lists the description of FILE (text with its
//                               includes, or a compiled table)
//   pclpml -o TABLE FILE        also writes the compiled table to TABLE
//   pclpml --printer NAME       lists the description that the installed
//                               printer NAME loads (in the system root of
//                               PCLDRV_ROOT), and says where it came from
//
// The listing is description text again: one statement a line, blocks
// indented in braces, values with blanks or special characters quoted.
// Errors name their file and line; the exit status is then 1. A compiled
// table that fails the reader's checks, and a description without any
// statement, are errors too (the driver would read them as nothing).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "model/description_loader.h"
#include "model/pml_table.h"
#include "model/pml_tree.h"
#include "plat/input_file.h"
#include "plat/sysroot.h"
#include "win/winspool.h"

namespace {

// A description with its includes is some hundred kilobytes at most.
constexpr size_t kLargestDescription = 64u << 20;

std::string Quoted(const std::string& value) {
  if (!value.empty() && value.find_first_of(" \t\"{}()/*") == std::string::npos) return value;
  if (value.empty()) return std::string();
  // The language has no escape for a quote inside quotes: such a value is
  // shown as it is.
  return "\"" + value + "\"";
}

// Blocks nest no deeper than the reader allows (256), so the listing
// recurses at most that deep and shows everything.
void List(const Qzpf::CPmlTable& table, unsigned first, int depth) {
  if (table.GetKeywordNumber(first) == 0) return;
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  for (unsigned e = first; e; e = table.GetNext(e)) {
    const std::string value = table.GetValue(e);
    std::printf("%s%s%s%s\n", indent.c_str(), table.GetKeyword(e), value.empty() ? "" : " ", Quoted(value).c_str());
    if (const unsigned child = table.GetChild(e)) {
      std::printf("%s{\n", indent.c_str());
      List(table, child, depth + 1);
      std::printf("%s}\n", indent.c_str());
    }
  }
}

// A file that the reader takes as a compiled table: its first two bytes
// are zero.
bool LooksCompiled(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char head[2] = {1, 1};
  return in.read(head, 2) && head[0] == 0 && head[1] == 0;
}

int Usage() {
  std::fprintf(stderr, "usage: pclpml [-o TABLE] FILE | pclpml --printer NAME\n");
  return 2;
}

void Report(const Qzpf::CPmlError& e) {
  if (!e.File().empty() && e.Line() > 0) {
    std::fprintf(stderr, "pclpml: %s:%d: %s\n", e.File().c_str(), e.Line(), e.what());
  } else {
    std::fprintf(stderr, "pclpml: %s\n", e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::string file;
  std::string printer;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (a == "--printer" && i + 1 < argc) {
      printer = argv[++i];
    } else if (!a.empty() && a[0] != '-' && file.empty()) {
      file = a;
    } else {
      return Usage();
    }
  }
  if (file.empty() == printer.empty()) return Usage();
  try {
    if (!printer.empty()) {
      std::u16string name = plat::Utf8ToWide(printer);
      HANDLE handle = nullptr;
      if (!OpenPrinterW(&name[0], &handle, nullptr)) {
        std::fprintf(stderr, "pclpml: no printer \"%s\" in the system root %s\n", printer.c_str(),
                     plat::SysRoot().c_str());
        return 1;
      }
      Qzpf::CDeviceDescription_PlugIn_bin* d = Qzpf::CPMLSingleton::Instance().GetDeviceDescription(handle);
      static const char* const kFrom[] = {"", "the driver's compiled description", "the user's cache file",
                                          "the description files"};
      std::printf("*%% %s: from %s\n", printer.c_str(), kFrom[Qzpf::CPMLSingleton::Instance().LoadedFrom()]);
      // A compiled description the driver ships but the reader refused is
      // passed over quietly by the driver; say why here.
      const std::u16string shipped = Qzpf::CPmlFileInfo(handle).GetCacheFileName(0);
      if (Qzpf::CPMLSingleton::Instance().LoadedFrom() != 1 && !shipped.empty()) {
        const Qzpf::CPmlTable refused(shipped);
        if (refused.IsEmpty()) {
          std::fprintf(stderr, "pclpml: the driver's compiled description %s was refused: %s\n",
                       plat::WideToUtf8(shipped).c_str(), refused.Problem().c_str());
        }
      }
      List(d->Table(), 1, 0);
      ClosePrinter(handle);
      return 0;
    }
    // A folder, a device or a huge file is refused before the reader
    // opens it: it would find no description there, or read without end.
    std::string why;
    if (!plat::CheckInputFile(file, kLargestDescription, &why)) {
      std::fprintf(stderr, "pclpml: %s: %s\n", file.c_str(), why.c_str());
      return 1;
    }
    const std::u16string path = plat::ToWinPath(file);
    if (LooksCompiled(file)) {
      const Qzpf::CPmlTable compiled(path);
      if (compiled.IsEmpty()) {
        std::fprintf(stderr, "pclpml: %s: damaged compiled table: %s\n", file.c_str(), compiled.Problem().c_str());
        return 1;
      }
    }
    Qzpf::CPmlTree tree(path);
    Qzpf::CPmlTable table(tree);
    if (table.GetKeywordNumber(1) == 0) {
      std::fprintf(stderr, "pclpml: %s: holds no statement\n", file.c_str());
      return 1;
    }
    if (!output.empty() && !table.Write(plat::ToWinPath(output))) {
      std::fprintf(stderr, "pclpml: cannot write %s\n", output.c_str());
      return 1;
    }
    List(table, 1, 0);
    std::fprintf(stderr, "pclpml: %u elements, %u texts, %zu bytes\n", table.ElementCount(), table.TextCount(),
                 table.Bytes().size());
    return 0;
  } catch (const Qzpf::CPmlError& e) {
    Report(e);
    return 1;
  }
}
