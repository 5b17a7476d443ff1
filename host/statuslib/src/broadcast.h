// Who answers on a broadcast address: one SNMP request sent with
// SO_BROADCAST, every answer's source address collected until the time-out.
#pragma once

#include <string>
#include <vector>

namespace zrt {

// Whether the IPv4 text is a broadcast address this library sends to: the
// limited broadcast or a directed one (last octet 255), not on loopback.
bool IsBroadcastAddress(const std::string& address);

// The addresses that answered (each once, in the order they answered): a
// GET of sysName with the community for `snmpv3` false, the SNMPv3 engine
// discovery (which needs no user) for true.
std::vector<std::string> BroadcastResponders(const std::string& address, int port, bool snmpv3,
                                             const std::string& community, int timeoutMs);

}  // namespace zrt
