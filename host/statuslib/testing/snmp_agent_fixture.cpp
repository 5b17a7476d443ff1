// snmpsim started and stopped by a test.
#include "snmp_agent_fixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace pcltest {

int BindLoopbackUdp(int* port) {
  *port = 0;
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(a);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    close(fd);
    return -1;
  }
  *port = ntohs(a.sin_port);
  return fd;
}

namespace {

bool IsExecutable(const std::string& p) { return access(p.c_str(), X_OK) == 0; }

int FreeUdpPort() {
  int port = 0;
  const int fd = BindLoopbackUdp(&port);
  if (fd >= 0) close(fd);
  return port;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
  return static_cast<bool>(out);
}

// An SNMPv2c GET of sysName with the community: any answer means the agent
// is up.
bool Answers(const std::string& address, int port, const std::string& community) {
  std::string msg;
  const std::string oid = {0x2B, 6, 1, 2, 1, 1, 5, 0};
  std::string varbind = std::string{0x06, static_cast<char>(oid.size())} + oid + std::string{0x05, 0x00};
  varbind = std::string{0x30, static_cast<char>(varbind.size())} + varbind;
  std::string list = std::string{0x30, static_cast<char>(varbind.size())} + varbind;
  std::string pdu = std::string{0x02, 1, 1, 0x02, 1, 0, 0x02, 1, 0} + list;
  pdu = std::string{static_cast<char>(0xA0), static_cast<char>(pdu.size())} + pdu;
  std::string body = std::string{0x02, 1, 1, 0x04, static_cast<char>(community.size())} + community + pdu;
  msg = std::string{0x30, static_cast<char>(body.size())} + body;
  addrinfo hints{};
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* to = nullptr;
  if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &to) != 0 || to == nullptr) return false;
  const int fd = socket(to->ai_family, SOCK_DGRAM, 0);
  if (fd < 0) {
    freeaddrinfo(to);
    return false;
  }
  timeval tv{0, 200000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
  char reply[1500];
  bool ok = false;
  if (sendto(fd, msg.data(), msg.size(), 0, to->ai_addr, to->ai_addrlen) == static_cast<ssize_t>(msg.size())) {
    ok = recv(fd, reply, sizeof(reply), 0) > 0;
  }
  freeaddrinfo(to);
  close(fd);
  return ok;
}

// A UDP socket bound to the address and port that reads nothing; -1 when
// it cannot be bound.
int BindSilent(const std::string& address, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* at = nullptr;
  if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &at) != 0 || at == nullptr) return -1;
  int fd = socket(at->ai_family, SOCK_DGRAM, 0);
  if (fd >= 0 && bind(fd, at->ai_addr, at->ai_addrlen) != 0) {
    close(fd);
    fd = -1;
  }
  freeaddrinfo(at);
  return fd;
}

// The agent's endpoint option: the address, or every address of its family
// (in a namespace of the test's own).
std::string Endpoint(const std::string& address, bool everyAddress, int port) {
  const std::string p = ":" + std::to_string(port);
  if (address.find(':') == std::string::npos) {
    return "--agent-udpv4-endpoint=" + (everyAddress ? std::string("0.0.0.0") : address) + p;
  }
  return "--agent-udpv6-endpoint=[" + (everyAddress ? std::string("::") : address) + "]" + p;
}

// The program `name` on PATH, or empty.
std::string Which(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string p = dir + "/" + name;
    if (IsExecutable(p)) return p;
  }
  return std::string();
}

}  // namespace

std::string SnmpAgent::Program() {
  for (const char* name : {"snmpsimd", "snmpsim-command-responder"}) {
    const std::string p = Which(name);
    if (!p.empty()) return p;
  }
  return std::string();
}

SnmpAgent::~SnmpAgent() {
  Stop();
  if (held_ >= 0) close(held_);
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

std::string SnmpAgent::Log() const {
  std::ifstream in(folder_ + "/agent.log");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool SnmpAgent::Start(const std::vector<std::pair<std::string, std::string>>& communities, std::string* error) {
  const std::string program = Program();
  if (program.empty() || communities.empty()) {
    *error = "no agent program or no data";
    return false;
  }
  char tmpl[] = "/tmp/pclsnmp-XXXXXX";
  if (!mkdtemp(tmpl)) {
    *error = "no temporary folder";
    return false;
  }
  folder_ = tmpl;
  const std::string data = folder_ + "/data", cache = folder_ + "/cache", home = folder_ + "/home";
  mkdir(data.c_str(), 0755);
  mkdir(cache.c_str(), 0777);
  mkdir(home.c_str(), 0755);
  chmod(folder_.c_str(), 0755);
  chmod(cache.c_str(), 0777);
  const auto addFile = [&](const std::string& source, const std::string& community) {
    const std::string from = source[0] == '/' ? source : std::string(STATUSLIB_AGENT_DATA_DIR) + "/" + source;
    const std::string to = data + "/" + community + ".snmprec";
    if (!CopyFile(from, to)) return false;
    chmod(to.c_str(), 0644);
    return true;
  };
  for (const auto& c : communities) {
    if (!addFile(c.second, c.first)) {
      *error = "cannot copy agent data " + c.second;
      return false;
    }
  }
  // An SNMPv3 request with the default (empty) context is served from the
  // file named after the transport identifier the agent gives its endpoint
  // (UDP over IPv4 or over IPv6).
  const bool ipv6 = address_.find(':') != std::string::npos;
  if (!addFile(communities[0].second, ipv6 ? "1.3.6.1.2.1.100.1.2.0" : "1.3.6.1.6.1.1.0")) {
    *error = "cannot copy agent data";
    return false;
  }
  // A port found free may be taken by another program before the agent
  // binds it (the agent needs a moment to start, and tests running at the
  // same time open client sockets on any free port): the agent then ends
  // at once, and is started again on another free port. A fixed port is
  // the caller's to change.
  portTaken_ = false;
  if (held_ >= 0) close(held_);
  held_ = -1;
  for (int attempt = 0;; ++attempt) {
    port_ = fixedPort_ ? fixedPort_ : FreeUdpPort();
    if (port_ == 0) {
      *error = "no free UDP port";
      return false;
    }
    if (Launch(communities[0].first, error)) return true;
    portTaken_ = Log().find("Address already in use") != std::string::npos;
    if (!portTaken_ || fixedPort_ || attempt == 4) return false;
  }
}

bool SnmpAgent::Launch(const std::string& community, std::string* error) {
  const std::string program = Program();
  const std::string data = folder_ + "/data", cache = folder_ + "/cache", home = folder_ + "/home";
  std::vector<std::string> args = {program,
                                   "--data-dir=" + data,
                                   "--cache-dir=" + cache,
                                   Endpoint(address_, !netns_.empty(), port_),
                                   "--v3-user=Pmonitor",
                                   "--v3-auth-key=Hq7Lm2Vx9Rt4Bn8Kc3Zs",
                                   "--v3-auth-proto=SHA",
                                   "--v3-priv-key=Gw5Dp1Yf6Nj0Ck2Mb7Te",
                                   "--v3-priv-proto=AES",
                                   "--logging-method=stderr"};
  if (geteuid() == 0) {
    args.push_back("--process-user=nobody");
    args.push_back("--process-group=nogroup");
  }
  // The agent runs under timeout(1): the agent itself drops its privileges
  // as root, which clears any death signal it was given, so timeout (which
  // keeps them) ends it when the test process dies without stopping it, and
  // at the latest after ten minutes.
  if (!netns_.empty()) {
    std::string ip = Which("ip");
    if (ip.empty()) ip = "/usr/sbin/ip";
    args.insert(args.begin(), {ip, "netns", "exec", netns_});
  }
  const std::string watchdog = Which("timeout");
  if (!watchdog.empty()) args.insert(args.begin(), {watchdog, "--kill-after=5", "600"});
  const std::string log = folder_ + "/agent.log";
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    *error = "fork failed";
    return false;
  }
  if (pid == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    // The agent must not pick up data or modules of the user's own folders.
    setenv("HOME", home.c_str(), 1);
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  pid_ = pid;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      *error = "the agent ended at start:\n" + Log();
      return false;
    }
    if (Answers(address_, port_, community)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  *error = "the agent did not answer within 30 s:\n" + Log();
  Stop();
  return false;
}

void SnmpAgent::Stop() {
  if (pid_ <= 0) return;
  // The watchdog and the agent share the process group the child made:
  // the agent is reached even when the watchdog is gone already.
  const pid_t group = pid_;
  kill(-group, SIGTERM);
  bool ended = false;
  for (int i = 0; i < 50 && !ended; ++i) {
    int status = 0;
    ended = waitpid(pid_, &status, WNOHANG) == pid_;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(-group, SIGKILL);
  if (!ended) {
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  // The port stays taken by a socket that answers nothing until the agent
  // goes: an agent of another test running at the same time would
  // otherwise be free to take it and answer in this one's place.
  if (netns_.empty()) held_ = BindSilent(address_, port_);
}

}  // namespace pcltest
