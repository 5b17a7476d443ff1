// Bindings of the two outside libraries the device probe calls: the status
// library (SNMP sessions, searches, option and tray reads) and the
// address-resolution library (port and host names into addresses).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "statinfo/stat_records.h"
#include "win/module.h"
#include "win/types.h"

namespace devprobe {

// Loads one library by path and forgets its entry points on unload.
class CDllLoader {
 public:
  // `name`: a path with a folder is used as it is, a bare file name is
  // looked for in devprobe's own folder. A path that does not fit the path
  // field (259 characters) leaves the path empty, so every load fails.
  explicit CDllLoader(const char* name);
  virtual ~CDllLoader();
  CDllLoader(const CDllLoader&) = delete;
  CDllLoader& operator=(const CDllLoader&) = delete;

  // Loads the library when it is not loaded; whether it is loaded now. A
  // failed load is tried again at the next call.
  virtual bool Load();
  // Forgets the entry points and frees the library when it is loaded.
  virtual void Unload();
  const std::string& path() const { return path_; }
  bool loaded() const { return module_ != nullptr; }

 protected:
  virtual void ResetEntryPoints() {}
  // The entry point `name`, null when the library lacks it.
  void* Resolve(const char* name) const;

 private:
  HMODULE module_ = nullptr;
  std::string path_;
};

typedef void* ZrtSession;

// The status library. Every wrapper loads the library first; the wrappers
// marked "stored" keep the library's result as the last result, which
// PROBE_MapResult turns into an export result. A library that cannot be
// loaded or lacks an entry point counts as the result -1.
class COrreryDll : public CDllLoader {
 public:
  explicit COrreryDll(const char* name) : CDllLoader(name) {}
  ~COrreryDll() override { Unload(); }

  int32_t lastResult() const { return lastResult_; }

  int32_t Init(ZrtSession* session);  // stored
  void UnInit(ZrtSession session);
  int32_t CommandString(ZrtSession session, const char* command, char* value, uint32_t* size);  // not stored
  int32_t FindAddFilter(ZrtSession session, const char* filter);                               // stored
  void FindClearFilter(ZrtSession session);
  int32_t FindExcludeFilter(ZrtSession session, const char* filter);  // stored
  void FindClearExcludeFilter(ZrtSession session);
  int32_t FindDeviceSNMPEx(ZrtSession session, const char* address, int32_t transport, int32_t version,
                           const STAT_SECURITY_BLOCK& security, uint32_t timeoutMs, uint32_t retries,
                           uint32_t* found);  // stored
  // address 48 bytes, the three texts 256 bytes each.
  bool GetDeviceNext(ZrtSession session, char* address, char* name, char* description, char* objectId);
  int32_t InitDeviceEx(ZrtSession session, const char* address, int32_t transport, int32_t version,
                       const STAT_SECURITY_BLOCK& security, uint32_t timeoutMs, uint32_t retries);  // stored
  // False when the library cannot be loaded or lacks the entry point.
  bool IsSupportedOID(ZrtSession session, const char* oid);
  int32_t RefreshOptions(ZrtSession session);  // stored
  int32_t GetOptionBoolean(ZrtSession session, const char* name, uint16_t index, BOOL* value);       // stored
  int32_t GetOptionInteger(ZrtSession session, const char* name, uint16_t index, int32_t* value);    // stored
  int32_t GetOptionUInteger(ZrtSession session, const char* name, uint16_t index, uint32_t* value);  // stored
  int32_t GetOptionString(ZrtSession session, const char* name, uint16_t index, char* value);        // stored
  bool TransportAvailable(int32_t transport);
  int32_t GetNumberOfInputTrayInfo(ZrtSession session, uint32_t* count);                    // stored
  int32_t GetInputTrayInfo(ZrtSession session, uint32_t index, STAT_TRAY_RECORD* record);  // stored

 protected:
  void ResetEntryPoints() override;

 private:
  template <typename F>
  F Entry(int slot, const char* name);
  int32_t Store(int32_t result) { return lastResult_ = result; }

  // A worker given up at a time-out may still call the library while the
  // caller does: the result and the entry points are shared atomically.
  std::atomic<int32_t> lastResult_{0};
  std::atomic<void*> entries_[19]{};
};

// The address-resolution library: loaded at construction; its lookups of
// the whole process run one at a time, and its threads are waited for
// before it is unloaded.
class CAddResoDll : public CDllLoader {
 public:
  explicit CAddResoDll(const char* name);
  ~CAddResoDll() override;

  bool Load() override;
  void Unload() override;
  // The address of a port or host name into `address` (`size` bytes): its
  // kind 1 IPv4/IPv6, 2 IPX, 3 and 4 further kinds, 0 when it fails.
  int32_t AddressFromPort(const char* port, char* address, size_t size);
  // The IP address of a port; kinds as above.
  int32_t IPAddressFromPort(const char* port, char* address, size_t size);

 protected:
  void ResetEntryPoints() override;

 private:
  int32_t Lookup(int slot, const char* symbol, const char* port, char* address, size_t size);
  std::atomic<void*> entries_[3]{};
};

// The address kind of an address library result: 0 -> 1, 1 -> 2, 2 -> 4,
// 3 -> 3, anything else 0 (failure).
int32_t AddressKindOfResult(int32_t result);

}  // namespace devprobe
