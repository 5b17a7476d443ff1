#include "broadcast.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace zrt {
namespace {

// BER: tag, short or long length, contents.
std::string Tlv(unsigned char tag, const std::string& body) {
  std::string out(1, static_cast<char>(tag));
  if (body.size() < 128) {
    out += static_cast<char>(body.size());
  } else {
    out += static_cast<char>(0x82);
    out += static_cast<char>((body.size() >> 8) & 0xFF);
    out += static_cast<char>(body.size() & 0xFF);
  }
  return out + body;
}

std::string Int(int v) { return Tlv(0x02, std::string(1, static_cast<char>(v))); }
std::string Int32(uint32_t v) {
  std::string b = {static_cast<char>((v >> 24) & 0x7F), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                   static_cast<char>(v)};
  return Tlv(0x02, b);
}
std::string Octets(const std::string& s) { return Tlv(0x04, s); }

std::string CommunityGet(const std::string& community, uint32_t requestId) {
  const std::string sysName = {0x2B, 6, 1, 2, 1, 1, 5, 0};
  const std::string varbind = Tlv(0x30, Tlv(0x06, sysName) + std::string{0x05, 0x00});
  const std::string pdu = Tlv(0xA0, Int32(requestId) + Int(0) + Int(0) + Tlv(0x30, varbind));
  return Tlv(0x30, Int(1) + Octets(community) + pdu);  // SNMPv2c
}

std::string EngineDiscovery(uint32_t requestId) {
  const std::string header =
      Tlv(0x30, Int32(requestId) + Int32(65507) + Octets(std::string(1, 0x04)) + Int(3));  // reportable, USM
  const std::string usm = Octets(Tlv(0x30, Octets("") + Int(0) + Int(0) + Octets("") + Octets("") + Octets("")));
  const std::string scoped =
      Tlv(0x30, Octets("") + Octets("") + Tlv(0xA0, Int32(requestId) + Int(0) + Int(0) + Tlv(0x30, "")));
  return Tlv(0x30, Int(3) + header + usm + scoped);
}

}  // namespace

bool IsBroadcastAddress(const std::string& address) {
  unsigned a = 0, b = 0, c = 0, d = 0;
  char rest = 0;
  if (std::sscanf(address.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &rest) != 4) return false;
  return a != 127 && a < 256 && b < 256 && c < 256 && d == 255;
}

std::vector<std::string> BroadcastResponders(const std::string& address, int port, bool snmpv3,
                                             const std::string& community, int timeoutMs) {
  std::vector<std::string> found;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return found;
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return found;
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &yes, sizeof(yes));
  const uint32_t id = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) & 0x7FFFFFFF;
  const std::string msg = snmpv3 ? EngineDiscovery(id) : CommunityGet(community, id);
  if (sendto(fd, msg.data(), msg.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)) !=
      static_cast<ssize_t>(msg.size())) {
    close(fd);
    return found;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char reply[1500];
    sockaddr_in from{};
    socklen_t n = sizeof(from);
    if (recvfrom(fd, reply, sizeof(reply), 0, reinterpret_cast<sockaddr*>(&from), &n) <= 0) continue;
    char text[INET_ADDRSTRLEN] = {0};
    inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
    // Any answer marks a printer; what it says is read again by unicast.
    if (std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
  }
  close(fd);
  return found;
}

}  // namespace zrt
