// pclddc: compiles a device description source into the binary description
// file and, when the source has linked records, its linked file.
//
//   pclddc SOURCE [-o OUTPUT.DDD]
//
// The linked file is written beside the output under the name the source
// gives it. Without -o the output is the source's name with ".DDD".
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "ddc/compiler.h"

namespace {

int Usage() {
  std::cerr << "usage: pclddc SOURCE [-o OUTPUT.DDD]\n";
  return 2;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool WriteFile(const std::string& path, const ddc::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "pclddc: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source, output;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o") {
      if (++i >= argc) return Usage();
      output = argv[i];
    } else if (a == "-h" || a == "--help") {
      return Usage();
    } else if (source.empty()) {
      source = a;
    } else {
      return Usage();
    }
  }
  if (source.empty()) return Usage();
  if (output.empty()) {
    const size_t dot = source.rfind('.');
    const size_t slash = source.rfind('/');
    output = (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? source.substr(0, dot) : source) +
             ".DDD";
  }
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << "pclddc: cannot read " << source << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();

  ddc::Output out;
  ddc::Description description;
  std::string error;
  if (!ddc::CompileToFiles(text.str(), source, FolderOf(source), &out, &description, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (!WriteFile(output, out.main)) return 1;
  if (!out.linked.empty()) {
    const std::string folder = FolderOf(output);
    const std::string linkedPath = folder.empty() ? description.linkedName : folder + "/" + description.linkedName;
    if (!WriteFile(linkedPath, out.linked)) return 1;
  }
  return 0;
}
