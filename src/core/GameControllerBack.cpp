// The back key and the back button: one state back. The rules for the ticket states stand here; those for the
// overlays, dialogs, mini-games and the press-twice-to-quit prompt come with the overlays and dialogs.
#include "core/Delay.h"
#include "core/GameController.h"
#include "core/GameControllerShared.h"
#include "core/IngameNotifications.h"
#include "meta/MainMenuUI.h"
#include "meta/Tutorial.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/text/Localization.h"
#include "tickets/TicketsMenu.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {

using namespace shell;

void GameController::ReturnOneStateBack() {
    // A press during any of these holds is dropped, not kept for later.
    if (TicketsZoomer::IsAnimation || LEVEL_UP) return;
    if (Tutorial::TUTORIAL_IN_PROGRESS) return;
    if (BlockUI() || CanvasEnabled(ui.adLoader)) return;
    switch (gameState) {
        case GameState::MENU_TICKETS_SCROLL:
            SetOverlay(true);
            // The overlay gets 0.15 s to cover the screen before the list hides; the state changes
            // only when the hide reports back, or directly without a list.
            Delay::Execute(
                *this,
                [this] {
                    if (!ticketsMenu) return SetGameState(GameState::MENU_MAIN, true, false);
                    ticketsMenu->Hide([this] { SetGameState(GameState::MENU_MAIN, true, false); });
                },
                0.15f);
            break;
        case GameState::MENU_TICKETS_ZOOM:
        case GameState::GAME_SCRATCH_VERSUS:
            IngameNotifications::ForceHideBottom();
            SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
            break;
        case GameState::GAME_SCRATCH:
            // The zoom's entry sees GAME_SCRATCH as the previous state and makes a fresh mask
            // before the carousel.
            SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
            break;
        case GameState::TICKET_DETAIL:
            SetGameState(GameState::MENU_MAIN, true, false);
            break;
        default:
            if (mainMenu && mainMenu->CanvasEnabled()) ExitPrompt();
            break;
    }
}

void GameController::ExitPrompt() {
    const float now = Engine::Get().GetTime().time;
    // A time of 0 counts as no earlier prompt. With a prompt at 10.0 s, a press at 11.2 s quits
    // (1.2 < 1.55), while one at 12.0 s only prompts again and starts a new window.
    if (lastExitPromptTime > 0 && now - lastExitPromptTime < 1.55f) {
        Engine::Get().RequestQuit();
        return;
    }
    lastExitPromptTime = now;
    IngameNotifications::ShowNotification(Localization::Shared().Translate("PRESS_AGAIN_TO_QUIT"), 1.25f);
}

}  // namespace quibb
