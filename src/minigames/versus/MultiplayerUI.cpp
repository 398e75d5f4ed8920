/*
 * Drives the Versus screens: it writes the labels, shows and hides the panels and credits the
 * prize when the result opens. Panels are switched through SetVisible, which works out the shared
 * canvas and fade from whichever panels are active. The ticket choice lives in
 * MultiplayerController's static selection, and the Rescan methods redraw from it after each
 * change. Timed hides and the bar's movement are only armed by their methods and are carried out
 * in Update. The match waits on the visible flag that Update clears, so this component must keep
 * updating for a match to begin.
 */
#include <algorithm>
#include <string>

#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/InputManager.h"
#include "core/SceneSteps.h"
#include "core/TextUtils.h"
#include "core/UiKit.h"
#include "minigames/versus/MultiplayerController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/text/Localization.h"
#include "platform/text/TextFormat.h"
#include "record/PlayerManager.h"
#include "services/SocialCenter.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

using shell::OnClick;
using shell::SetActive;
using shell::SetCanvasEnabled;

namespace {

GameShell* Game() {
    return GameShell::current;
}
std::string Tr(const char* term) {
    return Localization::Shared().Translate(term);
}
// Scene labels may be unset, so text is written through this null check.
void SetText(Label* l, std::string text) {
    if (l) l->SetText(std::move(text));
}

}  // namespace

void MultiplayerUI::Start() {
    if (mp && mp->tm) ticketList = mp->OfferedTickets();
    // These panels are switched off directly. The SetVisible call after the loop then works out
    // the canvas and the fade once, with all of them already inactive.
    for (Node* panel : {topPanel, opponentTurnBottomInfoRT, rt_Start, genericPanel}) SetActive(panel, false);
    SetVisible(rt_Result, false);
    for (int i = 0; i < kRows; ++i) {
        // Rows beyond the offered tickets get empty texts. With 4 tickets, rows 4 and 5 stay
        // blank, and AddRow and RemoveRow ignore them.
        const Ticket* t = i < static_cast<int>(ticketList.size()) ? ticketList[static_cast<size_t>(i)] : nullptr;
        SetText(rowPrice[static_cast<size_t>(i)], t ? TextUtils::FormatPriceValue(t->Price()) : "");
        SetText(rowName[static_cast<size_t>(i)], t && t->ticketData ? t->ticketData->ticketName : "");
    }
    for (int i = 0; i < VersusRules::kTiers; ++i)
        SetText(tierFeeTexts[static_cast<size_t>(i)], std::to_string(VersusRules::Tier(i).feeGems) + " <sprite=1>");
}

void MultiplayerUI::Bind() {
    // The index is captured by value, so each button keeps its own tier or row after the loop has
    // ended.
    for (int i = 0; i < VersusRules::kTiers; ++i)
        OnClick(tierBtns[static_cast<size_t>(i)], [this, i] { SelectTier(i, false); });
    for (int i = 0; i < kRows; ++i) {
        OnClick(rowAdd[static_cast<size_t>(i)], [this, i] { AddRow(i); });
        OnClick(rowRemove[static_cast<size_t>(i)], [this, i] { RemoveRow(i); });
    }
    // A second tap while the match is being set up pays nothing more.
    OnClick(playBtn, [this] {
        if (mp && !mp->IsMpRunning()) mp->Play();
    });
    OnClick(retryBtn, [this] { PressRetry(); });
    OnClick(genericClose, [this] { HideGenericDialog(0.3f); });
}

// The panel is switched first because the checks below read the active state of all five. The
// canvas is on while any of them is. The fade comes only with the start screen, the result and the
// notice, so the top panel and the opponent bar leave the cards undimmed.
void MultiplayerUI::SetVisible(Node* panel, bool shown) {
    SetActive(panel, shown);
    const bool any = (rt_Start && rt_Start->ActiveSelf()) || (rt_Result && rt_Result->ActiveSelf()) ||
                     (genericPanel && genericPanel->ActiveSelf()) || (topPanel && topPanel->ActiveSelf()) ||
                     (opponentTurnBottomInfoRT && opponentTurnBottomInfoRT->ActiveSelf());
    SetCanvasEnabled(canvas, any);
    if (fadeBg)
        fadeBg->SetActive((rt_Start && rt_Start->ActiveSelf()) || (rt_Result && rt_Result->ActiveSelf()) ||
                          (genericPanel && genericPanel->ActiveSelf()));
}

void MultiplayerUI::Show_Start() {
    // Filled here if Start ran before the list could be read.
    if (ticketList.empty() && mp) ticketList = mp->OfferedTickets();
    // Forced, because the tier is the current one and SelectTier would otherwise return early.
    // Each opening therefore resets the selection and redraws the rows, the budget and the locks.
    SelectTier(MultiplayerController::SelectedTier(), true);
    SetVisible(rt_Start, true);
    isVisibleStart = true;
    if (GameShell* g = Game()) {
        g->HideBottomPanel([g] { g->ShowBottomPanel(BottomButtonsState::MULTIPLAYER_START); }, 0.15f);
    }
}

// With a positive time the panel disappears at once, but isVisibleStart stays true until Update
// has counted the time down. GameplayHandler relies on that delay before it starts the first turn.
// A time of 0 or less drops the flag here and puts the timer back to idle, which is -1.
void MultiplayerUI::Hide_Start(float time) {
    hideStartLeft_ = std::max(time, 0.0f);
    SetActive(rt_Start, false);
    if (time <= 0) {
        hideStartLeft_ = -1;
        isVisibleStart = false;
        SetVisible(rt_Start, false);
    }
}

void MultiplayerUI::SelectTier(int tier, bool forceReload) {
    // Tapping the tier already chosen keeps the tickets picked so far; any other tier resets them.
    if (tier == MultiplayerController::SelectedTier() && !forceReload) return;
    MultiplayerController::selection.Reset(tier);
    MultiplayerController::selectedTicketWins.clear();
    const VersusTier& t = VersusRules::Tier(tier);
    SetText(prizeText, std::to_string(t.prizeGems) + " <sprite=1>");
    SetText(feeText, std::to_string(t.feeGems) + " <sprite=1>");
    RescanSelectedTickets();
    RescanLockedTiers();
}

void MultiplayerUI::AddRow(int row) {
    if (row < 0 || row >= static_cast<int>(ticketList.size())) return;
    const Ticket* t = ticketList[static_cast<size_t>(row)];
    // The selection decides whether the ticket may be added. A refusal changes nothing, so there
    // is nothing to redraw.
    if (!MultiplayerController::selection.Add(t->ID(), t->Price())) return;
    RescanSelectedTickets();
}

void MultiplayerUI::RemoveRow(int row) {
    if (row < 0 || row >= static_cast<int>(ticketList.size())) return;
    const Ticket* t = ticketList[static_cast<size_t>(row)];
    if (!MultiplayerController::selection.Remove(t->ID(), t->Price())) return;
    RescanSelectedTickets();
}

void MultiplayerUI::RescanSelectedTickets() {
    const VersusSelection& s = MultiplayerController::selection;
    for (int i = 0; i < kRows; ++i) {
        const auto k = static_cast<size_t>(i);
        // The badge and the remove button appear only on rows with at least one copy: two copies
        // read "2x", none hides both.
        const int32_t n = i < static_cast<int>(ticketList.size()) ? s.CountFor(ticketList[k]->ID()) : 0;
        SetText(rowBadge[k], n > 0 ? std::to_string(n) + "x" : "");
        SetActive(rowBadge[k], n > 0);
        SetActive(rowRemove[k], n > 0);
    }
    SetText(budgetText, TextUtils::SeparateTousands(s.RemainingBudget()));
    SetText(countText, std::to_string(s.Count()) + "/" + std::to_string(VersusRules::Tier(s.tier()).mostTickets));
}

void MultiplayerUI::RescanLockedTiers() {
    for (int i = 0; i < VersusRules::kTiers; ++i) {
        const auto k = static_cast<size_t>(i);
        // Locked takes precedence over selected, so a chosen tier that the player's level does not
        // reach is still drawn muted and cannot be pressed. A locked tier shows its unlock level
        // in place of its fee.
        const int state = MultiplayerController::IsTierLocked(i)       ? 2
                          : i == MultiplayerController::SelectedTier() ? 1
                                                                       : 0;
        if (tierBtns[k]) {
            tierBtns[k]->SetInteractable(state != 2);
            if (Label* c = dynamic_cast<Label*>(tierBtns[k]->Find("Label")))
                c->SetColor(state == 1 ? UiKit::Gold : state == 2 ? UiKit::MutedText : UiKit::Text);
        }
        SetActive(tierLockTexts[k], state == 2);
        SetActive(tierFeeTexts[k], state != 2);
        SetText(tierLockTexts[k], Tr("LEVEL") + " " + std::to_string(VersusRules::Tier(i).unlockLevel));
    }
}

void MultiplayerUI::ShowTopPanel(bool shown) {
    SetVisible(topPanel, shown);
}

// Redraws names, sums, counters and the bar from the match statics. A time of 0 writes everything
// at once without a sound, as at the start of a match. The return value tells EndTurn whether to
// wait for the bar.
bool MultiplayerUI::RefreshTopPanel(float animTime) {
    const uint64_t mine = MultiplayerController::CurrentWinSum, theirs = MultiplayerController::CurrentWinSum_Enemy;
    const PlayerData* pd = PlayerManager::playerData();
    SetText(topNames[0], pd ? pd->profilePlayerName : Tr("VS_YOU"));
    SetText(topNames[1], SocialCenter::lastEnemyName);
    for (size_t k = 0; k < 2; ++k) {
        const uint64_t sum = k == 0 ? mine : theirs;
        if (!topSums[k]) continue;
        if (animTime > 0)
            TextUtils::AnimateValue(*topSums[k], sum, animTime, {}, true);
        else
            topSums[k]->SetText(TextUtils::SeparateTousands(sum));
    }
    SetText(topCounters[0], std::to_string(static_cast<int32_t>(MultiplayerController::myTicketIdx)) + "/" +
                                std::to_string(MultiplayerController::selection.Count()));
    SetText(topCounters[1], std::to_string(static_cast<int32_t>(MultiplayerController::enemyTicketIdx)) + "/" +
                                std::to_string(MultiplayerController::selectedTickets_Enemy.size()));
    const float a = VersusRules::BarRatio(mine, theirs);
    // The same sums give the same ratio, so an exact comparison is enough. oldRatio is replaced at
    // the end, after the sound has been chosen: a falling ratio plays the losing sound, a rising
    // one the winning sound.
    const bool changed = a != oldRatio;
    if (animTime > 0 && changed) {
        if (GameShell* g = Game()) a < oldRatio ? g->Sounds().PlayVersusBarLose() : g->Sounds().PlayVersusBarWin();
    }
    // The move starts from where the indicator stands now, so a refresh in the middle of a move
    // carries on without a jump.
    barFrom_ = topPanel_MovingIndicator ? topPanel_MovingIndicator->AnchoredPosition().x : VersusRules::BarX(a);
    barTo_ = VersusRules::BarX(a);
    // The bar takes three times as long as the numbers: 0.45 s for the sums gives 1.35 s for the
    // bar. With no time barT_ is 1, which tells Update that there is nothing to move.
    barTime_ = 3 * animTime;
    barT_ = barTime_ > 0 ? 0 : 1;
    if (barTime_ <= 0 && topPanel_MovingIndicator) topPanel_MovingIndicator->SetAnchoredPosition({barTo_, 0});
    oldRatio = a;
    return changed;
}

void MultiplayerUI::ShowOpponentTurn() {
    SetVisible(opponentTurnBottomInfoRT, true);
}
void MultiplayerUI::HideOpponentTurn(float) {
    SetVisible(opponentTurnBottomInfoRT, false);
}

// Expects the sums and indices of the match just played. It credits the prize on every call, so it
// must run once per match, as Finish does.
void MultiplayerUI::Show_Result() {
    const uint64_t mine = MultiplayerController::CurrentWinSum, theirs = MultiplayerController::CurrentWinSum_Enemy;
    const int tier = MultiplayerController::SelectedTier();
    const auto outcome = VersusRules::ResultOf(mine, theirs);
    const PlayerData* pd = PlayerManager::playerData();
    SetText(resultNames[0], pd ? pd->profilePlayerName : Tr("VS_YOU"));
    SetText(resultNames[1], SocialCenter::lastEnemyName);
    SetText(resultCounters[0],
            Tr("VS_TICKETS") + ": " + std::to_string(static_cast<int32_t>(MultiplayerController::myTicketIdx)));
    SetText(resultCounters[1],
            Tr("VS_TICKETS") + ": " + std::to_string(static_cast<int32_t>(MultiplayerController::enemyTicketIdx)));
    // A won match counts both sums up; otherwise they are written at once, short.
    for (size_t k = 0; k < 2; ++k) {
        const uint64_t sum = k == 0 ? mine : theirs;
        if (!resultSums[k]) continue;
        if (outcome == VersusRules::Outcome::Win) {
            resultSums[k]->SetText("0 <sprite=2>");
            TextUtils::AnimateValue(*resultSums[k], sum, 0.5f, {}, false, "", true, " <sprite=2>");
        } else {
            resultSums[k]->SetText(TextUtils::FormatPriceValue(sum) + " <sprite=2>");
        }
    }
    for (size_t k = 0; k < 2; ++k) {
        // On a draw neither side counts as winner and both sums are muted, while the ribbon below
        // still shows.
        const bool winner =
            (k == 0 && outcome == VersusRules::Outcome::Win) || (k == 1 && outcome == VersusRules::Outcome::Loss);
        if (resultSums[k]) resultSums[k]->SetColor(winner ? UiKit::Gold : UiKit::MutedText);
    }
    SetText(resultTitle, Tr(outcome == VersusRules::Outcome::Win    ? "YourWin"
                            : outcome == VersusRules::Outcome::Draw ? "Draw"
                                                                    : "OpponentWin"));
    SetActive(resultRibbon, outcome != VersusRules::Outcome::Loss);
    // The prize is decided with the result and credited here once: a retry cannot take it back or pay it twice.
    lastPrize_ = VersusRules::PrizeFor(tier, outcome);
    // This is the starting text, which the count-up replaces. It stays when the prize is 0.
    SetText(resultPrize, "+ 0");
    if (resultPrize && lastPrize_ > 0)
        TextUtils::AnimateValue(*resultPrize, static_cast<uint64_t>(lastPrize_), 0.5f, {}, false, "+ ", false);
    if (lastPrize_ > 0) {
        PlayerManager::AddDiamonds(static_cast<uint64_t>(lastPrize_), PlayerManager::Earned, true);
        if (GameShell* g = Game()) g->RefreshCoinsDiamondsValueUI();
    }
    SetVisible(rt_Result, true);
    isVisibleResult = true;
    // The last EndTurn left input blocked, and nothing between it and this screen lifts the block.
    InputManager::BLOCK_INPUT = false;
    GameShell::SetBlockUI(false);
    if (GameShell* g = Game()) g->ShowBottomPanel(BottomButtonsState::MULTIPLAYER_RESULT);
}

void MultiplayerUI::Hide_Result(float time, std::function<void()> onComplete) {
    SetActive(rt_Result, false);
    onResultHidden_ = std::move(onComplete);
    hideResultLeft_ = std::max(time, 0.0f);
    // A time of 0 becomes a tiny positive one because Update acts only on values above 0. The
    // completion therefore always runs from Update, never inside this call.
    if (time <= 0) hideResultLeft_ = 0.0001f;
}

void MultiplayerUI::PressRetry() {
    // The flag stays up during the 0.35 s hide. Another press in that time restarts the timer and
    // replaces the callback, so the start screen still opens once.
    if (!isVisibleResult) return;
    Hide_Result(0.35f, [this] { Show_Start(); });
}

void MultiplayerUI::ShowGenericDialog(GenericText kind) {
    std::string text;
    switch (kind) {
        case GenericText::SELECT_AT_LEAST_X_TICKETS:
            text = TextFormat::Format(Tr("SelectAtLeastXTicketError"),
                                      VersusRules::Tier(MultiplayerController::SelectedTier()).fewestTickets);
            break;
        case GenericText::ERROR_LOADING_GAME:
            text = Tr("LoadingGameError");
            break;
        case GenericText::CONNECTION_ERROR:
            text = Tr("ConnectionError");
            break;
    }
    // The text is set before the check below, so a new notice replaces the words of one that is
    // already open.
    SetText(genericText, text);
    if (isGenericVisible) return;
    SetVisible(genericPanel, true);
    isGenericVisible = true;
}

void MultiplayerUI::HideGenericDialog(float) {
    SetVisible(genericPanel, false);
    isGenericVisible = false;
    InputManager::BLOCK_INPUT = false;
}

void MultiplayerUI::Update() {
    const float dt = Engine::Get().GetTime().deltaTime;
    if (listLockText) {
        std::string lock = Tr("LEVEL") + " " + std::to_string(VersusRules::Tier(0).unlockLevel);
        // Compared each frame but written only on a difference, so a changed translation is picked
        // up without setting the label again every time.
        if (lock != listLockText->Text()) listLockText->SetText(std::move(lock));
    }
    // Here 0 still counts as armed and only a negative value is idle, whereas the result timer
    // below treats 0 as idle.
    if (hideStartLeft_ >= 0) {
        hideStartLeft_ -= dt;
        if (hideStartLeft_ < 0) {
            isVisibleStart = false;
            SetVisible(rt_Start, false);
        }
    }
    if (hideResultLeft_ > 0) {
        hideResultLeft_ -= dt;
        if (hideResultLeft_ <= 0) {
            hideResultLeft_ = -1;
            isVisibleResult = false;
            SetVisible(rt_Result, false);
            InputManager::BLOCK_INPUT = false;
            GameShell::SetBlockUI(false);
            // The callback is moved out and the member cleared first, so that it may arm another
            // hide of its own. It runs after the panel is closed and input is free, which lets
            // PressRetry's Show_Start open the next screen from a settled state.
            auto done = std::move(onResultHidden_);
            onResultHidden_ = nullptr;
            if (done) done();
        }
    }
    if (barT_ < 1 && topPanel_MovingIndicator) {
        // barT_ is below 1 only when RefreshTopPanel set a positive barTime_, so the division
        // never meets zero. At 1.35 s a frame of 0.027 s moves the bar by 2 percent of the way,
        // and the cap at 1 makes it end exactly on barTo_.
        barT_ = std::min(1.0f, barT_ + dt / barTime_);
        topPanel_MovingIndicator->SetAnchoredPosition({barFrom_ + (barTo_ - barFrom_) * barT_, 0});
    }
}

}  // namespace quibb
