// The port name reader of the address-resolution stand-in: any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "port_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const addreso::PortTarget t = addreso::ParsePortName(text.c_str());
  if (t.ipx && t.host.size() != 21) __builtin_trap();
  return 0;
}
