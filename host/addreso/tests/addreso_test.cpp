// The address-resolution stand-in as the device probe binds it: port names
// and typed texts into address texts and kinds. Only numeric texts and
// "localhost" are asked, so nothing leaves the machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "plat/sysroot.h"
#include "win/module.h"

namespace {

typedef int32_t (*Lookup)(const char*, char*);

TEST(AddressLibrary, PortNamesAndAddresses) {
  HMODULE lib = LoadLibraryW(plat::ToWinPath(ADDRESO_FILE).c_str());
  ASSERT_NE(lib, nullptr);
  auto any = reinterpret_cast<Lookup>(GetProcAddress(lib, "GetAddressFromPort"));
  auto ip = reinterpret_cast<Lookup>(GetProcAddress(lib, "GetIPAddressFromPort"));
  auto wait = reinterpret_cast<void (*)()>(GetProcAddress(lib, "WaitForRunningThreads"));
  ASSERT_TRUE(any && ip && wait);
  struct Case {
    const char* port;
    int32_t anyResult;
    const char* anyAddress;
    int32_t ipResult;
  };
  const Case cases[] = {
      {"IP_10.1.2.3", 0, "10.1.2.3", 0},
      {"10.1.2.3", 0, "10.1.2.3", 0},
      {"IP_10.1.2.3:9100", 0, "10.1.2.3", 0},  // the port number is no part of the host
      {"::1", 0, "::1", 0},
      {"localhost", 0, "127.0.0.1", 0},
      {"0000000A:00C0EE123456", 1, "0000000A:00C0EE123456", -1},  // IPX: no IP address
      {"IP_", -1, "", -1},
      {"", -1, "", -1},
      {"10.1.2.300", -1, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    char out[48] = "junk";
    EXPECT_EQ(any(c.port, out), c.anyResult);
    EXPECT_STREQ(out, c.anyAddress);
    EXPECT_EQ(ip(c.port, out), c.ipResult);
  }
  char out[48];
  EXPECT_EQ(any(nullptr, out), -1);
  wait();
  FreeLibrary(lib);
}

}  // namespace
