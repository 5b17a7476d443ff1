// The status library's exported C functions: each checks its session handle
// against the live sessions and its arguments, then asks the session.
#include <cstring>
#include <mutex>
#include <new>
#include <set>

#include "zrt_api.h"
#include "zrt_session.h"

using zrt::Session;

namespace {

// Guards the set below and nothing else. It is held while a handle is looked up, added or removed,
// not while a session talks to a printer.
std::mutex g_lock;
// Holds the handles that ZRTInit gave out and ZRTUnInit has not taken back; use it with g_lock
// held. The set is made on first use and never freed, so a call that comes while the process shuts
// down still finds it.
std::set<Session*>& Live() {
  static std::set<Session*>* s = new std::set<Session*>;
  return *s;
}

// Turns a caller's handle into a session, or nullptr. The pointer is compared with the live ones
// and not followed, so looking up a null or ended handle reads no freed memory. The lock ends with
// the lookup, so a slow printer on one session does not hold up calls on another.
Session* Find(ZRT_SESSION handle) {
  std::lock_guard<std::mutex> l(g_lock);
  auto* s = static_cast<Session*>(handle);
  return Live().count(s) ? s : nullptr;
}

// A longer text is cut, not refused: with a `max` of 256, a filter of 300 bytes keeps its first
// 256. The scan stops at `max` even when no NUL comes before it.
std::string Text(const char* s, size_t max = 4096) { return s ? std::string(s, strnlen(s, max)) : std::string(); }

}  // namespace

// The caller's handle is set to null before the allocation, so running out of memory leaves no
// stale handle behind. The nothrow form turns that failure into an error code instead of an
// exception in a C caller.
PCL_EXPORT int32_t ZRTInit(ZRT_SESSION* session) {
  if (session == nullptr) return ZRT_ERR_ARGUMENT;
  *session = nullptr;
  auto* s = new (std::nothrow) Session;
  if (s == nullptr) return ZRT_ERR_NO_MEMORY;
  std::lock_guard<std::mutex> l(g_lock);
  // The session must be in the set before the caller has its address, since Find refuses a handle
  // that is not there.
  Live().insert(s);
  *session = s;
  return ZRT_OK;
}

// Removing the handle decides who deletes the session: of two calls with the same handle, one
// erases it and the other gets an argument error, so nothing is deleted twice.
PCL_EXPORT int32_t ZRTUnInit(ZRT_SESSION session) {
  auto* s = static_cast<Session*>(session);
  {
    std::lock_guard<std::mutex> l(g_lock);
    if (!Live().erase(s)) return ZRT_ERR_ARGUMENT;
  }
  // Done after the lock is released, so that tearing a session down does not block calls on the
  // others.
  delete s;
  return ZRT_OK;
}

// Session::SetCommunity matches the command name and only stores the value; the next
// initialisation, search or cancel picks it up.
PCL_EXPORT int32_t ZRTCommandString(ZRT_SESSION session, const char* command, const char* value, uint32_t* length) {
  Session* s = Find(session);
  if (!s || !command || !value || !length) return ZRT_ERR_ARGUMENT;
  // The length may count the NUL or not; the text ends at the first NUL.
  const std::string v(value, strnlen(value, *length));
  return s->SetCommunity(command, v);
}

// No command takes an integer, so a call with a good handle and a name gets "unknown name"
// whatever the name is.
PCL_EXPORT int32_t ZRTCommandInteger(ZRT_SESSION session, const char* command, int32_t) {
  if (!Find(session) || !command) return ZRT_ERR_ARGUMENT;
  return ZRT_ERR_UNKNOWN_NAME;
}

PCL_EXPORT int32_t ZRTInitDevice(ZRT_SESSION session, const char* address, int32_t transport, int32_t timeoutMs,
                                 int32_t retries) {
  Session* s = Find(session);
  if (!s || !address) return ZRT_ERR_ARGUMENT;
  // Community access needs no security block. The community sent is the one stored before this
  // call, so ZRTCommandString has to come first.
  return s->InitDevice(Text(address), transport, STAT_SNMP_COMMUNITY, nullptr, timeoutMs, retries);
}

PCL_EXPORT int32_t ZRTInitDeviceEx(ZRT_SESSION session, const char* address, int32_t transport, int32_t version,
                                   const STAT_SECURITY_BLOCK* security, int32_t timeoutMs, int32_t retries) {
  Session* s = Find(session);
  if (!s || !address) return ZRT_ERR_ARGUMENT;
  // A null security block is passed on as it is: the session refuses it for SNMPv3 and does
  // without it for community access.
  return s->InitDevice(Text(address), transport, version, security, timeoutMs, retries);
}

PCL_EXPORT int32_t ZRTRefreshOptions(ZRT_SESSION session) {
  Session* s = Find(session);
  return s ? s->RefreshOptions() : ZRT_ERR_ARGUMENT;
}

PCL_EXPORT int32_t ZRTGetOptionValueBoolean(ZRT_SESSION session, const char* name, uint16_t, BOOL* value) {
  if (!Find(session) || !name || !value) return ZRT_ERR_ARGUMENT;
  return ZRT_ERR_UNKNOWN_NAME;  // the standard MIBs give no yes-or-no option
}

PCL_EXPORT int32_t ZRTGetOptionValueInteger(ZRT_SESSION session, const char* name, uint16_t index, int32_t* value) {
  Session* s = Find(session);
  if (!s || !name || !value) return ZRT_ERR_ARGUMENT;
  // Integer options are asked of the printer during this call, whereas string options come from
  // the copy made by the last refresh.
  return s->OptionInteger(Text(name), index, value);
}

PCL_EXPORT int32_t ZRTGetOptionValueUInteger(ZRT_SESSION session, const char* name, uint16_t index, uint32_t* value) {
  Session* s = Find(session);
  if (!s || !name || !value) return ZRT_ERR_ARGUMENT;
  // Read into a local first, so the caller's value stays as it was when the option cannot be read.
  int32_t v = 0;
  const int32_t r = s->OptionInteger(Text(name), index, &v);
  if (r == ZRT_OK) *value = static_cast<uint32_t>(v);
  return r;
}

PCL_EXPORT int32_t ZRTGetOptionValueString(ZRT_SESSION session, const char* name, uint16_t index, char* value) {
  Session* s = Find(session);
  if (!s || !name || !value) return ZRT_ERR_ARGUMENT;
  std::string v;
  const int32_t r = s->OptionString(Text(name), index, &v);
  // The caller's buffer must hold 256 bytes, as no size is passed in. It is left untouched on
  // failure.
  if (r == ZRT_OK) zrt::CopyText(value, 256, v);
  return r;
}

PCL_EXPORT int16_t ZRTTransportAvailable(int32_t transport) {
  return transport == STAT_TRANSPORT_IPV4 || transport == STAT_TRANSPORT_IPV6 ? 1 : 0;
}

// The text is matched against the printer's model descriptions, not looked up as an identifier. 0
// stands for "no match" and also for a bad handle, an unbound session or a printer that does not
// answer.
PCL_EXPORT int16_t ZRTIsSupportedOID(ZRT_SESSION session, const char* oid) {
  Session* s = Find(session);
  return s && oid && s->IsSupportedOid(Text(oid, 1024)) ? 1 : 0;
}

PCL_EXPORT int32_t ZRTFindDeviceSNMP(ZRT_SESSION session, const char* address, int32_t transport, int32_t timeoutMs,
                                     int32_t retries, uint32_t* count) {
  Session* s = Find(session);
  if (!s || !address || !count) return ZRT_ERR_ARGUMENT;
  return s->Find(Text(address), transport, STAT_SNMP_COMMUNITY, nullptr, timeoutMs, retries, count);
}

PCL_EXPORT int32_t ZRTFindDeviceSNMPEx(ZRT_SESSION session, const char* address, int32_t transport, int32_t version,
                                       const STAT_SECURITY_BLOCK* security, int32_t timeoutMs, int32_t retries,
                                       uint32_t* count) {
  Session* s = Find(session);
  if (!s || !address || !count) return ZRT_ERR_ARGUMENT;
  // Checked here because Session::Find, unlike InitDevice, does not itself refuse SNMPv3 without a
  // security block.
  if (version == STAT_SNMP_V3 && !security) return ZRT_ERR_ARGUMENT;
  return s->Find(Text(address), transport, version, security, timeoutMs, retries, count);
}

PCL_EXPORT int32_t ZRTFindAddFilter(ZRT_SESSION session, const char* filter) {
  Session* s = Find(session);
  if (!s || !filter) return ZRT_ERR_ARGUMENT;
  // Session::Find weighs the filters while it builds its list, so they have to be set before the
  // search and do not thin out a list already found.
  s->AddFilter(Text(filter, 256));
  return ZRT_OK;
}

PCL_EXPORT int32_t ZRTFindExcludeFilter(ZRT_SESSION session, const char* filter) {
  Session* s = Find(session);
  if (!s || !filter) return ZRT_ERR_ARGUMENT;
  s->AddExclude(Text(filter, 256));
  return ZRT_OK;
}

PCL_EXPORT void ZRTFindClearFilter(ZRT_SESSION session) {
  if (Session* s = Find(session)) s->ClearFilters();
}

PCL_EXPORT void ZRTFindClearExcludeFilter(ZRT_SESSION session) {
  if (Session* s = Find(session)) s->ClearExcludes();
}

PCL_EXPORT int32_t ZRTFindResetPosition(ZRT_SESSION session) {
  Session* s = Find(session);
  if (!s) return ZRT_ERR_ARGUMENT;
  s->ResetFindPosition();
  return ZRT_OK;
}

PCL_EXPORT int16_t ZRTGetDeviceNext(ZRT_SESSION session, char* address, char* name, char* description,
                                    char* objectId) {
  Session* s = Find(session);
  zrt::FoundDevice d;
  // NextFound stands last because it moves the position on: a call with a null buffer fails before
  // it and loses no device. The result 0 means a bad argument as well as the end of the list.
  if (!s || !address || !name || !description || !objectId || !s->NextFound(&d)) return 0;
  // The sizes are a contract with the caller: 48 bytes for the address and 256 for each of the
  // other three.
  zrt::CopyText(address, 48, d.address);
  zrt::CopyText(name, 256, d.name);
  zrt::CopyText(description, 256, d.description);
  zrt::CopyText(objectId, 256, d.objectId);
  return 1;
}

// Defines an export that has the session read a table from the printer and report its number of
// rows. The session keeps the rows for the item calls below.
#define ZRT_COUNT_CALL(NAME, METHOD)                                  \
  PCL_EXPORT int32_t NAME(ZRT_SESSION session, uint32_t* count) {     \
    Session* s = Find(session);                                       \
    if (!s || !count) return ZRT_ERR_ARGUMENT;                        \
    return s->METHOD(count);                                          \
  }
// Defines an export that copies out one row kept by the matching count call, so the count has to
// be asked first. Indexes run from 0; one past the end is an argument error from the session.
#define ZRT_ITEM_CALL(NAME, METHOD, RECORD)                                      \
  PCL_EXPORT int32_t NAME(ZRT_SESSION session, uint32_t index, RECORD* record) { \
    Session* s = Find(session);                                                  \
    if (!s || !record) return ZRT_ERR_ARGUMENT;                                  \
    return s->METHOD(index, record);                                             \
  }

ZRT_COUNT_CALL(ZRTGetNumberOfDeviceInfo, CountDevices)
ZRT_ITEM_CALL(ZRTGetDeviceInfo, Device, STAT_DEVICE_RECORD)
ZRT_COUNT_CALL(ZRTGetNumberOfAlertInfo, CountAlerts)
ZRT_ITEM_CALL(ZRTGetAlertInfo, Alert, STAT_ALERT_RECORD)
ZRT_ITEM_CALL(ZRTGetJobInfo, Job, STAT_JOB_RECORD)
ZRT_COUNT_CALL(ZRTGetNumberOfInputTrayInfo, CountTrays)
ZRT_ITEM_CALL(ZRTGetInputTrayInfo, Tray, STAT_TRAY_RECORD)
ZRT_COUNT_CALL(ZRTGetNumberOfTonerInfo, CountToners)
ZRT_ITEM_CALL(ZRTGetTonerInfo, Toner, STAT_TONER_RECORD)

PCL_EXPORT int32_t ZRTGetNumberOfJobInfo(ZRT_SESSION session, int32_t list, uint32_t* count) {
  Session* s = Find(session);
  if (!s || !count) return ZRT_ERR_ARGUMENT;
  // Written out because of the extra `list` argument. The rows that ZRTGetJobInfo hands out belong
  // to the list counted last.
  return s->CountJobs(list, count);
}

PCL_EXPORT int32_t ZRTGetPrinterInfo(ZRT_SESSION session, STAT_PRINTER_RECORD* record) {
  Session* s = Find(session);
  if (!s || !record) return ZRT_ERR_ARGUMENT;
  // Needs no count call before it: the record is read from the printer each time.
  return s->PrinterInfo(record);
}

PCL_EXPORT int32_t ZRTCancelJob(ZRT_SESSION session, const char* jobId) {
  Session* s = Find(session);
  if (!s || !jobId) return ZRT_ERR_ARGUMENT;
  // The session checks that the identifier is a decimal number and finds the job's set itself.
  return s->CancelJob(Text(jobId, 256));
}
