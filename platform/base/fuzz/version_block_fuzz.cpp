// Fuzz target of the version block reader.
//
// Input: the bytes of a file's version resource. They are stored as the
// version resource of a resource file in a fresh system root, read back the
// way the driver update reads a driver file's version, and every lookup a
// caller makes is run over the copy: the fixed part, the translation list
// and the file version text of each translation. The sanitizers report any
// read outside the copy, any leak and any undefined behaviour.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "win/file_version.h"

namespace {

const char16_t kFile[] = u"C:\\drv\\fuzz.dll";

bool PrepareRoot() {
  static bool ready = false;
  if (ready) return true;
  const char* root = getenv("PCLDRV_ROOT");
  if (!root || !*root) setenv("PCLDRV_ROOT", "./root", 1);
  plat::ResetMachineState();
  std::string dir = plat::ToHostPath(u"C:\\drv");
  std::string cmd = "mkdir -p '" + dir + "'";
  ready = system(cmd.c_str()) == 0;
  return ready;
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A resource file of the layer's format with one entry: RT_VERSION 1.
std::vector<uint8_t> ResourceFile(const uint8_t* data, size_t size) {
  std::vector<uint8_t> f(36, 0);
  const char magic[8] = {'P', 'C', 'L', 'R', 'S', 'R', 'C', 1};
  for (int i = 0; i < 8; ++i) f[i] = static_cast<uint8_t>(magic[i]);
  Put32(f, 8, 1);
  Put32(f, 16, 16);  // type
  Put32(f, 20, 1);   // name
  Put32(f, 28, 36);  // offset
  Put32(f, 32, static_cast<uint32_t>(size));
  f.insert(f.end(), data, data + size);
  return f;
}

unsigned Sum(const void* data, size_t size) {
  const volatile unsigned char* p = static_cast<const unsigned char*>(data);
  unsigned s = 0;
  for (size_t i = 0; i < size; ++i) s += p[i];
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!PrepareRoot() || size > 65535) return 0;
  const std::vector<uint8_t> file = ResourceFile(data, size);
  FILE* f = fopen(plat::ToHostPath(kFile).c_str(), "wb");
  if (!f) return 0;
  fwrite(file.data(), 1, file.size(), f);
  fclose(f);

  DWORD handle = 0;
  const DWORD bytes = GetFileVersionInfoSizeW(kFile, &handle);
  if (bytes == 0) return 0;
  std::vector<uint8_t> block(bytes);
  if (!GetFileVersionInfoW(kFile, handle, bytes, block.data())) return 0;
  unsigned sink = 0;
  LPVOID value = nullptr;
  UINT length = 0;
  if (VerQueryValueW(block.data(), u"\\", &value, &length)) sink += Sum(value, length);
  if (VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length)) {
    sink += Sum(value, length);
    const uint8_t* pairs = static_cast<const uint8_t*>(value);
    for (UINT i = 0; i + 4 <= length && i < 64; i += 4) {
      char name[64];
      snprintf(name, sizeof name, "\\StringFileInfo\\%04X%04X\\FileVersion", pairs[i] | (pairs[i + 1] << 8),
               pairs[i + 2] | (pairs[i + 3] << 8));
      std::u16string sub(name, name + std::char_traits<char>::length(name));
      if (VerQueryValueW(block.data(), sub.c_str(), &value, &length)) sink += Sum(value, length * 2);
    }
  }
  return sink == 0xFFFFFFFFu ? 1 : 0;
}
