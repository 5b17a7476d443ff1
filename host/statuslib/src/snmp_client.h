// One SNMP peer over net-snmp's single-session interface (safe for several
// sessions on several threads). Numeric object identifiers only; no MIB
// file and no configuration file of the user is read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mib_convert.h"
#include "statinfo/stat_records.h"

namespace zrt {

typedef std::vector<uint32_t> Oid;

// "1.3.6.1" to its arcs; empty for a text that is not a numeric identifier.
Oid ParseOid(const std::string& text);

struct PeerSettings {
  std::string host;  // IPv4 or IPv6 address text
  int port = 161;
  int version = STAT_SNMP_COMMUNITY;
  std::string community;  // v1/v2c
  STAT_SECURITY_BLOCK security{};  // v3
  int timeoutMs = 3000;
  int retries = 1;
};

class SnmpClient {
 public:
  SnmpClient() = default;
  ~SnmpClient();
  SnmpClient(const SnmpClient&) = delete;
  SnmpClient& operator=(const SnmpClient&) = delete;

  // Opens the peer; false when net-snmp refuses the settings (or, for
  // SNMPv3, the agent does not answer the engine discovery).
  bool Open(const PeerSettings& settings);
  void Close();
  bool IsOpen() const { return session_ != nullptr; }

  // One GET of the objects; each value is kNone when the agent has no such
  // object. False when the agent does not answer or refuses the request.
  bool Get(const std::vector<Oid>& oids, std::vector<MibValue>* values);
  // Every object below `prefix`, in the agent's order, at most `maxRows`:
  // each with the arcs that follow the prefix. False, with no rows, also
  // when the agent breaks the walk (answers an object that does not come
  // after the one asked).
  bool Walk(const Oid& prefix, size_t maxRows, std::vector<std::pair<Oid, MibValue>>* rows);
  // One SET of an integer; true when the agent accepted it.
  bool SetInteger(const Oid& oid, int32_t value, const std::string& community);

 private:
  PeerSettings settings_;
  void* session_ = nullptr;
};

}  // namespace zrt
