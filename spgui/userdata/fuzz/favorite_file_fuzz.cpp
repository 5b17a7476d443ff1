// Fuzz target of the reader of a favorite's export file. The input is the
// file: it is put on drive C: of the run's system root and read as an
// import reads it. What is taken must hold within the reader's bounds: a
// name of at most the limit, no empty feature name.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "plat/sysroot.h"
#include "userdata/favorite_file_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string path = u"C:\\fuzz.kvj";
  static const std::string host = [] {
    const std::string h = plat::ToHostPath(path);
    std::filesystem::create_directories(std::filesystem::path(h).parent_path());
    return h;
  }();
  if (FILE* f = std::fopen(host.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  Qzpf::FavoriteEntry entry;
  if (Qzpf::ReadFavoriteFileSections(path, 64, &entry)) {
    if (entry.name.empty() || entry.name.size() > 64 || entry.initialName != entry.name) __builtin_trap();
    for (const auto& value : entry.values)
      if (value.first.empty()) __builtin_trap();
  }
  if (Qzpf::ReadFavoriteFileModel(path).size() > 31) __builtin_trap();
  return 0;
}
