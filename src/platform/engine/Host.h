#pragma once
// Anything that can own timed work: delays, per-frame tasks and tweens hold a weak view of their host's life and
// never run once the host is gone (destroyed, or its memory freed).
#include <memory>

namespace quibb {

class Host {
public:
    Host() : life_(std::make_shared<char>(0)) {}
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host() = default;

    // A weak view that expires when the host dies.
    std::weak_ptr<void> Life() const { return life_; }
    bool IsAlive() const { return life_ != nullptr; }

protected:
    // Ends the host's life now: owned work stops before the memory goes.
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

}  // namespace quibb
