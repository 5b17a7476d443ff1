#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "mfc/text.h"
#include "plat/sysroot.h"
#include "win/sysinfo.h"

namespace statmon {

namespace {

// The file of a name: its bytes in hex, so that no printer name can lead
// the path anywhere else.
std::string LockFile(const std::string& name) {
  char16_t folder[260] = {0};
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder) != 0) return std::string();
  const std::string dir = plat::ToHostPath(folder) + "/statmon";
  mkdir(dir.c_str(), 0700);
  static const char kHex[] = "0123456789abcdef";
  std::string file = dir + "/";
  // A long name keeps its first bytes and a hash of all, within the
  // length of a file name.
  const size_t shown = name.size() > 100 ? 100 : name.size();
  for (size_t i = 0; i < shown; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    file += kHex[c >> 4];
    file += kHex[c & 15];
  }
  if (shown < name.size()) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    file += "-";
    for (int i = 60; i >= 0; i -= 4) file += kHex[(h >> i) & 15];
  }
  return file + ".lock";
}

}  // namespace

std::string InstanceName(const std::u16string& printer, const std::string& mode) {
  std::u16string name = printer;
  for (auto& c : name) {
    if (c == u'\\') c = u',';
  }
  return CString(name).ToNarrow() + mode;
}

InstanceLock::~InstanceLock() { Release(); }

int InstanceLock::Take(const std::u16string& printer, const std::string& mode) {
  if (mode.empty()) return -2;
  Release();
  const std::string file = LockFile(InstanceName(printer, mode));
  if (file.empty()) return -1;
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return -1;
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return -1;
  return 0;
}

void InstanceLock::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace statmon
