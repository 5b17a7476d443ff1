// The driver's private temporary folder and the one check of the files
// that settings name in it.
#include "core/driver_temp.h"

#include <cstring>

#include "core/system_info.h"
#include "plat/sysroot.h"
#include "win/file.h"

namespace {

size_t Length(const WCHAR* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

WCHAR Lower(WCHAR c) { return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c - u'A' + u'a') : c; }

}  // namespace

extern "C" {

DWORD STORE_GetDriverTempFolder(WCHAR* buffer, DWORD chars) {
  if (buffer == nullptr || chars == 0) return 0;
  buffer[0] = 0;
  WCHAR temp[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  if (n == 0 || n > MAX_PATH) return 0;
  size_t length = Length(temp);
  if (length == 0) return 0;
  const bool slash = temp[length - 1] == u'\\';
  const size_t sub = Length(UTIL_TEMP_SUBFOLDER);
  const size_t total = length + (slash ? 0 : 1) + sub + 1;
  if (total + 1 > chars) return 0;
  std::memcpy(buffer, temp, length * sizeof(WCHAR));
  if (!slash) buffer[length++] = u'\\';
  std::memcpy(buffer + length, UTIL_TEMP_SUBFOLDER, sub * sizeof(WCHAR));
  length += sub;
  buffer[length++] = u'\\';
  buffer[length] = 0;
  return static_cast<DWORD>(length);
}

BOOL STORE_IsDriverTempFile(LPCWSTR path) {
  if (path == nullptr || *path == 0) return FALSE;
  WCHAR folder[MAX_PATH + 16] = {};
  const size_t folderLength = STORE_GetDriverTempFolder(folder, MAX_PATH + 16);
  if (folderLength == 0) return FALSE;
  if (Length(path) <= folderLength) return FALSE;
  for (size_t i = 0; i < folderLength; ++i) {
    if (Lower(path[i]) != Lower(folder[i])) return FALSE;
  }
  // A plain file name behind the folder: nothing that leads out of it.
  const WCHAR* name = path + folderLength;
  if (name[0] == u'.' && (name[1] == 0 || (name[1] == u'.' && name[2] == 0))) return FALSE;
  for (const WCHAR* c = name; *c != 0; ++c) {
    if (*c == u'\\' || *c == u'/' || *c == u':' || *c < 0x20) return FALSE;
  }
  // The spelling passed; the file it reaches must lie in the folder's own
  // host folder too, whatever letter case either was written in.
  const std::string hostFolder = plat::ToHostPath(std::u16string(folder, folderLength));
  const std::string hostFile = plat::ToHostPath(path);
  if (hostFolder.empty() || hostFile.size() <= hostFolder.size() + 1) return FALSE;
  if (hostFile.compare(0, hostFolder.size(), hostFolder) != 0 || hostFile[hostFolder.size()] != '/') return FALSE;
  return hostFile.find('/', hostFolder.size() + 1) == std::string::npos ? TRUE : FALSE;
}

}  // extern "C"
