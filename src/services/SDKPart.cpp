/*
 * Starts the service hub with the game's ad policy and, once start-up completes, loads the
 * player's local profile and applies the frame rate.
 */
#include "services/SDKPart.h"

#include "core/GameController.h"
#include "platform/base/Log.h"
#include "services/SocialCenter.h"
#include "services/ZorvAdsExtension.h"
#include "services/ZorvManager.h"

namespace quibb {

void SDKPart::InitZorvSdk_Extern() {
    ZorvManager* hub = ZorvManager::Instance();
    if (!hub) {
        Log::Error("[ZORVManager]: Returning NULL! no service hub in the scene");
        return;
    }
    hub->adExtension = std::make_shared<ZorvAdsExtension>();
    // Subscribed before Init, so a start-up that completes within that call is still noticed.
    hub->InitializationCompleted.push_back([] { I_InitializationCompleted(); });
    hub->Init();
}

void SDKPart::I_InitializationCompleted() {
    GameController* game = GameController::game;
    if (game && game->social) game->social->Authenticate_Offline();
    InitCompleted = true;
    GameController::ApplyFrameRateSetting();
}

}  // namespace quibb
