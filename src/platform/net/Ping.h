#pragma once
// One reachability probe of a numeric IP address, polled from the main thread: an ICMP echo through an ICMP
// datagram socket where the system allows unprivileged pings, otherwise a TCP connect to the given port (an answer
// of any kind, a refusal included, means the host is reachable). Nothing blocks.
#include <chrono>
#include <string>

namespace quibb {

class Ping {
public:
    Ping(const std::string& address, int tcpPort);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // Polls the probe; true once it has answered or failed.
    bool IsDone();
    // Round trip in milliseconds, or -1 while not done or when it failed.
    int Time() const { return time_; }
    // Whether the probe went out as an ICMP echo (false: TCP connect, or it could not start).
    bool UsedIcmp() const { return icmp_; }

private:
    void Finish(bool ok);
    int fd_ = -1;
    bool icmp_ = false;
    bool done_ = false;
    int time_ = -1;
    std::chrono::steady_clock::time_point start_;
};

// What the system says about network paths (no traffic is sent).
class Reachability {
public:
    // An interface other than loopback is up with an address.
    static bool ViaLocalNetwork();
    // Desktops have no mobile carrier.
    static bool ViaCarrier() { return false; }
};

}  // namespace quibb
