// Stand-in for the outside address-resolution library: turns a printer
// port name ("IP_10.1.2.3", "10.1.2.3", a host name, an IPX address
// "0000000A:00C0EE123456") into an address text. Host names go through the
// system's resolver; numeric texts never leave the machine.
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "port_name.h"
#include "win/types.h"

namespace {

// Results of the lookups.
constexpr int32_t kIp = 0;
constexpr int32_t kIpx = 1;
constexpr int32_t kFailed = -1;
constexpr size_t kAddressBytes = 48;

int32_t Resolve(const char* port, char* out, bool ipOnly) {
  if (!out) return kFailed;
  out[0] = '\0';
  const addreso::PortTarget port_target = addreso::ParsePortName(port);
  const std::string& target = port_target.host;
  if (target.empty()) return kFailed;
  if (port_target.ipx) {
    if (ipOnly) return kFailed;
    std::snprintf(out, kAddressBytes, "%s", target.c_str());
    return kIpx;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  // An address text is an address or nothing: it is never sent to a name
  // server.
  if (port_target.numeric) hints.ai_flags |= AI_NUMERICHOST;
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
