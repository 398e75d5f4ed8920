/*
 * Times how long one host takes to answer, without blocking the caller. The constructor sends the
 * probe on a non-blocking socket, and each IsDone call looks once for the answer. All outcomes go
 * through Finish, which records the time, closes the socket and makes later IsDone calls return at
 * once. A separate check reads the interface list to tell whether the machine has a network at
 * all.
 */
#include "platform/net/Ping.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace quibb {

Ping::Ping(const std::string& address, int tcpPort) : start_(std::chrono::steady_clock::now()) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Only dotted IPv4 text parses here; a host name or an IPv6 address ends the probe as failed.
    if (inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
        Finish(false);
        return;
    }
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd_ >= 0) {
        icmp_ = true;
        // The kernel fills in the identifier and the checksum of a datagram-socket echo.
        alignas(icmphdr) unsigned char packet[sizeof(icmphdr) + 16]{};
        auto* hdr = reinterpret_cast<icmphdr*>(packet);
        hdr->type = ICMP_ECHO;
        hdr->un.echo.sequence = htons(1);
        std::memcpy(packet + sizeof(icmphdr), "quibb-ping-probe", 16);
        if (::sendto(fd_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0) Finish(false);
        return;
    }
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        Finish(false);
        return;
    }
    addr.sin_port = htons(static_cast<uint16_t>(tcpPort));
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        // A connect can complete or be refused at once; both prove that the host answered, so both
        // count as success.
        Finish(true);
    } else if (errno == ECONNREFUSED) {
        Finish(true);
    } else if (errno != EINPROGRESS) {
        Finish(false);
    }
}

Ping::~Ping() {
    if (fd_ >= 0) ::close(fd_);
}

void Ping::Finish(bool ok) {
    done_ = true;
    if (ok) {
        // Whole milliseconds, rounded down: 12.9 ms gives 12, and an answer within the first
        // millisecond gives 0. A failure leaves time_ at -1.
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
        time_ = static_cast<int>(ms.count());
    }
    if (fd_ >= 0) {
        ::close(fd_);
        // Keeps the destructor from closing the same descriptor number again, which may by then
        // belong to something else.
        fd_ = -1;
    }
}

bool Ping::IsDone() {
    if (done_) return true;
    pollfd p{fd_, static_cast<short>(icmp_ ? POLLIN : POLLOUT), 0};
    // The zero timeout makes this a glance, not a wait. An interrupted call leaves done_ false, so
    // the next IsDone tries again.
    int r = ::poll(&p, 1, 0);
    if (r < 0) {
        if (errno != EINTR) Finish(false);
        return done_;
    }
    if (r == 0) return false;
    if (icmp_) {
        alignas(icmphdr) unsigned char reply[512];
        // An ICMP datagram socket delivers the message without the IP header, so the ICMP header
        // is at the start of the buffer.
        ssize_t n = ::recv(fd_, reply, sizeof reply, 0);
        if (n >= static_cast<ssize_t>(sizeof(icmphdr)))
            Finish(reinterpret_cast<icmphdr*>(reply)->type == ICMP_ECHOREPLY);
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return false;
        else
            Finish(false);
        return true;
    }
    // A pending connect becomes writable whether it succeeded or failed; SO_ERROR tells which.
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
    Finish(err == 0 || err == ECONNREFUSED);
    return true;
}

bool Reachability::ViaLocalNetwork() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // Entries may come without an address, so the pointer is tested before the family below is
        // read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
            continue;
        up = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    ::freeifaddrs(list);
    return up;
}

}  // namespace quibb
