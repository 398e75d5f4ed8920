/*
 * Checks that a probe of a listening TCP port on loopback reports a time, and that a malformed
 * address is finished with -1 as soon as it is constructed.
 */
#include "platform/net/Ping.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace quibb {
namespace {

// Polls until the probe is done or about two seconds have passed.
bool WaitDone(Ping& p) {
    for (int i = 0; i < 200 && !p.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return p.IsDone();
}

TEST(Ping, LoopbackAnswers) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    // Port 0 let the system pick a free port at bind, so the real one is read back here. No accept
    // is needed: the kernel completes connections into the backlog.
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);

    Ping p("127.0.0.1", ntohs(addr.sin_port));
    ASSERT_TRUE(WaitDone(p));
    EXPECT_GE(p.Time(), 0);
    ::close(listener);
}

TEST(Ping, AnythingButANumericAddressFailsAtOnceWithoutTraffic) {
    for (const char* bad : {"", "localhost", "999.1.1.1", "1.2.3"}) {
        Ping p(bad, 53);
        EXPECT_TRUE(p.IsDone()) << bad;
        EXPECT_EQ(p.Time(), -1) << bad;
    }
}

}  // namespace
}  // namespace quibb
