/*
 * Drives a Bingo game as a state machine: button handlers and timers change phase_, and the
 * follow-up work waits in callbacks until a panel slide or the ball conveyor ends. PressPlay
 * charges and slides the menu out, Play deals the cards and fixes the draw, and the conveyor
 * releases the balls. Its end callback opens the dialog, from which extra balls or the finish
 * countdown lead on to ShowResult. Time passes only in Update. Init has to run between games,
 * because Play leaves the chest and bingo counts as they are.
 */
#include "minigames/bingo/BingoGame.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"

namespace quibb {

namespace {

uint64_t Coins() {
    return PlayerManager::Data().currentMoney.Get();
}
uint64_t Diamonds() {
    return PlayerManager::Data().currentDiamonds.Get();
}

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647, not a negative number.
int32_t ToInt32(uint64_t v) {
    return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

}  // namespace

void BingoGame::Init(bool resetSettings) {
    board_.fill(false);
    openedChestsCount = 0;
    bingoCountsPerTicket.fill(0);
    if (resetSettings) {
        bingoBetSelected = 0;
        bingoBetCaseSelected = 0;
        bingoFieldSettings = 1;
    }
}

// Each card's count goes through SingleWin by itself before the sum is multiplied by the bet of
// one card. Two cards with one bingo each therefore pay SingleWin(1) twice, not SingleWin(2).
uint64_t BingoGame::BingoWin() const {
    uint64_t win = 0;
    for (int32_t c : bingoCountsPerTicket) win += BingoTables::SingleWin(c);
    return win * BetPerCard();
}

int32_t BingoGame::TotalBingoCounts() const {
    int32_t sum = 0;
    for (int32_t c : bingoCountsPerTicket) sum += c;
    return sum;
}

bool BingoGame::BetLocked() const {
    return PlayerManager::Data().currentLevel.Get() <
           BingoTables::bingoBetsUnlockLevel[static_cast<size_t>(bingoBetSelected)];
}

// Each setting has its own entries of cards: 0 for the single card, 1 and 2 for the pair, 3 to 6
// for the four. The arrays are static, which keeps the returned span valid after the call.
std::span<const int> BingoGame::CardsInPlay() const {
    static constexpr int kOne[] = {0}, kTwo[] = {1, 2}, kFour[] = {3, 4, 5, 6};
    switch (BingoMultiplier()) {
        case 2:
            return kTwo;
        case 4:
            return kFour;
        default:
            return kOne;
    }
}

// Turns a card index into its place within its group, so that it fits the four entries of
// bingoCountsPerTicket: card 2 is the second of the pair and gives 1, card 5 is the third of the
// four and gives 2. An index out of range gives 0.
int BingoGame::CounterIndex(int card) {
    static constexpr std::array<int, 7> table{0, 0, 1, 0, 1, 2, 3};
    return card >= 0 && card < 7 ? table[static_cast<size_t>(card)] : 0;
}

// Only the first ballsCount_ entries of drawnNumbers have been released; the rest are still to
// come and must not be selectable. With three balls released from 7, 40, 12, 66, the number 12
// passes and 66 does not. A number passes from its release on, before its roll ends and it is
// called.
bool BingoGame::CanSelectNumber(int32_t number) const {
    const size_t shown = std::min(static_cast<size_t>(ballsCount_), drawnNumbers.size());
    return std::find(drawnNumbers.begin(), drawnNumbers.begin() + static_cast<std::ptrdiff_t>(shown), number) !=
           drawnNumbers.begin() + static_cast<std::ptrdiff_t>(shown);
}

bool BingoGame::DiamondButtonInteractable() const {
    return phase_ == Phase::Dialog && !dialogUsed_ && Diamonds() > 9;
}

// --- the sub-menu panel ---

void BingoGame::ShowSubmenu(Submenu state) {
    // The slide starts from wherever panelOut_ stands, and a callback still waiting for an earlier
    // slide out is dropped.
    isPlaying_ = false;
    panelTarget_ = 0;
    panelLeft_ = kPanelSlide;
    panelFresh_ = inUpdate_;
    panelDone_ = nullptr;
    panelShown_ = true;
    submenu_ = state;
    switch (state) {
        case Submenu::StartMenu:
            dialogLeft_ = -1;
            phase_ = Phase::StartMenu;
            break;
        case Submenu::GameOverDialog:
            phase_ = Phase::Dialog;
            dialogUsed_ = false;
            // The new number lets a late video reward tell this dialog from one shown before it.
            ++dialogShowing_;
            StartDialogCountdown();
            break;
        case Submenu::FinishCountdown:
            host_.SetSettingsButtons(false);
            phase_ = Phase::Finish;
            finishUsed_ = false;
            finishLeft_ = kFinishSeconds;
            finishFresh_ = inUpdate_;
            break;
        default:
            break;
    }
}

void BingoGame::HideSubmenu(std::function<void()> after) {
    // Without this the countdown could expire during the slide and replace the callback stored
    // below.
    dialogLeft_ = -1;
    panelTarget_ = 1;
    panelLeft_ = kPanelSlide;
    panelFresh_ = inUpdate_;
    panelDone_ = std::move(after);
}

void BingoGame::StartDialogCountdown() {
    dialogLeft_ = kDialogSeconds;
    dialogFresh_ = inUpdate_;
    // One above the first whole second, so the first counted frame already ticks: 9.9 s left
    // rounds up to 10, which is below 11. The next tick comes when the rounded value reaches 9.
    dialogTick_ = static_cast<int>(kDialogSeconds) + 1;
}

// --- the start menu ---

void BingoGame::BetMinus() {
    if (phase_ == Phase::StartMenu && bingoBetSelected > 0) --bingoBetSelected;
}

void BingoGame::BetPlus() {
    if (phase_ == Phase::StartMenu && bingoBetSelected < BingoTables::kBets - 1) ++bingoBetSelected;
}

void BingoGame::SelectChestOption(int option) {
    if (phase_ == Phase::StartMenu && option >= 0 && option < BingoTables::kChestOptions) bingoBetCaseSelected = option;
}

void BingoGame::SelectCardTile(int tile) {
    if (phase_ == Phase::StartMenu && tile >= 0 && tile <= 2) bingoFieldSettings = tile + 1;
}

// Both balances and the level are tested before anything is removed, so a refused start costs
// nothing.
bool BingoGame::Charge() {
    const uint64_t gems = BingoTotalGemCost(), bet = BingoTotalBet();
    if (Diamonds() < gems || Coins() < bet) {
        host_.Notice("NO_MONEY_LEFT", false);
        return false;
    }
    host_.TutorialStageBingo(1);
    if (BetLocked()) {
        host_.Notice("BetLockedLevel", true);
        return false;
    }
    AnalyticsEvents::DiamondSpend("BingoChests", ToInt32(gems));
    PlayerManager::RemoveDiamonds(gems, PlayerManager::Earned);
    PlayerManager::RemoveCoins(bet, PlayerManager::Earned);
    const std::string name = "bingo" + std::to_string(BingoMultiplier());
    AnalyticsEvents::TrackCurrencySpent(name, "Bingo", 1, gems, true);
    AnalyticsEvents::TrackCurrencySpent(name, "Bingo", 1, bet, false);
    PlayerManager::Save();
    host_.RefreshCounters();
    host_.AddVipPoints(bet);
    return true;
}

bool BingoGame::PressPlay() {
    // phase_ is already StartMenu while the menu slides in, so the slide needs its own test.
    if (phase_ != Phase::StartMenu || panelLeft_ > 0) return false;
    if (!Charge()) return false;
    // Leaving StartMenu at once blocks a second press and freezes the bet, chest and card choices
    // during the slide, so the cards dealt afterwards match what was charged.
    phase_ = Phase::Starting;
    finishUsed_ = true;
    const uint64_t bet = BingoTotalBet();
    HideSubmenu([this, bet] {
        host_.PlayBingoMusic();
        PlayerManager::ProcessMission(DailyMissionType::BINGO_BET_SUM, ToInt32(bet), 0);
        submenu_ = Submenu::StartMenu;
        Play();
    });
    AnalyticsEvents::BingoStart(BingoMultiplier(), BetPerCard(), bingoBetCaseSelected + 1, bingoMultiplyCaseCount());
    return true;
}

// --- the ball run ---

void BingoGame::Play() {
    phase_ = Phase::Balls;
    vipHideAt_ = now_ + 1.0f;
    // One set collects the planned numbers of all cards in play, so a number that two cards need
    // is drawn once. Generate must come first, as AddPlannedNumbers reads the patterns and numbers
    // it has just made.
    std::set<int32_t> planned;
    for (int k : CardsInPlay()) {
        cards[static_cast<size_t>(k)].Generate(bingoMultiplyCaseCount());
        cards[static_cast<size_t>(k)].AddPlannedNumbers(planned);
    }
    board_.fill(false);
    drawnNumbers = BingoBalls::DrawNumbers(planned, bingoBallsGenerated);
    ballCounter_ = static_cast<int>(drawnNumbers.size());
    isPlaying_ = true;
    StartConveyor(
        0, BingoTables::BallInterval(bingoFieldSettings), [this] { ShowSubmenu(Submenu::GameOverDialog); }, true);
}

void BingoGame::PlayMore(int newBalls) {
    phase_ = Phase::ExtraBalls;
    HideSubmenu([this, newBalls] {
        ballCounter_ = newBalls;
        // New balls are appended, so the old size is the index of the first extra ball.
        const size_t before = drawnNumbers.size();
        BingoBalls::DrawWithoutClearing(drawnNumbers, newBalls);
        // Counted again from the list, because fewer balls than asked for are added when the 75
        // numbers run out.
        ballCounter_ = static_cast<int>(drawnNumbers.size() - before);
        isPlaying_ = true;
        StartConveyor(
            before, kExtraBallInterval, [this] { ShowSubmenu(Submenu::FinishCountdown); }, false);
    });
}

// With clear, the belt is emptied and the count of released balls restarts. Without it both are
// kept, so numbers from the first run stay selectable. The end callback is stored after
// StopConveyor, which would otherwise erase it.
void BingoGame::StartConveyor(size_t from, float interval, std::function<void()> onEnd, bool clear) {
    if (clear) {
        StopConveyor();
        ballsCount_ = 0;
    }
    conveyorNext_ = from;
    conveyorInterval_ = interval;
    conveyorAt_ = now_ + kFirstBallDelay;
    conveyorEnd_ = std::move(onEnd);
    conveyorRunning_ = true;
}

void BingoGame::StopConveyor() {
    conveyorRunning_ = false;
    conveyorEnd_ = nullptr;
    balls_.clear();
}

void BingoGame::UpdateConveyor() {
    // A ball calls its number when its roll has finished.
    for (size_t i = 0; i < balls_.size(); ++i) {
        Ball& b = balls_[i];
        if (b.called || now_ < b.born + kRollTime) continue;
        b.called = true;
        const int32_t n = b.number;
        host_.PlayBallCall(n - 1);
        if (n >= 1 && n <= 75) board_[static_cast<size_t>(n - 1)] = true;
        ballCounter_ = std::max(0, ballCounter_ - 1);
    }
    if (!conveyorRunning_ || now_ < conveyorAt_) return;
    // The end comes one interval after the last ball. Three extra balls started at 20 s leave at
    // 22, 27 and 32 s, and the callback runs at 37 s. This test stands before the hold, so an open
    // screen delays balls but not the end.
    if (conveyorNext_ >= drawnNumbers.size()) {
        conveyorRunning_ = false;
        // Moved to a local first, so a callback that starts the conveyor again would not overwrite
        // the function being run.
        auto end = std::move(conveyorEnd_);
        conveyorEnd_ = nullptr;
        if (end) end();
        return;
    }
    // conveyorAt_ is left in the past during a hold, so the next ball leaves on the first frame
    // after it. Balls already rolling are still called by the loop above.
    if (host_.ConveyorHeld()) return;
    for (Ball& b : balls_) ++b.slot;
    balls_.push_back(Ball{drawnNumbers[conveyorNext_], now_, 0, false});
    ++conveyorNext_;
    ++ballsCount_;
    conveyorAt_ = now_ + conveyorInterval_;
}

// --- marking ---

void BingoGame::TapCell(int card, int cell) {
    // Marking stays open during the dialog and the finish countdown, so released numbers can still
    // be caught up on. It is closed in Starting, before the cards are dealt, and in Result, when
    // the win is already fixed.
    if (phase_ != Phase::Balls && phase_ != Phase::Dialog && phase_ != Phase::ExtraBalls && phase_ != Phase::Finish)
        return;
    const auto inPlay = CardsInPlay();
    if (std::find(inPlay.begin(), inPlay.end(), card) == inPlay.end() || cell < 0 || cell >= BingoCard::kCells) return;
    BingoCard& c = cards[static_cast<size_t>(card)];
    const size_t i = static_cast<size_t>(cell);
    if (c.marked[i] || !CanSelectNumber(c.numbers[i])) return;
    // The chest is paid before Mark runs, because Mark clears the state 1 that identifies it.
    if (c.state[i] == 1) {
        const CaseReward reward = SmallCaseWinDrop::GetCaseWinType(bingoBetCaseSelected, ToInt32(BetPerCard()));
        const std::string text = CreditCaseReward(reward, host_);
        host_.ChestPopup(card, cell, reward, text);
        ++openedChestsCount;
        PlayerManager::ProcessMission(DailyMissionType::BINGO_OPEN_CHESTS, 1, 0);
    }
    host_.PlaySound(BingoHost::Sound::Pop);
    c.Mark(cell);
    if (c.AllSelected()) host_.ReportBingoSpecialist();
    if (c.CheckWin()) {
        PlayerManager::ProcessMission(DailyMissionType::BINGO_GET_BINGOS, 1, 0);
        host_.PlaySound(BingoHost::Sound::Hit);
        host_.PlaySound(BingoHost::Sound::HitWin);
        // The card's total replaces the old value, so a tap that completes two patterns raises it
        // by two.
        bingoCountsPerTicket[static_cast<size_t>(CounterIndex(card))] = c.AchievedBingosCount();
        host_.CardCelebration(card);
        c.MarkBingoBackgrounds();
    }
}

// --- the game-over dialog and the finish ---

void BingoGame::PressMoreBallsVideo() {
    if (phase_ != Phase::Dialog || dialogUsed_) return;
    const int showing = dialogShowing_;
    // dialogUsed_ stays false until the reward arrives, so the countdown and the other buttons go
    // on working while the ad is pending.
    host_.ShowRewardedAd("bingoBalls", [this, showing] {
        // A reward that comes after the dialog has moved on is not paid out.
        if (phase_ != Phase::Dialog || dialogUsed_ || showing != dialogShowing_) return;
        dialogUsed_ = true;
        PlayMore(BingoTables::kExtraBallsVideo);
    });
}

void BingoGame::PressMoreBallsDiamonds() {
    // The second test uses the very price deducted below, so the removal cannot exceed the
    // balance.
    if (!DiamondButtonInteractable() || Diamonds() < BingoTables::kExtraBallsPrice) return;
    dialogUsed_ = true;
    AnalyticsEvents::DiamondSpend("BingoBalls", static_cast<int32_t>(BingoTables::kExtraBallsPrice));
    PlayerManager::RemoveDiamonds(BingoTables::kExtraBallsPrice, PlayerManager::Earned);
    AnalyticsEvents::TrackCurrencySpent("bingoBalls", "Bingo", 1, BingoTables::kExtraBallsPrice, true);
    PlayerManager::Save();
    host_.RefreshCounters();
    PlayMore(BingoTables::kExtraBallsDiamonds);
}

void BingoGame::PressEndGame() {
    if (phase_ != Phase::Dialog || dialogUsed_) return;
    // phase_ stays Dialog until the slide ends, so this flag is what blocks the buttons meanwhile.
    dialogUsed_ = true;
    HideSubmenu([this] { ShowSubmenu(Submenu::FinishCountdown); });
}

void BingoGame::PressFinish() {
    if (!FinishInteractable()) return;
    finishUsed_ = true;
    finishLeft_ = -1;
    ShowResult();
}

// --- the result ---

void BingoGame::ShowResult() {
    // Set before the win is computed: from here TapCell refuses marks, so the counts cannot change
    // any more.
    phase_ = Phase::Result;
    retryUsed_ = false;
    resultXp = ToInt32(BingoTotalBet() / 10);
    resultCoins = BingoWin();
    // Set before the slide begins, so leaving before the result panel appears still credits the
    // win through SettleResult.
    resultPending_ = true;
    const int32_t chests = openedChestsCount;
    result.ResetUI();
    host_.ShowVipBar();
    HideSubmenu([this, chests] {
        panelTarget_ = 0;
        panelLeft_ = kPanelSlide;
        panelFresh_ = inUpdate_;
        panelShown_ = true;
        submenu_ = Submenu::Result;
        dialogLeft_ = -1;
        if (resultCoins == 0) host_.AddLostToPiggyBank(BingoTotalBet(), BingoTotalGemCost());
        result.onNothingWon = [this] { host_.PiggyBankCoinAnim(); };
        result.AnimateResult(
            chests, resultXp, resultCoins, [this] { SettleResult(); }, 0);
        resultFresh_ = inUpdate_;
        // The net result is computed in signed numbers because it can be a loss: a win of 300 on a
        // total bet of 500 reports -200.
        AnalyticsEvents::BingoEnd(BetPerCard(), TotalBingoCounts(),
                                  static_cast<int64_t>(resultCoins) - static_cast<int64_t>(BingoTotalBet()));
    });
}

void BingoGame::SettleResult() {
    // The count-up's end, back, retry and StopPlay all come here. The flag is cleared before
    // crediting, so the first one pays and the others do nothing.
    if (!resultPending_) return;
    resultPending_ = false;
    host_.AddXP(resultXp);
    PlayerManager::AddCoins(resultCoins, PlayerManager::Earned, false);
    host_.RefreshCounters();
    PlayerManager::Save();
    host_.SetBlockUI(false);
    host_.ClearVipWait();
}

void BingoGame::PressResultBack() {
    // phase_ is Result as soon as the finish panel starts to leave, but submenu_ changes only when
    // the result panel comes in; until then the press is ignored.
    if (phase_ != Phase::Result || submenu_ != Submenu::Result) return;
    SettleResult();
    result.ResetUI();
    ShowSubmenu(Submenu::StartMenu);
    Init(false);
}

void BingoGame::PressRetry() {
    if (!RetryInteractable()) return;
    retryUsed_ = true;
    // Settled before the balance test so that the winnings can pay for the next game: 100 coins
    // plus a win of 400 cover a bet of 500.
    SettleResult();
    if (Diamonds() >= BingoTotalGemCost() && Coins() >= BingoTotalBet()) {
        result.ResetUI();
        Init(false);
        // The phase and slide time are set by hand to meet PressPlay's conditions without first
        // showing the start menu.
        phase_ = Phase::StartMenu;
        submenu_ = Submenu::StartMenu;
        panelLeft_ = 0;
        PressPlay();
    } else {
        PressResultBack();
        host_.Notice("NO_MONEY_LEFT", false);
    }
}

void BingoGame::StopPlay() {
    SettleResult();
    StopConveyor();
    dialogLeft_ = -1;
    finishLeft_ = -1;
    vipHideAt_ = -1;
    isPlaying_ = false;
    result.ResetUI();
    // Dropping the callback keeps a slide that was cut short from starting a game or a result
    // after the player has left.
    panelDone_ = nullptr;
    panelLeft_ = 0;
    panelOut_ = 0;
    panelTarget_ = 0;
    panelShown_ = true;
    phase_ = Phase::StartMenu;
    submenu_ = Submenu::StartMenu;
}

// --- the clock ---

// A timer started during a frame starts counting with the next frame, as a timed sequence started by a frame's
// work would.
void BingoGame::Update(float dt) {
    now_ += dt;
    inUpdate_ = true;
    if (dialogLeft_ >= 0 && !dialogFresh_) {
        dialogLeft_ -= dt;
        // Rounding up gives the whole seconds left, and a tick sounds only when that value drops,
        // not on every frame.
        const int shown = static_cast<int>(std::ceil(std::max(0.0f, dialogLeft_)));
        if (dialogLeft_ <= 0) {
            dialogLeft_ = -1;
            dialogUsed_ = true;
            host_.PlaySound(BingoHost::Sound::CountdownLoopEnd);
            HideSubmenu([this] { ShowSubmenu(Submenu::FinishCountdown); });
        } else if (shown < dialogTick_) {
            dialogTick_ = shown;
            host_.PlaySound(BingoHost::Sound::CountdownLoop);
        }
    }
    if (finishLeft_ >= 0 && phase_ == Phase::Finish && !finishFresh_) {
        finishLeft_ -= dt;
        if (finishLeft_ <= 0) {
            finishLeft_ = -1;
            finishUsed_ = true;
            ShowResult();
        }
    }
    if (panelLeft_ > 0 && !panelFresh_) {
        const float step = std::min(dt, panelLeft_);
        // Covers the share of the remaining way that this frame takes of the remaining time, which
        // gives an even speed from any starting position. With frames of 0.1 s, a 0.4 s slide from
        // 0 to 1 passes 0.25, 0.5 and 0.75.
        panelOut_ += (panelTarget_ - panelOut_) * (step / panelLeft_);
        panelLeft_ -= step;
        if (panelLeft_ <= 0) {
            panelOut_ = panelTarget_;
            if (panelTarget_ >= 1) {
                panelShown_ = false;
                // Emptied before the call, since the callback may show or hide a panel and so
                // assign panelDone_ while it runs.
                auto done = std::move(panelDone_);
                panelDone_ = nullptr;
                if (done) done();
            }
        }
    }
    if (vipHideAt_ >= 0 && now_ >= vipHideAt_) {
        vipHideAt_ = -1;
        host_.HideVipBar(0.15f);
    }
    UpdateConveyor();
    // A result started by the panel callback above waits one frame, so this frame's dt is not
    // counted into its animation.
    if (!resultFresh_) result.Update(dt);
    inUpdate_ = false;
    panelFresh_ = dialogFresh_ = finishFresh_ = resultFresh_ = false;
}

}  // namespace quibb
