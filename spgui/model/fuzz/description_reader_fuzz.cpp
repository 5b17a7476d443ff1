// Fuzz target of the description language reader: the input is one text
// file of the description (with its includes resolved in the same folder),
// read into a tree, compiled and read back. Malformed input may only raise
// the description error; the sanitizers report anything else.
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/pml_table.h"
#include "model/pml_tree.h"
#include "plat/sysroot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string kPath = u"C:\\fuzz\\main.pmlt";
  static const std::string host = [] {
    const std::string h = plat::ToHostPath(kPath);
    std::system(("mkdir -p \"" + h.substr(0, h.rfind('/')) + "\"").c_str());
    return h;
  }();
  if (FILE* f = std::fopen(host.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  try {
    Qzpf::CPmlTree tree(kPath);
    tree.Dump();
    Qzpf::CPmlTable table(tree);
    const Qzpf::CPmlTable back = Qzpf::CPmlTable::FromBytes(table.Bytes());
    if (back.IsEmpty() || back.ElementCount() != table.ElementCount()) __builtin_trap();
  } catch (const Qzpf::CPmlError&) {
  }
  return 0;
}
