// The game controller's life cycle, the UI locks and the settings it applies.
#include "game/GameController.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/GameSounds.h"
#include "core/InputManager.h"
#include "core/LoginDialog.h"
#include "core/SceneSteps.h"
#include "game/SDKPart.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/MainMenuUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/Tutorial.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/UISystem.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

using namespace shell;

GameController::GameController() {
    // Screens register with the shell when they start; it is there before any of them.
    current = this;
}

void GameController::Awake() {
    game = this;
    RegisterBackKey();
}

void GameController::Start() {
    SetOverlay(true);
    loginDialog->Hide();
}

void GameController::Update() {
    im->UpdateInputs();
}

// The game's statics, this one's flags among them, go back to their defaults when the main scene ends.
void GameController::OnDestroy() {
    if (game == this) game = nullptr;
    if (current == this) current = nullptr;
}

GameSounds& GameController::Sounds() {
    return *gs;
}

InputManager& GameController::Input() {
    return *im;
}

TutorialGuide& GameController::Guide() {
    return *tutorial;
}

// Every reference the controller and the shell use must be set by the scene: a missing one is an error that names
// it, raised once when the scene is built rather than guarded at every use. The shell objects of screens not built
// yet (the profile's name and avatar in the top bar, the coin and diamond bursts, the missions tag) may be missing.
void GameController::CheckReferences() const {
    const std::pair<const char*, const void*> refs[] = {
        {"TicketsZoomer_", TicketsZoomer_},
        {"mainMenu", mainMenu},
        {"ticketsMenu", ticketsMenu},
        {"bingoController", bingoController},
        {"pyramidController", pyramidController},
        {"pm", pm},
        {"im", im},
        {"im->handParent", im ? im->handParent : nullptr},
        {"gs", gs},
        {"social", social},
        {"vip", vip},
        {"slotMachine", slotMachine},
        {"scrScaling", scrScaling},
        {"fakeMessage", fakeMessage},
        {"settingsUI", settingsUI},
        {"dailyMissionsUI", dailyMissionsUI},
        {"piggyBankPopupUI", piggyBankPopupUI},
        {"statsUI", statsUI},
        {"cancelUI", cancelUI},
        {"storageFullUI", storageFullUI},
        {"saveNoticeUI", saveNoticeUI},
        {"rateDialog", rateDialog},
        {"loginDialog", loginDialog},
        {"mp", mp},
        {"resultScreen", resultScreen},
        {"floatMission", floatMission},
        {"piggyBank", piggyBank},
        {"tutorial", tutorial},
        {"scratchMask", scratchMask},
        {"ui.buyTicketBtn", ui.buyTicketBtn},
        {"ui.buyTicketBtn_Narrow", ui.buyTicketBtn_Narrow},
        {"ticketsMenu->ui.buyTicketWidePriceTxt", ticketsMenu ? ticketsMenu->ui.buyTicketWidePriceTxt : nullptr},
        {"ticketsMenu->ui.buyTicketNarrowPriceTxt", ticketsMenu ? ticketsMenu->ui.buyTicketNarrowPriceTxt : nullptr},
        {"ui.getBonusBtn_Narrow", ui.getBonusBtn_Narrow},
        {"ui.getBonusBtn", ui.getBonusBtn},
        {"ui.freeTicketBtn_Bottom", ui.freeTicketBtn_Bottom},
        {"ui.checkWinBtn", ui.checkWinBtn},
        {"ui.backBtn", ui.backBtn},
        {"ui.bottomMenuBtn", ui.bottomMenuBtn},
        {"ui.settingsIndicator_Bottom", ui.settingsIndicator_Bottom},
        {"ui.dailyMissionsIndicator_Bottom", ui.dailyMissionsIndicator_Bottom},
        {"ui.ticketListAutobuy_Bottom", ui.ticketListAutobuy_Bottom},
        {"ui.piggyBankIndicator_Bottom", ui.piggyBankIndicator_Bottom},
        {"ui.statisticsIndicator_Bottom", ui.statisticsIndicator_Bottom},
        {"ui.vipPopupIndicator_Bottom", ui.vipPopupIndicator_Bottom},
        {"ui.profileAvatarSelector_Bottom", ui.profileAvatarSelector_Bottom},
        {"ui.slotMachine_Bottom", ui.slotMachine_Bottom},
        {"ui.multiplayerPlayBtn_Bottom", ui.multiplayerPlayBtn_Bottom},
        {"ui.multiplayerResultBtn_Bottom", ui.multiplayerResultBtn_Bottom},
        {"ui.bottomBtnPanel", ui.bottomBtnPanel},
        {"ui.bottomBtnPanelCanvas", ui.bottomBtnPanelCanvas},
        {"ui.coinsText", ui.coinsText},
        {"ui.diamondsText", ui.diamondsText},
        {"ui.currentLevel", ui.currentLevel},
        {"ui.settingsBtn", ui.settingsBtn},
        {"ui.internetStatus", ui.internetStatus},
        {"ui.levelUpParticles", ui.levelUpParticles},
        {"ui.rateDialogBackBtn", ui.rateDialogBackBtn},
        {"ui.rateDialogYesBtn", ui.rateDialogYesBtn},
        {"ui.xpProgressBar_Mask", ui.xpProgressBar_Mask},
        {"ui.xpProgressLoadingBars", ui.xpProgressLoadingBars},
        {"ui.adLoader", ui.adLoader},
        {"ui.menuLoader", ui.menuLoader},
        {"ui.mainBG", ui.mainBG},
        {"ui.pyramidBG", ui.pyramidBG},
        {"ui.fullBlockUI", ui.fullBlockUI},
    };
    std::string missing;
    for (const auto& [name, ref] : refs)
        if (!ref) missing += std::string(missing.empty() ? "" : ", ") + name;
    if (!missing.empty()) throw std::logic_error("main scene: the game controller misses " + missing);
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
    ui.settingsBtn->SetInteractable(active);
}

// The main canvas as laid out (it is stretched, so its size delta says nothing of its size).
Vec2 GameController::CanvasSize() const {
    if (!mainMenu->mainUI.canvas) return {1080, 1920};
    const Rect r = Engine::Get().UI().LocalRectOf(*mainMenu->mainUI.canvas);
    return {r.w, r.h};
}

void GameController::InitZorvSDK() {
    SDKPart::InitZorvSdk_Extern();
}

void GameController::ShowGDPR() {
    SetCanvasEnabled(floatMission->canvas, false);
    SetCanvasEnabled(piggyBank->canvas, false);
    InputManager::BLOCK_INPUT = true;
    if (!loginDialog->IsShown()) AnalyticsEvents::GDPRShown();
    loginDialog->Show();
}

}  // namespace quibb
