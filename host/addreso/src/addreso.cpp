// Stand-in for the outside address-resolution library: turns a printer
// port name ("IP_10.1.2.3", "10.1.2.3", a host name, an IPX address
// "0000000A:00C0EE123456") into an address text. Host names go through the
// system's resolver; numeric texts never leave the machine.
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "win/types.h"

namespace {

// Results of the lookups.
constexpr int32_t kIp = 0;
constexpr int32_t kIpx = 1;
constexpr int32_t kFailed = -1;
constexpr size_t kAddressBytes = 48;

bool IsHex(const std::string& s, size_t from, size_t n) {
  if (s.size() < from + n) return false;
  for (size_t i = from; i < from + n; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

std::string PortTarget(const char* port) {
  std::string s = port ? port : "";
  // The standard TCP/IP port of the spooler is named after its address.
  if (s.rfind("IP_", 0) == 0) s = s.substr(3);
  // A port name with a queue or port number ("10.1.2.3:9100") names its host.
  const size_t colon = s.find(':');
  if (colon != std::string::npos && s.find(':', colon + 1) == std::string::npos && !IsHex(s, 0, 8)) {
    s.resize(colon);
  }
  return s;
}

int32_t Resolve(const char* port, char* out, bool ipOnly) {
  if (!out) return kFailed;
  out[0] = '\0';
  const std::string target = PortTarget(port);
  if (target.empty()) return kFailed;
  if (target.size() == 21 && target[8] == ':' && IsHex(target, 0, 8) && IsHex(target, 9, 12)) {
    if (ipOnly) return kFailed;
    std::snprintf(out, kAddressBytes, "%s", target.c_str());
    return kIpx;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  // Digits and dots (or an IPv6 text) are an address or nothing: such a
  // text is never sent to a name server.
  if (target.find_first_not_of("0123456789.") == std::string::npos || target.find(':') != std::string::npos) {
    hints.ai_flags |= AI_NUMERICHOST;
  }
  addrinfo* list = nullptr;
  if (getaddrinfo(target.c_str(), nullptr, &hints, &list) != 0 || !list) return kFailed;
  // IPv4 first: the printers' agents answer there more often.
  const addrinfo* pick = list;
  for (const addrinfo* a = list; a; a = a->ai_next)
    if (a->ai_family == AF_INET) { pick = a; break; }
  char text[INET6_ADDRSTRLEN] = {0};
  const void* raw = pick->ai_family == AF_INET
                        ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(pick->ai_addr)->sin_addr)
                        : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(pick->ai_addr)->sin6_addr);
  const bool ok = inet_ntop(pick->ai_family, raw, text, sizeof(text)) != nullptr;
  freeaddrinfo(list);
  if (!ok) return kFailed;
  std::snprintf(out, kAddressBytes, "%s", text);
  return kIp;
}

}  // namespace

// The address of a port or host name into `address` (48 bytes): 0 an IP
// address, 1 an IPX address, -1 when it cannot be resolved.
PCL_EXPORT int32_t WINAPI GetAddressFromPort(const char* port, char* address) { return Resolve(port, address, false); }

// The IP address of a port into `address` (48 bytes): 0, or -1.
PCL_EXPORT int32_t WINAPI GetIPAddressFromPort(const char* port, char* address) { return Resolve(port, address, true); }

// The lookups run on the caller's thread; nothing is left running.
PCL_EXPORT void WINAPI WaitForRunningThreads() {}
