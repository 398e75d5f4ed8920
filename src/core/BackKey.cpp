/*
 * Keeps the screens sorted as they are added, so a press only walks the lists from the front and
 * stops at the first taker.
 */
#include "core/BackKey.h"

#include <algorithm>
#include <utility>

namespace quibb {

void BackKey::AddLock(std::string name, std::function<bool()> takes) {
    locks_.push_back({std::move(name), std::move(takes)});
}

void BackKey::AddOverlay(int priority, std::string name, std::function<bool()> isOpen,
                         std::function<void()> closeForBack) {
    // Stopping at the first strictly lower priority puts an equal one behind those already there:
    // 110 added to 130, 110, 100 lands before 100.
    const auto at = std::find_if(overlays_.begin(), overlays_.end(),
                                 [priority](const Overlay& o) { return o.priority < priority; });
    overlays_.insert(at, {priority, std::move(name), std::move(isOpen), std::move(closeForBack)});
}

bool BackKey::Press() const {
    for (const Lock& lock : locks_)
        if (lock.takes()) return true;
    for (const Overlay& overlay : overlays_) {
        if (!overlay.isOpen()) continue;
        if (overlay.closeForBack) overlay.closeForBack();
        return true;
    }
    return false;
}

}  // namespace quibb
