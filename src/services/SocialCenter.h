#pragma once
// Game-services sign-in, achievements and the leaderboard. Placeholder until the service layer is built.
#include <cstdint>
#include <functional>
#include "platform/engine/Node.h"

namespace quibb {

class SocialCenter : public Behaviour {
public:
    // Set by the game core to its start-up-complete handler.
    std::function<void(bool)> onSdkInitComplete;
    void Auth(bool /*waitForTutorial*/) {}
    // Switches the game-services platform's debug logging on and activates it; no platform on this build.
    void InitializeGameServices() {}
    // Achievement reports; they reach the game services once those are built.
    static void AddictedToScratching() {}
    static void FreeScratchSpecialist() {}
    static void IncrementTickets(int /*count*/) {}
    static void BingoBabySteps() {}
    // A score for the leaderboard.
    static void ReportScore(int64_t /*score*/) {}
    // Start-up finished without an online sign-in: reports completion.
    void Authenticate_Offline() {
        if (onSdkInitComplete) onSdkInitComplete(true);
    }
};

}  // namespace quibb
