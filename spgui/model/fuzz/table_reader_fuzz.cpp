// Fuzz target of the compiled-table reader: the input is a compiled
// description (a shipped table or a cache file). Whatever passes the
// reader's checks is walked in full, merged into a tree as the parser
// merges compiled files, and queried through the description interface.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/description.h"
#include "model/pml_table.h"
#include "model/pml_tree.h"
#include "plat/sysroot.h"

namespace {

size_t Walk(const Qzpf::CPmlTable& table, unsigned first, size_t budget, int depth = 0) {
  size_t seen = 0;
  if (depth > 300 || table.GetKeywordNumber(first) == 0) return 0;
  for (unsigned e = first; e && seen < budget; e = table.GetNext(e)) {
    seen += 1 + std::strlen(table.GetKeyword(e)) + std::strlen(table.GetValue(e));
    if (const unsigned child = table.GetChild(e)) seen += Walk(table, child, budget - seen, depth + 1);
  }
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string kEmpty = u"C:\\fuzz\\empty.pmlt";
  static const bool ready = [] {
    const std::string h = plat::ToHostPath(kEmpty);
    std::system(("mkdir -p \"" + h.substr(0, h.rfind('/')) + "\"").c_str());
    if (FILE* f = std::fopen(h.c_str(), "wb")) std::fclose(f);
    return true;
  }();
  (void)ready;
  Qzpf::CPmlTable table = Qzpf::CPmlTable::FromBytes(std::vector<uint8_t>(data, data + size));
  if (table.IsEmpty()) return 0;
  Walk(table, 1, 1u << 20);
  try {
    Qzpf::CPmlTree tree(kEmpty);
    tree.ImportTable(table, 0);
  } catch (const Qzpf::CPmlError&) {
  }
  Qzpf::CDeviceDescription_PlugIn_bin description(std::move(table));
  const char* const* values = nullptr;
  uint32_t count = 0;
  description.GetValues(nullptr, &values, &count, "*Feature:", false);
  for (uint32_t i = 0; i < count; ++i) {
    Qzpf::CDDElement feature(&description, 0);
    if (description.FindElementByValue(nullptr, &feature, "*Feature:", values[i]) != S_OK) continue;
    const char* const* options = nullptr;
    uint32_t n = 0;
    description.GetValues(&feature, &options, &n, "*Option", true);
    const char* v = nullptr;
    description.GetValue(&feature, &v, nullptr, "*DefaultOption:", 0);
  }
  return 0;
}
