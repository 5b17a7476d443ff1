// Fuzz target of the favorites export file reader. The input is the file:
// it is put on drive C: of the run's system root and read as an import
// reads it, with every even section number taken as a number setting and
// every odd one as a text. What is taken must hold within its bounds: a
// block only of special-pages settings of at most 8,283 bytes, texts no
// longer than their announced size.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "plat/sysroot.h"
#include "ui/pages/favorites_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string path = u"C:\\fuzz.fav";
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
  favfile::FileData file;
  std::string why;
  const auto kind = [](int32_t key) { return key % 3 == 2 ? -1 : key % 2; };
  if (favfile::ReadFile(path.c_str(), kind, &file, &why)) {
    if (file.block.size() > FAV_SPINFO_MAX) __builtin_trap();
    if (!file.block.empty() && !favfile::IsSpecialPagesBlock(file.block.data(), file.block.size())) __builtin_trap();
    if (file.name.empty() || file.name.size() > 32 || file.modelName.size() > 31) __builtin_trap();
    for (const auto& setting : file.settings) {
      if (setting.key % 3 == 2 || setting.isText != (setting.key % 2 == 1)) __builtin_trap();
      if (setting.text.size() > 4096) __builtin_trap();
    }
  }
  for (const auto& line : file.margins) {
    int32_t value = 0;
    favfile::ParseMarginValue(line.second, u'L', &value);
  }
  return 0;
}
