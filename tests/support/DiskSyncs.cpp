/*
 * Stands in for the C library's fsync and fdatasync: each replacement looks up the real function
 * once and hands it to Counted, which times the call and records it while counting is on. The
 * records sit in one process-wide Counter, which a DiskSyncs switches on, empties and switches off
 * under its mutex. The static helpers work on a list already taken and touch no shared state.
 */
#include "support/DiskSyncs.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace quibb::test {

namespace {

struct Counter {
    std::atomic<bool> on{false};
    std::mutex mutex;
    std::vector<DiskSyncs::Sync> syncs;
    std::thread::id mainThread;
};

// A function-local static is built on first use, so a sync made during static initialisation finds
// it ready.
Counter& TheCounter() {
    static Counter counter;
    return counter;
}

std::string NameOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    // readlink adds no terminating zero, so the length it returns bounds the string.
    if (n <= 0) return "?";
    const std::string path(target, static_cast<size_t>(n));
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Runs the real call; while counting, notes it with the time it took.
template <typename Fn>
int Counted(int fd, Fn real) {
    Counter& c = TheCounter();
    if (!c.on.load(std::memory_order_acquire)) return real(fd);
    // Looked up before the clock starts, so the lookup is not counted as waiting.
    std::string name = NameOf(fd);
    const auto start = std::chrono::steady_clock::now();
    const int rc = real(fd);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::lock_guard lock(c.mutex);
    // Counting may have stopped while the real call waited; this second look, under the mutex,
    // drops such a late record.
    if (c.on.load(std::memory_order_relaxed))
        c.syncs.push_back({std::move(name), std::this_thread::get_id() == c.mainThread, ms});
    return rc;
}

template <typename Fn>
Fn Real(const char* name) {
    // RTLD_NEXT skips this program's own definition; a plain lookup could find the replacement and
    // recurse without end.
    void* f = ::dlsym(RTLD_NEXT, name);
    if (!f) std::abort();
    return reinterpret_cast<Fn>(f);
}

}  // namespace

DiskSyncs::DiskSyncs() {
    Counter& c = TheCounter();
    std::lock_guard lock(c.mutex);
    if (c.on.load()) std::abort();
    c.syncs.clear();
    c.mainThread = std::this_thread::get_id();
    // Switched on last, once the list is empty and the main thread is known.
    c.on.store(true, std::memory_order_release);
}

DiskSyncs::~DiskSyncs() {
    Counter& c = TheCounter();
    std::lock_guard lock(c.mutex);
    c.on.store(false);
    c.syncs.clear();
}

std::vector<DiskSyncs::Sync> DiskSyncs::Take() {
    Counter& c = TheCounter();
    std::lock_guard lock(c.mutex);
    std::vector<Sync> out;
    // The swap empties the shared list without stopping the count.
    out.swap(c.syncs);
    return out;
}

std::size_t DiskSyncs::OnMainThread(const std::vector<Sync>& syncs, std::string_view prefix) {
    std::size_t n = 0;
    for (const Sync& s : syncs)
        if (s.mainThread && s.file.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

double DiskSyncs::MainThreadMs(const std::vector<Sync>& syncs) {
    double ms = 0;
    for (const Sync& s : syncs)
        if (s.mainThread) ms += s.ms;
    return ms;
}

std::string DiskSyncs::Describe(const std::vector<Sync>& syncs) {
    std::string out;
    for (const Sync& s : syncs) {
        if (!out.empty()) out += ", ";
        out += s.file;
        if (!s.mainThread) out += " (worker)";
    }
    return out.empty() ? "none" : out;
}

}  // namespace quibb::test

// The C library's calls, counted and passed on.
extern "C" int fsync(int fd) {
    static const auto real = quibb::test::Real<int (*)(int)>("fsync");
    return quibb::test::Counted(fd, real);
}

extern "C" int fdatasync(int fd) {
    static const auto real = quibb::test::Real<int (*)(int)>("fdatasync");
    return quibb::test::Counted(fd, real);
}
