// A status library for the device probe's tests: answers as its script
// says and records every call, so the tests see the order and arguments of
// the probe's calls (search passes, filters, community commands, refreshes).
// Built twice: once without ZRTIsSupportedOID.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "statinfo/stat_records.h"
#include "win/types.h"

namespace {

struct Found {
  std::string address, name;
};

struct State {
  std::mutex lock;
  std::set<int> transports{1};
  std::set<std::string> answers;                         // "<address> <version>" that InitDeviceEx accepts
  std::map<std::string, std::vector<Found>> finds;       // "<transport> <version>" -> printers
  std::map<intptr_t, std::vector<Found>> sessionFound;   // kept by the last search of a session
  std::map<intptr_t, std::string> bound;                 // session -> address
  bool refreshFails = false;
  int passDelayMs = 0;
  int probeDelayMs = 0;  // how long each device binding takes
  std::map<std::string, int32_t> integers;  // integer options of every bound printer
  std::map<std::string, int32_t> booleans;  // truth-value options
  struct Tray {
    int32_t kind = 0;
    int32_t feed = 0, crossFeed = 0;  // micrometres
    std::string type, colour;         // "-" for none
  };
  std::vector<Tray> trays;  // the printer's input trays
  intptr_t nextSession = 1;
  std::string log;
};

State& S() {
  static State s;
  return s;
}

void Log(const std::string& line) { S().log += line + "\n"; }

}  // namespace

// Script lines: "transports 1 5", "answer <address> <version>",
// "find <transport> <version> <address> <name>", "refresh-fails",
// "pass-delay <ms>", "probe-delay <ms>", "integer <name> <value>",
// "boolean <name> <0|1>",
// "tray <kind> [<feed> <cross-feed> [<media type> [<colour>]]]" (one line
// per input tray; sizes in micrometres, "-" for no name). Forgets the log and every session.
PCL_EXPORT void FakeZrt_Reset(const char* script) {
  std::lock_guard<std::mutex> g(S().lock);
  State& s = S();
  s.transports = {1};
  s.answers.clear();
  s.finds.clear();
  s.sessionFound.clear();
  s.bound.clear();
  s.refreshFails = false;
  s.passDelayMs = 0;
  s.probeDelayMs = 0;
  s.integers.clear();
  s.trays.clear();
  s.booleans.clear();
  s.log.clear();
  std::istringstream in(script ? script : "");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream w(line);
    std::string key;
    w >> key;
    if (key == "transports") {
      s.transports.clear();
      int t;
      while (w >> t) s.transports.insert(t);
    } else if (key == "answer") {
      std::string a, v;
      w >> a >> v;
      s.answers.insert(a + " " + v);
    } else if (key == "find") {
      std::string t, v, a, n;
      w >> t >> v >> a >> n;
      s.finds[t + " " + v].push_back({a, n});
    } else if (key == "refresh-fails") {
      s.refreshFails = true;
    } else if (key == "pass-delay") {
      w >> s.passDelayMs;
    } else if (key == "probe-delay") {
      w >> s.probeDelayMs;
    } else if (key == "integer") {
      std::string n;
      int32_t v = 0;
      w >> n >> v;
      s.integers[n] = v;
    } else if (key == "boolean") {
      std::string name;
      int32_t value = 0;
      w >> name >> value;
      s.booleans[name] = value;
    } else if (key == "tray") {
      State::Tray tray;
      w >> tray.kind >> tray.feed >> tray.crossFeed >> tray.type >> tray.colour;
      if (tray.type == "-") tray.type.clear();
      if (tray.colour == "-") tray.colour.clear();
      s.trays.push_back(tray);
    }
  }
}

// The calls since the last reset, one a line.
PCL_EXPORT const char* FakeZrt_Log() {
  static std::string copy;
  std::lock_guard<std::mutex> g(S().lock);
  copy = S().log;
  return copy.c_str();
}

PCL_EXPORT int32_t ZRTInit(void** session) {
  std::lock_guard<std::mutex> g(S().lock);
  *session = reinterpret_cast<void*>(S().nextSession++);
  Log("ZRTInit");
  return 0;
}

PCL_EXPORT int32_t ZRTUnInit(void* session) {
  std::lock_guard<std::mutex> g(S().lock);
  S().bound.erase(reinterpret_cast<intptr_t>(session));
  Log("ZRTUnInit");
  return 0;
}

PCL_EXPORT int32_t ZRTCommandString(void*, const char* command, const char* value, uint32_t* size) {
  std::lock_guard<std::mutex> g(S().lock);
  Log(std::string("ZRTCommandString ") + command + " " + value + " " + std::to_string(*size));
  return 0;
}

PCL_EXPORT int32_t ZRTFindAddFilter(void*, const char* filter) {
  std::lock_guard<std::mutex> g(S().lock);
  Log(std::string("ZRTFindAddFilter ") + filter);
  return 0;
}

PCL_EXPORT void ZRTFindClearFilter(void*) {
  std::lock_guard<std::mutex> g(S().lock);
  Log("ZRTFindClearFilter");
}

PCL_EXPORT int32_t ZRTFindExcludeFilter(void*, const char* filter) {
  std::lock_guard<std::mutex> g(S().lock);
  Log(std::string("ZRTFindExcludeFilter ") + filter);
  return 0;
}

PCL_EXPORT void ZRTFindClearExcludeFilter(void*) {
  std::lock_guard<std::mutex> g(S().lock);
  Log("ZRTFindClearExcludeFilter");
}

PCL_EXPORT int32_t ZRTFindDeviceSNMPEx(void* session, const char* address, int32_t transport, int32_t version,
                                       const STAT_SECURITY_BLOCK* security, int32_t timeoutMs, int32_t retries,
                                       uint32_t* count) {
  int delay;
  {
    std::lock_guard<std::mutex> g(S().lock);
    Log("ZRTFindDeviceSNMPEx " + std::string(address) + " " + std::to_string(transport) + " " +
        std::to_string(version) + " " + security->userName + " " + std::to_string(timeoutMs) + " " +
        std::to_string(retries));
    auto& kept = S().sessionFound[reinterpret_cast<intptr_t>(session)];
    kept = S().finds[std::to_string(transport) + " " + std::to_string(version)];
    *count = static_cast<uint32_t>(kept.size());
    delay = S().passDelayMs;
  }
  if (delay) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  return 0;
}

PCL_EXPORT int16_t ZRTGetDeviceNext(void* session, char* address, char* name, char* description, char* objectId) {
  std::lock_guard<std::mutex> g(S().lock);
  auto& kept = S().sessionFound[reinterpret_cast<intptr_t>(session)];
  if (kept.empty()) return 0;
  std::snprintf(address, 48, "%s", kept.front().address.c_str());
  std::snprintf(name, 256, "%s", kept.front().name.c_str());
  description[0] = objectId[0] = '\0';
  kept.erase(kept.begin());
  return 1;
}

PCL_EXPORT int32_t ZRTInitDeviceEx(void* session, const char* address, int32_t transport, int32_t version,
                                   const STAT_SECURITY_BLOCK*, int32_t timeoutMs, int32_t) {
  int delay;
  {
    std::lock_guard<std::mutex> g(S().lock);
    delay = S().probeDelayMs;
  }
  if (delay) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  std::lock_guard<std::mutex> g(S().lock);
  Log("ZRTInitDeviceEx " + std::string(address) + " " + std::to_string(transport) + " " + std::to_string(version) +
      " " + std::to_string(timeoutMs));
  if (!S().answers.count(std::string(address) + " " + std::to_string(version))) return -1;
  S().bound[reinterpret_cast<intptr_t>(session)] = address;
  return 0;
}

#ifndef FAKE_ZRT_NO_OID
PCL_EXPORT int16_t ZRTIsSupportedOID(void*, const char* oid) {
  std::lock_guard<std::mutex> g(S().lock);
  Log(std::string("ZRTIsSupportedOID ") + oid);
  return std::strcmp(oid, "unsupported") != 0;
}
#endif

PCL_EXPORT int32_t ZRTRefreshOptions(void*) {
  std::lock_guard<std::mutex> g(S().lock);
  Log("ZRTRefreshOptions");
  return S().refreshFails ? -1 : 0;
}

PCL_EXPORT int32_t ZRTGetOptionValueString(void* session, const char* name, uint16_t, char* value) {
  std::lock_guard<std::mutex> g(S().lock);
  auto it = S().bound.find(reinterpret_cast<intptr_t>(session));
  if (it == S().bound.end()) return -1;
  if (std::strcmp(name, "SysName") != 0) return -5;
  std::snprintf(value, 256, "name-of-%s", it->second.c_str());
  return 0;
}

PCL_EXPORT int16_t ZRTTransportAvailable(int32_t transport) {
  std::lock_guard<std::mutex> g(S().lock);
  return S().transports.count(transport) ? 1 : 0;
}

PCL_EXPORT int32_t ZRTGetOptionValueInteger(void* session, const char* name, uint16_t, int32_t* value) {
  std::lock_guard<std::mutex> g(S().lock);
  Log(std::string("ZRTGetOptionValueInteger ") + name);
  if (!S().bound.count(reinterpret_cast<intptr_t>(session))) return -1;
  auto it = S().integers.find(name);
  if (it == S().integers.end()) return -5;
  *value = it->second;
  return 0;
}

PCL_EXPORT int32_t ZRTGetOptionValueBoolean(void* session, const char* name, uint16_t, BOOL* value) {
  std::lock_guard<std::mutex> g(S().lock);
  Log(std::string("ZRTGetOptionValueBoolean ") + name);
  if (!S().bound.count(reinterpret_cast<intptr_t>(session))) return -1;
  auto it = S().booleans.find(name);
  if (it == S().booleans.end()) return -5;
  *value = it->second;
  return 0;
}

PCL_EXPORT int32_t ZRTGetNumberOfInputTrayInfo(void* session, uint32_t* count) {
  std::lock_guard<std::mutex> g(S().lock);
  Log("ZRTGetNumberOfInputTrayInfo");
  if (!S().bound.count(reinterpret_cast<intptr_t>(session))) return -1;
  *count = static_cast<uint32_t>(S().trays.size());
  return 0;
}

PCL_EXPORT int32_t ZRTGetInputTrayInfo(void* session, uint32_t index, STAT_TRAY_RECORD* record) {
  std::lock_guard<std::mutex> g(S().lock);
  Log("ZRTGetInputTrayInfo " + std::to_string(index));
  if (!S().bound.count(reinterpret_cast<intptr_t>(session)) || index >= S().trays.size()) return -1;
  *record = STAT_TRAY_RECORD{};
  const State::Tray& tray = S().trays[index];
  record->kind = tray.kind;
  record->feedDeclared = tray.feed;
  record->crossFeedDeclared = tray.crossFeed;
  std::snprintf(record->paperType, sizeof(record->paperType), "%s", tray.type.c_str());
  std::snprintf(record->paperColor, sizeof(record->paperColor), "%s", tray.colour.c_str());
  std::snprintf(record->name, sizeof(record->name), "Tray %u", index + 1);
  return 0;
}
