// Fuzz target of the reader of the device modes applications keep in files
// (pclprint --devmode, pclprefs --devmode): any bytes are read without a
// crash; a device mode that is read is exactly as long as its own sizes
// say and holds at least the public part's head, and written back it reads
// the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/devmode_file.h"
#include "win/types.h"

namespace {

std::string TempPath(const char* stem) {
  std::string name = std::string("/tmp/") + stem + "-XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back(0);
  const int fd = mkstemp(buffer.data());
  if (fd < 0) std::abort();
  close(fd);
  return std::string(buffer.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = TempPath("devmode_file_fuzz");
  static const std::string again = TempPath("devmode_file_fuzz_again");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::vector<BYTE> devmode;
  std::string error;
  if (!host::ReadDevmodeFile(path, &devmode, &error)) {
    if (error.empty() || !devmode.empty()) std::abort();
    return 0;
  }
  DEVMODEW head{};
  if (devmode.size() < sizeof head) std::abort();
  std::memcpy(&head, devmode.data(), sizeof head);
  if (devmode.size() != static_cast<size_t>(head.dmSize) + head.dmDriverExtra || devmode.size() > size) std::abort();
  if (std::memcmp(devmode.data(), data, devmode.size()) != 0) std::abort();
  std::vector<BYTE> back;
  if (!host::WriteDevmodeFile(again, devmode, &error) || !host::ReadDevmodeFile(again, &back, &error) ||
      back != devmode) {
    std::abort();
  }
  return 0;
}
