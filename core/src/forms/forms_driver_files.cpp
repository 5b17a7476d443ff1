// Where the graphics library's companion files are: the folder of its
// driver library and the model's named files in it.
#include <string>

#include "forms_internal.h"
#include "win/error.h"

using namespace forms;

namespace {

WCHAR Upper(WCHAR c) { return c >= u'a' && c <= u'z' ? static_cast<WCHAR>(c - u'a' + u'A') : c; }

// Position of the first occurrence of `what` (upper-case ASCII) in `text`,
// ignoring case; npos when there is none.
size_t FindNoCase(const std::u16string& text, const char16_t* what) {
  const std::u16string needle(what);
  if (needle.empty() || text.size() < needle.size()) return std::u16string::npos;
  for (size_t i = 0; i + needle.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && Upper(text[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::u16string::npos;
}

// Where the library's file name extension begins: the first ".DLL" of the
// path; for a path without one, the ".so" that ends it (this system's
// libraries). npos when there is neither.
size_t LibraryExtension(const std::u16string& path) {
  const size_t dll = FindNoCase(path, u".DLL");
  if (dll != std::u16string::npos) return dll;
  const size_t so = sizeof(u".SO") / sizeof(char16_t) - 1;
  if (path.size() >= so && FindNoCase(path.substr(path.size() - so), u".SO") == 0) return path.size() - so;
  return std::u16string::npos;
}

// The driver path of the printer's level-2 driver information.
bool DriverPath(HANDLE printer, std::u16string* path) {
  DWORD needed = 0;
  if (!printer || GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed) ||
      GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed < sizeof(DRIVER_INFO_2W)) {
    return false;
  }
  auto* buffer = static_cast<BYTE*>(Alloc(needed));
  if (!buffer) return false;
  DWORD again = 0;
  bool ok = false;
  if (GetPrinterDriverW(printer, nullptr, 2, buffer, needed, &again)) {
    const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(buffer);
    if (info->pDriverPath) {
      *path = info->pDriverPath;
      ok = true;
    }
  }
  Free(buffer);
  return ok;
}

}  // namespace

namespace forms {

WCHAR* DriverFolderOfPath(LPCWSTR driverPath) {
  if (!driverPath) return nullptr;
  const std::u16string path(driverPath);
  const size_t extension = LibraryExtension(path);
  if (extension == std::u16string::npos || extension == 0) return nullptr;
  const size_t slash = path.rfind(u'\\', extension - 1);
  if (slash == std::u16string::npos) return nullptr;
  return CopyText(path.c_str(), slash + 1);
}

}  // namespace forms

extern "C" {

LPWSTR GFX_GetDriverFolder(HANDLE printer) {
  std::u16string path;
  if (!DriverPath(printer, &path)) return nullptr;
  return DriverFolderOfPath(path.c_str());
}

LPWSTR GFX_GetModelFilePath(HANDLE printer, DWORD kind) {
  LPWSTR folder = GFX_GetDriverFolder(printer);
  if (!folder) return nullptr;
  LPWSTR text = nullptr;
  {
    ScopedModel m(printer);
    if (!m.model || DDD_GetNamedText(m.model->mainReader, kind, &text) != DDD_OK) text = nullptr;
  }
  LPWSTR result = nullptr;
  if (text) {
    const std::u16string joined = std::u16string(folder) + text;
    result = CopyText(joined.c_str());
  }
  Free(text);
  Free(folder);
  return result;
}

}  // extern "C"
