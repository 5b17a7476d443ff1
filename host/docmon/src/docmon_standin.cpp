// A document monitor client API library that does nothing but record: every
// entry point the driver binds is here, the ones it calls keep what they are
// given. The job data is copied at the call (the driver's buffers are gone
// afterwards); the layout sizes are the ones the driver sends.
#include <cstring>
#include <vector>

#include "docmon_standin.h"

namespace {

DOCMON_STANDIN_CONFIG g_config;
std::vector<DOCMON_STANDIN_CALL> g_calls;
bool g_configured = false;

const DOCMON_STANDIN_CONFIG& Config() {
  if (!g_configured) DocMonStandIn_Reset(nullptr);
  return g_config;
}

DOCMON_STANDIN_CALL& Record(const char* name, HANDLE handle) {
  DOCMON_STANDIN_CALL call{};
  std::strncpy(call.name, name, sizeof(call.name) - 1);
  call.handle = reinterpret_cast<uintptr_t>(handle);
  g_calls.push_back(call);
  return g_calls.back();
}

#ifndef DOCMON_STANDIN_WITHOUT_EX
const BYTE* PointerAt(const BYTE* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return reinterpret_cast<const BYTE*>(static_cast<uintptr_t>(v));
}
#endif

BOOL CreateId(const char* name, HANDLE handle, LPSTR buffer, const char* id) {
  Record(name, handle);
  if (!Config().createIdsOk) return FALSE;
  std::strcpy(buffer, id);
  return TRUE;
}

}  // namespace

extern "C" {

PCL_EXPORT void DocMonStandIn_Reset(const DOCMON_STANDIN_CONFIG* config) {
  g_calls.clear();
  if (config != nullptr) {
    g_config = *config;
  } else {
    g_config = DOCMON_STANDIN_CONFIG{};
    g_config.handle = 0x5A5A;
    g_config.createIdsOk = TRUE;
    std::strcpy(g_config.clientId, "C0001");
    std::strcpy(g_config.jobId, "J0042");
    g_config.setDataOk = TRUE;
    g_config.execOk = TRUE;
    g_config.uninitializeOk = TRUE;
  }
  g_configured = true;
}

PCL_EXPORT DWORD DocMonStandIn_CallCount(void) { return static_cast<DWORD>(g_calls.size()); }

PCL_EXPORT BOOL DocMonStandIn_GetCall(DWORD index, DOCMON_STANDIN_CALL* call) {
  if (index >= g_calls.size() || call == nullptr) return FALSE;
  *call = g_calls[index];
  return TRUE;
}

PCL_EXPORT HANDLE JdmInitializeDocMon(DWORD reserved) {
  Record("JdmInitializeDocMon", reinterpret_cast<HANDLE>(static_cast<uintptr_t>(reserved)));
  return reinterpret_cast<HANDLE>(Config().handle);
}

PCL_EXPORT BOOL JdmUnInitializeDocMon(HANDLE client) {
  Record("JdmUnInitializeDocMon", client);
  return Config().uninitializeOk;
}

PCL_EXPORT BOOL JdmCreateClientId(HANDLE client, LPSTR buffer) {
  return CreateId("JdmCreateClientId", client, buffer, Config().clientId);
}

PCL_EXPORT BOOL JdmCreateJobId(HANDLE client, LPSTR buffer) {
  return CreateId("JdmCreateJobId", client, buffer, Config().jobId);
}

#ifndef DOCMON_STANDIN_WITHOUT_EX
// The current layout: 608 bytes that point to one 812-byte job entry.
PCL_EXPORT BOOL JdmSetJdmDataEx(HANDLE client, const void* data) {
  DOCMON_STANDIN_CALL& call = Record("JdmSetJdmDataEx", client);
  const BYTE* bytes = static_cast<const BYTE*>(data);
  call.dataBytes = 608;
  std::memcpy(call.data, bytes, 608);
  const BYTE* entry = PointerAt(bytes + 600);
  if (entry != nullptr) {
    call.entryBytes = DOCMON_STANDIN_ENTRY_BYTES;
    std::memcpy(call.entry, entry, DOCMON_STANDIN_ENTRY_BYTES);
  }
  return Config().setDataOk;
}
#endif

// The older layout: 536 bytes and one 660-byte entry in one block.
PCL_EXPORT BOOL JdmSetJdmData(HANDLE client, const void* data) {
  DOCMON_STANDIN_CALL& call = Record("JdmSetJdmData", client);
  call.dataBytes = DOCMON_STANDIN_DATA_BYTES;
  std::memcpy(call.data, data, DOCMON_STANDIN_DATA_BYTES);
  return Config().setDataOk;
}

PCL_EXPORT BOOL JdmExecDocMon(HANDLE client) {
  Record("JdmExecDocMon", client);
  return Config().execOk;
}

// Bound by the driver but never called by it: recorded all the same.
PCL_EXPORT BOOL JdmSetGroupStyle(HANDLE client) { return Record("JdmSetGroupStyle", client), TRUE; }
PCL_EXPORT BOOL JdmSetJobId(HANDLE client) { return Record("JdmSetJobId", client), TRUE; }
PCL_EXPORT BOOL JdmSetDestinationCount(HANDLE client) { return Record("JdmSetDestinationCount", client), TRUE; }
PCL_EXPORT BOOL JdmSetPortName(HANDLE client) { return Record("JdmSetPortName", client), TRUE; }
PCL_EXPORT BOOL JdmSetFriendlyName(HANDLE client) { return Record("JdmSetFriendlyName", client), TRUE; }
PCL_EXPORT BOOL JdmSetParamStyle(HANDLE client) { return Record("JdmSetParamStyle", client), TRUE; }
PCL_EXPORT BOOL JdmExecDocMonPreferences(HANDLE client) { return Record("JdmExecDocMonPreferences", client), TRUE; }
PCL_EXPORT BOOL JdmSetJobDestinations(HANDLE client) { return Record("JdmSetJobDestinations", client), TRUE; }
PCL_EXPORT BOOL JdmExecDocMonWithStatus(HANDLE client) { return Record("JdmExecDocMonWithStatus", client), TRUE; }
PCL_EXPORT BOOL JdmExecDocMonPreferencesWithStatus(HANDLE client) {
  return Record("JdmExecDocMonPreferencesWithStatus", client), TRUE;
}

}  // extern "C"
