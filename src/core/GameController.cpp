// The game controller's life cycle, the UI locks and the settings it applies.
#include "core/GameController.h"

#include "core/GameControllerShared.h"
#include "core/GameSounds.h"
#include "core/InputManager.h"
#include "core/LoginDialog.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/MainMenuUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/UISystem.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"
#include "services/SDKPart.h"

namespace quibb {

using namespace shell;

void GameController::Awake() {
    game = this;
}

void GameController::Start() {
    SetOverlay(true);
    if (loginDialog) loginDialog->Hide();
}

void GameController::Update() {
    if (im) im->UpdateInputs();
}

// The game's statics, this one's flags among them, go back to their defaults when the main scene ends.
void GameController::OnDestroy() {
    if (game == this) game = nullptr;
}

bool GameController::BlockUI() {
    return game && CanvasEnabled(game->ui.fullBlockUI);
}

void GameController::SetBlockUI(bool blocked) {
    if (game) SetCanvasEnabled(game->ui.fullBlockUI, blocked);
}

bool GameController::SoundsOn() {
    return PlayerManager::playerData() && PlayerManager::playerData()->sounds == 1;
}

void GameController::ReloadStateFromSettings() {
    if (game && game->gs) {
        if (SoundsOn())
            game->gs->RestoreSounds();
        else
            game->gs->StopAllSounds();
    }
    ApplyFrameRateSetting();
}

void GameController::ApplyFrameRateSetting() {
    const PlayerData* p = PlayerManager::playerData();
    Engine::Get().GetTime().targetFrameRate = p && p->power_saver == 1 ? 30 : 60;
}

void GameController::SetSettingsBtns(bool active) {
    if (ui.settingsBtn) ui.settingsBtn->SetInteractable(active);
}

// The main canvas as laid out (it is stretched, so its size delta says nothing of its size).
Vec2 GameController::CanvasSize() const {
    if (!mainMenu || !mainMenu->canvas) return {1080, 1920};
    const Rect r = Engine::Get().UI().LocalRectOf(*mainMenu->canvas);
    return {r.w, r.h};
}

void GameController::InitZorvSDK() {
    SDKPart::InitZorvSdk_Extern();
}

void GameController::ShowGDPR() {
    if (floatMission) SetCanvasEnabled(floatMission->canvas, false);
    if (piggyBank) SetCanvasEnabled(piggyBank->canvas, false);
    InputManager::BLOCK_INPUT = true;
    if (loginDialog && !loginDialog->IsShown()) AnalyticsEvents::GDPRShown();
    if (loginDialog) loginDialog->Show();
}

}  // namespace quibb
