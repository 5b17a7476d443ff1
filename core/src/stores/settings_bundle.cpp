// The settings bundle as a document-properties file and as stored values,
// and the model's default extension that stands in for an older one.
//
// Every section is checked against the bytes that are really there before
// anything is copied: a stream is outside input (a file a job names, a
// value any program of the user may have written).
#include <cstring>
#include <string>

#include "core/devmode_buffers.h"
#include "core/dm_defaults.h"
#include "core/feature_table.h"
#include "core/forms.h"
#include "core/printer_data.h"
#include "core/settings_bundle.h"
#include "core/system_info.h"
#include "core/user_store.h"
#include "store_internal.h"
#include "win/error.h"
#include "win/file.h"

using namespace store;

namespace {

constexpr DWORD kTagUnits = 8;
constexpr DWORD kLargestFile = 64u << 20;  // far beyond any bundle the driver writes

const WCHAR kDeviceTag[kTagUnits] = u"NDEV001";
const WCHAR kTmbTag[kTagUnits] = u"TMBINFO";
const WCHAR kSpTag[kTagUnits] = u"SPINFO";
const WCHAR kFaxTag[kTagUnits] = u"DFAX001";

struct ValueNames {
  LPCWSTR value;
  LPCWSTR size;
};
const ValueNames kNDev = {u"N_Dev", u"N_DevSize"};
const ValueNames kTmb = {u"TMBInfo", u"TMBInfoSize"};
const ValueNames kSp = {u"SPInfo", u"SPInfoSize"};

DWORD Get32(const BYTE* at) {
  return static_cast<DWORD>(at[0]) | (static_cast<DWORD>(at[1]) << 8) | (static_cast<DWORD>(at[2]) << 16) |
         (static_cast<DWORD>(at[3]) << 24);
}
void Put32(BYTE* at, DWORD v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(v >> (8 * i));
}

// The tag's first `units` UTF-16 units compared in their stored order.
bool TagIs(const BYTE* at, const WCHAR* tag, DWORD units) {
  for (DWORD i = 0; i < units; ++i) {
    if (static_cast<WCHAR>(at[2 * i] | (at[2 * i + 1] << 8)) != tag[i]) return false;
  }
  return true;
}
void PutTag(BYTE* at, const WCHAR* tag) {
  memset(at, 0, 2 * kTagUnits);
  for (DWORD i = 0; i < kTagUnits && tag[i]; ++i) {
    at[2 * i] = static_cast<BYTE>(tag[i]);
    at[2 * i + 1] = static_cast<BYTE>(tag[i] >> 8);
  }
}

// A section's header: the tag, then (for the device section) the version,
// then the length.
void DeviceHeader(BYTE (&h)[BUNDLE_DEVICE_HEADER_BYTES], DWORD length) {
  PutTag(h, kDeviceTag);
  Put32(h + 16, BUNDLE_VERSION);
  Put32(h + 20, length);
}
void SectionHeader(BYTE (&h)[BUNDLE_SECTION_HEADER_BYTES], const WCHAR* tag, DWORD length) {
  PutTag(h, tag);
  Put32(h + 16, length);
}

// Output slots of a read, released unless handed over.
struct Outputs {
  BYTE* fax = nullptr;
  DWORD faxSize = 0;
  BYTE* tmb = nullptr;
  DWORD tmbSize = 0;
  BYTE* sp = nullptr;
  DWORD spSize = 0;
  Outputs() = default;
  Outputs(const Outputs&) = delete;
  Outputs& operator=(const Outputs&) = delete;
  ~Outputs() {
    Free(fax);
    Free(tmb);
    Free(sp);
  }
};

// The device section at `p` (avail bytes) over the caller's extension.
// Older versions only with a printer for the defaults.
bool TakeDevice(const BYTE* p, DWORD avail, HANDLE printerForDefaults, void* extension, DWORD* used) {
  if (avail < BUNDLE_DEVICE_HEADER_BYTES || !TagIs(p, kDeviceTag, kTagUnits)) return false;
  const DWORD version = Get32(p + 16);
  const DWORD length = Get32(p + 20);
  if (version > BUNDLE_VERSION) return false;
  // An extension longer than ours is of no driver that this one knows.
  if (length > avail - BUNDLE_DEVICE_HEADER_BYTES || length > BUNDLE_EXTENSION_BYTES) return false;
  if (version < BUNDLE_VERSION) {
    if (!printerForDefaults || !DM_GetDefaultDeviceSettings(printerForDefaults, extension)) return false;
  }
  memcpy(extension, p + BUNDLE_DEVICE_HEADER_BYTES, length);
  auto* e = static_cast<BYTE*>(extension);
  e[0] = static_cast<BYTE>(BUNDLE_VERSION & 0xFF);
  e[1] = static_cast<BYTE>(BUNDLE_VERSION >> 8);
  *used = BUNDLE_DEVICE_HEADER_BYTES + length;
  return true;
}

// A plain section (header of 20 bytes); its data, when not empty, in a new
// buffer.
bool TakeSection(const BYTE* p, DWORD avail, const WCHAR* tag, DWORD tagUnits, BYTE** data, DWORD* size,
                 DWORD* used) {
  *data = nullptr;
  *size = 0;
  if (avail < BUNDLE_SECTION_HEADER_BYTES || !TagIs(p, tag, tagUnits)) return false;
  const DWORD length = Get32(p + 16);
  if (length > avail - BUNDLE_SECTION_HEADER_BYTES) return false;
  if (length) {
    *data = static_cast<BYTE*>(Alloc(length));
    if (!*data) return false;
    memcpy(*data, p + BUNDLE_SECTION_HEADER_BYTES, length);
  }
  *size = length;
  *used = BUNDLE_SECTION_HEADER_BYTES + length;
  return true;
}

// The fax list: exactly the bytes its count asks for.
bool TakeFax(const BYTE* p, DWORD avail, BYTE** data, DWORD* size) {
  *data = nullptr;
  *size = 0;
  if (avail < BUNDLE_FAX_HEADER_BYTES || !TagIs(p, kFaxTag, kTagUnits)) return false;
  const DWORD count = static_cast<DWORD>(p[16] | (p[17] << 8));
  const DWORD want = BUNDLE_FAX_HEADER_BYTES + BUNDLE_FAX_ENTRY_BYTES * count;
  if (avail != want) return false;
  *data = static_cast<BYTE*>(Alloc(want));
  if (!*data) return false;
  memcpy(*data, p, want);
  *size = want;
  return true;
}

bool GoodStore(DWORD kind) { return kind == BUNDLE_STORE_PRINTER_DATA || kind == BUNDLE_STORE_USER_KEY; }

bool WriteValue(HANDLE printer, DDD_MODEL* model, DWORD kind, const ValueNames& names, const BYTE* data,
                DWORD size) {
  if (kind == BUNDLE_STORE_PRINTER_DATA) {
    return STORE_WritePrinterDataChunks(printer, data, size, names.value, names.size) == 1;
  }
  return STORE_WriteUserValueWithSize(printer, model, data, size, names.value, names.size) == 1;
}

// 1 read, 0 failure, -1 the value is not there.
int ReadValue(HANDLE printer, DDD_MODEL* model, DWORD kind, const ValueNames& names, Block* data, DWORD* size) {
  void* got = nullptr;
  *size = 0;
  if (kind == BUNDLE_STORE_PRINTER_DATA) {
    DWORD probe = 0;
    DWORD needed = 0;
    const DWORD rc = GetData(printer, names.size, nullptr, &probe, sizeof(probe), &needed);
    if (rc == ERROR_FILE_NOT_FOUND) return -1;
    if (!STORE_ReadPrinterDataChunks(printer, &got, size, names.value, names.size)) return 0;
  } else {
    void* probe = nullptr;
    DWORD probeSize = 0;
    const int rc = STORE_ReadUserValueAlloc(printer, model, &probe, &probeSize, REG_DWORD, nullptr, names.size);
    Free(probe);
    if (rc == 1) return -1;
    if (rc != 0 || !STORE_ReadUserValueWithSize(printer, model, &got, size, names.value, names.size)) return 0;
  }
  data->p = static_cast<BYTE*>(got);
  return 1;
}

// The file of the bundle, opened only inside the driver's temporary folder.
HANDLE OpenBundleFile(LPCWSTR fileName, bool write) {
  if (!STORE_IsDriverTempFile(fileName)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return write ? CreateFileW(fileName, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
               : CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
}

bool WriteAll(HANDLE file, const void* data, DWORD size) {
  DWORD written = 0;
  return size == 0 || (WriteFile(file, data, size, &written, nullptr) && written == size);
}

// Hands the wanted outputs over; false when a wanted output lacks its size.
bool HandOver(Outputs& o, void** fax, DWORD* faxSize, void** tmb, DWORD* tmbSize, void** sp, DWORD* spSize) {
  if (fax) {
    *fax = o.fax;
    *faxSize = o.faxSize;
    o.fax = nullptr;
  }
  if (tmb) {
    *tmb = o.tmb;
    *tmbSize = o.tmbSize;
    o.tmb = nullptr;
  }
  if (sp) {
    *sp = o.sp;
    *spSize = o.spSize;
    o.sp = nullptr;
  }
  return true;
}

void ClearOutputs(void** fax, DWORD* faxSize, void** tmb, DWORD* tmbSize, void** sp, DWORD* spSize) {
  if (fax) *fax = nullptr;
  if (faxSize) *faxSize = 0;
  if (tmb) *tmb = nullptr;
  if (tmbSize) *tmbSize = 0;
  if (sp) *sp = nullptr;
  if (spSize) *spSize = 0;
}

bool SizesGiven(void** fax, DWORD* faxSize, void** tmb, DWORD* tmbSize, void** sp, DWORD* spSize) {
  return (!fax || faxSize) && (!tmb || tmbSize) && (!sp || spSize);
}

}  // namespace

extern "C" {

int STORE_WriteUserValueWithSize(HANDLE printer, DDD_MODEL* model, const void* data, DWORD size,
                                 LPCWSTR valueName, LPCWSTR sizeValueName) {
  if (!printer || !model || !valueName || !sizeValueName || (size && !data)) return 0;
  BYTE sizeBytes[4];
  Put32(sizeBytes, size);
  if (!STORE_WriteUserValue(printer, model, sizeBytes, sizeof(sizeBytes), REG_DWORD, nullptr, sizeValueName)) {
    return 0;
  }
  return STORE_WriteUserValue(printer, model, data, size, REG_BINARY, nullptr, valueName);
}

int STORE_ReadUserValueWithSize(HANDLE printer, DDD_MODEL* model, void** data, DWORD* size, LPCWSTR valueName,
                                LPCWSTR sizeValueName) {
  if (data) *data = nullptr;
  if (size) *size = 0;
  if (!printer || !model || !data || !size || !valueName || !sizeValueName) return 0;
  void* sizeData = nullptr;
  DWORD sizeBytes = 0;
  if (STORE_ReadUserValueAlloc(printer, model, &sizeData, &sizeBytes, REG_DWORD, nullptr, sizeValueName) != 0) {
    return 0;
  }
  const bool sizeOk = sizeBytes == 4;
  const DWORD stored = sizeOk ? Get32(static_cast<BYTE*>(sizeData)) : 0;
  Free(sizeData);
  if (!sizeOk) return 0;
  void* value = nullptr;
  DWORD valueBytes = 0;
  if (STORE_ReadUserValueAlloc(printer, model, &value, &valueBytes, REG_BINARY, nullptr, valueName) != 0) return 0;
  // The value must be the size its size value gives: anything else is a
  // half-written pair.
  if (valueBytes != stored) {
    Free(value);
    return 0;
  }
  *data = value;
  *size = stored;
  return 1;
}

int STORE_WriteBundleFile(LPCWSTR fileName, const void* fax, DWORD faxSize, const void* extension,
                          DWORD extensionSize, const void* tmbInfo, DWORD tmbInfoSize, const void* specialPages,
                          DWORD specialPagesSize) {
  if (!extension || extensionSize == 0 || extensionSize > BUNDLE_EXTENSION_BYTES) return 0;
  if ((tmbInfo && !tmbInfoSize) || (specialPages && !specialPagesSize) || (fax && !faxSize)) return 0;
  // The bundle is written beside its file and put in its place whole: a
  // full disk leaves the old bundle as it was, never a short one that a
  // setting points at.
  HANDLE existing = OpenBundleFile(fileName, false);
  if (existing == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(existing);
  std::u16string temp = fileName;
  temp += u".new";
  int ownerOnly = 0;
  SECURITY_ATTRIBUTES sa{sizeof(SECURITY_ATTRIBUTES), &ownerOnly, FALSE};
  HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  BYTE device[BUNDLE_DEVICE_HEADER_BYTES];
  DeviceHeader(device, extensionSize);
  BYTE tmb[BUNDLE_SECTION_HEADER_BYTES];
  SectionHeader(tmb, kTmbTag, tmbInfo ? tmbInfoSize : 0);
  BYTE sp[BUNDLE_SECTION_HEADER_BYTES];
  SectionHeader(sp, kSpTag, specialPages ? specialPagesSize : 0);
  const bool ok = WriteAll(file, device, sizeof(device)) && WriteAll(file, extension, extensionSize) &&
                  WriteAll(file, tmb, sizeof(tmb)) && (!tmbInfo || WriteAll(file, tmbInfo, tmbInfoSize)) &&
                  WriteAll(file, sp, sizeof(sp)) && (!specialPages || WriteAll(file, specialPages, specialPagesSize)) &&
                  (!fax || WriteAll(file, fax, faxSize));
  const bool closed = CloseHandle(file) != FALSE;
  if (ok && closed && MoveFileExW(temp.c_str(), fileName, MOVEFILE_REPLACE_EXISTING)) return 1;
  const DWORD why = GetLastError();
  DeleteFileW(temp.c_str());
  SetLastError(why);
  return 0;
}

int STORE_ReadBundleFile(LPCWSTR fileName, void** fax, DWORD* faxSize, void* extension, void** tmbInfo,
                         DWORD* tmbInfoSize, void** specialPages, DWORD* specialPagesSize) {
  const bool sizes = SizesGiven(fax, faxSize, tmbInfo, tmbInfoSize, specialPages, specialPagesSize);
  ClearOutputs(fax, faxSize, tmbInfo, tmbInfoSize, specialPages, specialPagesSize);
  if (!extension || !sizes) return 0;
  HANDLE file = OpenBundleFile(fileName, false);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  if (size == INVALID_FILE_SIZE || high || size > kLargestFile) {
    CloseHandle(file);
    return 0;
  }
  Block buffer(size);
  DWORD got = 0;
  const bool read = buffer.p && (size == 0 || (ReadFile(file, buffer.p, size, &got, nullptr) && got == size));
  CloseHandle(file);
  if (!read) return 0;

  // The extension is changed only when the whole stream is good.
  Block work(BUNDLE_EXTENSION_BYTES);
  if (!work.p) return 0;
  memcpy(work.p, extension, BUNDLE_EXTENSION_BYTES);
  Outputs o;
  DWORD at = 0;
  DWORD used = 0;
  if (!TakeDevice(buffer.p, size, nullptr, work.p, &used)) return 0;
  at += used;
  if (!TakeSection(buffer.p + at, size - at, kTmbTag, kTagUnits, &o.tmb, &o.tmbSize, &used)) return 0;
  at += used;
  if (!TakeSection(buffer.p + at, size - at, kSpTag, 7, &o.sp, &o.spSize, &used)) return 0;
  at += used;
  if (fax && at < size && !TakeFax(buffer.p + at, size - at, &o.fax, &o.faxSize)) return 0;
  memcpy(extension, work.p, BUNDLE_EXTENSION_BYTES);
  return HandOver(o, fax, faxSize, tmbInfo, tmbInfoSize, specialPages, specialPagesSize) ? 1 : 0;
}

int STORE_WriteNDevValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, const void* extension,
                         DWORD extensionSize, const void* fax, DWORD faxSize) {
  if (!printer || !GoodStore(storeKind) || !extension || extensionSize == 0 ||
      extensionSize > BUNDLE_EXTENSION_BYTES || (fax && !faxSize)) {
    return 0;
  }
  const DWORD faxBytes = fax ? faxSize : 0;
  const DWORD total = BUNDLE_DEVICE_HEADER_BYTES + extensionSize + faxBytes;
  Block value(total);
  if (!value.p) return 0;
  BYTE header[BUNDLE_DEVICE_HEADER_BYTES];
  DeviceHeader(header, extensionSize);
  memcpy(value.p, header, sizeof(header));
  memcpy(value.p + sizeof(header), extension, extensionSize);
  if (fax) memcpy(value.p + sizeof(header) + extensionSize, fax, faxBytes);
  return WriteValue(printer, model, storeKind, kNDev, value.p, total) ? 1 : 0;
}

static int WriteSection(HANDLE printer, DDD_MODEL* model, DWORD storeKind, const ValueNames& names,
                        const WCHAR* tag, const void* data, DWORD size) {
  if (!printer || !GoodStore(storeKind) || (data && !size)) return 0;
  const DWORD length = data ? size : 0;
  Block value(BUNDLE_SECTION_HEADER_BYTES + length);
  if (!value.p) return 0;
  BYTE header[BUNDLE_SECTION_HEADER_BYTES];
  SectionHeader(header, tag, length);
  memcpy(value.p, header, sizeof(header));
  if (length) memcpy(value.p + sizeof(header), data, length);
  return WriteValue(printer, model, storeKind, names, value.p, BUNDLE_SECTION_HEADER_BYTES + length) ? 1 : 0;
}

int STORE_WriteTmbInfoValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, const void* tmbInfo,
                            DWORD tmbInfoSize) {
  return WriteSection(printer, model, storeKind, kTmb, kTmbTag, tmbInfo, tmbInfoSize);
}

int STORE_WriteSpInfoValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, const void* specialPages,
                           DWORD specialPagesSize) {
  return WriteSection(printer, model, storeKind, kSp, kSpTag, specialPages, specialPagesSize);
}

int STORE_ReadNDevValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, void** fax, DWORD* faxSize,
                        void* extension) {
  if (fax) *fax = nullptr;
  if (faxSize) *faxSize = 0;
  if (!printer || !GoodStore(storeKind) || !extension || (fax && !faxSize)) return 0;
  Block value;
  DWORD size = 0;
  if (ReadValue(printer, model, storeKind, kNDev, &value, &size) != 1) return 0;
  Block work(BUNDLE_EXTENSION_BYTES);
  if (!work.p) return 0;
  memcpy(work.p, extension, BUNDLE_EXTENSION_BYTES);
  DWORD used = 0;
  if (!TakeDevice(value.p, size, printer, work.p, &used)) return 0;
  BYTE* list = nullptr;
  DWORD listSize = 0;
  if (fax && used < size && !TakeFax(value.p + used, size - used, &list, &listSize)) return 0;
  memcpy(extension, work.p, BUNDLE_EXTENSION_BYTES);
  if (fax) {
    *fax = list;
    *faxSize = listSize;
  }
  return 1;
}

static int ReadSection(HANDLE printer, DDD_MODEL* model, DWORD storeKind, const ValueNames& names,
                       const WCHAR* tag, DWORD tagUnits, void** data, DWORD* size) {
  if (data) *data = nullptr;
  if (size) *size = 0;
  if (!printer || !GoodStore(storeKind) || (data && !size)) return 0;
  Block value;
  DWORD valueSize = 0;
  const int rc = ReadValue(printer, model, storeKind, names, &value, &valueSize);
  if (rc == -1) return 1;  // no such value: no data
  if (rc != 1) return 0;
  BYTE* section = nullptr;
  DWORD sectionSize = 0;
  DWORD used = 0;
  if (!TakeSection(value.p, valueSize, tag, tagUnits, &section, &sectionSize, &used)) return 0;
  if (data) {
    *data = section;
    *size = sectionSize;
  } else {
    Free(section);
  }
  return 1;
}

int STORE_ReadTmbInfoValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, void** tmbInfo, DWORD* tmbInfoSize) {
  return ReadSection(printer, model, storeKind, kTmb, kTmbTag, kTagUnits, tmbInfo, tmbInfoSize);
}

int STORE_ReadSpInfoValue(HANDLE printer, DDD_MODEL* model, DWORD storeKind, void** specialPages,
                          DWORD* specialPagesSize) {
  return ReadSection(printer, model, storeKind, kSp, kSpTag, 7, specialPages, specialPagesSize);
}

int STORE_SaveSettingsBundle(HANDLE printer, DDD_MODEL* model, LPCWSTR fileName, DWORD storeKind, const void* fax,
                             DWORD faxSize, const void* extension, const void* tmbInfo, DWORD tmbInfoSize,
                             const void* specialPages, DWORD specialPagesSize) {
  if (!extension || (tmbInfo && !tmbInfoSize) || (specialPages && !specialPagesSize) || (fax && !faxSize)) {
    return 0;
  }
  if (fileName) {
    return STORE_WriteBundleFile(fileName, fax, faxSize, extension, BUNDLE_EXTENSION_BYTES, tmbInfo, tmbInfoSize,
                                 specialPages, specialPagesSize);
  }
  if (!printer) return 0;
  return STORE_WriteNDevValue(printer, model, storeKind, extension, BUNDLE_EXTENSION_BYTES, fax, faxSize) &&
                 STORE_WriteTmbInfoValue(printer, model, storeKind, tmbInfo, tmbInfoSize) &&
                 STORE_WriteSpInfoValue(printer, model, storeKind, specialPages, specialPagesSize)
             ? 1
             : 0;
}

int STORE_LoadSettingsBundle(HANDLE printer, DDD_MODEL* model, LPCWSTR fileName, DWORD storeKind, void** fax,
                             DWORD* faxSize, void* extension, void** tmbInfo, DWORD* tmbInfoSize,
                             void** specialPages, DWORD* specialPagesSize) {
  const bool sizes = SizesGiven(fax, faxSize, tmbInfo, tmbInfoSize, specialPages, specialPagesSize);
  ClearOutputs(fax, faxSize, tmbInfo, tmbInfoSize, specialPages, specialPagesSize);
  if (!extension || !sizes) return 0;
  if (fileName) {
    return STORE_ReadBundleFile(fileName, fax, faxSize, extension, tmbInfo, tmbInfoSize, specialPages,
                                specialPagesSize);
  }
  if (!printer) return 0;
  // The extension changes only when the whole bundle could be read.
  Block work(BUNDLE_EXTENSION_BYTES);
  if (!work.p) return 0;
  memcpy(work.p, extension, BUNDLE_EXTENSION_BYTES);
  Outputs o;
  void* faxList = nullptr;
  void* tmb = nullptr;
  void* sp = nullptr;
  const bool ok = STORE_ReadNDevValue(printer, model, storeKind, fax ? &faxList : nullptr, &o.faxSize, work.p);
  o.fax = static_cast<BYTE*>(faxList);
  if (!ok) return 0;
  const bool tmbOk = STORE_ReadTmbInfoValue(printer, model, storeKind, &tmb, &o.tmbSize);
  o.tmb = static_cast<BYTE*>(tmb);
  if (!tmbOk) return 0;
  const bool spOk = STORE_ReadSpInfoValue(printer, model, storeKind, &sp, &o.spSize);
  o.sp = static_cast<BYTE*>(sp);
  if (!spOk) return 0;
  memcpy(extension, work.p, BUNDLE_EXTENSION_BYTES);
  return HandOver(o, fax, faxSize, tmbInfo, tmbInfoSize, specialPages, specialPagesSize) ? 1 : 0;
}

BOOL DM_GetDefaultDeviceSettings(HANDLE printer, void* extension) {
  if (!printer || !extension) return FALSE;
  Block devmode(DM_FULL_SIZE);
  if (!devmode.p) return FALSE;
  ScopedModel model(printer);
  if (!model.model) return FALSE;
  // The fill answers with its last feature's result; the groups it could
  // fill are the model's defaults all the same, the rest stays zero.
  DM_FillDefaults(model.model, devmode.p, nullptr, DM_DEFAULTS_DEVICE_NAME);
  memcpy(extension, devmode.p + (DM_AREA0_SIZE), BUNDLE_EXTENSION_BYTES);
  return TRUE;
}

}  // extern "C"
