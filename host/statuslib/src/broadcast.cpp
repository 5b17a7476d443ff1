/*
 * Sends one hand-encoded SNMP request over UDP to a broadcast address, an IPv6 group or a list of
 * IPv4 hosts, and returns the addresses that answered. The request is built once per search, as a
 * community GET or an SNMPv3 discovery, and its bytes are sent again in later rounds. Replies are
 * not decoded: a datagram's source address, turned to text by AnswerAddress, is the whole result.
 * Each search opens and closes its own socket, so no state is shared between calls. A bad address,
 * a failed socket and plain silence alike give an empty list.
 */
#include "broadcast.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace zrt {
namespace {

// BER: tag, short or long length, contents.
std::string Tlv(unsigned char tag, const std::string& body) {
  std::string out(1, static_cast<char>(tag));
  if (body.size() < 128) {
    out += static_cast<char>(body.size());
  } else {
    // 0x82 announces two length bytes, high byte first: a body of 200 bytes gets 82 00 C8. A body
    // must therefore stay within 65535 bytes.
    out += static_cast<char>(0x82);
    out += static_cast<char>((body.size() >> 8) & 0xFF);
    out += static_cast<char>(body.size() & 0xFF);
  }
  return out + body;
}

// One content byte, which BER reads as signed, so v must lie in 0 to 127.
std::string Int(int v) { return Tlv(0x02, std::string(1, static_cast<char>(v))); }
std::string Int32(uint32_t v) {
  // The mask clears the sign bit, since BER would read a set top bit as a negative number. 65507
  // becomes 00 00 FF E3.
  std::string b = {static_cast<char>((v >> 24) & 0x7F), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                   static_cast<char>(v)};
  return Tlv(0x02, b);
}
std::string Octets(const std::string& s) { return Tlv(0x04, s); }

std::string CommunityGet(const std::string& community, uint32_t requestId) {
  // sysName.0, 1.3.6.1.2.1.1.5.0: BER packs the first two numbers into one byte, 1 * 40 + 3 =
  // 0x2B.
  const std::string sysName = {0x2B, 6, 1, 2, 1, 1, 5, 0};
  // The brace list keeps both bytes of the BER NULL; a string literal would end at the zero byte.
  const std::string varbind = Tlv(0x30, Tlv(0x06, sysName) + std::string{0x05, 0x00});
  const std::string pdu = Tlv(0xA0, Int32(requestId) + Int(0) + Int(0) + Tlv(0x30, varbind));
  return Tlv(0x30, Int(1) + Octets(community) + pdu);  // SNMPv2c
}

// Needs neither user nor keys: the engine ID, user name and variable list are left empty, and an
// SNMPv3 agent answers such a message with a report that carries its engine ID.
std::string EngineDiscovery(uint32_t requestId) {
  const std::string header =
      Tlv(0x30, Int32(requestId) + Int32(65507) + Octets(std::string(1, 0x04)) + Int(3));  // reportable, USM
  // The security parameters are a sequence wrapped in an octet string, hence the Tlv inside
  // Octets.
  const std::string usm = Octets(Tlv(0x30, Octets("") + Int(0) + Int(0) + Octets("") + Octets("") + Octets("")));
  const std::string scoped =
      Tlv(0x30, Octets("") + Octets("") + Tlv(0xA0, Int32(requestId) + Int(0) + Int(0) + Tlv(0x30, "")));
  return Tlv(0x30, Int(3) + header + usm + scoped);
}

uint32_t RequestId() {
  return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) & 0x7FFFFFFF;
}

std::string Request(bool snmpv3, const std::string& community) {
  const uint32_t id = RequestId();
  return snmpv3 ? EngineDiscovery(id) : CommunityGet(community, id);
}

// Every answer on `fd` until the time-out, each source once.
std::vector<std::string> CollectAnswers(int fd, int timeoutMs) {
  std::vector<std::string> found;
  // One deadline for the whole collection: a steady run of answers cannot prolong it, as each poll
  // gets only the time left.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // Also keeps a negative time from poll, which would take it as waiting without end.
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char reply[1500];
    sockaddr_storage from{};
    socklen_t n = sizeof(from);
    // A failed or empty receive is skipped and the wait goes on. A reply longer than the buffer is
    // cut, which does no harm as only its source is used.
    if (recvfrom(fd, reply, sizeof(reply), 0, reinterpret_cast<sockaddr*>(&from), &n) <= 0) continue;
    // Any answer marks a printer; what it says is read again by unicast.
    const std::string text = AnswerAddress(from);
    if (!text.empty() && std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
  }
  return found;
}

// The group's address with the interface its zone names (0 for none);
// false for a text that is no numeric IPv6 address or names no interface.
bool ParseGroup(const std::string& text, sockaddr_in6* out) {
  addrinfo hints{};
  hints.ai_family = AF_INET6;
  hints.ai_socktype = SOCK_DGRAM;
  // Numeric only, so no name lookup can delay the search. getaddrinfo also turns a zone such as
  // "%eth0" into sin6_scope_id.
  hints.ai_flags = AI_NUMERICHOST;
  addrinfo* list = nullptr;
  if (getaddrinfo(text.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) return false;
  std::memcpy(out, list->ai_addr, sizeof(*out));
  freeaddrinfo(list);
  return true;
}

// The interfaces a zone-less group is sent on: up, taking multicast, with
// an IPv6 address, not loopback; each once, in the system's order.
std::vector<unsigned> MulticastInterfaces() {
  std::vector<unsigned> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    // ifa_addr may be null, and an interface has one entry per address, which is why the index is
    // checked for duplicates below.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET6) continue;
    if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_MULTICAST) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    const unsigned index = if_nametoindex(i->ifa_name);
    if (index != 0 && std::find(out.begin(), out.end(), index) == out.end()) out.push_back(index);
  }
  freeifaddrs(list);
  return out;
}

// Sends the request by `send` and collects the answers, in `retries` more
// rounds after the first: nobody can tell who missed a request sent to a
// group, so every round sends again and waits the whole time-out, and an
// address that answers in several rounds is kept once, where it first
// answered. A round whose request cannot be sent ends the search.
template <typename Send>
std::vector<std::string> GroupRounds(int fd, int timeoutMs, int retries, Send send) {
  std::vector<std::string> found;
  // A negative count still gives the first round. With 2 retries and 500 ms, three rounds take
  // about 1500 ms.
  for (int round = 0; round <= std::max(retries, 0); ++round) {
    if (!send()) break;
    for (const std::string& from : CollectAnswers(fd, timeoutMs)) {
      if (std::find(found.begin(), found.end(), from) == found.end()) found.push_back(from);
    }
  }
  return found;
}

}  // namespace

std::string AnswerAddress(const sockaddr_storage& from) {
  char text[INET6_ADDRSTRLEN] = {0};
  if (from.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(from).sin_addr, text, sizeof(text));
    return text;
  }
  if (from.ss_family != AF_INET6) return std::string();
  const sockaddr_in6& a = reinterpret_cast<const sockaddr_in6&>(from);
  inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof(text));
  std::string out = text;
  // A link-local address means nothing without its interface, so the zone is added as a number, as
  // in fe80::1%2.
  if (IN6_IS_ADDR_LINKLOCAL(&a.sin6_addr) && a.sin6_scope_id != 0) out += "%" + std::to_string(a.sin6_scope_id);
  // 47 characters and the NUL fill the 48-byte address field of ZRTGetDeviceNext; a longer text is
  // dropped, not cut.
  return out.size() <= 47 ? out : std::string();
}

bool IsBroadcastAddress(const std::string& address) {
  unsigned a = 0, b = 0, c = 0, d = 0;
  char rest = 0;
  if (std::sscanf(address.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &rest) != 4) return false;
  return a != 127 && a < 256 && b < 256 && c < 256 && d == 255;
}

bool IsMulticastAddress(const std::string& address) {
  in6_addr a{};
  // inet_pton takes no zone, so it is cut off first. Any multicast scope passes here.
  return inet_pton(AF_INET6, address.substr(0, address.find('%')).c_str(), &a) == 1 && IN6_IS_ADDR_MULTICAST(&a);
}

bool IsLinkLocalMulticast(const std::string& address) {
  sockaddr_in6 a{};
  // A zone that names no interface makes this false. ff01:: and ff02:: groups pass, ff05:: does
  // not.
  if (!ParseGroup(address, &a)) return false;
  return IN6_IS_ADDR_MC_NODELOCAL(&a.sin6_addr) || IN6_IS_ADDR_MC_LINKLOCAL(&a.sin6_addr);
}

std::vector<std::string> BroadcastResponders(const std::string& address, int port, bool snmpv3,
                                             const std::string& community, int timeoutMs, int retries) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return {};
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return {};
  const int yes = 1;
  // Without this option the system refuses a send to a broadcast address.
  setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &yes, sizeof(yes));
  const std::string msg = Request(snmpv3, community);
  const std::vector<std::string> found = GroupRounds(fd, timeoutMs, retries, [&] {
    return sendto(fd, msg.data(), msg.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)) ==
           static_cast<ssize_t>(msg.size());
  });
  close(fd);
  return found;
}

std::vector<std::string> UnicastResponders(const std::vector<std::string>& hosts, int port, bool snmpv3,
                                           const std::string& community, int timeoutMs, int retries) {
  std::vector<sockaddr_in> to(hosts.size());
  for (size_t i = 0; i < hosts.size(); ++i) {
    to[i].sin_family = AF_INET;
    to[i].sin_port = htons(static_cast<uint16_t>(port));
    // One host that is no dotted IPv4 address voids the whole search, before anything is sent.
    if (inet_pton(AF_INET, hosts[i].c_str(), &to[i].sin_addr) != 1) return {};
  }
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return {};
  const std::string msg = Request(snmpv3, community);
  std::vector<bool> answered(hosts.size(), false);
  for (int round = 0; round <= retries; ++round) {
    bool sent = false;
    for (size_t i = 0; i < hosts.size(); ++i) {
      if (answered[i]) continue;
      // sendto stands left of the "|| sent": the other way round, the first success would
      // short-circuit the sends to the remaining hosts.
      sent = sendto(fd, msg.data(), msg.size(), 0, reinterpret_cast<const sockaddr*>(&to[i]), sizeof(to[i])) ==
                 static_cast<ssize_t>(msg.size()) ||
             sent;
    }
    if (!sent) break;
    for (const std::string& from : CollectAnswers(fd, timeoutMs)) {
      // Matched as text, so an answer from an address not asked is ignored. Only the first of
      // equal entries is marked.
      const auto at = std::find(hosts.begin(), hosts.end(), from);
      if (at != hosts.end()) answered[static_cast<size_t>(at - hosts.begin())] = true;
    }
    // Checked between rounds only: a round lasts its whole time-out even when every host has
    // answered.
    if (std::find(answered.begin(), answered.end(), false) == answered.end()) break;
  }
  close(fd);
  std::vector<std::string> found;
  // The result follows the order of hosts, not the order of arrival.
  for (size_t i = 0; i < hosts.size(); ++i) {
    if (answered[i]) found.push_back(hosts[i]);
  }
  return found;
}

std::vector<std::string> MulticastResponders(const std::string& group, int port, bool snmpv3,
                                             const std::string& community, int timeoutMs, int retries) {
  sockaddr_in6 to{};
  if (!IsLinkLocalMulticast(group) || !ParseGroup(group, &to)) return {};
  to.sin6_port = htons(static_cast<uint16_t>(port));
  // A zone in the group limits the search to that interface. With no interface to send on, the
  // first round's send returns false and the search ends empty.
  const std::vector<unsigned> interfaces = to.sin6_scope_id ? std::vector<unsigned>{to.sin6_scope_id}
                                                            : MulticastInterfaces();
  const int fd = socket(AF_INET6, SOCK_DGRAM, 0);
  if (fd < 0) return {};
  // One hop: the request stays on the link, whatever the group's scope.
  const int hops = 1;
  setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &hops, sizeof(hops));
  const std::string msg = Request(snmpv3, community);
  const std::vector<std::string> found = GroupRounds(fd, timeoutMs, retries, [&] {
    bool sent = false;
    for (unsigned index : interfaces) {
      to.sin6_scope_id = index;
      // An interface that cannot be selected is passed over; the round counts as sent if one other
      // send succeeds.
      if (setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_IF, &index, sizeof(index)) != 0) continue;
      sent = sendto(fd, msg.data(), msg.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)) ==
                 static_cast<ssize_t>(msg.size()) ||
             sent;
    }
    return sent;
  });
  close(fd);
  return found;
}

}  // namespace zrt
