/*
 * Runs a Pyramid round as a set of phases: the paid start, the door pick, the scratching row by
 * row, then a collected win or a lost bet. Presses and scratches are checked against phase_ first,
 * so input that comes at the wrong moment is dropped. Delays are timers, which Update fires along
 * with the last-chance countdown, the panel slide and the result count-up, so nothing here moves
 * on unless Update is called. What the player sees and hears goes out through host_, while
 * balances, missions and saving go to PlayerManager. The current row is kept in
 * ScratchTextureMask::pyramidLevel, which SetPyramidLevel advances.
 */
#include "minigames/pyramid/PyramidGame.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "minigames/pyramid/PyramidController.h"
#include "platform/base/Random.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"
#include "tickets/ScratchTextureMask.h"

namespace quibb {

namespace {

uint64_t Coins() {
    return PlayerManager::Data().currentMoney.Get();
}
uint64_t Diamonds() {
    return PlayerManager::Data().currentDiamonds.Get();
}
float LastChanceProbability() {
    return PyramidController::LAST_CHANCE_PROBABILITY;
}
int32_t ToInt32(uint64_t v) {
    return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}
// win - bet, held to the signed 64-bit range.
int64_t Profit(uint64_t win, uint64_t bet) {
    // The comparison comes first because the operands are unsigned: 0 - 100 would wrap to a huge
    // number instead of giving -100.
    if (win >= bet) {
        const uint64_t d = win - bet;
        return d > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(d);
    }
    const uint64_t d = bet - win;
    return d > static_cast<uint64_t>(INT64_MAX) ? INT64_MIN : -static_cast<int64_t>(d);
}

}  // namespace

// --- tables ---

uint64_t PyramidTables::GetWin(uint64_t bet, const PyramidLayout& layout, int level) {
    // 2^64 as a float; a product at or past it does not fit.
    constexpr float kTop = 18446744073709551616.0f;
    // The product is cut to a whole number after each row, so the order of steps matters: a bet of
    // 5 with two multipliers of 1.5 gives 7 and then 10, not the 11 that 5 * 2.25 would give.
    // Level 0 returns the bet itself.
    uint64_t v = bet;
    for (int i = 0; i < level && i < PyramidRules::kRows; ++i) {
        const float product = layout.Pyramid_GetWinMultiplierPerLevel(i) * static_cast<float>(v);
        // Written as a negated "less than" so that a NaN product also ends here; casting such a
        // value to uint64_t would be undefined.
        if (!(product < kTop)) return UINT64_MAX;
        v = static_cast<uint64_t>(std::trunc(product));
    }
    return v;
}

int PyramidTables::RowToReveal(int level, float fraction) {
    if (level < 0 || level >= PyramidRules::kRows) return -1;
    // The scratched share must be above the row's threshold; a share equal to it does not reveal
    // the row yet.
    return fraction > revealThreshold[static_cast<size_t>(level)] ? level : -1;
}

bool PyramidTables::OffersLastChance(bool canShow, int level, float probability, int r) {
    // level counts the failed row from 1, so a loss on the lowest row gets no offer. With a
    // probability of 0.4, a roll of 39 passes (40 > 39) and a roll of 40 does not.
    return canShow && level >= 2 && probability * 100.0f > static_cast<float>(r);
}

// --- the clock ---

int PyramidGame::After(float seconds, std::function<void()> run) {
    const int id = nextTimer_++;
    timers_.push_back(Timer{now_ + seconds, id, std::move(run)});
    return id;
}

void PyramidGame::Cancel(int& id) {
    // An id of 0 means no timer. The caller's variable is set back to 0 below, so cancelling twice
    // does no harm.
    if (id == 0) return;
    const int gone = id;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [gone](const Timer& t) { return t.id == gone; }),
                  timers_.end());
    id = 0;
}

void PyramidGame::Update(float dt) {
    now_ += dt;
    // Timers due by now, in the order they fall due; one started by a due timer waits for a later frame.
    for (;;) {
        // min_element returns the first of equal entries and new timers go to the back, so timers
        // due at the same moment run in the order they were started.
        auto due = std::min_element(timers_.begin(), timers_.end(),
                                    [](const Timer& a, const Timer& b) { return a.at < b.at; });
        if (due == timers_.end() || due->at > now_ + 1e-4f) break;
        // The callback is taken out and its entry erased before it runs, because it may add timers
        // or clear the list, which would leave the iterator dangling.
        auto run = std::move(due->run);
        if (due->id == endTimer_) endTimer_ = 0;
        timers_.erase(due);
        if (run) run();
    }
    // A negative dialogLeft_ means that no countdown runs.
    if (dialogLeft_ >= 0) {
        dialogLeft_ -= dt;
        // Rounded up to whole seconds: 3.2 left counts as 4. The sound plays only when this number
        // drops below the last one, so once per second and not once per frame.
        const int shown = static_cast<int>(std::ceil(std::max(0.0f, dialogLeft_)));
        if (dialogLeft_ <= 0) {
            dialogLeft_ = -1;
            host_.PlaySound(PyramidHost::Sound::CountdownLoopEnd);
            // This frame's timers have already run, so the zero-delay timer started here fires in
            // the next Update.
            PressEndGame();
        } else if (shown < dialogTick_) {
            dialogTick_ = shown;
            host_.PlaySound(PyramidHost::Sound::CountdownLoop);
        }
    }
    if (panelLeft_ > 0) {
        // Covers the remaining distance in proportion to the remaining time, which gives an even
        // speed. From 0 to 1 with 0.4 s left and frames of 0.1 s, the first step adds 1 * 0.25 and
        // the second 0.75 * 0.1 / 0.3, again 0.25.
        const float step = std::min(dt, panelLeft_);
        panelOut_ += (panelTarget_ - panelOut_) * (step / panelLeft_);
        panelLeft_ -= step;
        if (panelLeft_ <= 0) {
            panelOut_ = panelTarget_;
            if (panelTarget_ >= 1) {
                panelShown_ = false;
                // Moved out and cleared before the call, since the callback may open or hide a
                // panel and set a new panelDone_ that must not be overwritten afterwards.
                auto done = std::move(panelDone_);
                panelDone_ = nullptr;
                if (done) done();
            }
        }
    }
    result.Update(dt);
}

// --- the start menu ---

void PyramidGame::Init() {
    timers_.clear();
    endTimer_ = 0;
    pyramidBetSelected = 0;
    pyramidBetCaseSelected = 0;
    pyramidMultiplyCaseCount = PyramidTables::pyramidCaseCount[0];
    openedChestsCount = 0;
    moneyToAdd = 0;
    collectShown_ = false;
    delayInputLock = false;
    lossPending_ = false;
    // With the panel already fully in, ShowSubmenu below puts the start menu up without a slide.
    panelOut_ = 0;
    panelLeft_ = 0;
    panelDone_ = nullptr;
    ShowSubmenu(Submenu::StartMenu);
}

// The row now being scratched, counted from 0, which is also the number of rows passed. It reaches
// kRows once the top row is passed.
int PyramidGame::Level() const {
    return ScratchTextureMask::pyramidLevel;
}

bool PyramidGame::BetLocked() const {
    return PlayerManager::Data().currentLevel.Get() <
           PyramidTables::pyramidBetsUnlockLevel[static_cast<size_t>(pyramidBetSelected)];
}

void PyramidGame::BetMinus() {
    if (phase_ == Phase::StartMenu && pyramidBetSelected > 0) --pyramidBetSelected;
}

// A bet that is still locked can be selected; Charge is what refuses to play it.
void PyramidGame::BetPlus() {
    if (phase_ == Phase::StartMenu && pyramidBetSelected < PyramidTables::kBets - 1) ++pyramidBetSelected;
}

// The option and its chest count have to change together: the option picks the kind of chest
// reward, the count goes into the card's layout.
void PyramidGame::SelectChestOption(int option) {
    if (phase_ != Phase::StartMenu || option < 0 || option >= PyramidTables::kChestOptions) return;
    pyramidBetCaseSelected = option;
    pyramidMultiplyCaseCount = PyramidTables::pyramidCaseCount[static_cast<size_t>(option)];
}

// Both refusals come before anything is changed, so a false result leaves balances, missions and
// the last-chance offer as they were. When money is short and the bet is locked too, only the
// money notice appears.
bool PyramidGame::Charge() {
    const uint64_t gems = TotalGemCost(), bet = Bet();
    if (Diamonds() < gems || Coins() < bet) {
        host_.Notice("NO_MONEY_LEFT", false);
        return false;
    }
    if (BetLocked()) {
        host_.Notice("BetLockedLevel", true);
        return false;
    }
    host_.AddVipPoints(bet);
    PlayerManager::ProcessMission(DailyMissionType::PYRAMID_PLAY_BET_VALUE_COUNT, 1, ToInt32(bet));
    // Renewed with each paid round and used up by the first offer, so a round offers at most one
    // last chance.
    canShowLastChance = true;
    AnalyticsEvents::PyramidStart(bet, pyramidBetCaseSelected + 1, pyramidMultiplyCaseCount);
    AnalyticsEvents::DiamondSpend("PyramidChests", ToInt32(gems));
    PlayerManager::RemoveDiamonds(gems, PlayerManager::Earned);
    PlayerManager::RemoveCoins(bet, PlayerManager::Earned);
    AnalyticsEvents::TrackCurrencySpent("pyramidstart", "Pyramid", 1, gems, true);
    AnalyticsEvents::TrackCurrencySpent("pyramidstart", "Pyramid", 1, bet, false);
    PlayerManager::Save();
    host_.RefreshCounters();
    return true;
}

bool PyramidGame::PressPlay() {
    // A panel that is still sliding blocks the press. The Starting phase set below then blocks a
    // second press, and with it a second charge, while the menu slides out.
    if (phase_ != Phase::StartMenu || panelLeft_ > 0) return false;
    if (!Charge()) return false;
    phase_ = Phase::Starting;
    host_.HideHighlighter(true);
    host_.FreshMask();
    collectShown_ = false;
    openedChestsCount = 0;
    moneyToAdd = 0;
    // No row is revealed yet; -1 lets row 0 pass the check in OnScratched.
    revealedRow_ = -1;
    HideSubmenu([this] { Play(); });
    return true;
}

// --- the door pick ---

void PyramidGame::Play() {
    phase_ = Phase::Doors;
    host_.SetBlock(false);
    host_.SetState(GameState::PYRAMID_SELECT_SYMBOL);
    host_.OpenDoors();
    After(kTenFrames, [this] { host_.TutorialStage(1); });
}

void PyramidGame::PickDoor(int door, int carouselPosition) {
    if (phase_ != Phase::Doors || door < 0 || door > 2) return;
    phase_ = Phase::Picked;
    host_.SetBlock(true);
    host_.PlaySound(PyramidHost::Sound::DoorPick);
    // The middle door stands at the carousel's own position, the others one to each side: at
    // position 5, doors 0, 1 and 2 give 4, 5 and 6.
    pickedPosition = carouselPosition + door - 1;
    host_.DoorPicked(door);
    After(kPickDelay, [this] { StartCard(); });
}

void PyramidGame::StartCard() {
    host_.LayOutCard(pickedPosition, pyramidMultiplyCaseCount, pyramidBetCaseSelected);
    phase_ = Phase::Scratching;
    SetPyramidLevel(0, false);
    host_.SetState(GameState::PYRAMID_SCRATCH);
    host_.PlaySound(PyramidHost::Sound::Play);
    if (host_.PyramidTutorial() == 2)
        After(kTenFrames, [this] { host_.TutorialStage(2); });
    else
        host_.SetBlock(false);
}

// --- the rows ---

bool PyramidGame::CanScratch() const {
    return phase_ == Phase::Scratching && !delayInputLock && Level() < PyramidRules::kRows;
}

void PyramidGame::OnScratched(float fraction) {
    if (!CanScratch()) return;
    // Scratching on withdraws the collect offer until the next row passes.
    collectShown_ = false;
    const int row = PyramidTables::RowToReveal(Level(), fraction);
    // A row already revealed is not revealed again, which would hand out its chests twice.
    if (row < 0 || row <= revealedRow_) return;
    if (row == 0) host_.TutorialStage(3);
    SetPyramidLevelDelayed(row + 1);
}

// n is the level reached if the row wins, so the row being revealed is n - 1. The result is judged
// only after kRevealTime, and scratching and collecting are refused until then.
void PyramidGame::SetPyramidLevelDelayed(int n) {
    const int row = n - 1;
    revealedRow_ = row;
    delayInputLock = true;
    phase_ = Phase::Reveal;
    host_.ClearMaskLevel(row);
    host_.FadeInRow(row);
    const std::vector<int> chests = host_.Layout().pyramidChestsRef[static_cast<size_t>(row)];
    openedChestsCount += static_cast<int32_t>(chests.size());
    // The chests are handled before the row is judged, so the player gets their rewards even if
    // this row turns out to lose.
    for (int cell : chests) {
        host_.ResetCellFade(cell);
        const CaseReward reward = SmallCaseWinDrop::GetCaseWinType(pyramidBetCaseSelected, ToInt32(Bet()));
        const std::string text = CreditCaseReward(reward, host_);
        host_.ChestPopup(cell, reward, text);
        PlayerManager::ProcessMission(DailyMissionType::PYRAMID_OPEN_CHESTS, 1, 0);
    }
    After(kRevealTime, [this, n] {
        // Set before SetPyramidLevel, because a losing row makes that call change the phase again
        // through GameOver; setting it afterwards would undo that.
        phase_ = Phase::Scratching;
        SetPyramidLevel(n, true);
        delayInputLock = false;
    });
}

void PyramidGame::SetPyramidLevel(int level, bool allowGameEnd) {
    host_.HideHighlighter(false);
    // pyramid_MaxWinLevel is the highest winning row, counted from 0. At level 3, row 2 has just
    // been revealed: a maximum of 2 goes on and a maximum of 1 loses. The early return leaves
    // pyramidLevel on the failed row, which is where a last chance resumes.
    if (allowGameEnd && host_.Layout().pyramid_MaxWinLevel < level - 1) {
        GameOver(level);
        return;
    }
    host_.SetBlock(true);
    if (level >= 1 && level <= 6) host_.PlayRowSound(level);
    if (level >= 1) {
        // The whole win for this level, bet multiplied up from the start; it replaces the earlier
        // amount and is not added to it.
        moneyToAdd = GetWin(level);
        result.ResetUI();
        collectShown_ = true;
    }
    ScratchTextureMask::pyramidLevel = level;
    if (level == 3) host_.ReportAchievement(1);
    if (level == 5) host_.ReportAchievement(2);
    PlayerManager::ProcessMission(DailyMissionType::PYRAMID_REACH_ROW, level + 1, 0);
    if (level <= 5) host_.HighlighterTo(level);
    host_.SetBlock(false);
}

// --- game over and the last chance ---

void PyramidGame::GameOver(int level) {
    failedLevel_ = level;
    collectShown_ = false;
    endDelay_ = kEndDelay;
    if (PyramidTables::OffersLastChance(canShowLastChance, level, LastChanceProbability(), Random::Range(0, 100))) {
        canShowLastChance = false;
        endDelay_ = kEndDelayLastChance;
        ShowSubmenu(Submenu::GameOverDialog);
        host_.SetBlock(false);
    } else {
        host_.SetBlock(true);
        // Without an offer no dialog opens, so the phase and the flag are set by hand here;
        // PressEndGame would otherwise ignore the call.
        phase_ = Phase::Dialog;
        dialogUsed_ = false;
        PressEndGame();
    }
}

void PyramidGame::PressLastChance() {
    if (!DialogButtonsInteractable()) return;
    // Each opening of the dialog has its own number, so a late reward from an earlier dialog
    // cannot count for a newer one.
    const int showing = dialogShowing_;
    host_.ShowRewardedAd("pyramidNextRow", [this, showing] {
        // A reward that comes once the dialog has gone (the countdown ended, the end-game press) deals nothing.
        if (phase_ != Phase::Dialog || dialogUsed_ || showing != dialogShowing_ || submenu_ != Submenu::GameOverDialog)
            return;
        dialogUsed_ = true;
        host_.SetBlock(true);
        // With failedLevel_ 4 the failed row is 3. Setting revealedRow_ to 2 lets row 3 be
        // revealed again, while the rows below it keep their result.
        const int row = failedLevel_ - 1;
        host_.CoverMaskLevel(row);
        host_.RegenerateFromRow(row, pyramidMultiplyCaseCount);
        host_.HighlighterTo(row);
        revealedRow_ = row - 1;
        HideSubmenu([this] {
            phase_ = Phase::Scratching;
            host_.SetBlock(false);
        });
    });
}

// Reached from the button, from the countdown and from a loss without an offer; dialogUsed_ lets
// only the first one through, and none after a reward has been taken.
void PyramidGame::PressEndGame() {
    if (phase_ != Phase::Dialog || dialogUsed_) return;
    dialogUsed_ = true;
    dialogLeft_ = -1;
    After(0, [this] { EndGame(); });
}

void PyramidGame::EndGame() {
    phase_ = Phase::Ending;
    host_.SetBlock(true);
    result.ResetUI();
    Cancel(endTimer_);
    const int level = failedLevel_;
    // The level is copied into the callback, and a dialog that is still up slides out before the
    // result comes in.
    endTimer_ = After(endDelay_, [this, level] {
        auto show = [this, level] {
            ShowSubmenu(Submenu::Result);
            phase_ = Phase::Result;
            retryUsed_ = false;
            host_.AddLostToPiggyBank(Bet(), TotalGemCost());
            host_.PlaySound(PyramidHost::Sound::Fail);
            lastProfit = Profit(0, Bet());
            AnalyticsEvents::PyramidEnd(Bet(), lastProfit, level);
            // A lost round still earns a tenth of the bet as XP, rounded down: a bet of 25 gives
            // 2.
            resultXp = ToInt32(Bet() / 10);
            resultCoins = 0;
            lossPending_ = true;
            result.AnimateResult(
                openedChestsCount, resultXp, 0, [this] { SettleLoss(); }, 0.6f);
        };
        if (panelShown_)
            HideSubmenu(show);
        else
            show();
    });
}

// Runs at the end of the count-up or earlier, when the player retries, returns to the menu or
// leaves. lossPending_ makes sure that the XP is added once, whichever comes first.
void PyramidGame::SettleLoss() {
    if (!lossPending_) return;
    lossPending_ = false;
    host_.AddXP(resultXp);
    host_.RefreshCounters();
    PlayerManager::Save();
    host_.SetBlock(false);
    host_.ClearVipWait();
}

// --- collect, retry, the start menu ---

void PyramidGame::PressCollect() {
    if (!collectShown_ || phase_ != Phase::Scratching || delayInputLock) return;
    // Cleared first, so a second press cannot credit the win again.
    collectShown_ = false;
    host_.PlaySound(PyramidHost::Sound::StopScratch);
    host_.CloseInfo();
    const int level = Level();
    // The win includes the stake: a bet of 100 and a win of 250 make a profit of 150.
    lastProfit = Profit(moneyToAdd, Bet());
    AnalyticsEvents::PyramidEnd(Bet(), lastProfit, level);
    resultXp = ToInt32(Bet() / 10);
    resultCoins = moneyToAdd;
    // The win is credited as the result starts, so no way out of the count-up loses or repeats it.
    host_.AddXP(resultXp);
    PlayerManager::AddCoins(resultCoins, PlayerManager::Earned, true);
    host_.RefreshCounters();
    PlayerManager::Save();
    ShowSubmenu(Submenu::Result);
    phase_ = Phase::Result;
    retryUsed_ = false;
    result.AnimateResult(
        openedChestsCount, resultXp, resultCoins,
        [this] {
            host_.SetBlock(false);
            host_.ClearVipWait();
        },
        0);
}

void PyramidGame::PressRetry() {
    if (!RetryInteractable()) return;
    retryUsed_ = true;
    SettleLoss();
    moneyToAdd = 0;
    if (Diamonds() >= TotalGemCost() && Coins() >= Bet()) {
        // PressPlay accepts only the start-menu phase with a resting panel, and the result panel
        // may still be sliding in, so both are set first.
        phase_ = Phase::StartMenu;
        panelLeft_ = 0;
        if (!PressPlay()) {
            PressStartMenu();
            return;
        }
        After(kRetryDelay, [this] {
            host_.SetState(GameState::PYRAMID_SELECT_SYMBOL);
            host_.RequestInterstitial("pyramidRetry");
        });
    } else {
        phase_ = Phase::Result;
        PressStartMenu();
        host_.Notice("NO_MONEY_LEFT", false);
    }
}

void PyramidGame::PressStartMenu() {
    if (phase_ != Phase::Result) return;
    SettleLoss();
    result.ResetUI();
    ShowSubmenu(Submenu::StartMenu);
}

// Ends play at once from any phase. A pending loss is settled before the timers go; a round still
// on the card is dropped, with no refund and no win.
void PyramidGame::StopPlay() {
    SettleLoss();
    timers_.clear();
    endTimer_ = 0;
    dialogLeft_ = -1;
    collectShown_ = false;
    delayInputLock = false;
    result.ResetUI();
    panelDone_ = nullptr;
    panelLeft_ = 0;
    panelOut_ = 0;
    panelTarget_ = 0;
    panelShown_ = true;
    phase_ = Phase::StartMenu;
    submenu_ = Submenu::StartMenu;
    moneyToAdd = 0;
}

// --- the sub-menu panel ---

void PyramidGame::ShowSubmenu(Submenu state) {
    // Clearing panelDone_ cancels the follow-up of a hide that is still sliding. The Result case
    // leaves phase_ alone, so its callers set it after this call.
    panelTarget_ = 0;
    panelLeft_ = panelOut_ > 0 ? kPanelSlide : 0;
    panelDone_ = nullptr;
    panelShown_ = true;
    submenu_ = state;
    collectShown_ = false;
    switch (state) {
        case Submenu::StartMenu:
            dialogLeft_ = -1;
            phase_ = Phase::StartMenu;
            moneyToAdd = 0;
            host_.CloseInfo();
            break;
        case Submenu::GameOverDialog:
            phase_ = Phase::Dialog;
            dialogUsed_ = false;
            ++dialogShowing_;
            dialogLeft_ = kDialogSeconds;
            // One above the full count, so the first frame of the countdown already plays its
            // sound.
            dialogTick_ = static_cast<int>(kDialogSeconds) + 1;
            break;
        case Submenu::Result:
            dialogLeft_ = -1;
            break;
    }
}

// The follow-up runs from Update once the slide has ended, and until then the panel still counts
// as shown. Stopping the countdown keeps it from ending the game during the slide.
void PyramidGame::HideSubmenu(std::function<void()> after) {
    dialogLeft_ = -1;
    panelTarget_ = 1;
    panelLeft_ = kPanelSlide;
    panelDone_ = std::move(after);
}

}  // namespace quibb
