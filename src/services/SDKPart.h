#pragma once
// The game's side of the service kit: starts the hub and, when the hub reports start-up complete, hands control
// back to the game core.
#include "core/GameStatic.h"

namespace quibb {

class SDKPart {
public:
    static inline GameStatic<bool> InitCompleted{false, "SDKPart::InitCompleted"};
    // Owned by the game core's start-up-complete handler: set on its first call.
    static inline GameStatic<bool> calledManual{false, "SDKPart::calledManual"};

    static void InitZorvSdk_Extern();
    static void I_InitializationCompleted();
};

}  // namespace quibb
