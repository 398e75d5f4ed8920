#pragma once
// The whole main scene on the headless backend for a returning player, over a fresh data folder, with one ticket of
// the list selected and zoomed.
#include <cstdint>
#include <memory>

#include "core/Prefs.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb::test {

struct RoundRig {
    QuietLog quiet;
    GameDataFolder data;
    std::unique_ptr<HeadlessBackend> backend;
    GameController* game = nullptr;
    // Tests of the VIP cards clear it before Start.
    bool quietVipCards = true;

    ~RoundRig() { backend.reset(); }
    // A returning player past start-up with `coins`, ticket `id` selected in the list and zoomed.
    void Start(uint64_t coins, int32_t id = 0) {
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        Prefs::Obscured().SetULong("penezi_ulong", coins);
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        backend = std::make_unique<HeadlessBackend>();
        backend->GetEngine().Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        backend->GetEngine().Scenes().LoadScene(1);
        game = GameController::game;
        backend->StepFrames(10);
        // Every VIP card complete: the rounds of a test about something else never open the VIP cards.
        if (quietVipCards)
            for (size_t c = 0; c < 8; ++c)
                PlayerManager::vipCardsCurrentStatus_Cache[c] = PlayerManager::vipCardsTargetStatus[c];
        TicketsMenu& menu = *game->ticketsMenu;
        menu.Init({});
        menu.SetHighlightedTicketAuto(menu.GetTicketByID(id));
        game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
        backend->Advance(1.0);
    }
    // Plays a checked ticket's result through: a win opens the big-win screen after at least 2 s, where a tap
    // skips the climb and, once the count has ended, a second tap closes it.
    void FinishResult() {
        backend->Advance(3.5);
        ResultScreenNew2& screen = *game->resultScreen;
        for (int i = 0; i < 400 && screen.IsShown(); ++i) {
            if (!GameController::BlockUI()) backend->TapNode("ResultScreenBG");
            backend->Advance(0.25);
        }
    }
    // Lets a level-up that the round's experience started play to its end.
    void FinishLevelUp() {
        for (int i = 0; i < 400 && GameController::LEVEL_UP; ++i) backend->Advance(0.25);
    }
    Ticket& Selected() { return *game->ticketsMenu->SelectedTicket(); }
    uint64_t StoredCoins() { return Prefs::Obscured().GetULong("penezi_ulong"); }
};

}  // namespace quibb::test
