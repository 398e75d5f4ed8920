/*
 * Checks how a server answer becomes a verdict on the device clock and a base for server time,
 * first by handing answers straight to OnAnswer, then through real HTTP on the loopback address.
 * Both clocks the manager reads are replaced, so time moves only when a test changes a value. The
 * network tests run a one-answer server on its own thread while the main thread steps frames or
 * polls until the request ends. The last tests cover which URLs may be fetched and the limit on
 * answer size.
 */
#include "services/TimeManager.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpGet.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

using DTS = TimeManager::DeviceTimeState;
// As Unix seconds this is 2027-01-15 08:00:00 UTC, the same moment as the ISO text in Body.
constexpr int64_t kDevice = 1'800'000'000;

struct TimeTest : ::testing::Test {
    test::QuietLog quiet;
    Engine engine;
    TimeManager tm;
    double realtime = 100;
    void SetUp() override {
        tm.deviceUnixSeconds = [] { return kDevice; };
        // Reads the member on each call, so a test moves this clock by assigning to realtime.
        tm.realtimeSinceStartup = [this] { return realtime; };
    }
    // The ISO text stays the same whatever ts is; only the number differs between answers.
    static std::string Body(int64_t ts) {
        return R"({"timestamp":)" + std::to_string(ts) + R"(,"iso_time":"2027-01-15T08:00:00+00:00"})";
    }
};

TEST_F(TimeTest, TheVerdictIsValidOnlyWithinFifteenSecondsOfTheServer) {
    struct Row {
        const char* name;
        bool ok;
        std::string body;
        DTS expected;
    };
    // The limit is exclusive on both sides: a difference of 14 s is accepted and 15 s is not. A
    // failed request or unreadable JSON gives Unknown, never Invalid.
    const Row rows[] = {
        {"14 s ahead", true, Body(kDevice + 14), DTS::Valid},
        {"14 s behind", true, Body(kDevice - 14), DTS::Valid},
        {"15 s ahead", true, Body(kDevice + 15), DTS::Invalid},
        {"15 s behind", true, Body(kDevice - 15), DTS::Invalid},
        {"request failed", false, "", DTS::Unknown},
        {"not JSON", true, "<html>busy</html>", DTS::Unknown},
        {"truncated JSON", true, R"({"timestamp":18000)", DTS::Unknown},
    };
    for (const Row& r : rows) {
        // A new manager for each row, since an earlier good answer would leave a time base behind
        // for the next row to use.
        TimeManager fresh;
        fresh.deviceUnixSeconds = [] { return kDevice; };
        fresh.OnAnswer(r.ok, r.body);
        EXPECT_EQ(fresh.LocalDeviceTimeState(), r.expected) << r.name;
    }
}

TEST_F(TimeTest, OnlyAnIntegerTimestampMovesTheTimeBase) {
    tm.OnAnswer(true, Body(kDevice + 2));
    ASSERT_EQ(tm.LocalDeviceTimeState(), DTS::Valid);
    // Thirty seconds pass, so a base that was wrongly renewed would show 130 instead of 100. The
    // verdict compares the device with the stored timestamp as it stands, 2 s apart; adding the 30
    // s elapsed would give 32 and Invalid.
    realtime = 130;
    // A quoted number, a fraction, a missing field: none is read, so the verdict uses the last base.
    for (const char* body : {R"({"timestamp":"123","iso_time":"x"})", R"({"timestamp":5.5})", R"({"other":1})"}) {
        tm.OnAnswer(true, body);
        EXPECT_EQ(tm.lastCheckUnixTimestamp, kDevice + 2) << body;
        EXPECT_EQ(tm.lastCheckTimeSinceStartup, 100) << body;
        EXPECT_EQ(tm.LocalDeviceTimeState(), DTS::Valid) << body;
    }
    TimeManager fresh;
    fresh.deviceUnixSeconds = [] { return kDevice; };
    // The JSON itself is valid, so the verdict is not Unknown. The quoted number is skipped, the
    // base is still 0, and the device is far more than 15 s away from that.
    fresh.OnAnswer(true, R"({"timestamp":"1800000000"})");
    EXPECT_EQ(fresh.LocalDeviceTimeState(), DTS::Invalid) << "no base yet: compared with 0";
    EXPECT_EQ(fresh.GetCurrentServerTicksUTC(), 0) << "no server time without a timestamp";
}

TEST_F(TimeTest, NamesAreMatchedAtAnyDepthAndTheParseErrorFollowsTheLastAnswer) {
    // The timestamp is found inside a nested object. The bad ISO text only sets the parse error
    // flag, which the next answer with a readable time clears.
    tm.OnAnswer(true, R"({"data":{"timestamp":1800000003,"iso_time":"not a time"}})");
    EXPECT_EQ(tm.lastCheckUnixTimestamp, kDevice + 3);
    EXPECT_TRUE(tm.isTimeParseError);
    EXPECT_EQ(tm.LocalDeviceTimeState(), DTS::Valid) << "the ISO text does not decide validity";
    tm.OnAnswer(true, R"({"timestamp":1800000003,"iso_time":"2027-01-15T08:00:00Z"})");
    EXPECT_FALSE(tm.isTimeParseError);
    int64_t ticks = 0;
    ASSERT_TRUE(TimeManager::ParseIsoTime("2027-01-15T08:00:00Z", ticks));
    EXPECT_EQ(tm.lastCheckISOTime, ticks);
}

TEST_F(TimeTest, IsoTimesWithAndWithoutZonesReadAsUtc) {
    int64_t z = 0, plain = 0, offset = 0, frac = 0;
    ASSERT_TRUE(TimeManager::ParseIsoTime("1970-01-02T00:00:00Z", z));
    // One day after the epoch, so 86400 seconds in ticks.
    EXPECT_EQ(z, Clock::UnixEpochTicks + 86400 * Clock::TicksPerSecond);
    ASSERT_TRUE(TimeManager::ParseIsoTime("1970-01-02T00:00:00", plain));
    EXPECT_EQ(plain, z);
    // Two in the morning at two hours ahead of UTC is midnight UTC, so the offset has to be
    // subtracted.
    ASSERT_TRUE(TimeManager::ParseIsoTime("1970-01-02T02:00:00+02:00", offset));
    EXPECT_EQ(offset, z);
    ASSERT_TRUE(TimeManager::ParseIsoTime("1970-01-02T00:00:00.25Z", frac));
    EXPECT_EQ(frac, z + Clock::TicksPerSecond / 4);
    int64_t ignored = 0;
    // Covers empty text, a day that February lacks, hour 25, a date without a time and an unknown
    // zone letter.
    for (const char* bad : {"", "2027-02-30T00:00:00", "2027-01-15T25:00:00", "2027-01-15", "2027-01-15T08:00:00Q"})
        EXPECT_FALSE(TimeManager::ParseIsoTime(bad, ignored)) << bad;
}

TEST_F(TimeTest, ServerTicksAdvanceWithRealTimeWhateverTheDeviceClockSays) {
    EXPECT_EQ(tm.GetCurrentServerTicksUTC(), 0);
    // This timestamp is far from the device clock, yet it still serves as the base. Server time is
    // the base plus the real time since the answer: 1,000,000 + (110 - 100) = 1,000,010 s, and the
    // device clock set to 5 plays no part.
    tm.OnAnswer(true, Body(1'000'000));
    tm.deviceUnixSeconds = [] { return int64_t{5}; };
    realtime += 10;
    EXPECT_EQ(tm.GetCurrentServerTicksUTC(), Clock::UnixEpochTicks + (1'000'000 + 10) * Clock::TicksPerSecond);
}

TEST_F(TimeTest, WithoutAHostTheCheckEndsAtOnceUnknownAndCallsBack) {
    std::optional<DTS> got;
    // No address has been set on the manager, so there is nothing to wait for: the callback runs
    // inside the call, before any frame.
    tm.ValidateTime([&](DTS s) { got = s; });
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, DTS::Unknown);
    EXPECT_FALSE(tm.IsChecking());
}

// One HTTP/1.0 answer to the first connection on 127.0.0.1, on a port of its own.
class OneShotServer {
public:
    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns.
    explicit OneShotServer(std::string response) : response_(std::move(response)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which is why the address is read back after
        // the bind to learn the number for Url.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 1);
        thread_ = std::thread([this] {
            const int c = ::accept(fd_, nullptr, nullptr);
            // Reached when the destructor closes the listening socket before any client has
            // connected.
            if (c < 0) return;
            char buf[2048];
            // A single read is enough here, because the tests look only at the start of the
            // request line.
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n > 0) request_.assign(buf, static_cast<size_t>(n));
            ::send(c, response_.data(), response_.size(), MSG_NOSIGNAL);
            ::close(c);
        });
    }
    // On Linux the shutdown wakes an accept that is still waiting. Without it the join could block
    // forever when no client ever connected.
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/jsontime.php"; }
    // Filled by the server thread before it sends its answer, so read it only once the client has
    // received that answer.
    const std::string& Request() const { return request_; }

private:
    std::string response_;
    std::string request_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

std::string Http(int status, const std::string& body) {
    return "HTTP/1.0 " + std::to_string(status) +
           " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST_F(TimeTest, ACheckAgainstALocalServerIsPolledOnTheMainThreadAndCallsEveryWaiterOnce) {
    struct Row {
        int status;
        std::string body;
        DTS expected;
    };
    // The third row carries a timestamp that would be Valid, but status 500 makes the whole answer
    // count as failed.
    for (const Row& r : {Row{200, Body(kDevice + 1), DTS::Valid}, Row{200, Body(kDevice + 60), DTS::Invalid},
                         Row{500, Body(kDevice), DTS::Unknown}}) {
        OneShotServer server(Http(r.status, r.body));
        TimeManager t;
        t.deviceUnixSeconds = [] { return kDevice; };
        t.uri = server.Url();
        // The server speaks plain HTTP, which is refused unless this option is set, even on
        // loopback.
        t.options.allowPlainHttpOnLoopback = true;
        int first = 0, second = 0;
        t.ValidateTime([&](DTS) { ++first; });
        EXPECT_EQ(t.LocalDeviceTimeState(), DTS::Validating);
        t.ValidateTime([&](DTS) { ++second; });  // joins the check in flight
        // Stepping the engine lets the manager notice the finished request, and the sleep gives
        // the server thread time to run. The loop gives up after 600 turns of 5 ms, about 3 s plus
        // the stepping.
        for (int i = 0; i < 600 && t.IsChecking(); ++i) {
            engine.Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(t.LocalDeviceTimeState(), r.expected) << r.status;
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(server.Request().rfind("GET /jsontime.php ", 0), 0u);
    }
}

TEST(HttpGet, OnlyHttpsGoesOutAndPlainHttpOnlyToLoopbackWhenAllowed) {
    HttpGetOptions strict, loopback;
    loopback.allowPlainHttpOnLoopback = true;
    EXPECT_TRUE(HttpGet::Allowed("https://time.example/jsontime.php", strict));
    EXPECT_FALSE(HttpGet::Allowed("http://time.example/jsontime.php", strict));
    EXPECT_FALSE(HttpGet::Allowed("http://127.0.0.1:8080/jsontime.php", strict));
    EXPECT_TRUE(HttpGet::Allowed("http://127.0.0.1:8080/jsontime.php", loopback));
    EXPECT_FALSE(HttpGet::Allowed("http://time.example/jsontime.php", loopback));
    // The host only begins like the loopback address and is really a longer name, so a plain
    // prefix comparison would wrongly let it through.
    EXPECT_FALSE(HttpGet::Allowed("http://127.0.0.1.example/x", loopback));
    // Refused although the host is loopback, because of the user part in front of it.
    EXPECT_FALSE(HttpGet::Allowed("http://user@127.0.0.1/x", loopback));
    EXPECT_FALSE(HttpGet::Allowed("file:///etc/passwd", loopback));
    // A refused address is finished as soon as it is constructed, so callers need no special case:
    // they see a completed request that is not ok.
    HttpGet refused("http://time.example/jsontime.php");
    EXPECT_TRUE(refused.IsDone());
    EXPECT_FALSE(refused.Result().ok);
}

TEST(HttpGet, AnAnswerAboveTheSizeCapFails) {
    // The body is 5000 bytes against a cap of 1000. The request must end as failed with an empty
    // body, not hand over the part that fitted.
    OneShotServer server(Http(200, std::string(5000, 'x')));
    HttpGetOptions o;
    o.allowPlainHttpOnLoopback = true;
    o.maxBodyBytes = 1000;
    HttpGet get(server.Url(), o);
    // Waits at most 400 turns of 10 ms, about 4 s. No engine is stepped, so the request has to
    // finish on its own.
    for (int i = 0; i < 400 && !get.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(get.IsDone());
    EXPECT_FALSE(get.Result().ok);
    EXPECT_TRUE(get.Result().body.empty());
}

}  // namespace
}  // namespace quibb
