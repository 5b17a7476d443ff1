// Message texts and boxes of the update procedure.
#include "messages.h"

#include <stdio.h>
#include <string.h>

#include "win/error.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/winuser.h"

namespace vup {
namespace {

constexpr size_t kTextChars = 1024;

HWND g_owner = nullptr;
DWORD g_callerMode = 0;
char g_text[kTextChars];

// The library's own module, found from an address inside it (the layer's
// loader runs no entry point).
HMODULE OwnModule() {
  HMODULE m = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &m);
  return m;
}

// The string's entry in one language; NULL when that language lacks it.
HRSRC FindString(HMODULE m, UINT id, WORD language, bool plain) {
  if (plain) return FindResourceW(m, MAKEINTRESOURCEW(id), RT_STRING);
  return FindResourceExW(m, RT_STRING, MAKEINTRESOURCEW(id), language);
}

int Format(char* out, size_t size, const char* format, int a, int b, int args) {
  // The format is the library's own string; it holds one or two "%d".
  if (args == 2) return snprintf(out, size, format, a, b);
  return snprintf(out, size, format, a);
}

void Show(int message, int place, int code, int args) {
  char text[kTextChars];
  Format(text, sizeof text, LoadString(static_cast<UINT>(message)), place, code, args);
  const std::string title = Title();
  MessageBoxA(g_owner, text, title.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

void SetCaller(HWND owner, DWORD callerMode) {
  g_owner = owner;
  g_callerMode = callerMode;
}

bool ShowsMessages() { return g_callerMode == 1 || g_callerMode == 5 || g_callerMode == 10; }

const char* LoadString(UINT id) {
  g_text[0] = 0;
  HMODULE m = OwnModule();
  if (!m) return g_text;
  const WORD language = GetUserDefaultLangID();
  HRSRC r = FindString(m, id, language, false);
  if (!r) r = FindString(m, id, static_cast<WORD>(language & 0x3FF), false);
  if (!r) r = FindString(m, id, 0, true);
  if (!r) return g_text;
  const DWORD bytes = SizeofResource(m, r);
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(m, r)));
  if (!data) return g_text;
  WCHAR wide[kTextChars];
  size_t n = bytes / 2;
  if (n > kTextChars - 1) n = kTextChars - 1;
  memcpy(wide, data, n * sizeof(WCHAR));
  wide[n] = 0;
  if (WideCharToMultiByte(CP_ACP, 0, wide, -1, g_text, static_cast<int>(kTextChars), nullptr, nullptr) <= 0) {
    g_text[0] = 0;
  }
  g_text[kTextChars - 1] = 0;
  return g_text;
}

void ShowErrorWithCode(int place) {
  const int code = static_cast<int>(GetLastError());
  if (!ShowsMessages()) return;
  Show(kMsgFailedWithCode, place, code, 2);
}

void ShowError(int place) {
  if (!ShowsMessages()) return;
  Show(kMsgFailed, place, 0, 1);
}

void ShowOsNotSupported(int place) {
  if (!ShowsMessages()) return;
  Show(kMsgOsNotSupported, place, 0, 1);
}

void ShowAdditionalDrivers(const std::vector<std::string>& names) {
  if (!ShowsMessages()) return;
  std::string text = LoadString(kMsgAdditionalDrivers);
  for (const std::string& n : names) text += "\n\t" + n;
  const std::string title = Title();
  MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
}

std::string Title() {
  // The name the library has on the platform it was made for, whatever the
  // file is called here: its users know the boxes by it.
  return sizeof(void*) == 4 ? "drvupd32.dll" : "drvupd.dll";
}

}  // namespace vup
