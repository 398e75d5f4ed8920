/*
 * Runs a Versus match as a queue of timed steps: Update takes them off the front, and the methods
 * queue what follows with After or When. Play takes the fee, GameplayHandler draws the opponent
 * and zeroes the match statics, then NextTurn, PlayTurn and EndTurn go round, one card a round,
 * until both ticket lists are used up and Finish shows the result. The static nextStepWait is the
 * gate between PlayTurn and EndTurn, while myTicketIdx and enemyTicketIdx mark each side's current
 * ticket. The scripted scratch runs on its own timer in Update, apart from the queue.
 */
#include "minigames/versus/MultiplayerController.h"

#include <cmath>

#include "core/AntiCheatUtils.h"
#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/IngameNotifications.h"
#include "core/InputManager.h"
#include "core/SceneSteps.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Tweens.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"
#include "services/SocialCenter.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {

using shell::OnClick;
using shell::SetActive;
using shell::SetCanvasEnabled;

namespace {

GameShell* Game() {
    return GameShell::current;
}

void Block(bool on) {
    InputManager::BLOCK_INPUT = on;
}

}  // namespace

std::vector<Vec2> ScriptedScratchPath() {
    std::vector<Vec2> points;
    Vec2 s{0.95f, 0.05f}, e{0.05f, 0.15f};
    // The first row is about 0.906 long, so every row uses a step of about 0.181. Its fifth point
    // lands at x 0.23, short of the end at 0.05, which the next row adds as its own first point.
    const float step = std::sqrt((e.x - s.x) * (e.x - s.x) + (e.y - s.y) * (e.y - s.y)) / 5.0f;
    for (int row = 0; row < 12; ++row) {
        const float len = std::sqrt((e.x - s.x) * (e.x - s.x) + (e.y - s.y) * (e.y - s.y));
        const Vec2 d{(e.x - s.x) / len, (e.y - s.y) / len};
        for (int i = 0; i < 5; ++i)
            points.push_back({s.x + d.x * step * static_cast<float>(i), s.y + d.y * step * static_cast<float>(i)});
        // The next row starts where this one ended and heads back to the old side, at the old
        // start's y plus 0.15. The row starts therefore run through y 0.05, 0.15, 0.20, 0.30, 0.35
        // and so on, up to 0.90 in the last row.
        const Vec2 oldStart = s;
        s = e;
        e = {oldStart.x, oldStart.y + 0.15f};
    }
    points.push_back(points.back());
    return points;
}

// Missing player data counts as level 0.
bool MultiplayerController::IsTierLocked(int tier) {
    const PlayerData* pd = PlayerManager::playerData();
    return VersusRules::IsTierLocked(tier, pd ? pd->currentLevel.Get() : 0);
}

// Returns the count held after the call, so a refused add gives back the unchanged count.
int32_t MultiplayerController::AddTicketToList(int32_t id, uint64_t price) {
    selection.Add(id, price);
    return selection.CountFor(id);
}

void MultiplayerController::RemoveTicketFromList(int32_t id, uint64_t price) {
    selection.Remove(id, price);
}

void MultiplayerController::ShowStartMenu_Click() {
    if (IsTierLocked(0) || running_) return;
    PlayerData* pd = PlayerManager::playerData();
    if (!pd) return;
    // The first tap at a sufficient level only records the unlock and refreshes the list's locks.
    // The start screen opens from the next tap on.
    if (pd->unlockedVersusTap == 0) {
        pd->unlockedVersusTap = 1;
        PlayerManager::Save();
        if (tm) tm->RescanLocks();
        return;
    }
    if (ui) ui->Show_Start();
}

// Free tickets, empty slots and tickets without data are passed over, so callers may read
// ticketData without a check. The order matters: the start screen uses the position in this list
// as its row number.
std::vector<Ticket*> MultiplayerController::OfferedTickets() const {
    std::vector<Ticket*> offered;
    if (!tm) return offered;
    for (Ticket* t : tm->tickets) {
        if (!t || !t->ticketData || t->ticketData->IsFree()) continue;
        offered.push_back(t);
        if (static_cast<int>(offered.size()) == MultiplayerUI::kRows) break;
    }
    return offered;
}

VersusRules::PlayCheck MultiplayerController::Play() {
    const PlayerData* pd = PlayerManager::playerData();
    const int tier = SelectedTier();
    // Without player data the balance counts as 0. Nothing has been paid or changed when one of
    // the refusals below returns.
    const auto check =
        VersusRules::CheckPlay(AntiCheatUtils::IS_ONLINE, pd ? pd->currentDiamonds.Get() : 0, tier, selection.Count());
    switch (check) {
        case VersusRules::PlayCheck::Offline:
            SocialCenter::CheckInternet();
            return check;
        case VersusRules::PlayCheck::TooFewDiamonds:
            IngameNotifications::ShowNotification(Localization::Shared().Translate("NO_MONEY_LEFT"), 1.25f);
            return check;
        case VersusRules::PlayCheck::TooFewTickets:
            if (ui) ui->ShowGenericDialog(GenericText::SELECT_AT_LEAST_X_TICKETS);
            return check;
        case VersusRules::PlayCheck::Ok:
            break;
    }
    const int32_t fee = VersusRules::Tier(tier).feeGems;
    AnalyticsEvents::DiamondSpend("MultiplayerEntry", fee);
    PlayerManager::RemoveDiamonds(static_cast<uint64_t>(fee), PlayerManager::Earned);
    AnalyticsEvents::TrackCurrencySpent("multiplayer" + std::to_string(tier), "Multiplayer", 1,
                                        static_cast<uint64_t>(fee), true);
    // Remembered so that Fail can return exactly this amount. It goes back to 0 in Fail and in
    // Finish, which keeps a fee from being refunded twice or after a finished match.
    paidFee_ = fee;
    PlayerManager::Save();
    if (GameShell* g = Game()) g->RefreshCoinsDiamondsValueUI();
    GameplayHandler();
    return check;
}

bool MultiplayerController::GetEnemyGame(int tier) {
    // Cleared before anything can fail, so a false return leaves empty lists and not the last
    // opponent's. The two lists run in parallel: enemyTicketIdx picks the ticket from one and its
    // win from the other.
    selectedTickets_Enemy.clear();
    selectedTicketWins_Enemy.clear();
    std::vector<VersusOffer> offers;
    for (Ticket* t : OfferedTickets()) offers.push_back({t->ID(), t->Price(), t->ticketData->winPrices});
    // The opponent's numbers are drawn in the range of the list's selected ticket, whatever ticket it picked.
    const Ticket* selected = tm ? tm->SelectedTicket() : nullptr;
    const std::vector<int32_t> bands = VersusRules::BandsVector();
    auto draw = [&] {
        return selected ? selected->GetTicketRandomWin(VersusRules::kTicketsTotalCount, bands)
                        : Random::Range(int64_t{0}, int64_t{VersusRules::kTicketsTotalCount});
    };
    auto pick = [](int n) { return Random::Range(0, n); };
    const auto enemy = VersusRules::GenerateOpponent(tier, offers, draw, pick);
    if (!enemy) return false;
    selectedTickets_Enemy = enemy->tickets;
    selectedTicketWins_Enemy = enemy->wins;
    return true;
}

void MultiplayerController::ShowLoading(bool shown) {
    if (GameShell* g = Game()) SetCanvasEnabled(g->ui.menuLoader, shown);
}

// Drops the queued steps and the scratch, including its completion, which is then never called. It
// leaves running_ alone, so the caller decides whether a match is on.
void MultiplayerController::Stop() {
    steps_.clear();
    scratchPath_.clear();
    scratchDone_ = nullptr;
}

void MultiplayerController::GameplayHandler() {
    Stop();
    running_ = true;
    ShowLoading(true);
    // Queued, not called, so the opponent is built from Update after this method has returned and
    // the loader has been switched on.
    After(0, [this] {
        bool built = false;
        // The result is read right after this call, so only a callback that runs during the call
        // can set it. Otherwise the match goes to Fail.
        SocialCenter::GetMultiplayerGame(SelectedTier(), "", [&] { built = GetEnemyGame(SelectedTier()); }, {});
        if (!built) {
            Fail();
            return;
        }
        // The sums and indices must be zero before RefreshTopPanel(0) below, which writes them out
        // and snaps the bar to their ratio without a sound.
        CurrentWinSum = 0;
        CurrentWinSum_Enemy = 0;
        myTicketIdx = 0;
        enemyTicketIdx = 0;
        selectedTicketWins.clear();
        playerTurn_ = true;
        firstTurn_ = true;
        if (ui) {
            ui->ShowTopPanel(true);
            ui->Hide_Start(0.35f);
            ui->RefreshTopPanel(0);
        }
        // Hide_Start(0.35f) keeps the visible flag up until its timer runs out in
        // MultiplayerUI::Update. The list is hidden and the first turn begins only after that.
        When([this] { return !ui || !ui->IsVisible_Start(); },
             [this] {
                 if (tm && tm->ui.scrollRect) tm->ui.scrollRect->SetActive(false);
                 After(0, [this] { NextTurn(); });
             });
    });
}

void MultiplayerController::Fail() {
    // No opponent: the fee goes back, the match ends and the back key works again.
    ShowLoading(false);
    // Both the charge in Play and this refund use the Earned kind, so the diamonds return to where
    // they were taken from.
    if (paidFee_ > 0) {
        PlayerManager::AddDiamonds(static_cast<uint64_t>(paidFee_), PlayerManager::Earned, false);
        PlayerManager::Save();
        if (GameShell* g = Game()) g->RefreshCoinsDiamondsValueUI();
    }
    paidFee_ = 0;
    running_ = false;
    steps_.clear();
    if (ui) ui->ShowGenericDialog(GenericText::ERROR_LOADING_GAME);
}

void MultiplayerController::NextTurn() {
    const auto mine = static_cast<int32_t>(selection.tickets().size());
    const auto theirs = static_cast<int32_t>(selectedTickets_Enemy.size());
    if (myTicketIdx >= mine && enemyTicketIdx >= theirs) {
        After(0.15f, [this] { Finish(); });
        return;
    }
    // A side that has run out passes its turn on. With 2 tickets against 4 the order is player,
    // opponent, player, opponent, opponent, opponent. The check above has ruled out both being
    // done, so these two lines cannot undo each other.
    if (playerTurn_ && myTicketIdx >= mine) playerTurn_ = false;
    if (!playerTurn_ && enemyTicketIdx >= theirs) playerTurn_ = true;
    const bool player = playerTurn_;
    const int32_t id = player ? selection.tickets()[static_cast<size_t>(static_cast<int32_t>(myTicketIdx))]
                              : selectedTickets_Enemy[static_cast<size_t>(static_cast<int32_t>(enemyTicketIdx))];
    Ticket* t = tm ? tm->GetTicketByID(id) : nullptr;
    if (!t) {
        // A ticket without a card is skipped by moving that side's index on. playerTurn_ stays as
        // it is, so the same side goes again if it has tickets left.
        Log::Error("Versus: no card for ticket " + std::to_string(id));
        (player ? myTicketIdx : enemyTicketIdx) += 1;
        After(0, [this] { NextTurn(); });
        return;
    }
    if (ui) ui->RefreshTopPanel(0.45f);
    // Closes the gate before the turn starts. A value left open by the previous turn would let
    // EndTurn run as soon as PlayTurn queued it.
    nextStepWait = true;
    // The turn's card becomes the list's selected one and takes the middle of the zoom.
    if (shown_ && shown_ != t) shown_->SetLocalScale({0, 0, 0});
    tm->SetHighlightedTicketAuto(t);
    shown_ = t;
    // The card comes in, drawn open whatever its lock in the list (the list's rescan gives the lock back).
    Tweens::KillTweensOf(*t);
    t->SetLocalScale({0, 0, 0});
    Tweens::Scale(*t, TicketsMenu::kListCardScale, 0.35f);
    t->SetIfLocked(false, false);
    for (Node* part : {static_cast<Node*>(t->ticketTextUI.lockWhite), static_cast<Node*>(t->ticketTextUI.lockStar),
                       static_cast<Node*>(t->ticketTextUI.lockDark)})
        if (part) part->SetActive(false);
    if (t->foregroundImage) t->foregroundImage->SetEnabled(true);
    // Only the first card enters the match state and plays the start sound. It must happen before
    // PlayTurn, which shows the cells again after the state change has hidden them.
    if (firstTurn_) {
        if (GameShell* g = Game()) g->SetGameState(GameState::GAME_SCRATCH_VERSUS, true, true);
        if (GameShell* g = Game()) g->Sounds().PlayVersusStart();
        firstTurn_ = false;
    }
    Block(true);
    // The callback looks up shown_ when it runs, so it gets the card on show at that moment, or
    // null once Finish has cleared it.
    if (zoomer)
        zoomer->SetGameplayZoomState([this] {
            if (GameShell* g = Game()) g->Input().PrepareInputForTicket(shown_ ? shown_->foregroundImage : nullptr);
        });
    ShowLoading(false);
    // The wait outlasts the 0.35 s scale-in, leaving the card at full size for 0.1 s before the
    // turn begins.
    After(0.45f, [this, t, player] { PlayTurn(*t, player); });
}

// The player's number is drawn here, while the opponent's win is already fixed and a number that
// yields it is looked up instead. From there both sides share one path: the number gives a win
// level, the level a prize, and these fill the grid. The queued steps hold the card by reference,
// so it must outlive the turn.
void MultiplayerController::PlayTurn(Ticket& t, bool player) {
    const std::vector<int32_t> bands = VersusRules::BandsVector();
    int64_t number = 0;
    uint64_t drawnWin = 0;
    if (player) {
        number = t.GetTicketRandomWin(VersusRules::kTicketsTotalCount, bands);
    } else {
        drawnWin = selectedTicketWins_Enemy[static_cast<size_t>(static_cast<int32_t>(enemyTicketIdx))];
        number = t.GetRandomTicketNumFromWinValue(drawnWin, VersusRules::kTicketsTotalCount, bands);
    }
    const int32_t level = VersusRules::WinLevelOf(number);
    const uint64_t value = t.ticketData ? VersusRules::PrizeAt(t.ticketData->winPrices, level) : 0;
    // Entering the match state hid every card's cells; this card's show again.
    t.ShowWinGrid();
    const uint64_t win = t.GenerateGridForTicket(number, level, value);
    if (player) selectedTicketWins.push_back(win);
    if (!player && ui) ui->ShowOpponentTurn();
    if (stm) stm->SetParticleColor(t.particlesColor);
    // Runs once the scratch mask is ready, or at once when there is no mask. Input stays blocked
    // until then, and through the whole turn when it is the opponent's. The player's sum grows
    // here already, but the top panel shows it only at EndTurn's refresh.
    auto ready = [this, &t, player, win, drawnWin] {
        t.AnimateScratchArea();
        if (player) {
            CurrentWinSum += win;
            Block(false);
        } else {
            if (t.scratchCallLabel) t.scratchCallLabel->SetEnabled(false);
            RandomScratch([&t, drawnWin] {
                if (t.foregroundImage) t.foregroundImage->SetEnabled(false);
                CurrentWinSum_Enemy += drawnWin;
                nextStepWait = false;
            });
        }
    };
    if (stm)
        stm->CreateMaskTexture(&t, ready);
    else
        ready();
    When([] { return !nextStepWait; }, [this, &t, player, win] { EndTurn(t, player, player ? win : 0); });
}

// Called when the gate opens, for either side. The index still points at the ticket just played,
// which is how the opponent's win is found here, and it moves on only after the card has left.
void MultiplayerController::EndTurn(Ticket& t, bool player, uint64_t win) {
    Block(true);
    if (stm) stm->PaintTexture_InputCanceled();
    if (GameShell* g = Game()) {
        g->Sounds().StopScratch();
        if (player && win > 0) g->Sounds().PlayVersusWin();
    }
    const float reveal = t.ShowWinSymbolsVisibility();
    const uint64_t shownWin =
        player ? win : selectedTicketWins_Enemy[static_cast<size_t>(static_cast<int32_t>(enemyTicketIdx))];
    // A winning card stays 0.2 s after its reveal, a losing one 1.0 s. If the bar moves, 0.7 s
    // more pass before the 0.35 s exit, so a win that shifts the bar takes the reveal time plus
    // 1.25 s.
    After(reveal + (shownWin > 0 ? 0.2f : 1.0f), [this, &t, player] {
        const bool moved = ui && ui->RefreshTopPanel(0.45f);
        After(moved ? 0.7f : 0.0f, [this, &t, player] {
            // The card leaves; once gone its symbols are reset for its next turn.
            Tweens::KillTweensOf(t);
            Tweens::Scale(t, 0, 0.35f);
            if (!player && ui) ui->HideOpponentTurn(0.3f);
            After(0.35f, [this, &t, player] {
                t.ResetWinSymbolsVisibility();
                t.HideWinGrid();
                if (stm) stm->CreateMaskTexture(&t, {});
                (player ? myTicketIdx : enemyTicketIdx) += 1;
                playerTurn_ = !player;
                if (ui) ui->RefreshTopPanel(0.45f);
                NextTurn();
            });
        });
    });
}

// Show_Result reads the sums and indices, so they are left standing for it and zeroed only when
// the next match starts. Clearing running_ lets the Versus and play buttons work again.
void MultiplayerController::Finish() {
    if (shown_) shown_->SetLocalScale({0, 0, 0});
    shown_ = nullptr;
    if (tm) {
        tm->RescanLocks();
        if (tm->ui.scrollRect) tm->ui.scrollRect->SetActive(true);
    }
    if (ui) {
        ui->ShowTopPanel(false);
        ui->Show_Result();
    }
    paidFee_ = 0;
    running_ = false;
}

// Only loads the path; Update paints it. The first point comes after 0.2 s, and the completion
// runs 0.65 s after the last of the 61 points.
void MultiplayerController::RandomScratch(std::function<void()> onComplete) {
    scratchPath_ = ScriptedScratchPath();
    scratchNext_ = 0;
    scratchWait_ = 0.2f;
    scratchDone_ = std::move(onComplete);
}

void MultiplayerController::Update() {
    const float dt = Engine::Get().GetTime().deltaTime;
    if (!scratchPath_.empty()) {
        scratchWait_ -= dt;
        // At most one point a frame, 0.005 s apart at the least.
        if (scratchWait_ <= 0) {
            if (scratchNext_ < scratchPath_.size()) {
                const Vec2 p = scratchPath_[scratchNext_++];
                if (stm) stm->PaintTexture(p.x, p.y, false);
                scratchWait_ = 0.005f;
                if (scratchNext_ == scratchPath_.size()) {
                    // The stroke ends with the path; the next scratch starts a stroke of its own.
                    if (stm) stm->PaintTexture_InputCanceled();
                    scratchWait_ = 0.65f;
                }
            } else {
                scratchPath_.clear();
                // Taken out of the member before the call, so the completion may start another
                // scratch without its own callback being wiped.
                auto done = std::move(scratchDone_);
                scratchDone_ = nullptr;
                if (done) done();
            }
        }
    }
    // The match's steps: a wait counts down, a condition is polled; every step whose turn has come runs.
    for (int guard = 0; guard < 8 && !steps_.empty(); ++guard) {
        Step& s = steps_.front();
        if (s.wait > 0) {
            s.wait -= dt;
            if (s.wait > 0) break;
            s.wait = 0;
        }
        if (s.until && !s.until()) break;
        // The step is moved out and removed before it runs, because running it may add steps or
        // clear the queue, as Fail does.
        auto run = std::move(s.run);
        steps_.pop_front();
        if (run) run();
    }
}

}  // namespace quibb
