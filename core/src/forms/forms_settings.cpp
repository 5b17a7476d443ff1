// The printer's current printer-wide settings: the stored second settings
// buffer brought up to date with the current user's personal values, and the
// set-up of a printer's stored data.
#include <algorithm>
#include <cstring>

#include "core/admin_settings.h"
#include "core/devmode_buffers.h"
#include "core/value_access.h"
#include "forms_internal.h"
#include "win/error.h"
#include "win/registry.h"

using namespace forms;

namespace {

constexpr DM_FEATURE_ID kFeatureVersion = 8204;        // version stamp of the driver that wrote the buffer
constexpr DM_FEATURE_ID kFeatureLayout = 8203;         // number of the buffer's layout
constexpr DM_FEATURE_ID kFeatureOldLayoutMark = 5163;  // records that need the old-layout mark
constexpr DWORD kPrnIdBytes = 16;
// The largest chunked printer-data value: 99 chunks of 768 bytes. A stored
// size beyond it is no settings buffer of this driver.
constexpr DWORD kLargestStoredBytes = 99 * 768;

const DM_SETTINGS_SERVICES& Services() { return *DM_GetSettingsServices(); }

// A global-heap block freed at the end of its scope.
struct Block {
  BYTE* p = nullptr;
  explicit Block(size_t bytes) : p(static_cast<BYTE*>(Alloc(bytes))) {}
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() { Free(p); }
};

// A number of the second buffer; `fallback` when it cannot be read.
DWORD SecondNumber(DM_FEATURE_ID id, const void* second, DWORD fallback) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  if (DM_GetValue(id, nullptr, second, &type, &length, &slot) != DMR_OK) return fallback;
  return static_cast<DWORD>(slot.u);
}

// The stored printer-wide buffer in a new block of at least
// DM_SECOND_BUFFER_BYTES (zero beyond what was stored); NULL when there is
// none or it cannot be read.
BYTE* ReadStoredSettings(HANDLE printer) {
  const DM_SETTINGS_SERVICES& s = Services();
  if (!s.readChunksByKind) return nullptr;
  DWORD size = 0;
  if (!s.readChunksByKind(printer, DM_PRINTER_DATA_SETTINGS, nullptr, &size) || size == 0 ||
      size > kLargestStoredBytes) {
    return nullptr;
  }
  DWORD bytes = std::max<DWORD>(size, DM_SECOND_BUFFER_BYTES);
  auto* buffer = static_cast<BYTE*>(Alloc(bytes));
  if (!buffer) return nullptr;
  if (!s.readChunksByKind(printer, DM_PRINTER_DATA_SETTINGS, buffer, &bytes)) {
    Free(buffer);
    return nullptr;
  }
  return buffer;
}

// A second handle to the printer by its name with all access, through which
// the identifier is written. NULL when it cannot be opened; *mayWrite turns
// false when the user is refused the access (the given handle then serves
// for reading only).
HANDLE OpenAdministering(HANDLE printer, bool* mayWrite) {
  *mayWrite = true;
  WCHAR* name = PrinterName(printer);
  if (!name) return nullptr;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE handle = nullptr;
  SetLastError(ERROR_SUCCESS);
  if (!OpenPrinterW(name, &handle, &defaults)) {
    handle = nullptr;
    if (GetLastError() == ERROR_ACCESS_DENIED) *mayWrite = false;
  }
  Free(name);
  return handle;
}

// Writes the current user's record (the model defaults for what the user
// has not stored) into the three personal sections of `second`.
void TakeUserRecord(HANDLE printer, DDD_MODEL* model, BYTE* second, BYTE* record, int oldLayoutMark) {
  const DM_SETTINGS_SERVICES& s = Services();
  if (s.loadUserSettingInfo && s.applyUserSettingInfo &&
      s.loadUserSettingInfo(printer, model, record, DM_USER_SECTIONS_ALL, oldLayoutMark)) {
    s.applyUserSettingInfo(second, record, DM_USER_SECTIONS_ALL);
  }
}

// Brings the stored buffer's personal values up to date with the current
// user's record: a buffer of an old driver hands its personal values to a
// user who has no record yet; a current one takes the user's record.
void ApplyUserSettings(HANDLE printer, HANDLE administering, bool mayWrite, DDD_MODEL* model, BYTE* stored,
                       DWORD version, int oldLayoutMark) {
  const DM_SETTINGS_SERVICES& s = Services();
  Block record(DM_USER_SETTING_INFO_BYTES);
  if (!record.p) return;
  BYTE id[kPrnIdBytes] = {};
  const bool hasId = s.getPrnId && s.getPrnId(printer, id);

  if (version <= DM_SECOND_VERSION_OLD_MAX) {
    if (hasId && s.hasUserSettingInfo && s.hasUserSettingInfo(printer, model)) {
      if (s.loadUserSettingInfo && s.applyUserSettingInfo &&
          s.loadUserSettingInfo(printer, model, record.p, DM_USER_SECTIONS_ALL, oldLayoutMark)) {
        s.applyUserSettingInfo(stored, record.p, DM_USER_SECTIONS_ALL);
      }
    } else if (s.packUserSettingInfo && s.saveUserSettingInfo &&
               s.packUserSettingInfo(printer, model, stored, record.p)) {
      s.saveUserSettingInfo(printer, model, record.p, DM_USER_SECTIONS_ALL);
    }
    return;
  }

  if (!hasId && mayWrite && s.makePrnId && s.setPrnIdIfAbsent && s.makePrnId(printer, id)) {
    s.setPrnIdIfAbsent(administering ? administering : printer, id);
  }
  TakeUserRecord(printer, model, stored, record.p, oldLayoutMark);
}

// The stored buffer in the current layout in `output`; false when it
// cannot be converted.
bool TakeStored(const BYTE* stored, BYTE* output, DDD_MODEL* model) {
  // The version counts as much as the layout: a buffer of another driver
  // in the current layout still needs the fixes its version calls for.
  if (SecondNumber(kFeatureLayout, stored, 0) == DM_SECOND_LAYOUT_CURRENT &&
      SecondNumber(kFeatureVersion, stored, 0) == DM_SECOND_VERSION_CURRENT) {
    memcpy(output, stored, DM_SECOND_BUFFER_BYTES);
    return true;
  }
  const DM_SETTINGS_SERVICES& s = Services();
  return s.convertTmbInfo && s.convertTmbInfo(stored, output, model) != -1;
}

// The model defaults in `output`, as a printer without stored settings has them.
bool FillModelDefaults(BYTE* output, DDD_MODEL* model) {
  const DM_SETTINGS_SERVICES& s = Services();
  memset(output, 0, DM_SECOND_BUFFER_BYTES);
  if (!s.fillDefaults) return false;
  void* devmode = DM_AllocDevmode(DM_KIND_FULL);
  if (!devmode) return false;
  const bool ok = s.fillDefaults(model, devmode, output, DM_DEFAULTS_DEVICE_NAME) == 1;
  Free(devmode);
  if (!ok) memset(output, 0, DM_SECOND_BUFFER_BYTES);  // never half-filled defaults
  return ok;
}

}  // namespace

extern "C" {

int DM_GetUpgradedPrinterSettings(HANDLE printer, void* output, DDD_MODEL* model) {
  if (!printer || !output || !model) return 0;
  auto* out = static_cast<BYTE*>(output);
  bool ok = false;

  BYTE* stored = ReadStoredSettings(printer);
  if (stored) {
    const DWORD version = SecondNumber(kFeatureVersion, stored, 0);
    bool mayWrite = true;
    HANDLE administering = OpenAdministering(printer, &mayWrite);
    const int mark =
        version == DM_SECOND_VERSION_CURRENT && SecondNumber(kFeatureOldLayoutMark, stored, 0) == 1 ? 1 : 0;
    ApplyUserSettings(printer, administering, mayWrite, model, stored, version, mark);
    if (administering) ClosePrinter(administering);
    ok = TakeStored(stored, out, model);
    Free(stored);
  }
  // Without a usable stored buffer, and when the stored one cannot be
  // brought to the current layout, the printer has the model's defaults:
  // half-converted settings are never handed out as the printer's.
  // The user's personal values (user IDs, pass codes and the like) live in
  // the user's own record whether or not the printer has stored settings:
  // the defaults take them too, or what the user chose would be lost at
  // print time until an administrator first stored the printer's settings.
  if (!ok) {
    ok = FillModelDefaults(out, model);
    Block record(DM_USER_SETTING_INFO_BYTES);
    if (ok && record.p) TakeUserRecord(printer, model, out, record.p, 0);
  }
  if (ok) POL_ApplySpecial1(model->special1, nullptr, out, SPECIAL1_APPLY_ENFORCED);
  return ok ? 1 : 0;
}

int STORE_SetUserModePrinterDriver(HANDLE printer) {
  LPWSTR text = nullptr;
  {
    ScopedModel m(printer);
    if (!m.model || DDD_GetNamedText(m.model->mainReader, DDD_TEXT_USER_MODE_DRIVER, &text) != DDD_OK) return 0;
  }
  int result = 0;
  WCHAR* name = PrinterName(printer);
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE handle = nullptr;
  if (name && text && OpenPrinterW(name, &handle, &defaults)) {
    size_t length = 0;
    while (text[length]) ++length;
    const DWORD bytes = static_cast<DWORD>((length + 1) * sizeof(WCHAR));
    if (SetPrinterDataW(handle, const_cast<LPWSTR>(DM_USER_MODE_DRIVER_VALUE), REG_SZ, reinterpret_cast<LPBYTE>(text),
                        bytes) == ERROR_SUCCESS) {
      result = 1;
    }
    ClosePrinter(handle);
  }
  Free(name);
  Free(text);
  return result;
}

int STORE_InitPrinterSettings(HANDLE printer, void* second, DDD_MODEL* model, BOOL store) {
  STORE_SetUserModePrinterDriver(printer);
  if (!store || !printer || !second || !model) return 0;
  const DM_SETTINGS_SERVICES& s = Services();
  if (!s.packUserSettingInfo || !s.defaultUserSettingInfo || !s.applyUserSettingInfo || !s.writeChunksByKind) return 0;

  Block personal(DM_USER_SETTING_INFO_BYTES);
  Block defaults(DM_USER_SETTING_INFO_BYTES);
  if (!personal.p || !defaults.p) return 0;
  if (!s.packUserSettingInfo(printer, model, second, personal.p)) return 0;
  if (!s.defaultUserSettingInfo(printer, model, defaults.p)) return 0;

  // The printer-wide copy carries default personal values; the caller's
  // buffer gets its own back whatever happens to the copy.
  const bool defaulted = s.applyUserSettingInfo(second, defaults.p, DM_USER_SECTIONS_ALL) != 0;
  const bool stored = defaulted && s.writeChunksByKind(printer, second, DM_SECOND_BUFFER_BYTES,
                                                       DM_PRINTER_DATA_SETTINGS) != 0;
  const bool restored = s.applyUserSettingInfo(second, personal.p, DM_USER_SECTIONS_ALL) != 0;
  return stored && restored ? 1 : 0;
}

}  // extern "C"
