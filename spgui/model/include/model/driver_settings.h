// The settings of the plug-in device model: seven preservation stores, one
// per kind of storage (device mode, printer data, the user's document,
// printer and print-time information, beside the device mode, temporary),
// asked in index order for every value, and the save and load passes that
// move their values to and from their storage places.
#pragma once

#include <cstdint>
#include <memory>

#include "model/conversions.h"
#include "model/description.h"
#include "model/preservation.h"
#include "win/types.h"

namespace Qzpf {

enum : uint32_t {
  kStoreDevmode = 0,
  kStorePrinterData = 1,
  kStoreDocProperty = 2,
  kStorePrinterProperty = 3,
  kStorePopup = 4,
  kStoreNonDev = 5,
  kStoreTemporary = 6,
  kStoreCount = 7,
};

// Where store 0's values begin inside the device-mode block given to
// AttachDevmode: the block's first bytes are its header.
constexpr uint32_t kDevmodeStoreOffset = 28;

struct StoreKind {
  uint32_t index;
  const char* kindName;
  const char* subKindName;  // null when the kind has none
};
// The seven rows, in index order.
const StoreKind* StoreKindTable();

// One memory block behind a store.
class CPreservingMemory {
 public:
  CPreservingMemory() = default;
  virtual ~CPreservingMemory() { Reset(); }
  CPreservingMemory(const CPreservingMemory&) = delete;
  CPreservingMemory& operator=(const CPreservingMemory&) = delete;
  // Frees an owned buffer (wiped first) and forgets it.
  void Reset();
  void Own(uint32_t size);
  void Borrow(uint8_t* buffer, uint32_t size);
  uint8_t* Buffer() const { return buffer_; }
  uint32_t Size() const { return size_; }

 private:
  uint8_t* buffer_ = nullptr;
  uint32_t size_ = 0;
  bool owned_ = false;
};

class CPrinterDriverSettings {
 public:
  // Builds and initialises the stores, lays out each store's features,
  // gives every store but the device mode's a zeroed buffer of its own, and
  // attaches the device-mode block (may be null).
  CPrinterDriverSettings(CDeviceDescription_PlugIn* description, void* devmode);
  virtual ~CPrinterDriverSettings();
  CPrinterDriverSettings(const CPrinterDriverSettings&) = delete;
  CPrinterDriverSettings& operator=(const CPrinterDriverSettings&) = delete;

  // Store 0's buffer: the block from byte 28, as long as its layout. The
  // block must stay valid until it is replaced.
  virtual void AttachDevmode(void* devmode);
  // The value of the first store that knows the feature, decoded from hex
  // pairs: 0; E_FAIL for a bad digit or a feature no store knows;
  // E_OUTOFMEMORY with the needed count in *size when the buffer is small.
  virtual HRESULT GetBinary(const char* feature, void* buffer, uint32_t* size);
  // The value text of the first store that knows the feature. With a device
  // mode given, store 0 is not asked.
  virtual HRESULT GetText(const void* devmode, uint32_t size, const char* feature, const char** text);
  virtual HRESULT SetBinary(const char* feature, const void* data, uint32_t size);
  virtual HRESULT SetText(const void* devmode, uint32_t size, const char* feature, const char* text);
  // Passes of types 0 to 5 (each store's storage kind from the type's
  // table row); true always.
  virtual bool Save(HANDLE printer, uint32_t type);
  virtual bool Load(HANDLE printer, uint32_t type);
  // Whether a query asks store `index`, and with which buffer (null: the
  // store's own).
  virtual bool SelectStore(const void* devmode, uint32_t size, uint32_t index, uint8_t** buffer);

  CPreservation* Store(uint32_t index) const { return index < kStoreCount ? stores_[index].get() : nullptr; }

 private:
  template <class Operation>
  HRESULT FirstStore(const void* devmode, uint32_t size, Operation op);
  void CopyProperties(bool load);

  std::unique_ptr<CPreservation> stores_[kStoreCount];
  CPreservingMemory blocks_[kStoreCount];
};

}  // namespace Qzpf
