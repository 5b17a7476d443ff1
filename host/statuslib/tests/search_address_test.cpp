// Which addresses the search sends to as a group, and the texts it keeps
// the answering printers' addresses as.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "broadcast.h"
#include "snmp_agent_fixture.h"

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

// A peer on 127.0.0.1 that counts the requests it gets and answers only
// the one numbered `answerAt` (from 1; 0: none), as a printer that missed
// the first datagrams of a search would.
class CountingPeer {
 public:
  explicit CountingPeer(int answerAt) : answerAt_(answerAt) {
    fd_ = pcltest::BindLoopbackUdp(&port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~CountingPeer() {
    stop_ = true;
    thread_.join();
    if (fd_ >= 0) close(fd_);
  }
  int port() const { return port_; }
  int requests() const { return requests_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      char buffer[1500];
      sockaddr_in from{};
      socklen_t n = sizeof(from);
      if (recvfrom(fd_, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &n) <= 0) continue;
      if (++requests_ == answerAt_) sendto(fd_, "x", 1, 0, reinterpret_cast<sockaddr*>(&from), n);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  int answerAt_;
  std::atomic<int> requests_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A search of a group sends its request once and then once more for each
// retry, waiting the time-out after each; a printer that answers a later
// round is found, once.
TEST(StatusLibSearchAddress, GroupSearchesSendAgainForEachRetry) {
  struct Case {
    int retries, answerAt;
    int requests;
    bool found;
  };
  const Case cases[] = {{0, 1, 1, true}, {0, 2, 1, false}, {2, 2, 3, true}, {2, 0, 3, false}, {1, 3, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.retries << " retries, answer at " << c.answerAt);
    CountingPeer peer(c.answerAt);
    ASSERT_NE(peer.port(), 0);
    // Sent with the broadcast permission, to the peer's own address.
    const std::vector<std::string> found = BroadcastResponders("127.0.0.1", peer.port(), false, "public", 150, c.retries);
    EXPECT_EQ(peer.requests(), c.requests);
    EXPECT_EQ(found, c.found ? std::vector<std::string>{"127.0.0.1"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace zrt
