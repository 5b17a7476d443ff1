#include "dll_loader.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "module_state.h"
#include "plat/sysroot.h"
#include "zrt_api.h"

namespace devprobe {
namespace {

constexpr size_t kMaxPath = 259;

// A path in the layer's form with a drive ("C:\...") or a host path from
// the root is taken as it is; anything else is a name beside devprobe.
std::string LibraryPath(const char* name) {
  if (!name) return std::string();
  const std::string text = name;
  if (text.size() > 1 && text[1] == ':') {
    if (text.size() > kMaxPath) return std::string();
    return plat::ToHostPath(plat::Utf8ToWide(text));
  }
  if (!text.empty() && text[0] == '/') return text.size() > kMaxPath ? std::string() : text;
  const std::string& folder = ModuleFolder();
  if (folder.size() + text.size() > kMaxPath - 1) return std::string();
  return folder + text;
}

// The one lock of all address-library bindings of the process: at most one
// lookup runs at a time, and no lookup meets an unload.
std::recursive_mutex& AddressLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace

CDllLoader::CDllLoader(const char* name) : path_(LibraryPath(name)) {}

CDllLoader::~CDllLoader() {
  // The derived destructors have unloaded already; this frees a module
  // that a derived class left behind without calling it.
  if (module_) FreeLibrary(module_);
}

bool CDllLoader::Load() {
  if (!module_ && !path_.empty()) {
    module_ = LoadLibraryExW(plat::ToWinPath(path_).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ResetEntryPoints();
  }
  return module_ != nullptr;
}

void CDllLoader::Unload() {
  if (!module_) return;
  ResetEntryPoints();
  FreeLibrary(module_);
  module_ = nullptr;
}

void* CDllLoader::Resolve(const char* name) const {
  return module_ ? reinterpret_cast<void*>(GetProcAddress(module_, name)) : nullptr;
}

// ---- status library ----

template <typename F>
F COrreryDll::Entry(int slot, const char* name) {
  if (!Load()) return nullptr;
  if (!entries_[slot]) entries_[slot] = Resolve(name);
  return reinterpret_cast<F>(entries_[slot].load());
}

void COrreryDll::ResetEntryPoints() {
  for (auto& e : entries_) e = nullptr;
}

#define ZRT_ENTRY(slot, fn) Entry<decltype(&fn)>(slot, #fn)

int32_t COrreryDll::Init(ZrtSession* session) {
  auto f = ZRT_ENTRY(0, ZRTInit);
  return Store(f ? f(session) : -1);
}

void COrreryDll::UnInit(ZrtSession session) {
  if (auto f = ZRT_ENTRY(1, ZRTUnInit)) f(session);
}

int32_t COrreryDll::CommandString(ZrtSession session, const char* command, char* value, uint32_t* size) {
  auto f = ZRT_ENTRY(2, ZRTCommandString);
  return f ? f(session, command, value, size) : -1;
}

int32_t COrreryDll::FindAddFilter(ZrtSession session, const char* filter) {
  auto f = ZRT_ENTRY(3, ZRTFindAddFilter);
  return Store(f ? f(session, filter) : -1);
}

void COrreryDll::FindClearFilter(ZrtSession session) {
  if (auto f = ZRT_ENTRY(4, ZRTFindClearFilter)) f(session);
}

int32_t COrreryDll::FindExcludeFilter(ZrtSession session, const char* filter) {
  auto f = ZRT_ENTRY(5, ZRTFindExcludeFilter);
  return Store(f ? f(session, filter) : -1);
}

void COrreryDll::FindClearExcludeFilter(ZrtSession session) {
  if (auto f = ZRT_ENTRY(6, ZRTFindClearExcludeFilter)) f(session);
}

int32_t COrreryDll::FindDeviceSNMPEx(ZrtSession session, const char* address, int32_t transport, int32_t version,
                                     const STAT_SECURITY_BLOCK& security, uint32_t timeoutMs, uint32_t retries,
                                     uint32_t* found) {
  auto f = ZRT_ENTRY(7, ZRTFindDeviceSNMPEx);
  // The library gets a copy: it may not change the device object's block.
  STAT_SECURITY_BLOCK copy = security;
  return Store(f ? f(session, address, transport, version, &copy, static_cast<int32_t>(timeoutMs),
                     static_cast<int32_t>(retries), found)
                 : -1);
}

bool COrreryDll::GetDeviceNext(ZrtSession session, char* address, char* name, char* description, char* objectId) {
  auto f = ZRT_ENTRY(8, ZRTGetDeviceNext);
  return f && f(session, address, name, description, objectId) != 0;
}

int32_t COrreryDll::InitDeviceEx(ZrtSession session, const char* address, int32_t transport, int32_t version,
                                 const STAT_SECURITY_BLOCK& security, uint32_t timeoutMs, uint32_t retries) {
  auto f = ZRT_ENTRY(9, ZRTInitDeviceEx);
  STAT_SECURITY_BLOCK copy = security;
  return Store(f ? f(session, address, transport, version, &copy, static_cast<int32_t>(timeoutMs),
                     static_cast<int32_t>(retries))
                 : -1);
}

bool COrreryDll::IsSupportedOID(ZrtSession session, const char* oid) {
  // A library that cannot say whether it knows the model does not get to
  // connect to it.
  auto f = ZRT_ENTRY(10, ZRTIsSupportedOID);
  return f && f(session, oid) != 0;
}

int32_t COrreryDll::RefreshOptions(ZrtSession session) {
  auto f = ZRT_ENTRY(11, ZRTRefreshOptions);
  return Store(f ? f(session) : -1);
}

int32_t COrreryDll::GetOptionBoolean(ZrtSession session, const char* name, uint16_t index, BOOL* value) {
  auto f = ZRT_ENTRY(12, ZRTGetOptionValueBoolean);
  return Store(f ? f(session, name, index, value) : -1);
}

int32_t COrreryDll::GetOptionInteger(ZrtSession session, const char* name, uint16_t index, int32_t* value) {
  auto f = ZRT_ENTRY(13, ZRTGetOptionValueInteger);
  return Store(f ? f(session, name, index, value) : -1);
}

int32_t COrreryDll::GetOptionUInteger(ZrtSession session, const char* name, uint16_t index, uint32_t* value) {
  auto f = ZRT_ENTRY(14, ZRTGetOptionValueUInteger);
  return Store(f ? f(session, name, index, value) : -1);
}

int32_t COrreryDll::GetOptionString(ZrtSession session, const char* name, uint16_t index, char* value) {
  auto f = ZRT_ENTRY(15, ZRTGetOptionValueString);
  return Store(f ? f(session, name, index, value) : -1);
}

bool COrreryDll::TransportAvailable(int32_t transport) {
  auto f = ZRT_ENTRY(16, ZRTTransportAvailable);
  return f && f(transport) != 0;
}

int32_t COrreryDll::GetNumberOfInputTrayInfo(ZrtSession session, uint32_t* count) {
  auto f = ZRT_ENTRY(17, ZRTGetNumberOfInputTrayInfo);
  return Store(f ? f(session, count) : -1);
}

int32_t COrreryDll::GetInputTrayInfo(ZrtSession session, uint32_t index, STAT_TRAY_RECORD* record) {
  auto f = ZRT_ENTRY(18, ZRTGetInputTrayInfo);
  return Store(f ? f(session, index, record) : -1);
}

#undef ZRT_ENTRY

// ---- address library ----

typedef int32_t(WINAPI* AddressLookupFn)(const char* port, char* address);
typedef void(WINAPI* WaitThreadsFn)();

int32_t AddressKindOfResult(int32_t result) {
  switch (result) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 3: return 3;
    default: return 0;
  }
}

CAddResoDll::CAddResoDll(const char* name) : CDllLoader(name) { Load(); }

CAddResoDll::~CAddResoDll() { Unload(); }

bool CAddResoDll::Load() {
  std::lock_guard<std::recursive_mutex> hold(AddressLock());
  return CDllLoader::Load();
}

void CAddResoDll::Unload() {
  std::lock_guard<std::recursive_mutex> hold(AddressLock());
  if (!loaded()) return;
  // The library's own threads must end before its code goes away.
  if (auto wait = reinterpret_cast<WaitThreadsFn>(Resolve("WaitForRunningThreads"))) wait();
  CDllLoader::Unload();
}

void CAddResoDll::ResetEntryPoints() {
  std::lock_guard<std::recursive_mutex> hold(AddressLock());
  for (auto& e : entries_) e = nullptr;
}

int32_t CAddResoDll::Lookup(int slot, const char* symbol, const char* port, char* address, size_t size) {
  if (!address || size == 0) return 0;
  address[0] = '\0';
  std::lock_guard<std::recursive_mutex> hold(AddressLock());
  if (!Load()) return 0;
  if (!entries_[slot]) entries_[slot] = Resolve(symbol);
  auto f = reinterpret_cast<AddressLookupFn>(entries_[slot].load());
  if (!f) return 0;
  // The library writes at most 48 bytes (an address text); a larger
  // buffer of the caller is filled through a local one of that size.
  char local[256] = {0};
  const int32_t kind = AddressKindOfResult(f(port ? port : "", local));
  local[sizeof(local) - 1] = '\0';
  if (kind == 0) return 0;
  std::snprintf(address, size, "%s", local);
  return kind;
}

int32_t CAddResoDll::AddressFromPort(const char* port, char* address, size_t size) {
  return Lookup(0, "GetAddressFromPort", port, address, size);
}

int32_t CAddResoDll::IPAddressFromPort(const char* port, char* address, size_t size) {
  return Lookup(1, "GetIPAddressFromPort", port, address, size);
}

}  // namespace devprobe
