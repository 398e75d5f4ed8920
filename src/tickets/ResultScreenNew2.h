#pragma once
// The big-win result screen. Placeholder until built.
#include <cstdint>
#include <functional>

#include "platform/engine/Node.h"

namespace quibb {

class ResultScreenNew2 : public Behaviour {
public:
    bool IsShown() const { return false; }
    // A tap on the screen: skips to the end, and closes once at the end.
    void OnClick() {}
    // Runs when the result closes. Until the big-win screen is built, showing a result closes it at once: the UI
    // block the win set is lifted, as the screen does when it closes, and onComplete runs.
    std::function<void()> onComplete;
    void ShowResultTickets(uint64_t winValue, int32_t winLevel, int mode);
};

}  // namespace quibb
