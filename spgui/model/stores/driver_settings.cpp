// The seven settings stores of the plug-in device model and their passes.
#include "model/driver_settings.h"

#include <cstring>
#include <vector>

#include "model/device_portal.h"

namespace Qzpf {
namespace {

const StoreKind kStoreKinds[kStoreCount] = {
    {0, "OEMDM_MUST", nullptr},         {1, "PRINTERDATA", nullptr}, {2, "EXTERNAL", "DOC_PROPERTY"},
    {3, "EXTERNAL", "PRINTER_PROPERTY"}, {4, "EXTERNAL", "POPUP"},   {5, "OEMDM", nullptr},
    {6, "TEMPORARY", nullptr},
};

// Storage kind of each store, per pass type 0 to 5.
const int kSaveKinds[6][kStoreCount] = {
    {6, 0, 6, 1, 6, 6, 6}, {6, 6, 0, 6, 6, 0, 6}, {6, 6, 1, 6, 6, 1, 6},
    {6, 6, 1, 6, 6, 4, 6}, {6, 6, 6, 6, 1, 5, 6}, {2, 6, 6, 6, 6, 2, 6},
};
const int kLoadKinds[6][kStoreCount] = {
    {6, 0, 1, 1, 1, 6, 6}, {6, 0, 0, 1, 1, 0, 6}, {6, 0, 1, 1, 1, 1, 6},
    {6, 0, 1, 1, 1, 4, 6}, {6, 0, 1, 1, 1, 4, 6}, {2, 6, 6, 6, 6, 2, 6},
};
const int kNoKinds[kStoreCount] = {6, 6, 6, 6, 6, 6, 6};

std::unique_ptr<CPreservation> MakeStore(uint32_t index) {
  switch (index) {
    case kStoreDevmode:
      return std::make_unique<CPreservation_Devmode>();
    case kStorePrinterData:
      return std::make_unique<CPreservation_PrinterData_PS>();
    case kStoreDocProperty:
      return std::make_unique<CPreservation_UserInfo_DocProp>();
    case kStorePrinterProperty:
    case kStorePopup:
      return std::make_unique<CPreservation_UserInfo_UserOnly>();
    case kStoreNonDev:
      return std::make_unique<CPreservation_NonDev>();
    default:
      return std::make_unique<CPreservation_Temp>();
  }
}

}  // namespace

const StoreKind* StoreKindTable() { return kStoreKinds; }

void CPreservingMemory::Reset() {
  if (owned_ && buffer_) {
    volatile uint8_t* p = buffer_;
    for (uint32_t i = 0; i < size_; ++i) p[i] = 0;
    delete[] buffer_;
  }
  buffer_ = nullptr;
  size_ = 0;
  owned_ = false;
}

void CPreservingMemory::Own(uint32_t size) {
  Reset();
  buffer_ = new uint8_t[size ? size : 1]();
  size_ = size;
  owned_ = true;
}

void CPreservingMemory::Borrow(uint8_t* buffer, uint32_t size) {
  Reset();
  buffer_ = buffer;
  size_ = size;
}

CPrinterDriverSettings::CPrinterDriverSettings(CDeviceDescription_PlugIn* description, void* devmode) {
  for (uint32_t i = 0; i < kStoreCount; ++i) stores_[i] = MakeStore(i);
  for (uint32_t i = 0; i < kStoreCount; ++i) {
    CPreservation& store = *stores_[i];
    const bool wantsBuffer = store.Initialize(description, kStoreKinds[i].kindName, kStoreKinds[i].subKindName);
    const uint32_t laidOut = store.LayOutFeatures();
    // Store 0 lives inside the device mode; every other store with
    // features keeps its values in a block of its own.
    if (i != kStoreDevmode && (wantsBuffer || laidOut > 0)) {
      blocks_[i].Own(store.GetSize());
      store.AttachBuffer(blocks_[i].Buffer(), blocks_[i].Size());
    }
  }
  AttachDevmode(devmode);
}

CPrinterDriverSettings::~CPrinterDriverSettings() {
  for (auto& store : stores_) {
    store->Clear();
    store.reset();
  }
  for (auto& block : blocks_) block.Reset();
}

void CPrinterDriverSettings::AttachDevmode(void* devmode) {
  if (!devmode) return;
  CPreservation& store = *stores_[kStoreDevmode];
  blocks_[kStoreDevmode].Borrow(static_cast<uint8_t*>(devmode) + kDevmodeStoreOffset, store.GetSize());
  store.AttachBuffer(blocks_[kStoreDevmode].Buffer(), blocks_[kStoreDevmode].Size());
}

bool CPrinterDriverSettings::SelectStore(const void* devmode, uint32_t, uint32_t index, uint8_t** buffer) {
  if (buffer) *buffer = nullptr;
  if (index >= kStoreCount) return false;
  return !devmode || index != kStoreDevmode;
}

template <class Operation>
HRESULT CPrinterDriverSettings::FirstStore(const void* devmode, uint32_t size, Operation op) {
  HRESULT last = E_FAIL;
  for (uint32_t i = 0; i < kStoreCount; ++i) {
    uint8_t* buffer = nullptr;
    if (!SelectStore(devmode, size, i, &buffer)) continue;
    last = op(*stores_[i], buffer);
    if (last >= 0) return last;
  }
  return last;
}

HRESULT CPrinterDriverSettings::GetText(const void* devmode, uint32_t size, const char* feature, const char** text) {
  if (!feature || !text) return E_FAIL;
  return FirstStore(devmode, size, [&](CPreservation& store, uint8_t* buffer) {
    return store.GetValueText(buffer, feature, text);
  });
}

HRESULT CPrinterDriverSettings::SetText(const void* devmode, uint32_t size, const char* feature, const char* text) {
  if (!feature || !text) return E_FAIL;
  return FirstStore(devmode, size, [&](CPreservation& store, uint8_t* buffer) {
    return store.SetValueText(buffer, feature, text);
  });
}

HRESULT CPrinterDriverSettings::GetBinary(const char* feature, void* buffer, uint32_t* size) {
  if (!feature || !size) return E_FAIL;
  const char* text = nullptr;
  const HRESULT found = GetText(nullptr, 0, feature, &text);
  if (found < 0) return found;
  return DecodeHexBytes(text ? text : "", buffer, size);
}

HRESULT CPrinterDriverSettings::SetBinary(const char* feature, const void* data, uint32_t size) {
  if (!feature || (!data && size)) return E_FAIL;
  const NString hex = EncodeHexBytes(data, size);
  return SetText(nullptr, 0, feature, hex.c_str());
}

void CPrinterDriverSettings::CopyProperties(bool load) {
  CPreservation& devmode = *stores_[kStoreDevmode];
  CPreservation& nonDev = *stores_[kStoreNonDev];
  const char* text = nullptr;
  if (stores_[kStoreTemporary]->GetValueText(nullptr, "SettingName", &text) == S_OK && text) {
    devmode.SetProperty(u"SettingName", Utf8ToWide(text));
    nonDev.SetProperty(u"SettingName", Utf8ToWide(text));
  }
  if (devmode.GetValueText(nullptr, "DocPropFileName", &text) == S_OK && text)
    nonDev.SetProperty(u"DocPropFileName", Utf8ToWide(text));
  if (load && devmode.GetValueText(nullptr, "PrinterPreference", &text) == S_OK && text)
    nonDev.SetProperty(u"PrinterPreference", Utf8ToWide(text));
}

bool CPrinterDriverSettings::Save(HANDLE printer, uint32_t type) {
  const int* kinds = type < 6 ? kSaveKinds[type] : kNoKinds;
  CopyProperties(false);
  for (uint32_t i = 0; i < kStoreCount; ++i) stores_[i]->SaveValues(printer, kinds[i]);
  return true;
}

bool CPrinterDriverSettings::Load(HANDLE printer, uint32_t type) {
  const int* kinds = type < 6 ? kLoadKinds[type] : kNoKinds;
  CopyProperties(true);
  for (uint32_t i = 0; i < kStoreCount; ++i) stores_[i]->LoadValues(printer, kinds[i]);
  return true;
}

}  // namespace Qzpf
