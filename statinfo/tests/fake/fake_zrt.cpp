// A scripted status library for the manager's tests: counts, records and
// results come from what the test sets through FakeZrt_Set, and every call
// is written to a log the test reads with FakeZrt_Log. Built as fakezrt3
// (old job records), fakezrt4 and fakezrt5.
#include <cstring>
#include <string>

#include "statinfo/stat_records.h"
#include "win/types.h"

typedef void* ZRT_SESSION;

namespace {
struct State {
  uint32_t counts[8] = {0};  // alerts, active, completed, trays, toners, devices
  std::string failOn;        // calls whose log text begins so answer `failResult`
  int32_t failResult = 0;
  int32_t calls = 0;
  int32_t list = 0;
  std::string log;
} g;
int token = 0;

int32_t Call(const std::string& what) {
  g.log += what + ";";
  ++g.calls;
  return !g.failOn.empty() && what.compare(0, g.failOn.size(), g.failOn) == 0 ? g.failResult : 0;
}
}  // namespace

// key: "alerts", "active", "completed", "trays", "toners", "failResult",
// "reset".
PCL_EXPORT void FakeZrt_Set(const char* key, int64_t value) {
  const std::string k = key;
  if (k == "reset") g = State();
  if (k == "alerts") g.counts[0] = static_cast<uint32_t>(value);
  if (k == "active") g.counts[1] = static_cast<uint32_t>(value);
  if (k == "completed") g.counts[2] = static_cast<uint32_t>(value);
  if (k == "trays") g.counts[3] = static_cast<uint32_t>(value);
  if (k == "toners") g.counts[4] = static_cast<uint32_t>(value);
  if (k == "failResult") g.failResult = static_cast<int32_t>(value);
}
// Calls whose log text begins with `prefix` answer the failure result.
PCL_EXPORT void FakeZrt_FailOn(const char* prefix) { g.failOn = prefix; }
PCL_EXPORT const char* FakeZrt_Log() { return g.log.c_str(); }

PCL_EXPORT int32_t ZRTInit(ZRT_SESSION* s) {
  *s = &token;
  return Call("Init");
}
PCL_EXPORT int32_t ZRTUnInit(ZRT_SESSION) { return Call("UnInit"); }
PCL_EXPORT int32_t ZRTCommandString(ZRT_SESSION, const char* c, const char* v, uint32_t* n) {
  return Call(std::string("Command ") + c + " " + v + " " + std::to_string(*n));
}
PCL_EXPORT int32_t ZRTInitDevice(ZRT_SESSION, const char* a, int32_t kind, int32_t t, int32_t r) {
  return Call("InitDevice " + std::string(a) + " " + std::to_string(kind) + " " + std::to_string(t) + " " +
              std::to_string(r));
}
PCL_EXPORT int32_t ZRTInitDeviceEx(ZRT_SESSION, const char* a, int32_t kind, int32_t v, const STAT_SECURITY_BLOCK*,
                                   int32_t t, int32_t r) {
  return Call("InitDeviceEx " + std::string(a) + " " + std::to_string(kind) + " " + std::to_string(v) + " " +
              std::to_string(t) + " " + std::to_string(r));
}
PCL_EXPORT int32_t ZRTRefreshOptions(ZRT_SESSION) { return Call("RefreshOptions"); }
PCL_EXPORT int32_t ZRTGetNumberOfAlertInfo(ZRT_SESSION, uint32_t* n) {
  *n = g.counts[0];
  return Call("Alerts");
}
PCL_EXPORT int32_t ZRTGetAlertInfo(ZRT_SESSION, uint32_t, STAT_ALERT_RECORD* r) {
  r->code = (8u << 16) | 808u;
  ++g.calls;
  return 0;  // not logged: there may be very many
}
PCL_EXPORT int32_t ZRTGetNumberOfJobInfo(ZRT_SESSION, int32_t list, uint32_t* n) {
  g.list = list;
  *n = g.counts[list == 1 ? 1 : 2];
  return Call("Jobs " + std::to_string(list));
}
PCL_EXPORT int32_t ZRTGetJobInfo(ZRT_SESSION, uint32_t index, void* record) {
  ++g.calls;
#ifdef FAKE_ZRT_OLD_LAYOUT
  auto* r = static_cast<STAT_OLD_JOB_RECORD*>(record);
#else
  auto* r = static_cast<STAT_JOB_RECORD*>(record);
  std::strcpy(r->identifierOnSystem, std::to_string(index).c_str());
  r->reason = 16;
#endif
  r->category = 8;
  r->state = 7;
  std::strcpy(r->kind, "print");
  std::strcpy(r->jobName, ("job " + std::to_string(index)).c_str());
  r->completion = STAT_DATE{2026, 12, 19, 10, static_cast<uint16_t>(index % 60), 0};
  return 0;
}
PCL_EXPORT int32_t ZRTGetNumberOfInputTrayInfo(ZRT_SESSION, uint32_t* n) {
  *n = g.counts[3];
  return Call("Trays");
}
PCL_EXPORT int32_t ZRTGetInputTrayInfo(ZRT_SESSION, uint32_t index, STAT_TRAY_RECORD* r) {
  r->kind = index == 1 ? STAT_TRAY_KIND_MANUAL : 3;
  std::memset(r->name, 'T', sizeof(r->name));  // no NUL: the manager must bound it
  return Call("Tray " + std::to_string(index));
}
PCL_EXPORT int32_t ZRTGetNumberOfTonerInfo(ZRT_SESSION, uint32_t* n) {
  *n = g.counts[4];
  return Call("Toners");
}
PCL_EXPORT int32_t ZRTGetTonerInfo(ZRT_SESSION, uint32_t, STAT_TONER_RECORD* r) {
  r->maxCapacity = 0;
  r->currentLevel = 50;
  std::memset(r->colorName, 'c', sizeof(r->colorName));
  ++g.calls;
  return 0;
}
PCL_EXPORT int32_t ZRTGetNumberOfDeviceInfo(ZRT_SESSION, uint32_t* n) {
  *n = 1;
  return Call("Devices");
}
PCL_EXPORT int32_t ZRTGetDeviceInfo(ZRT_SESSION, uint32_t, STAT_DEVICE_RECORD*) { return Call("Device"); }
PCL_EXPORT int32_t ZRTGetPrinterInfo(ZRT_SESSION, STAT_PRINTER_RECORD* r) {
  r->state = 3;
  return Call("Printer");
}
PCL_EXPORT int32_t ZRTCancelJob(ZRT_SESSION, const char* id) { return Call(std::string("Cancel ") + id); }
