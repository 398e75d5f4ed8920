#pragma once
// The game's side of the service kit: starts the hub and, when the hub reports start-up complete, hands control
// back to the game core.

namespace quibb {

class SDKPart {
public:
    static inline bool InitCompleted = false;
    // Owned by the game core's start-up-complete handler: set on its first call.
    static inline bool calledManual = false;

    static void InitZorvSdk_Extern();
    static void I_InitializationCompleted();
    // Back to the state of a fresh run (a new main scene).
    static void Reset() {
        InitCompleted = false;
        calledManual = false;
    }
};

}  // namespace quibb
