/*
 * Decides whether an interstitial may appear and reacts to ads opening and closing. The
 * interstitial's two callbacks work as a pair: the first sets the flag that makes
 * CanShowInterstitial refuse, the second clears it. The rewarded callbacks touch the sound only.
 */
#include "game/ZorvAdsExtension.h"

#include "core/GameSounds.h"
#include "core/SceneSteps.h"
#include "game/GameController.h"
#include "meta/Tutorial.h"
#include "record/PlayerManager.h"

namespace quibb {

namespace {

// Null while there is no game; the interstitial callbacks then skip the sound but still update the
// flag.
GameSounds* Sounds() {
    GameController* game = GameController::game;
    return game ? game->gs : nullptr;
}

}  // namespace

bool ZorvAdsExtension::CanShowInterstitial() {
    if (Tutorial::TUTORIAL_IN_PROGRESS) return false;
    // A feature tutorial is on screen while the tutorial's overlay canvas is on.
    GameController* game = GameController::game;
    if (game && game->tutorial && shell::CanvasEnabled(game->tutorial->canvas)) return false;
    if (PlayerManager::ADS_REMOVED()) return false;
    return !interstitialVisible;
}

void ZorvAdsExtension::OnInterstitalShow() {
    if (GameSounds* gs = Sounds()) gs->MuteIfPlaying();
    interstitialVisible = true;
}

void ZorvAdsExtension::OnInterstitialClosed() {
    if (GameSounds* gs = Sounds()) gs->UnMuteIfPlaying();
    interstitialVisible = false;
}

void ZorvAdsExtension::OnRewardedShow() {
    if (GameSounds* gs = Sounds()) gs->MuteIfPlaying();
}

void ZorvAdsExtension::OnRewardedClosed() {
    if (GameSounds* gs = Sounds()) gs->UnMuteIfPlaying();
}

}  // namespace quibb
