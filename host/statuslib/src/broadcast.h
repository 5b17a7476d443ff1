// Who answers on a broadcast address or a multicast group: an SNMP request
// sent to it, every answer's source address collected until the time-out,
// in as many rounds as the search's retries ask.
#pragma once

#include <sys/socket.h>

#include <string>
#include <vector>

namespace zrt {

// Whether the IPv4 text is a broadcast address this library sends to: the
// limited broadcast or a directed one (last octet 255), not on loopback.
bool IsBroadcastAddress(const std::string& address);

// Whether the text is an IPv6 multicast address ("ff..."), with or without
// a zone ("%2", "%eth0").
bool IsMulticastAddress(const std::string& address);

// Whether the text is a multicast group of interface-local or link-local
// scope ("ff02::1"), without a zone or with one that names an interface of
// this machine: the only groups this library searches, since they never
// leave the link they are sent on.
bool IsLinkLocalMulticast(const std::string& address);

// The text an answer's source address is kept as: IPv4 and IPv6 addresses
// as numbers, a link-local IPv6 one with the number of the interface it
// came in on ("fe80::2%3"); empty for another family or for a text longer
// than the 47 characters of a found address.
std::string AnswerAddress(const sockaddr_storage& from);

// The addresses that answered (each once, in the order they first
// answered): a GET of sysName with the community for `snmpv3` false, the
// SNMPv3 engine discovery (which needs no user) for true; sent again in
// `retries` more rounds, each waiting `timeoutMs`, since a datagram to a
// group may be lost on the way to some of its printers.
std::vector<std::string> BroadcastResponders(const std::string& address, int port, bool snmpv3,
                                             const std::string& community, int timeoutMs, int retries);

// The same for each of `hosts` (numeric IPv4 addresses) asked by unicast
// from one socket, with `retries` more rounds for the hosts that have not
// answered yet, each waiting `timeoutMs`: the hosts that answered, in the
// order of `hosts`. Answers from other addresses are ignored.
std::vector<std::string> UnicastResponders(const std::vector<std::string>& hosts, int port, bool snmpv3,
                                           const std::string& community, int timeoutMs, int retries);

// The same for a link-local multicast group: sent in each round on the
// interface its zone names, or without a zone on each interface that is up, takes
// multicast and has an IPv6 address (loopback excluded). Answers from
// link-local addresses carry the zone of the interface they came in on as
// its number, so that they can be asked again (AnswerAddress); an answer
// whose text would not fit is left out.
std::vector<std::string> MulticastResponders(const std::string& group, int port, bool snmpv3,
                                             const std::string& community, int timeoutMs, int retries);

}  // namespace zrt
