// Device modes of other versions: recognising them, and the worker of the
// spooler's device-mode conversion.
#include "core/devmode_convert.h"

#include <cstddef>
#include <cstring>

#include "core/dm_defaults.h"
#include "core/dm_merge.h"
#include "core/forms.h"
#include "core/value_access.h"
#include "devmode_convert_internal.h"
#include "win/error.h"
#include "win/locale.h"
#include "win/winspool.h"

namespace dm_convert {

// Takes the number from the slot's bytes, low byte first, using only as many as the reported type
// is wide and at most four. Nothing is sign-extended: a 16-bit -1 (FF FF) comes back as 65535.
// Text, blocks and unreadable features give false and leave *value as it was.
bool ReadNumber(DM_FEATURE_ID id, const void* devmode, const void* second, uint32_t* value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  if (type == DMT_TEXT || type == DMT_BLOCK) return false;
  uint32_t width = 0;
  if (!DM_GetValueWidth(id, type, &width)) return false;
  uint32_t v = 0;
  for (uint32_t i = 0; i < width && i < 4; ++i) v |= static_cast<uint32_t>(slot.b[i]) << (8 * i);
  *value = v;
  return true;
}

uint32_t NumberOr(DM_FEATURE_ID id, const void* devmode, const void* second, uint32_t fallback) {
  uint32_t v = 0;
  return ReadNumber(id, devmode, second, &v) ? v : fallback;
}

// The type passed on is the reported one when the feature has one, otherwise the stored one, and
// the length is that type's width. A feature the lookup does not know leaves `stored` at 0 and is
// refused.
bool WriteNumber(DM_FEATURE_ID id, void* devmode, void* second, uint32_t value) {
  DM_VALUE_TYPE stored = 0;
  DM_VALUE_TYPE reported = 0;
  DM_LookupFeature(id, &stored, &reported, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (stored == 0) return false;
  const DM_VALUE_TYPE type = reported != 0 ? reported : stored;
  if (type == DMT_TEXT || type == DMT_BLOCK) return false;
  uint32_t width = 0;
  if (!DM_GetValueWidth(id, type, &width)) return false;
  DM_VALUE_SLOT slot;
  slot.u = value;
  // Bits above the type's width are cleared: with a width of 2, 0x12345 is passed on as 0x2345. A
  // width of 4 needs no mask because `value` has only 32 bits.
  if (width < 4) slot.u &= (uint64_t{1} << (8 * width)) - 1;
  return DM_SetValue(id, devmode, second, type, width, &slot) == DMR_OK;
}

bool CopyValue(DM_FEATURE_ID from, DM_FEATURE_ID to, void* devmode, void* second) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  if (DM_GetValue(from, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  if (type == DMT_TEXT || type == DMT_BLOCK) {
    // The value is copied out first: both fields may be the same bytes.
    std::vector<BYTE> value(length + 2, 0);
    std::memcpy(value.data(), slot.p, length);
    const BYTE* p = value.data();
    std::memcpy(&slot, &p, sizeof(p));
    return DM_SetValue(to, devmode, second, type, length, &slot) == DMR_OK;
  }
  // Numbers go through a read and a write of their own, so the two features may differ in width.
  uint32_t v = 0;
  return ReadNumber(from, devmode, second, &v) && WriteNumber(to, devmode, second, v);
}

bool ResetToDefault(DDD_MODEL* model, DM_FEATURE_ID id, void* devmode, void* second) {
  return DM_ResetToDefault(model, devmode, id, second) == 1;
}

// *value changes only when the default is a number.
bool DefaultNumber(DDD_MODEL* model, DM_FEATURE_ID id, uint32_t* value) {
  DM_VALUE_TYPE type = 0;
  INT length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  if (DM_GetDefaultValue(model, id, &type, &length, &slot) != DM_DEFAULT_VALUE_FOUND) return false;
  const bool number = type != DMT_TEXT && type != DMT_BLOCK;
  // The number has to leave the slot before the slot is handed to DM_FreeDefaultValue, which runs
  // for text and blocks too.
  if (number) *value = static_cast<uint32_t>(slot.u);
  DM_FreeDefaultValue(id, &slot, type);
  return number;
}

// Drops the low four bits and everything above 16 bits of the default of feature 5137, so codes
// 0x0540 to 0x054F all give 0x540. The result is 0 when there is no numeric default, which matches
// none of the families tested by the fix-ups.
uint32_t ModelFamily(DDD_MODEL* model) {
  uint32_t code = 0;
  return DefaultNumber(model, 5137, &code) ? (code & ~0xFu) & 0xFFFF : 0;
}

// Reads low byte first at any alignment. Both bytes must lie within `bytes`: with 10 bytes, offset
// 8 is read and offset 9 is refused, leaving *value unchanged.
bool Load16(const void* source, uint32_t bytes, uint32_t offset, uint32_t* value) {
  if (!source || offset + 2 > bytes) return false;
  const BYTE* p = static_cast<const BYTE*>(source) + offset;
  *value = p[0] | (p[1] << 8);
  return true;
}

bool Load32(const void* source, uint32_t bytes, uint32_t offset, uint32_t* value) {
  if (!source || offset + 4 > bytes) return false;
  const BYTE* p = static_cast<const BYTE*>(source) + offset;
  *value = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return true;
}

// The total the header states for both parts, used as the limit when old bytes are picked out of a
// source. The two 16-bit sizes are added in 32 bits, so the sum cannot wrap.
uint32_t DeclaredBytes(const void* devmode) {
  const BYTE* p = static_cast<const BYTE*>(devmode);
  const uint32_t size = p[offsetof(DEVMODEW, dmSize)] | (p[offsetof(DEVMODEW, dmSize) + 1] << 8);
  const uint32_t extra = p[offsetof(DEVMODEW, dmDriverExtra)] | (p[offsetof(DEVMODEW, dmDriverExtra) + 1] << 8);
  return size + extra;
}

bool FillDefaults(DDD_MODEL* model, void* devmode, void* second, LPCWSTR deviceName) {
  return DM_FillDefaults(model, devmode, second, deviceName) == 1;
}

}  // namespace dm_convert

namespace {

using namespace dm_convert;

// Copied bytewise because a private part may start at an offset that is not aligned for a WORD.
WORD Word(const void* p, size_t offset) {
  WORD v = 0;
  std::memcpy(&v, static_cast<const BYTE*>(p) + offset, sizeof(v));
  return v;
}

// The identity fields of a device mode whose private part starts at its
// own dmSize; false when it has none.
bool IdentityOf(const void* devmode, DM_IDENTITY* id) {
  *id = DM_IDENTITY();
  id->dmSpecVersion = Word(devmode, offsetof(DEVMODEW, dmSpecVersion));
  id->dmSize = Word(devmode, offsetof(DEVMODEW, dmSize));
  id->dmDriverExtra = Word(devmode, offsetof(DEVMODEW, dmDriverExtra));
  // Checked before the private part is touched, since the version words and the name are read from
  // it. The three public words are already filled in when this returns false.
  if (id->dmDriverExtra < DM_IDENTITY_MIN_DRIVER_EXTRA) return false;
  const BYTE* privatePart = static_cast<const BYTE*>(devmode) + id->dmSize;
  id->version = Word(privatePart, 0);
  id->version2 = Word(privatePart, 2);
  std::memcpy(id->modelName, privatePart + 4, DM_IDENTITY_NAME_CHARS * sizeof(WCHAR));
  // The stored name may use all its characters without a NUL, so one is added behind them.
  id->modelName[DM_IDENTITY_NAME_CHARS] = 0;
  return true;
}

// Compares without regard to case, on local copies because CharUpperBuffW works in place.
// Comparison ends at the first common NUL, so whatever follows the end of a name does not matter.
// Both arguments must have room for DM_IDENTITY_NAME_CHARS + 1 characters.
bool SameModelName(const WCHAR* a, const WCHAR* b) {
  WCHAR x[DM_IDENTITY_NAME_CHARS + 1];
  WCHAR y[DM_IDENTITY_NAME_CHARS + 1];
  std::memcpy(x, a, sizeof(x));
  std::memcpy(y, b, sizeof(y));
  x[DM_IDENTITY_NAME_CHARS] = 0;
  y[DM_IDENTITY_NAME_CHARS] = 0;
  CharUpperBuffW(x, DM_IDENTITY_NAME_CHARS);
  CharUpperBuffW(y, DM_IDENTITY_NAME_CHARS);
  for (int i = 0; i < DM_IDENTITY_NAME_CHARS; ++i) {
    if (x[i] != y[i]) return false;
    if (x[i] == 0) return true;
  }
  return true;
}

// The model's defaults in short form at `output`.
bool DefaultsInto(DDD_MODEL* model, LPCWSTR deviceName, void* output) {
  // The defaults are built in a work buffer and only the short form is copied, so `output` needs
  // just DM_AREA0_SIZE bytes and stays untouched when filling fails.
  WorkBuffers work;
  if (!FillDefaults(model, work.dm(), nullptr, deviceName)) return false;
  std::memcpy(output, work.dm(), DM_AREA0_SIZE);
  return true;
}

int DefaultsResult(DDD_MODEL* model, LPCWSTR deviceName, void* output) {
  return DefaultsInto(model, deviceName, output) ? DM_INPUT_DEFAULTS : DM_INPUT_FAILED;
}

// Mode CDM_DRIVER_DEFAULT: the printer's defaults with the printer-wide
// settings' paper as form name.
int DriverDefaults(LPCWSTR printerName, DDD_MODEL* model, void* output) {
  WorkBuffers work;
  bool ok = FillDefaults(model, work.dm(), nullptr, printerName);
  HANDLE printer = nullptr;
  if (ok) ok = printerName && OpenPrinterW(const_cast<LPWSTR>(printerName), &printer, nullptr) && printer;
  // The printer-wide settings must be in work.sb() before DM_SyncFormName, which is given both
  // buffers. Each step runs only if the one before it succeeded, and the handle is closed on
  // either outcome.
  if (ok) ok = DM_GetUpgradedPrinterSettings(printer, work.sb(), model) == 1;
  if (ok) ok = DM_SyncFormName(model, printer, work.dm(), work.sb()) == 1;
  if (printer) ClosePrinter(printer);
  std::memcpy(output, work.dm(), DM_AREA0_SIZE);
  return ok ? DM_CONVERT_DEFAULTS : DM_CONVERT_FAILED;
}

}  // namespace

extern "C" {

// The current identity is not kept anywhere: it is read back from a freshly filled default device
// mode. It is therefore already set when the source turns out to have too small a private part and
// the result is 0.
int DM_ReadIdentity(DDD_MODEL* model, const void* source, DM_IDENTITY* sourceIdentity,
                    DM_IDENTITY* currentIdentity) {
  if (!model || !source || !sourceIdentity || !currentIdentity) return 0;
  WorkBuffers work;
  if (!FillDefaults(model, work.dm(), nullptr, nullptr)) return 0;
  if (!IdentityOf(work.dm(), currentIdentity)) return 0;
  return IdentityOf(source, sourceIdentity) ? 1 : 0;
}

// The target must already be a filled device mode, because its own sizes decide where its private
// part starts and how much is taken. Returns the bytes copied. With a public size of 220 on both
// sides, a source private part of 1000 and a target one of 1200, that is 1220, and the last 200
// target bytes keep their values.
LONG DM_CopyAcrossLayouts(const void* source, void* target) {
  if (!source || !target) return -1;
  BYTE* out = static_cast<BYTE*>(target);
  const BYTE* in = static_cast<const BYTE*>(source);
  const WORD targetSize = Word(target, offsetof(DEVMODEW, dmSize));
  const WORD targetExtra = Word(target, offsetof(DEVMODEW, dmDriverExtra));
  const WORD targetDriverVersion = Word(target, offsetof(DEVMODEW, dmDriverVersion));
  const WORD sourceSize = Word(source, offsetof(DEVMODEW, dmSize));
  const WORD sourceExtra = Word(source, offsetof(DEVMODEW, dmDriverExtra));
  if (targetExtra < 4) return -1;
  // Saved now because the copies below overwrite these words, as they do the sizes and driver
  // version read above.
  const WORD targetVersion = Word(target, targetSize);
  const WORD targetVersion2 = Word(target, targetSize + 2);

  const WORD publicBytes = sourceSize < targetSize ? sourceSize : targetSize;
  const WORD privateBytes = sourceExtra < targetExtra ? sourceExtra : targetExtra;
  std::memmove(out, in, publicBytes);
  // Copied apart from the public part, since the private part starts at each side's own dmSize and
  // the two may differ.
  std::memmove(out + targetSize, in + sourceSize, privateBytes);

  std::memcpy(out + offsetof(DEVMODEW, dmDriverVersion), &targetDriverVersion, 2);
  std::memcpy(out + offsetof(DEVMODEW, dmSize), &targetSize, 2);
  std::memcpy(out + offsetof(DEVMODEW, dmDriverExtra), &targetExtra, 2);
  // With these two words put back, the result carries the target's layout version although the
  // settings around them come from the source.
  std::memcpy(out + targetSize, &targetVersion, 2);
  std::memcpy(out + targetSize + 2, &targetVersion2, 2);
  return static_cast<LONG>(publicBytes) + privateBytes;
}

// Sorts the source by its identity: unreadable or foreign ones give the model's defaults, the
// current version is copied, and older versions are converted in one or two steps. A failed
// conversion also ends in defaults, so DM_INPUT_FAILED is left for null arguments and for defaults
// that cannot be filled.
int DM_ConvertInputDevmode(const void* source, void* output, LPCWSTR deviceName, DDD_MODEL* model) {
  if (!output || !model) return DM_INPUT_FAILED;
  if (!source) return DefaultsResult(model, deviceName, output);
  DM_IDENTITY src;
  DM_IDENTITY cur;
  if (!DM_ReadIdentity(model, source, &src, &cur)) return DefaultsResult(model, deviceName, output);

  // A newer version counts as foreign because conversion only goes upwards; an older one passes
  // this test.
  const bool foreign = src.dmSize != cur.dmSize || src.dmSpecVersion != cur.dmSpecVersion ||
                       !SameModelName(src.modelName, cur.modelName) || src.version > cur.version;
  if (foreign) return DefaultsResult(model, deviceName, output);

  if (src.version == cur.version) {
    // The short form is read whole: a source that declares less than that
    // is not one of ours.
    if (DeclaredBytes(source) < DM_AREA0_SIZE) return DefaultsResult(model, deviceName, output);
    std::memmove(output, source, DM_AREA0_SIZE);
    // version2 takes no part in the choice above, so a differing one is simply brought up to date.
    // With the current value as fallback, an unreadable field is not written.
    if (NumberOr(258, output, nullptr, cur.version2) != cur.version2) {
      WriteNumber(258, output, nullptr, cur.version2);
    }
    return DM_INPUT_SAME;
  }

  int result = DM_INPUT_FAILED;
  if (src.version >= DM_LAYOUT_VERSION_OLD_TABLES) {
    result = DM_ConvertPrivatePart(deviceName, model, &src, source, &cur, output);
  } else {
    // First into the 0x5003 layout, then on as a device mode of that version.
    WorkBuffers work;
    DM_IDENTITY at5003 = cur;
    at5003.version = DM_LAYOUT_VERSION_OLD_TABLES;
    if (DM_ConvertOldLayout(&src, source, &at5003, work.dm(), model, deviceName)) {
      DM_IDENTITY workIdentity;
      // The second step needs the identity the work buffer now has, with version 0x5003, and not
      // that of the original source.
      if (IdentityOf(work.dm(), &workIdentity)) {
        result = DM_ConvertPrivatePart(deviceName, model, &workIdentity, work.dm(), &cur, output);
      }
    }
  }
  // DM_INPUT_DEFAULTS is passed on because the output already holds defaults then; a failure may
  // have left it unfilled.
  if (result == DM_INPUT_CONVERTED || result == DM_INPUT_DEFAULTS) return result;
  return DefaultsResult(model, deviceName, output);
}

// A caller can learn the needed size by passing a small *size: the required one is stored before
// the buffers are looked at. An unknown mode or a null model is refused earlier and leaves *size
// alone.
int DM_ConvertDevMode(LPCWSTR printerName, DDD_MODEL* model, const void* input, void* output, DWORD* size,
                      DWORD mode) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return DM_CONVERT_FAILED;
  }
  if (!model) return DM_CONVERT_FAILED;
  if (mode != CDM_CONVERT && mode != CDM_DRIVER_DEFAULT) return DM_CONVERT_FAILED;
  if (*size < DM_AREA0_SIZE) {
    *size = DM_AREA0_SIZE;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return DM_CONVERT_TOO_SMALL;
  }
  *size = DM_AREA0_SIZE;
  if (mode == CDM_DRIVER_DEFAULT) {
    if (!output) return DM_CONVERT_FAILED;
    return DriverDefaults(printerName, model, output);
  }
  if (!input || !output) return DM_CONVERT_FAILED;
  switch (DM_ConvertInputDevmode(input, output, printerName, model)) {
    case DM_INPUT_CONVERTED:
      return DM_CONVERT_CONVERTED;
    case DM_INPUT_SAME:
      return DM_CONVERT_COPIED;
    case DM_INPUT_DEFAULTS:
      return DM_CONVERT_DEFAULTS;
    default:
      return DM_CONVERT_FAILED;
  }
}

}  // extern "C"
