// Device modes of versions from 0x5003 below the current one: the private
// part is copied across and the settings that changed meaning on the way
// are fixed up, version by version.
#include <cstring>
#include <initializer_list>

#include "core/devmode_convert.h"
#include "core/forms.h"
#include "core/settings_bundle.h"
#include "core/value_access.h"
#include "devmode_convert_internal.h"
#include "win/heap.h"
#include "win/winspool.h"

namespace dm_convert {

namespace {

// An open printer, closed at the end of the scope.
class PrinterByName {
 public:
  // A null or empty name is not opened at all, so a null get() is the one sign of failure for
  // every case.
  explicit PrinterByName(LPCWSTR name) {
    // The stored settings are written back: the handle must be one that
    // administers the printer.
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (name && name[0] && !OpenPrinterW(const_cast<LPWSTR>(name), &handle_, &defaults)) handle_ = nullptr;
  }
  ~PrinterByName() {
    if (handle_) ClosePrinter(handle_);
  }
  // Two copies would close the same handle twice.
  PrinterByName(const PrinterByName&) = delete;
  PrinterByName& operator=(const PrinterByName&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

// The printer's stored extension and fax list (the model's default
// extension when none is stored).
struct StoredDevice {
  WorkBuffers full;  // the extension sits at byte 1,604 of full.devmode
  void* fax = nullptr;
  DWORD faxSize = 0;
  ~StoredDevice() {
    if (fax) GlobalFree(fax);
  }
  BYTE* extension() { return full.dm() + DM_AREA0_SIZE; }

  // Fills the extension and the fax list together, from the store or from the defaults. It has to
  // succeed before Save, which writes back whatever these members hold.
  bool Load(HANDLE printer, DDD_MODEL* model) {
    if (STORE_ReadNDevValue(printer, model, BUNDLE_STORE_PRINTER_DATA, &fax, &faxSize, extension())) return true;
    // A failed read may have left a list behind. It is freed and the size cleared, so that the
    // defaults go with no list and the destructor does not free it again.
    if (fax) GlobalFree(fax);
    fax = nullptr;
    faxSize = 0;
    return DM_GetDefaultDeviceSettings(printer, extension()) != FALSE;
  }
  bool Save(HANDLE printer, DDD_MODEL* model) {
    return STORE_WriteNDevValue(printer, model, BUNDLE_STORE_PRINTER_DATA, extension(), BUNDLE_EXTENSION_BYTES, fax,
                                faxSize) == 1;
  }
};

}  // namespace

// Needs a printer that can be opened with full access; otherwise it returns false, and the
// conversion falls back to defaults. A failure midway can leave `devmode` partly changed, which is
// harmless to the caller's output because FixUp works on a scratch buffer.
bool MovePrinterWideSettings(DDD_MODEL* model, LPCWSTR deviceName, void* devmode) {
  PrinterByName printer(deviceName);
  if (!printer.get()) return false;
  WorkBuffers wide;
  if (DM_GetUpgradedPrinterSettings(printer.get(), wide.sb(), model) != 1) return false;
  struct Move {
    DM_FEATURE_ID from;
    DM_FEATURE_ID to;
  };
  static const Move kIntoDevmode[] = {{5651, 456}, {5652, 457}, {5649, 1332}, {5648, 1333}, {5650, 1334}};
  for (const Move& m : kIntoDevmode) {
    uint32_t v = 0;
    if (!ReadNumber(m.from, nullptr, wide.sb(), &v) || !WriteNumber(m.to, devmode, nullptr, v)) return false;
  }
  // Two of them now live in the extension, which the printer keeps in its
  // stored settings bundle.
  StoredDevice stored;
  // The whole extension is written back by Save, so the stored one must be loaded before two of
  // its values are replaced; the others would be lost without it.
  if (!stored.Load(printer.get(), model)) return false;
  static const Move kIntoExtension[] = {{5653, 1859}, {5654, 1860}};
  for (const Move& m : kIntoExtension) {
    uint32_t v = 0;
    if (!ReadNumber(m.from, nullptr, wide.sb(), &v) || !WriteNumber(m.to, stored.full.dm(), nullptr, v)) {
      return false;
    }
  }
  return stored.Save(printer.get(), model);
}

// Writes back what was read. For a printer with nothing stored, Load supplies the default
// extension, so the printer has a stored bundle afterwards.
bool ResaveSettingsBundle(DDD_MODEL* model, LPCWSTR deviceName) {
  PrinterByName printer(deviceName);
  if (!printer.get()) return false;
  StoredDevice stored;
  return stored.Load(printer.get(), model) && stored.Save(printer.get(), model);
}

}  // namespace dm_convert

namespace {

using namespace dm_convert;

// A switch that cannot be read counts as off.
bool On(DM_FEATURE_ID id, const void* devmode) { return NumberOr(id, devmode, nullptr, 0) != 0; }

// Two switches of older versions folded into one number: 3 both, 1 the
// first, 2 the second, 0 neither.
bool FoldPair(void* devmode, DM_FEATURE_ID target, DM_FEATURE_ID first, DM_FEATURE_ID second) {
  const bool a = On(first, devmode);
  const bool b = On(second, devmode);
  return WriteNumber(target, devmode, nullptr, a && b ? 3 : a ? 1 : b ? 2 : 0);
}

// Works on old values that already sit in the current layout; `v` is the version they came from.
// Each step tests its own limit, so a source of 0x5003 passes through every step bounded from
// above, while one of 0x5200 meets only the last of them. After a failure `ok` keeps the remaining
// writes from running, and the caller discards the buffer.
bool FixUp(DDD_MODEL* model, LPCWSTR deviceName, uint32_t v, BYTE* dm) {
  const uint32_t family = ModelFamily(model);
  bool ok = true;
  if (family == 0x20) ok = ok && ResetToDefault(model, 271, dm, nullptr);
  // The fallback of 1 means that only a value really read as 0 is reset.
  if (NumberOr(350, dm, nullptr, 1) == 0) ok = ok && ResetToDefault(model, 350, dm, nullptr);
  if (v < 0x5005) {
    ok = ok && FoldPair(dm, 454, 1308, 1311);
    ok = ok && FoldPair(dm, 455, 1306, 1309);
  }
  // Unlike the other steps, this one also changes the printer's stored settings, and it can fail
  // for lack of access.
  if (v <= 0x5004) ok = ok && MovePrinterWideSettings(model, deviceName, dm);
  // With 321 at 2 and 1328 on, the switch is replaced by values in 320, 448 and 465. With 321 at 2
  // and 1328 off nothing changes, and for any other layout 1328 is cleared.
  if (v < 0x5040 && DDD_HasDeviceFlag(model->mainReader, DDD_DEVICE_FLAG(45))) {
    const uint32_t layout = NumberOr(321, dm, nullptr, 0);
    if (layout == 2 && On(1328, dm)) {
      ok = ok && WriteNumber(1328, dm, nullptr, 0) && WriteNumber(320, dm, nullptr, 11) &&
           WriteNumber(448, dm, nullptr, 5) && WriteNumber(465, dm, nullptr, 2);
    } else if (layout != 2) {
      ok = ok && WriteNumber(1328, dm, nullptr, 0);
    }
  }
  if (v == 0x5120 && family == 0x410) {
    for (DM_FEATURE_ID id : {DM_FEATURE_ID(13), DM_FEATURE_ID(265)}) {
      if (NumberOr(id, dm, nullptr, 0) == 273) ok = ok && WriteNumber(id, dm, nullptr, 274);
    }
  }
  if (v <= 0x51FF && On(1354, dm)) ok = ok && WriteNumber(473, dm, nullptr, 3);
  // A 448 set to 5 above no longer matches here. For a source with 448 at 1, a 320 of 9 turns 448
  // into 6; with 320 and 341 both 0, 448 stays 1 and 1329 is cleared.
  if (v <= 0x513F && NumberOr(448, dm, nullptr, 0) == 1) {
    const uint32_t staple = NumberOr(320, dm, nullptr, 0);
    if (staple == 9 || staple == 10 || NumberOr(341, dm, nullptr, 0) == 5) {
      ok = ok && WriteNumber(448, dm, nullptr, 6);
    } else {
      ok = ok && WriteNumber(1329, dm, nullptr, 0);
    }
  }
  if (v < 0x5220 && family == 0x540) {
    for (DM_FEATURE_ID id : {DM_FEATURE_ID(404), DM_FEATURE_ID(405), DM_FEATURE_ID(406)}) {
      ok = ok && WriteNumber(id, dm, nullptr, 0);
    }
  }
  return ok;
}

}  // namespace

extern "C" {

int DM_ConvertPrivatePart(LPCWSTR deviceName, DDD_MODEL* model, const DM_IDENTITY* sourceIdentity,
                          const void* source, const DM_IDENTITY* currentIdentity, void* output) {
  if (!model || !sourceIdentity || !source || !currentIdentity || !output) return DM_INPUT_FAILED;
  WorkBuffers defaults;
  if (!FillDefaults(model, defaults.dm(), nullptr, deviceName)) return DM_INPUT_FAILED;
  // Defaults go out first, so every DM_INPUT_DEFAULTS return below leaves a complete device mode
  // in `output`.
  std::memcpy(output, defaults.dm(), DM_AREA0_SIZE);

  WorkBuffers work;
  // Starting from defaults gives settings beyond the end of a shorter source their default values.
  std::memcpy(work.dm(), defaults.dm(), DM_FULL_SIZE);
  const LONG copied = DM_CopyAcrossLayouts(source, work.dm());
  // Fewer bytes copied than declared means that a part of the source is larger than the current
  // layout holds. A private part 16 bytes too long, for instance, gives defaults instead of a
  // shortened copy.
  if (copied < 0 || static_cast<uint32_t>(copied) < DeclaredBytes(source)) return DM_INPUT_DEFAULTS;
  if (!FixUp(model, deviceName, sourceIdentity->version, work.dm())) return DM_INPUT_DEFAULTS;
  // Reached only after all fix-ups succeeded, so half-converted settings do not get into `output`.
  std::memcpy(output, work.dm(), DM_AREA0_SIZE);
  return DM_INPUT_CONVERTED;
}

}  // extern "C"
