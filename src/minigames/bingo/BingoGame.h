#pragma once
// One Bingo game from the start menu to its paid result, on its own clock: the choices and their costs, the charge
// (money before level), the ball conveyor, the marking of cells with their chests and patterns, the game-over
// dialog with its extra balls, the finish countdown and the result. The screen shows what this holds and passes
// taps in; everything the game asks of the rest of the game goes through BingoHost.
//
// Every paying action (play, retry, extra balls by diamonds or by video, finish) acts once per showing of its
// button, re-checks the balance when it pays, and a video reward counts only while the dialog that asked for it is
// still up. The result's experience and coins are fixed when the result starts and credited exactly once: when its
// count-up completes, or earlier when the player goes back, retries or leaves.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "minigames/bingo/BingoRules.h"
#include "minigames/common/ChestRewards.h"
#include "minigames/common/ResultPanel.h"

namespace quibb {

class BingoHost : public ChestCreditTarget {
public:
    enum class Sound { CountdownLoop, CountdownLoopEnd, Pop, Hit, HitWin };
    // A notice for 1.25 s: the translation of the term, upper-cased when asked.
    virtual void Notice(const char* term, bool upperCase) = 0;
    virtual void TutorialStageBingo(int stage) = 0;
    virtual void AddVipPoints(uint64_t points) = 0;
    virtual void HideVipBar(float time) = 0;
    virtual void ShowVipBar() = 0;
    virtual void ClearVipWait() = 0;
    virtual void PlayBingoMusic() = 0;
    virtual void PlaySound(Sound sound) = 0;
    // The spoken ball, 0..74.
    virtual void PlayBallCall(int index) = 0;
    // Asks for a rewarded ad with the placement; the reward runs the action later. False when none is ready.
    virtual bool ShowRewardedAd(const char* placement, std::function<void()> onReward) = 0;
    // The cancel dialog, the settings, the piggy-bank page or the missions screen is open: the next ball waits.
    virtual bool ConveyorHeld() = 0;
    virtual void SetSettingsButtons(bool interactable) = 0;
    virtual void AddLostToPiggyBank(uint64_t coins, uint64_t diamonds) = 0;
    virtual void PiggyBankCoinAnim() = 0;
    virtual void ReportBingoSpecialist() = 0;
    virtual void SetBlockUI(bool blocked) = 0;
    // Presentation hooks: a card's celebration and letter-row show; a chest's floating reward text.
    virtual void CardCelebration(int card) = 0;
    virtual void ChestPopup(int card, int cell, const CaseReward& reward, const std::string& text) = 0;
};

class BingoGame {
public:
    enum class Phase { StartMenu, Starting, Balls, Dialog, ExtraBalls, Finish, Result };
    enum class Submenu { StartMenu, GameOverDialog, FinishCountdown, Result, None };
    static constexpr float kPanelSlide = 0.4f, kFirstBallDelay = 2.0f, kRollTime = 1.2f;
    static constexpr float kDialogSeconds = 10.0f, kFinishSeconds = 30.0f, kExtraBallInterval = 5.0f;

    explicit BingoGame(BingoHost& host) : host_(host) {}

    // Prepares the screen; with resetSettings the first bet, no paid chests and one card.
    void Init(bool resetSettings);
    // Advances the game's clock.
    void Update(float dt);

    // The start menu.
    void BetMinus();
    void BetPlus();
    void SelectChestOption(int option);
    void SelectCardTile(int tile);
    // The play button: charges and starts a game; false when it did not start (money, level, not the start menu).
    bool PressPlay();
    // A tap on a cell of a card (0..6).
    void TapCell(int card, int cell);
    // The game-over dialog.
    void PressMoreBallsVideo();
    void PressMoreBallsDiamonds();
    void PressEndGame();
    // The finish countdown's button.
    void PressFinish();
    // The result.
    void PressResultBack();
    void PressRetry();
    // Leaving the game by the back key or the menus: everything stops; a result not yet credited is credited.
    void StopPlay();

    // Derived values.
    int BingoMultiplier() const { return BingoTables::BingoMultiplier(bingoFieldSettings); }
    uint64_t BetPerCard() const { return BingoTables::bingoBets[static_cast<size_t>(bingoBetSelected)]; }
    uint64_t BingoTotalBet() const { return BetPerCard() * static_cast<uint64_t>(BingoMultiplier()); }
    uint64_t BingoTotalGemCost() const {
        return static_cast<uint64_t>(BingoMultiplier()) *
               BingoTables::bingoBetsGemsBase[static_cast<size_t>(bingoBetCaseSelected)];
    }
    int32_t bingoMultiplyCaseCount() const {
        return BingoTables::bingoCaseGems[static_cast<size_t>(bingoBetCaseSelected)];
    }
    uint64_t BingoWin() const;
    int32_t TotalBingoCounts() const;
    bool BetLocked() const;
    // The cards of the current setting (their indexes in cards).
    std::span<const int> CardsInPlay() const;
    static int CounterIndex(int card);
    bool CanSelectNumber(int32_t number) const;

    // State read by the screen and the tests.
    Phase phase() const { return phase_; }
    Submenu submenu() const { return submenu_; }
    bool PanelVisible() const { return panelShown_; }
    // 0 when the panel is in view, 1 when it is out of view.
    float PanelOut() const { return panelOut_; }
    bool playing() const { return isPlaying_; }
    float now() const { return now_; }
    int ballsCount() const { return ballsCount_; }
    int BallsLeftText() const { return ballCounter_; }
    float DialogSecondsLeft() const { return dialogLeft_; }
    float FinishSecondsLeft() const { return finishLeft_; }
    bool DiamondButtonInteractable() const;
    bool VideoButtonInteractable() const { return phase_ == Phase::Dialog && !dialogUsed_; }
    bool FinishInteractable() const { return phase_ == Phase::Finish && !finishUsed_; }
    bool RetryInteractable() const { return phase_ == Phase::Result && result.retryInteractable && !retryUsed_; }
    bool BoardMarked(int32_t number) const { return board_[static_cast<size_t>(number - 1)]; }
    // The balls on the conveyor, oldest first: their numbers and how far each has rolled (0..1).
    struct Ball {
        int32_t number;
        float born;
        int slot;  // 0 the newest, counting up as newer balls arrive
        bool called;
    };
    const std::vector<Ball>& Balls() const { return balls_; }

    int32_t bingoBetSelected = 0, bingoBetCaseSelected = 0, bingoFieldSettings = 1;
    int32_t openedChestsCount = 0;
    std::array<int32_t, 4> bingoCountsPerTicket{};
    int bingoBallsGenerated = BingoTables::kBallsMin;
    std::vector<int32_t> drawnNumbers;
    std::array<BingoCard, 7> cards{};
    PyramidBingResultUI result;
    // The result as fixed when it started.
    int32_t resultXp = 0;
    uint64_t resultCoins = 0;

private:
    void ShowSubmenu(Submenu state);
    void HideSubmenu(std::function<void()> after);
    void Play();
    void PlayMore(int newBalls);
    void StartConveyor(size_t from, float interval, std::function<void()> onEnd, bool clear);
    void StopConveyor();
    void UpdateConveyor();
    void ShowResult();
    void SettleResult();
    void StartDialogCountdown();
    bool Charge();

    BingoHost& host_;
    Phase phase_ = Phase::StartMenu;
    Submenu submenu_ = Submenu::StartMenu;
    bool panelShown_ = true;
    float panelOut_ = 0, panelTarget_ = 0;
    float panelLeft_ = 0;
    std::function<void()> panelDone_;
    bool isPlaying_ = false;
    float now_ = 0;
    // The conveyor.
    bool conveyorRunning_ = false;
    size_t conveyorNext_ = 0;
    float conveyorAt_ = 0, conveyorInterval_ = 3.5f;
    std::function<void()> conveyorEnd_;
    std::vector<Ball> balls_;
    int ballsCount_ = 0, ballCounter_ = 0;
    std::array<bool, 75> board_{};
    // Countdowns: seconds left, negative when off.
    float dialogLeft_ = -1, finishLeft_ = -1;
    int dialogTick_ = 0;
    bool dialogUsed_ = false, finishUsed_ = false, retryUsed_ = false;
    bool resultPending_ = false;
    int dialogShowing_ = 0;
    float vipHideAt_ = -1;
    bool inUpdate_ = false, panelFresh_ = false, dialogFresh_ = false, finishFresh_ = false, resultFresh_ = false;
};

}  // namespace quibb
