/*
 * Reads seconds from the source in a shared atomic pointer, or from the steady clock when that
 * pointer is null.
 */
#include "platform/base/RealTime.h"

#include <atomic>
#include <chrono>

namespace quibb {

namespace {
std::atomic<const RealTime::Source*> current{nullptr};
}  // namespace

double RealTime::Seconds() {
    if (const Source* s = current.load(std::memory_order_acquire)) return s->Seconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RealTime::SetSource(const Source* source) {
    current.store(source, std::memory_order_release);
}

const RealTime::Source* RealTime::CurrentSource() {
    return current.load(std::memory_order_acquire);
}

FakeRealTime::FakeRealTime(double seconds) : previous_(RealTime::CurrentSource()), seconds_(seconds) {
    RealTime::SetSource(this);
}

FakeRealTime::~FakeRealTime() {
    // Nested fakes must end in reverse order of creation, since each puts back the pointer it
    // found when it was built.
    RealTime::SetSource(previous_);
}

}  // namespace quibb
