/*
 * Keeps the context of one opening and compares the system's version.
 */
#include "framework/system_ui_info.h"

#include "win/version.h"

namespace Qzpf {

OpenContext CSystemUIInfo::GetOpenContext(HWND, uint32_t* detail) {
  // A context already set, here or through the public field, is kept with its detail.
  if (openContext == kOpenContextUnknown) {
    // This library is only ever opened by its special-pages entry.
    openContext = kOpenContextSpecialPages;
    contextDetail = 0;
  }
  if (detail) *detail = contextDetail;
  return openContext;
}

bool IsWindowsVersionAtLeast(DWORD major, DWORD minor) {
  OSVERSIONINFOEXW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  info.dwMajorVersion = major;
  info.dwMinorVersion = minor;
  // The mask must name the same fields as the call below. Asking for 6.1 on 10.0 succeeds, as the
  // higher major version decides.
  ULONGLONG mask = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION, mask) != FALSE;
}

}  // namespace Qzpf
