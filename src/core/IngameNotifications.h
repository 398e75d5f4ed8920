#pragma once
// Short notices in a banner that slides down from the top of the screen, one at a time. Placeholder until the
// banners are built: a notice goes to the log.
#include <string>
#include <string_view>

#include "platform/base/Log.h"

namespace quibb {

class IngameNotifications {
public:
    // The text is already translated by the caller; shown for `time` seconds.
    // Hides the bottom banner at once.
    static void ForceHideBottom() {}
    static void ShowNotification(std::string_view text, float /*time*/ = 1.25f, int /*picture*/ = 0) {
        Log::Info("Notice: " + std::string(text));
    }
};

}  // namespace quibb
