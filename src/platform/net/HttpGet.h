#pragma once
// One HTTP GET on a worker thread, polled from the main thread: the worker only fills the result, which the main
// thread reads once IsDone() says so. HTTPS with certificate and host-name checks; plain HTTP only when the caller
// allows it and the host is the loopback address. Connect and total timeouts bound every request, and a body above
// the size cap fails it. Destroying a request that is still running aborts it and waits for the worker to stop.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace quibb {

struct HttpGetOptions {
    long connectTimeoutMs = 4000;
    long totalTimeoutMs = 8000;
    std::size_t maxBodyBytes = 64 * 1024;
    // For tests that talk to a server of their own on 127.0.0.1: "http://127.0.0.1:PORT/..." is then accepted.
    bool allowPlainHttpOnLoopback = false;
};

struct HttpGetResult {
    // A 2xx answer whose body arrived whole.
    bool ok = false;
    long status = 0;
    std::string body;
    // Why it failed, for the log (never holds the body).
    std::string error;
};

class HttpGet {
public:
    HttpGet(std::string url, HttpGetOptions options = {});
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Only meaningful once IsDone().
    const HttpGetResult& Result() const { return result_; }

    // Whether the address is one this layer will request with these options (https, or http to loopback when
    // allowed); the request fails at once otherwise.
    static bool Allowed(const std::string& url, const HttpGetOptions& options);

private:
    void Run(std::string url, HttpGetOptions options);
    HttpGetResult result_;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    std::thread worker_;
};

}  // namespace quibb
