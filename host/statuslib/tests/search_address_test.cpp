// Which addresses the search sends to as a group, and the texts it keeps
// the answering printers' addresses as.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <cstring>
#include <string>

#include "broadcast.h"

namespace zrt {
namespace {

// Only groups that stay on one link are searched; a zone must name an
// interface of this machine ("lo" is on every one).
TEST(StatusLibSearchAddress, LinkLocalGroups) {
  struct Case {
    const char* address;
    bool multicast, linkLocal;
  };
  const Case cases[] = {
      {"ff02::1", true, true},          {"FF02::1", true, true},          {"ff01::1", true, true},
      {"ff12::fb", true, true},         {"ff02::1%lo", true, true},       {"ff02::1%1", true, true},
      {"ff02::1%nosuch0", true, false}, {"ff05::1", true, false},         {"ff0e::1", true, false},
      {"fe80::1", false, false},        {"fd00:77::2", false, false},     {"255.255.255.255", false, false},
      {"ff02::1%", true, false},        {"", false, false},               {"ff02::1 ", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsMulticastAddress(c.address), c.multicast);
    EXPECT_EQ(IsLinkLocalMulticast(c.address), c.linkLocal);
  }
}

TEST(StatusLibSearchAddress, AnswerAddressTexts) {
  struct Case {
    const char* address;
    uint32_t scope;
    const char* text;
  };
  const Case cases[] = {
      {"10.77.0.2", 0, "10.77.0.2"},
      {"fd00:77::2", 3, "fd00:77::2"},  // a global address needs no zone
      {"fe80::2", 3, "fe80::2%3"},
      {"fe80::2", 0, "fe80::2"},
      {"fe80::1:2:3:4", 4294967295u, "fe80::1:2:3:4%4294967295"},
      // 39 characters and a ten-digit zone do not fit a found address.
      {"febf:ffff:ffff:ffff:ffff:ffff:ffff:ffff", 4294967295u, ""},
      {"febf:ffff:ffff:ffff:ffff:ffff:ffff:ffff", 1234567, "febf:ffff:ffff:ffff:ffff:ffff:ffff:ffff%1234567"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    sockaddr_storage from{};
    if (std::strchr(c.address, ':')) {
      auto& a = reinterpret_cast<sockaddr_in6&>(from);
      a.sin6_family = AF_INET6;
      ASSERT_EQ(inet_pton(AF_INET6, c.address, &a.sin6_addr), 1);
      a.sin6_scope_id = c.scope;
    } else {
      auto& a = reinterpret_cast<sockaddr_in&>(from);
      a.sin_family = AF_INET;
      ASSERT_EQ(inet_pton(AF_INET, c.address, &a.sin_addr), 1);
    }
    EXPECT_EQ(AnswerAddress(from), c.text);
  }
  sockaddr_storage other{};
  other.ss_family = AF_UNIX;
  EXPECT_EQ(AnswerAddress(other), "");
}

}  // namespace
}  // namespace zrt
