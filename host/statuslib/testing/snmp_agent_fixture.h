// A real SNMP agent for tests: snmpsim serving data files of our own on a
// free UDP port of 127.0.0.1, started by the test (fork and exec with an
// argument vector) and stopped when the object goes. As root the agent runs
// as nobody, with its data and cache folders in a private temporary folder
// that this user can read and write. It also knows the SNMPv3 user of the
// status program's defaults (SHA and AES).
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace pcltest {

// A UDP socket bound to a free port of 127.0.0.1 (a peer a test plays
// itself): its descriptor and *port, or -1 and 0.
int BindLoopbackUdp(int* port);

class SnmpAgent {
 public:
  SnmpAgent() = default;
  ~SnmpAgent();
  SnmpAgent(const SnmpAgent&) = delete;
  SnmpAgent& operator=(const SnmpAgent&) = delete;

  // The agent program found on PATH, or empty when snmpsim is not installed.
  static std::string Program();

  // Serves each data file (a name in the folder of the status library's
  // agent data, or an absolute path) under its community; the first one is
  // also the SNMPv3 default context. Waits until the agent answers (up to
  // 30 s). False with a reason in *error.
  bool Start(const std::vector<std::pair<std::string, std::string>>& communities, std::string* error);
  // Before Start: serve on this IPv4 address of the loopback (127.0.0.2
  // ...), or on an IPv6 address (one with a ':'; a link-local one with its
  // zone, "fe80::2%br0"), and, when not 0, this port (several agents on one
  // port, as printers on one network).
  void SetEndpoint(const std::string& address, int port) {
    address_ = address;
    fixedPort_ = port;
  }
  // Before Start: run the agent inside the network namespace `name` (made
  // by the test), listening on every address there of the endpoint's
  // family, so that broadcasts and multicasts reach it (a socket bound to
  // one address gets neither); the endpoint's address is where the test
  // asks it.
  void SetNetworkNamespace(const std::string& name) { netns_ = name; }
  // Stops the agent and waits for it; the port then answers nothing (it
  // stays bound, silent, until the object goes or starts again).
  void Stop();
  bool Running() const { return pid_ > 0; }
  // After a failed Start: the agent could not bind its port, which another
  // program holds (with a port of the agent's own choice, only after it
  // tried several).
  bool PortTaken() const { return portTaken_; }
  int port() const { return port_; }
  // The agent's log (what it wrote on its standard output and error).
  std::string Log() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string folder_;
  std::string address_ = "127.0.0.1";
  int fixedPort_ = 0;
  std::string netns_;
  bool portTaken_ = false;
  int held_ = -1;  // the silent socket on the port of a stopped agent

  // Starts the agent on port_ and waits until it answers the community.
  bool Launch(const std::string& community, std::string* error);
};

}  // namespace pcltest
