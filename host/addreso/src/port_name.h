// What a printer port name names: the host part of an IP port ("IP_"
// prefix and port number dropped) or an IPX address.
#pragma once

#include <string>

namespace addreso {

struct PortTarget {
  std::string host;      // empty when the name names nothing
  bool ipx = false;      // "XXXXXXXX:XXXXXXXXXXXX", hexadecimal network and node
  bool numeric = false;  // digits and dots, or an IPv6 text: never a host name
};

// Any text, also null.
PortTarget ParsePortName(const char* port);

}  // namespace addreso
