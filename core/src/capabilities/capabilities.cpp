// Device capabilities: the capability table, the preparation of what each
// query needs, the query device mode and the handlers that answer from one
// value.
#include <cstddef>
#include <cstring>

#include "capabilities_internal.h"
#include "core/admin_settings.h"
#include "core/devmode_buffers.h"
#include "core/dm_defaults.h"
#include "core/dm_merge.h"
#include "core/dm_rules.h"
#include "core/forms.h"
#include "item_lists_internal.h"
#include "win/winspool.h"

namespace {

const LONG kFailed = CAPS_FAILED;

// Header fields the handlers read.
const DWORD kFieldColor = 5;       // 1 byte
const DWORD kFieldPrintRate = 16;  // 2 bytes

// What DC_TRUETYPE answers: TrueType fonts are downloaded or substituted by
// device fonts.
const LONG kTrueTypeAnswer = 6;
// Degrees a landscape page is turned.
const LONG kLandscapeDegrees = 90;

// Offsets of the public fields the query device mode takes from a caller's
// device mode whatever its dmFields says.
const DM_FEATURE_ID kPaperWidth = 10;
const DM_FEATURE_ID kPaperLength = 9;
const DM_FEATURE_ID kPaperSize = 8;

LONG Fixed(WORD capability) {
  switch (capability) {
    case DC_TRUETYPE:
      return kTrueTypeAnswer;
    case DC_ORIENTATION:
      return kLandscapeDegrees;
    default:
      return kFailed;
  }
}

LONG TrueType(HANDLE, WORD capability, void*, WORD, void*, void*, DDD_MODEL*) { return Fixed(capability); }
LONG Orientation(HANDLE, WORD capability, void*, WORD, void*, void*, DDD_MODEL*) { return Fixed(capability); }

LONG DevmodeValue(void* devmode, WORD featureId) {
  if (!devmode) return kFailed;
  return CAPS_GetValue16(devmode, featureId);
}

LONG Version(HANDLE, WORD, void*, WORD, void* devmode, void*, DDD_MODEL*) { return DevmodeValue(devmode, 2); }
LONG Driver(HANDLE, WORD, void*, WORD, void* devmode, void*, DDD_MODEL*) { return DevmodeValue(devmode, 258); }
LONG Size(HANDLE, WORD, void*, WORD, void* devmode, void*, DDD_MODEL*) { return DevmodeValue(devmode, 4); }
LONG Extra(HANDLE, WORD, void*, WORD, void* devmode, void*, DDD_MODEL*) { return DevmodeValue(devmode, 5); }

// dmFields holds bits above the low 16 (DM_FORMNAME, the colour matching
// and media fields): the whole set is answered.
LONG Fields(HANDLE, WORD, void*, WORD, void* devmode, void*, DDD_MODEL*) {
  DWORD fields = 0;
  if (!devmode || !items::ReadNumber(6, devmode, nullptr, &fields)) return kFailed;
  return static_cast<LONG>(fields);
}

LONG Copies(HANDLE, WORD, void*, WORD, void*, void*, DDD_MODEL* model) {
  if (!model) return kFailed;
  return static_cast<LONG>(DDD_GetMaxCopies(model) & 0xFFFF);
}

LONG Duplex(HANDLE, WORD, void*, WORD, void*, void* second, DDD_MODEL*) {
  DWORD unit = 0;
  if (!second || !items::ReadNumber(4103, nullptr, second, &unit)) return 0;
  return unit != 0 ? 1 : 0;
}

LONG Staple(HANDLE, WORD, void*, WORD, void*, void* second, DDD_MODEL*) {
  DWORD finisher = 0, stapler = 0;
  if (!second || !items::ReadNumber(4101, nullptr, second, &finisher) ||
      !items::ReadNumber(5134, nullptr, second, &stapler))
    return 0;
  return finisher == 1 && stapler == 1 ? 1 : 0;
}

LONG FileDependencies(HANDLE, WORD, void* output, WORD, void*, void*, DDD_MODEL*) {
  if (output) *static_cast<WCHAR*>(output) = 0;
  return 0;
}

LONG Collate(HANDLE, WORD, void*, WORD, void* devmode, void* second, DDD_MODEL* model) {
  if (!model) return 0;
  DDD_DEVICE_FLAGS flags{};
  DDD_GetDeviceFlags(model->mainReader, &flags);
  const int support = DM_GetCollateSupport(devmode, second, &flags);
  return support == DM_COLLATE_BY_SETTINGS || support == DM_COLLATE_BY_DEVICE ? 1 : 0;
}

LONG ColorDevice(HANDLE, WORD, void*, WORD, void*, void*, DDD_MODEL* model) {
  if (!model || !model->mainReader) return kFailed;
  BYTE color = 0;
  if (DDD_ReadHeaderField(model->mainReader, kFieldColor, 1, 0, &color) != DDD_OK) return kFailed;
  switch (color) {
    case 1:
      return 0;
    case 2:
    case 18:
      return 1;
    default:
      return kFailed;
  }
}

LONG PrintRate(HANDLE, WORD capability, void*, WORD, void*, void*, DDD_MODEL* model) {
  if (capability == DC_PRINTRATEUNIT) return PRINTRATEUNIT_PPM;
  if (!model || !model->mainReader) return kFailed;
  BYTE rate[2] = {0, 0};
  if (DDD_ReadHeaderField(model->mainReader, kFieldPrintRate, 2, 0, rate) != DDD_OK) return kFailed;
  return static_cast<LONG>(rate[0] | (rate[1] << 8));
}

// Frees what a query prepared, in any case.
struct Prepared {
  DDD_MODEL* model = nullptr;
  void* second = nullptr;
  void* devmode = nullptr;
  Prepared() = default;
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;
  ~Prepared() {
    items::Free(devmode);
    items::Free(second);
    if (model) DDD_CloseModel(model);
  }
};

// Copies a 16-bit public field from the caller's device mode.
bool CopyField16(DM_FEATURE_ID id, const void* from, void* to) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, from, nullptr, &type, &length, &slot) != DMR_OK) return false;
  return DM_SetValue(id, to, nullptr, type, length, &slot) == DMR_OK;
}

}  // namespace

const CAPS_TABLE_ROW g_capsTable[CAPS_TABLE_ROWS + 1] = {
    {DC_PAPERNAMES, caps::Papers, 7},
    {DC_PAPERSIZE, caps::Papers, 7},
    {DC_PAPERS, caps::Papers, 7},
    {DC_BINS, caps::Bins, 7},
    {DC_BINNAMES, caps::Bins, 7},
    {DC_ENUMRESOLUTIONS, caps::EnumResolutions, 1},
    {DC_TRUETYPE, TrueType, 0},
    {DC_VERSION, Version, 7},
    {DC_DRIVER, Driver, 7},
    {DC_SIZE, Size, 7},
    {DC_EXTRA, Extra, 7},
    {DC_FIELDS, Fields, 7},
    {DC_COPIES, Copies, 1},
    {DC_DUPLEX, Duplex, 5},
    {DC_ORIENTATION, Orientation, 0},
    {DC_FILEDEPENDENCIES, FileDependencies, 0},
    {DC_MINEXTENT, caps::Extent, 7},
    {DC_MAXEXTENT, caps::Extent, 7},
    {DC_COLLATE, Collate, 7},
    {DC_COLORDEVICE, ColorDevice, 1},
    {DC_MEDIAREADY, caps::MediaReady, 1},
    {DC_PRINTRATE, PrintRate, 1},
    {DC_PRINTRATEPPM, PrintRate, 1},
    {DC_PRINTRATEUNIT, PrintRate, 1},
    {DC_STAPLE, Staple, 5},
    {0, nullptr, 0},
};

extern "C" {

LONG CAPS_DeviceCapabilities(HANDLE printer, LPCWSTR deviceName, WORD capability, void* output, const void* devmode) {
  (void)deviceName;
  const CAPS_TABLE_ROW* row = g_capsTable;
  for (; row->handler; ++row)
    if (static_cast<WORD>(row->capability) == capability) break;
  if (!row->handler) return kFailed;

  Prepared p;
  if (row->flags & CAPS_NEED_MODEL) {
    p.model = DDD_OpenModel(printer);
    if (!p.model) return kFailed;
  }
  if (row->flags & CAPS_NEED_SECOND) {
    if (!p.model) return kFailed;
    p.second = items::Alloc(DM_SECOND_BUFFER_BYTES);
    if (!p.second || DM_GetUpgradedPrinterSettings(printer, p.second, p.model) != 1) return kFailed;
  }
  if (row->flags & CAPS_NEED_DEVMODE) {
    p.devmode = CAPS_PrepareDevmode(printer, p.model, p.second, devmode);
    if (!p.devmode) return kFailed;
  }
  return row->handler(printer, capability, output, row->flags, p.devmode, p.second, p.model);
}

void* CAPS_PrepareDevmode(HANDLE printer, DDD_MODEL* model, void* second, const void* devmode) {
  if (!model || !second) return nullptr;
  void* query = DM_AllocDevmode(DM_KIND_FULL);
  if (!query) return nullptr;
  const bool haveSettings = caps::ReadPrinterDevmode(printer, model, query);
  if (devmode) {
    DWORD bytes = 0;
    void* input = caps::CopyCallerDevmode(devmode, &bytes);
    if (!input) {
      items::Free(query);
      return nullptr;
    }
    bool ok = true;
    if (haveSettings) ok = DM_MergeDevmode(model, query, input, bytes, second, printer, DM_OP_CHECK_INPUT) == 1;
    // The caller's paper is taken as it stands, whatever its dmFields says.
    if (ok)
      ok = CopyField16(kPaperWidth, input, query) && CopyField16(kPaperLength, input, query) &&
           CopyField16(kPaperSize, input, query);
    items::Free(input);
    if (!ok) {
      items::Free(query);
      return nullptr;
    }
  }
  return query;
}

WORD CAPS_GetValue16(const void* devmode, WORD featureId) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (!devmode || DM_GetValue(featureId, devmode, nullptr, &type, &length, &slot) != DMR_OK) return 0;
  return static_cast<WORD>(slot.u & 0xFFFF);
}

}  // extern "C"

namespace caps {

void* CopyCallerDevmode(const void* devmode, DWORD* bytes) {
  if (!devmode || !bytes) return nullptr;
  // The caller's device mode comes without its length: what it claims in
  // dmSize and dmDriverExtra is all there is to go by. Nothing past the
  // driver's full size is read.
  const BYTE* in = static_cast<const BYTE*>(devmode);
  WORD size = 0, extra = 0;
  std::memcpy(&size, in + offsetof(DEVMODEW, dmSize), sizeof size);
  std::memcpy(&extra, in + offsetof(DEVMODEW, dmDriverExtra), sizeof extra);
  if (size < offsetof(DEVMODEW, dmFields) + sizeof(DWORD)) return nullptr;
  const DWORD claimed = static_cast<DWORD>(size) + extra;
  void* copy = DM_AllocDevmode(DM_KIND_FULL);
  if (!copy) return nullptr;
  std::memcpy(copy, devmode, claimed < DM_FULL_SIZE ? claimed : DM_FULL_SIZE);
  // The copy stands for the whole device mode the caller claims: a part
  // beyond the driver's full size is never looked at.
  *bytes = claimed < DM_FULL_SIZE ? claimed : DM_FULL_SIZE;
  return copy;
}

bool ReadPrinterDevmode(HANDLE printer, DDD_MODEL* model, void* devmode) {
  if (!printer || !devmode) return false;
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2W)) return false;
  items::ScopedBlock<BYTE> block(static_cast<BYTE*>(items::Alloc(needed)));
  if (!block.p || !GetPrinterW(printer, 2, block.p, needed, &needed)) return false;
  const PRINTER_INFO_2W* info = reinterpret_cast<const PRINTER_INFO_2W*>(block.p);
  const DEVMODEW* stored = info->pDevMode;
  // A device mode of this driver: the public part and the private part of
  // the current layout.
  bool own = false;
  if (stored && stored->dmSize == DM_PUBLIC_SIZE && stored->dmDriverExtra >= DM_AREA0_SIZE - DM_PUBLIC_SIZE) {
    DWORD layout = 0;
    own = items::ReadNumber(257, stored, nullptr, &layout) && layout == DM_SECOND_VERSION_CURRENT;
  }
  if (own) {
    std::memcpy(devmode, stored, DM_AREA0_SIZE);
  } else {
    // No device mode of ours: the model's defaults for the printer's name.
    if (!model || DM_FillDefaults(model, devmode, nullptr, info->pPrinterName) != 1) {
      DM_ClearDevmode(devmode, DM_KIND_FULL);
      return false;
    }
    // Only the short form is the printer's setting.
    std::memset(static_cast<BYTE*>(devmode) + DM_AREA0_SIZE, 0, DM_FULL_SIZE - DM_AREA0_SIZE);
  }
  if (model && model->special1) POL_ApplySpecial1(model->special1, devmode, nullptr, SPECIAL1_APPLY_ENFORCED);
  return true;
}

}  // namespace caps
