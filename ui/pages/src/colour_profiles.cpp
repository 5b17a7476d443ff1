// The colour profile choice (see ui/pages/colour_profiles.h).
#include "ui/pages/colour_profiles.h"

#include <string>

#include "colour/profile_xform.h"
#include "ui/framework/descriptors.h"
#include "core/ui_services.h"
#include "core/util.h"
#include "ui/framework/ui_util.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/winuser.h"

namespace {

constexpr int32_t kCaption = 265;

}  // namespace

extern "C" {

int32_t PAGE_CheckIccProfile(const char* path) {
  if (path == nullptr || path[0] == 0) return PAGE_ICC_NO_PATH;
  LPWSTR wide = nullptr;
  int32_t length = 0;
  if (!UI_AnsiToWide(path, &wide, &length) || wide == nullptr) return PAGE_ICC_CANNOT_OPEN;
  HANDLE file = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  GlobalFree(wide);
  if (file == INVALID_HANDLE_VALUE) return PAGE_ICC_CANNOT_OPEN;
  uint8_t header[PAGE_ICC_HEADER_BYTES] = {};
  DWORD total = 0;
  while (total < sizeof(header)) {
    DWORD read = 0;
    if (!ReadFile(file, header + total, static_cast<DWORD>(sizeof(header)) - total, &read, nullptr) || read == 0) break;
    total += read;
  }
  CloseHandle(file);
  return PAGE_CheckIccHeader(header, total);
}

int PAGE_ValidateIccFile(HWND window, HMODULE resources, LPCWSTR path) {
  (void)resources;
  if (path == nullptr) return 0;
  char* ansi = nullptr;
  int32_t bytes = 0;
  int32_t result = PAGE_ICC_NO_PATH;
  // The path as the settings keep it: at most 127 ANSI bytes.
  if (UI_WideToAnsiStrict(path, &ansi, &bytes) && ansi != nullptr && bytes < 128) result = PAGE_CheckIccProfile(ansi);
  if (ansi != nullptr) GlobalFree(ansi);
  if (result >= 0) {
    // The printer path loads the profile with the colour engine; a file the
    // engine refuses would be silently ignored there, so it is refused here.
    PROFILE_XFORM xform;
    CLR_InitProfile(&xform);
    const int loaded = CLR_LoadIccProfile(&xform, path);
    CLR_ResetProfile(&xform);
    if (loaded == CLR_ICC_OK) return 1;
    result = loaded == CLR_ICC_CANNOT_OPEN ? PAGE_ICC_CANNOT_OPEN : PAGE_ICC_NOT_RGB_INPUT;
  }
  if (result == PAGE_ICC_CANNOT_OPEN) {
    WCHAR line[512] = {};
    LoadStringW(UTIL_GetResourceModule(), 381, line, 256);
    UI_AppendText(line, u"\n", 512);
    UI_AppendText(line, UI_PathFileName(path), 512);
    UI_ResourceMessageBox(window, kCaption, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, line);
  } else {
    UI_ResourceMessageBox(window, kCaption, nullptr, MB_OK | MB_ICONWARNING, 388, nullptr);
  }
  return 0;
}

}  // extern "C"
