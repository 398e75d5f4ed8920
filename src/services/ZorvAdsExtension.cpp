/*
 * Decides whether an interstitial may show and mutes the game's sounds around both kinds of ad.
 * The show and close hooks work in pairs, and the interstitial pair also keeps the flag that
 * blocks a second one.
 */
#include "services/ZorvAdsExtension.h"

#include "core/GameController.h"
#include "core/GameSounds.h"
#include "core/PlayerManager.h"
#include "meta/Tutorial.h"

namespace quibb {

namespace {
GameSounds* Sounds() {
    // Null while no game exists; the hooks then leave the sounds alone but still update
    // interstitialVisible.
    return GameController::game ? GameController::game->gs : nullptr;
}
}  // namespace

bool ZorvAdsExtension::CanShowInterstitial() {
    if (Tutorial::TUTORIAL_IN_PROGRESS) return false;
    GameController* game = GameController::game;
    if (game && game->tutorial && game->tutorial->Enabled()) return false;
    if (PlayerManager::ADS_REMOVED()) return false;
    return !interstitialVisible;
}

void ZorvAdsExtension::OnInterstitalShow() {
    if (GameSounds* s = Sounds()) s->MuteIfPlaying();
    interstitialVisible = true;
}

void ZorvAdsExtension::OnInterstitialClosed() {
    if (GameSounds* s = Sounds()) s->UnMuteIfPlaying();
    interstitialVisible = false;
}

void ZorvAdsExtension::OnRewardedShow() {
    if (GameSounds* s = Sounds()) s->MuteIfPlaying();
}

void ZorvAdsExtension::OnRewardedClosed() {
    if (GameSounds* s = Sounds()) s->UnMuteIfPlaying();
}

}  // namespace quibb
