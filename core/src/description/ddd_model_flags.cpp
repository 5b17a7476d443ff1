// Description model: the 64 device flags, the accounting kind, the feature
// mask of header field 12 and the application profiles.
#include <string>

#include "core/util.h"
#include "core/value_access.h"
#include "ddd_model_internal.h"
#include "win/locale.h"

using namespace ddd_model;

namespace {

constexpr DWORD kFieldFeatureMask = 12;
constexpr DWORD kFieldAccounting = 23;
constexpr DWORD kFieldFlagsLow = 26;
constexpr DWORD kFieldFlagsHigh = 39;
// The job type feature and the job type that makes kind-4 accounting active.
constexpr DM_FEATURE_ID kJobType = 334;
constexpr DWORD kAccountedJobType = 5;

DWORD Load32(const BYTE* b) {
  return static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16) |
         (static_cast<DWORD>(b[3]) << 24);
}

// Upper case copy of a text.
std::u16string Upper(LPCWSTR s) {
  std::u16string u(s ? s : u"");
  if (!u.empty()) CharUpperBuffW(&u[0], static_cast<DWORD>(u.size()));
  return u;
}

bool ProfileMatches(LPCWSTR profileName, LPCWSTR program) {
  if (!profileName || !program) return false;
  if (profileName[0] == u'*') {
    return Upper(program).find(Upper(profileName + 1)) != std::u16string::npos;
  }
  return EqualNoCase(profileName, program);
}

}  // namespace

extern "C" {

BOOL DDD_GetDeviceFlags(DDD_READER* mainReader, DDD_DEVICE_FLAGS* flags) {
  if (!flags) return FALSE;
  flags->word[0] = flags->word[1] = 0;
  if (!mainReader) return FALSE;
  BYTE low[4];
  if (DDD_ReadHeaderField(mainReader, kFieldFlagsLow, 4, 0, low) != DDD_OK) return FALSE;
  flags->word[0] = Load32(low);
  // The second word exists only from format 0x1600 on; older files may hold
  // anything in its field.
  BYTE high[4];
  if (DDD_GetFormatVersion(mainReader) >= DDD_FORMAT_1600 &&
      DDD_GetHeaderFieldCount(mainReader, kFieldFlagsHigh) >= 1 &&
      DDD_ReadHeaderField(mainReader, kFieldFlagsHigh, 4, 0, high) == DDD_OK) {
    flags->word[1] = Load32(high);
  }
  return TRUE;
}

BOOL DDD_TestDeviceFlag(const DDD_DEVICE_FLAGS* flags, DWORD selector) {
  if (!flags) return FALSE;
  if (selector >= DDD_DEVICE_FLAG(0)) {
    const DWORD bit = selector - DDD_DEVICE_FLAG(0);
    if (bit > 63) return FALSE;
    return (flags->word[bit / 32] >> (bit % 32)) & 1u ? TRUE : FALSE;
  }
  return (flags->word[0] & selector) != 0 ? TRUE : FALSE;
}

BOOL DDD_HasDeviceFlag(DDD_READER* mainReader, DWORD selector) {
  DDD_DEVICE_FLAGS flags;
  if (!DDD_GetDeviceFlags(mainReader, &flags)) return FALSE;
  return DDD_TestDeviceFlag(&flags, selector);
}

DWORD DDD_GetAccountingKind(DDD_READER* mainReader) {
  if (!mainReader) return 0;
  BYTE stored = 0;
  if (DDD_ReadHeaderField(mainReader, kFieldAccounting, 1, 0, &stored) != DDD_OK) return 0;
  return stored <= 3 ? stored + 1u : 0u;
}

BOOL DDD_AccountingHasOptions(DDD_READER* mainReader) {
  const DWORD kind = DDD_GetAccountingKind(mainReader);
  return kind == 3 || kind == 4;
}

BOOL DM_IsAccountingActive(DDD_READER* mainReader, const void* devmode) {
  const DWORD kind = DDD_GetAccountingKind(mainReader);
  if (kind == 2) return TRUE;
  if (kind != 4 || !devmode) return FALSE;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  if (DM_GetValue(kJobType, devmode, nullptr, &type, &length, &slot) != DMR_OK) return FALSE;
  uint64_t v = slot.u;
  if (length > 0 && length < 8) v &= (uint64_t{1} << (8 * length)) - 1;
  return v == kAccountedJobType ? TRUE : FALSE;
}

int DDD_TestFeatureMask(DDD_READER* mainReader, DDD_READER* /*linkedReader*/, DWORD featureId) {
  if (!mainReader || featureId < 4097 || featureId > 4371) return 1;
  const uint32_t bit = DM_GetSecondBufferBitMask(static_cast<DM_FEATURE_ID>(featureId));
  if (bit == 0) return 1;
  BYTE mask[4];
  if (DDD_ReadHeaderField(mainReader, kFieldFeatureMask, 4, 0, mask) != DDD_OK) return 1;
  return (Load32(mask) & bit) ? 0 : 1;
}

DWORD DM_FindApplicationProfile(DDD_READER* mainReader, DDD_READER* linkedReader) {
  if (!mainReader) return 0;
  LPWSTR program = UTIL_GetProcessName();
  if (!program) return 0;
  DWORD found = 0;
  const DWORD count = DDD_GetRecordCount(mainReader, DDD_REC_PROFILE);
  for (DWORD n = 1; n <= count && !found; ++n) {
    RecordHolder profile;
    if (DDD_ReadRecordByIndex(DDD_MODE_BRIEF, mainReader, linkedReader, DDD_REC_PROFILE, n, profile.out()) !=
        DDD_OK) {
      continue;  // an unreadable profile matches no program
    }
    if (ProfileMatches(profile.as<DDD_ENTRIES_RECORD>()->name, program)) found = n;
  }
  UTIL_Free(program);
  return found;
}

}  // extern "C"
