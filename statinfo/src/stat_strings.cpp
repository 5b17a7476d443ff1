// String loading through statinfo's own module handle.
#include "stat_strings.h"

#include "win/locale.h"
#include "win/module.h"

namespace statinfo {

HMODULE STAT_Module() {
  static HMODULE self = [] {
    HMODULE h = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&STAT_Module), &h);
    return h;
  }();
  return self;
}

bool STAT_LoadString(UINT id, std::string* text) {
  WCHAR wide[255];
  const int n = LoadStringW(STAT_Module(), id, wide, 255);
  if (n <= 0) return false;
  char narrow[255 * 2 + 1];
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, n, narrow, static_cast<int>(sizeof(narrow) - 1), nullptr,
                                        nullptr);
  if (bytes <= 0) return false;
  text->assign(narrow, static_cast<size_t>(bytes < 254 ? bytes : 254));
  return true;
}

std::string STAT_String(UINT id) {
  std::string s;
  STAT_LoadString(id, &s);
  return s;
}

}  // namespace statinfo
