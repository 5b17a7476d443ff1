#include "port_name.h"

#include <cctype>

namespace addreso {
namespace {

bool IsHex(const std::string& s, size_t from, size_t n) {
  if (s.size() < from + n) return false;
  for (size_t i = from; i < from + n; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace

PortTarget ParsePortName(const char* port) {
  PortTarget t;
  std::string s = port ? port : "";
  // The standard TCP/IP port of the spooler is named after its address.
  if (s.rfind("IP_", 0) == 0) s = s.substr(3);
  if (s.size() == 21 && s[8] == ':' && IsHex(s, 0, 8) && IsHex(s, 9, 12)) {
    t.host = s;
    t.ipx = true;
    return t;
  }
  // A port name with a port number ("10.1.2.3:9100") names its host; two
  // colons or more are an IPv6 address.
  const size_t colon = s.find(':');
  if (colon != std::string::npos && s.find(':', colon + 1) == std::string::npos) s.resize(colon);
  t.host = s;
  t.numeric = s.find_first_not_of("0123456789.") == std::string::npos || s.find(':') != std::string::npos;
  return t;
}

}  // namespace addreso
