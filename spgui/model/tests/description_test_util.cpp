/*
 * Moves test files between layer paths and the host's file system, and turns compiled tables and
 * bytes into text that tests can compare. Writing and reading map the path through the same
 * function and use binary mode, so bytes come back unchanged. Render follows siblings and calls
 * itself for each block.
 */
#include "description_test_util.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace spguitest {

namespace {

void MakeFolders(const std::string& hostPath) {
  for (size_t i = 1; i < hostPath.size(); ++i) {
    // The result is ignored because a folder may exist already; a real failure shows when the file
    // is opened.
    if (hostPath[i] == '/') mkdir(hostPath.substr(0, i).c_str(), 0755);
  }
}

}  // namespace

bool WriteLayerFile(const std::u16string& path, const std::string& text) {
  const std::string host = plat::ToHostPath(path);
  if (host.empty()) return false;
  MakeFolders(host);
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string ReadLayerFile(const std::u16string& path) {
  std::ifstream in(plat::ToHostPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Render(const Qzpf::CPmlTable& table, unsigned first) {
  std::string out;
  // An empty block starts at its terminator, whose keyword number is 0, so it renders as "{}".
  if (table.IsEmpty() || table.GetKeywordNumber(first) == 0) return out;
  for (unsigned e = first; e; e = table.GetNext(e)) {
    if (!out.empty()) out += ";";
    out += std::string(table.GetKeyword(e)) + "=" + table.GetValue(e);
    if (const unsigned child = table.GetChild(e)) out += "{" + Render(table, child) + "}";
  }
  return out;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

}  // namespace spguitest
