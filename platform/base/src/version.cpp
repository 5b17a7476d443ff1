// Operating-system version answers from the machine state (os_version,
// os_platform, os_csd, os_sp), and the version comparison service.
#include <stdlib.h>
#include <string.h>

#include <string>

#include "plat/sysroot.h"
#include "text_internal.h"
#include "win/error.h"
#include "win/locale.h"
#include "win/version.h"

namespace {

// Answers version questions from machine settings that are read afresh on each call, so no version
// state is kept between calls. One snapshot structure carries the defaults, the settings are laid
// over it, and the query functions copy it out in the layout the caller's size field names. The
// comparison service takes a mask holding three condition bits per field, which the caller builds
// beforehand by repeated calls of the mask function. The suite mask and product type have no
// setting here and keep their defaults.
struct OsVersion {
  DWORD major = 10;
  DWORD minor = 0;
  DWORD build = 19045;
  DWORD platform = VER_PLATFORM_WIN32_NT;
  std::u16string csd;
  WORD spMajor = 0;
  WORD spMinor = 0;
  WORD suiteMask = VER_SUITE_SINGLEUSERTS;
  BYTE productType = VER_NT_WORKSTATION;
};

// Reads up to `count` dot-separated decimal numbers; missing ones stay as they are.
void ReadDotted(const std::string& text, DWORD* parts, int count) {
  const char* p = text.c_str();
  // Parsing ends at the first part that is not a number or has no dot after it. With count 3,
  // "6.1" sets the first two entries and leaves the third as the caller filled it.
  for (int i = 0; i < count && *p; ++i) {
    char* end = nullptr;
    unsigned long v = strtoul(p, &end, 10);
    if (end == p) return;
    parts[i] = static_cast<DWORD>(v);
    p = end;
    if (*p != '.') return;
    ++p;
  }
}

OsVersion CurrentVersion() {
  OsVersion v;
  // The array starts from the defaults, so a short os_version such as "6.1" keeps build 19045.
  DWORD ver[3] = {v.major, v.minor, v.build};
  ReadDotted(plat::MachineSetting("os_version", "10.0.19045"), ver, 3);
  v.major = ver[0];
  v.minor = ver[1];
  v.build = ver[2];
  DWORD platform[1] = {v.platform};
  ReadDotted(plat::MachineSetting("os_platform", "2"), platform, 1);
  v.platform = platform[0];
  v.csd = plat::Utf8ToWide(plat::MachineSetting("os_csd"));
  // The szCSDVersion field has 128 characters; stopping at 127 leaves the last one for the
  // terminator. GetVersionExW relies on this, as it copies without a check of its own.
  if (v.csd.size() > 127) v.csd.resize(127);
  DWORD sp[2] = {0, 0};
  ReadDotted(plat::MachineSetting("os_sp", "0.0"), sp, 2);
  v.spMajor = static_cast<WORD>(sp[0]);
  v.spMinor = static_cast<WORD>(sp[1]);
  return v;
}

// Position of a type bit in the condition mask (three bits each).
int ConditionShift(DWORD typeBit) {
  switch (typeBit) {
    case VER_MINORVERSION:
      return 0;
    case VER_MAJORVERSION:
      return 3;
    case VER_BUILDNUMBER:
      return 6;
    case VER_PLATFORMID:
      return 9;
    case VER_SERVICEPACKMINOR:
      return 12;
    case VER_SERVICEPACKMAJOR:
      return 15;
    case VER_SUITENAME:
      return 18;
    case VER_PRODUCT_TYPE:
      return 21;
    default:
      // ConditionOf tests for this negative value before it shifts, since shifting by a negative
      // count is undefined.
      return -1;
  }
}

BYTE ConditionOf(ULONGLONG mask, DWORD typeBit) {
  int shift = ConditionShift(typeBit);
  // A result of 0 means that no condition was set for the type; VerifyVersionInfoW depends on this
  // to refuse incomplete masks.
  return shift < 0 ? 0 : static_cast<BYTE>((mask >> shift) & 7);
}

// Compares by the condition: `cmp` is the sign of (system - asked).
bool Holds(BYTE condition, int cmp) {
  switch (condition) {
    case VER_EQUAL:
      return cmp == 0;
    case VER_GREATER:
      return cmp > 0;
    case VER_GREATER_EQUAL:
      return cmp >= 0;
    case VER_LESS:
      return cmp < 0;
    case VER_LESS_EQUAL:
      return cmp <= 0;
    // Condition 0 ends here, and so do VER_AND and VER_OR, which have a meaning for the suite mask
    // alone.
    default:
      return false;
  }
}

// Compares rather than subtracts, because the difference of two unsigned values would wrap instead
// of going negative.
int Compare(DWORD system, DWORD asked) { return system < asked ? -1 : (system > asked ? 1 : 0); }

}  // namespace

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The caller must fill in the size before the call. It is the one sign of which structure was
  // passed, and a size that fits neither is refused before anything is written.
  DWORD size = info->dwOSVersionInfoSize;
  if (size != sizeof(OSVERSIONINFOW) && size != sizeof(OSVERSIONINFOEXW)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  OsVersion v = CurrentVersion();
  info->dwMajorVersion = v.major;
  info->dwMinorVersion = v.minor;
  info->dwBuildNumber = v.build;
  info->dwPlatformId = v.platform;
  // Clearing the whole field first supplies the terminator, as the copy below brings none.
  memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  memcpy(info->szCSDVersion, v.csd.data(), v.csd.size() * sizeof(WCHAR));
  if (size == sizeof(OSVERSIONINFOEXW)) {
    // The extended structure begins with the same fields, so the cast is valid once the size has
    // confirmed that the longer one was passed.
    LPOSVERSIONINFOEXW ex = reinterpret_cast<LPOSVERSIONINFOEXW>(info);
    ex->wServicePackMajor = v.spMajor;
    ex->wServicePackMinor = v.spMinor;
    ex->wSuiteMask = v.suiteMask;
    ex->wProductType = v.productType;
    ex->wReserved = 0;
  }
  return TRUE;
}

BOOL GetVersionExA(OSVERSIONINFOA* info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD size = info->dwOSVersionInfoSize;
  if (size != sizeof(OSVERSIONINFOA) && size != sizeof(OSVERSIONINFOEXA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  OsVersion v = CurrentVersion();
  info->dwMajorVersion = v.major;
  info->dwMinorVersion = v.minor;
  info->dwBuildNumber = v.build;
  info->dwPlatformId = v.platform;
  std::string csd = plat::text::Encode(CP_ACP, v.csd);
  // In a multi-byte code page the text can take more bytes than it had units, so the cut made in
  // CurrentVersion is repeated here on the encoded length.
  if (csd.size() > 127) csd.resize(127);
  memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  memcpy(info->szCSDVersion, csd.data(), csd.size());
  if (size == sizeof(OSVERSIONINFOEXA)) {
    OSVERSIONINFOEXA* ex = reinterpret_cast<OSVERSIONINFOEXA*>(info);
    ex->wServicePackMajor = v.spMajor;
    ex->wServicePackMinor = v.spMinor;
    ex->wSuiteMask = v.suiteMask;
    ex->wProductType = v.productType;
    ex->wReserved = 0;
  }
  return TRUE;
}

DWORD GetVersion(void) {
  OsVersion v = CurrentVersion();
  // Major goes in the lowest byte, minor in the next and the build in the high word. For
  // 10.0.19045 that is 0x0A, 0 and 0x4A65, together 0x4A65000A.
  DWORD r = (v.major & 0xFF) | ((v.minor & 0xFF) << 8);
  if (v.platform == VER_PLATFORM_WIN32_NT) {
    // Fifteen bits of the build keep the top bit clear, which is how a caller tells this answer
    // from the other branch.
    r |= (v.build & 0x7FFF) << 16;
  } else {
    r |= 0x80000000u;  // the consumer systems set the top bit
  }
  return r;
}

// Returns the new mask and leaves the caller's value alone, so successive calls must feed each
// result into the next. A zero type or condition changes nothing.
ULONGLONG VerSetConditionMask(ULONGLONG mask, DWORD typeMask, BYTE condition) {
  if (typeMask == 0 || condition == 0) return mask;
  condition &= 7;
  for (DWORD bit = 1; bit <= VER_PRODUCT_TYPE; bit <<= 1) {
    if (!(typeMask & bit)) continue;
    int shift = ConditionShift(bit);
    // Clears the three bits before setting them; otherwise a second call for the same type would
    // mix both conditions. VER_GREATER_EQUAL (3) for VER_MAJORVERSION is stored as 3 << 3 = 0x18.
    mask &= ~(static_cast<ULONGLONG>(7) << shift);
    mask |= static_cast<ULONGLONG>(condition) << shift;
  }
  return mask;
}

BOOL VerifyVersionInfoW(LPOSVERSIONINFOEXW info, DWORD typeMask, ULONGLONG conditionMask) {
  const DWORD known = VER_MINORVERSION | VER_MAJORVERSION | VER_BUILDNUMBER | VER_PLATFORMID | VER_SERVICEPACKMINOR |
                      VER_SERVICEPACKMAJOR | VER_SUITENAME | VER_PRODUCT_TYPE;
  if (!info || typeMask == 0 || (typeMask & ~known) || conditionMask == 0) {
    SetLastError(info ? ERROR_BAD_ARGUMENTS : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Each requested type must have its own condition, even a lower version part whose condition is
  // not used further down.
  for (DWORD bit = 1; bit <= VER_PRODUCT_TYPE; bit <<= 1) {
    if ((typeMask & bit) && ConditionOf(conditionMask, bit) == 0) {
      SetLastError(ERROR_BAD_ARGUMENTS);
      return FALSE;
    }
  }
  OsVersion v = CurrentVersion();
  bool ok = true;

  // Major, minor and service-pack numbers compare as one version: the most
  // significant part asked for gives the condition, the lower ones only
  // decide when the higher ones are equal.
  const struct {
    DWORD bit;
    DWORD system;
    DWORD asked;
  } parts[] = {
      {VER_MAJORVERSION, v.major, info->dwMajorVersion},
      {VER_MINORVERSION, v.minor, info->dwMinorVersion},
      {VER_SERVICEPACKMAJOR, v.spMajor, info->wServicePackMajor},
      {VER_SERVICEPACKMINOR, v.spMinor, info->wServicePackMinor},
  };
  BYTE condition = 0;
  int cmp = 0;
  for (const auto& part : parts) {
    if (!(typeMask & part.bit)) continue;
    // The first requested part fixes the condition and the first unequal part fixes cmp. System
    // 10.0 against 6.1 with "greater or equal" gives cmp 1 from the major number, so minor 0
    // against 1 no longer counts.
    if (condition == 0) condition = ConditionOf(conditionMask, part.bit);
    if (cmp == 0) cmp = Compare(part.system, part.asked);
  }
  if (condition && !Holds(condition, cmp)) ok = false;

  // The build is tested by itself and not as a tie-breaker: with "greater or equal", system 10.0
  // build 19045 fails against 6.1 build 20000.
  if (ok && (typeMask & VER_BUILDNUMBER)) {
    ok = Holds(ConditionOf(conditionMask, VER_BUILDNUMBER), Compare(v.build, info->dwBuildNumber));
  }
  if (ok && (typeMask & VER_PLATFORMID)) {
    ok = Holds(ConditionOf(conditionMask, VER_PLATFORMID), Compare(v.platform, info->dwPlatformId));
  }
  if (ok && (typeMask & VER_PRODUCT_TYPE)) {
    ok = Holds(ConditionOf(conditionMask, VER_PRODUCT_TYPE), Compare(v.productType, info->wProductType));
  }
  if (ok && (typeMask & VER_SUITENAME)) {
    BYTE c = ConditionOf(conditionMask, VER_SUITENAME);
    // VER_AND wants the requested suites present together, VER_OR at least one of them. For an
    // empty request the first therefore holds and the second does not.
    if (c == VER_AND) {
      ok = (v.suiteMask & info->wSuiteMask) == info->wSuiteMask;
    } else if (c == VER_OR) {
      ok = (v.suiteMask & info->wSuiteMask) != 0;
    } else {
      SetLastError(ERROR_BAD_ARGUMENTS);
      return FALSE;
    }
  }
  if (!ok) {
    // A plain mismatch has its own error code, so callers can tell it from a malformed request.
    SetLastError(ERROR_OLD_WIN_VERSION);
    return FALSE;
  }
  return TRUE;
}
