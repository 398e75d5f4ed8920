#pragma once
// One Pyramid climb from the start menu to its result, on its own clock: the bet and chest option with their costs,
// the charge (money before level), the door pick, the row-by-row reveal once enough of the card is scratched, the
// chests of each row, the collect offer after every passed row, the last chance and the result. The screen shows
// what this holds and passes taps and the scratched fraction in; everything the climb asks of the rest of the game
// (the card, the mask, sounds, ads, the piggy bank) goes through PyramidHost.
//
// A revealed row is never revealed again (only a last chance deals it anew). The collected win and its experience
// are credited once, when the collect starts; a lost climb's experience once, when its count-up completes or
// earlier when the player leaves, retries or goes back to the start menu. A last-chance reward counts only while
// its dialog is still up.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "minigames/common/ChestRewards.h"
#include "minigames/common/ResultPanel.h"
#include "tickets/PyramidLayout.h"

namespace quibb {

struct PyramidTables {
    static constexpr int kBets = 11, kChestOptions = 4;
    static constexpr std::array<uint64_t, kBets> pyramidBets{2000,   5000,   10000,   25000,   50000,  100000,
                                                             250000, 500000, 1000000, 2000000, 5000000};
    static constexpr std::array<int32_t, kBets> pyramidBetsUnlockLevel{0, 5, 10, 13, 18, 26, 32, 43, 65, 80, 95};
    static constexpr std::array<uint64_t, kChestOptions> pyramidBetsGemsBase{0, 10, 50, 200};
    static constexpr std::array<int32_t, kChestOptions> pyramidCaseCount{3, 3, 4, 5};
    // The cleared fraction of the mask that reveals the current row, per row.
    static constexpr std::array<float, PyramidRules::kRows> revealThreshold{0.105f, 0.245f, 0.371f, 0.5f,
                                                                            0.62f,  0.742f, 0.872f};
    // The win after `level` rows: the bet times each row's multiplier in turn, in single precision and truncated
    // after every row; a value past the 64-bit range stays at its top.
    static uint64_t GetWin(uint64_t bet, const PyramidLayout& layout, int level);
    // The row whose reveal a cleared fraction starts at `level`: `level` when f is above its threshold, else -1.
    static int RowToReveal(int level, float fraction);
    // Whether a failed climb at `level` offers the last chance for the draw r of 0..99.
    static bool OffersLastChance(bool canShow, int level, float probability, int r);
};

class PyramidHost : public ChestCreditTarget {
public:
    enum class Sound { DoorPick, Play, Fail, CountdownLoop, CountdownLoopEnd, StopScratch };
    virtual void Notice(const char* term, bool upperCase) = 0;
    virtual void AddVipPoints(uint64_t points) = 0;
    virtual void ClearVipWait() = 0;
    virtual void TutorialStage(int stage) = 0;
    virtual void SetState(GameState state) = 0;
    // Blocks (or lifts the block of) the UI and touch input.
    virtual void SetBlock(bool blocked) = 0;
    virtual void PlaySound(Sound sound) = 0;
    virtual void PlayRowSound(int level) = 0;
    virtual bool ShowRewardedAd(const char* placement, std::function<void()> onReward) = 0;
    virtual void RequestInterstitial(const char* placement) = 0;
    virtual void AddLostToPiggyBank(uint64_t coins, uint64_t diamonds) = 0;
    virtual void ReportAchievement(int which) = 0;
    virtual int32_t PyramidTutorial() = 0;
    // The card and its mask.
    virtual PyramidLayout& Layout() = 0;
    virtual void LayOutCard(int pickedPosition, int chests, int chestOption) = 0;
    virtual void RegenerateFromRow(int row, int chests) = 0;
    virtual void FadeInRow(int row) = 0;
    virtual void ResetCellFade(int cell) = 0;
    virtual void ChestPopup(int cell, const CaseReward& reward, const std::string& text) = 0;
    virtual void FreshMask() = 0;
    virtual void ClearMaskLevel(int row) = 0;
    virtual void CoverMaskLevel(int row) = 0;
    virtual void CloseInfo() = 0;
    // Presentation: the doors and the row highlighter.
    virtual void OpenDoors() = 0;
    virtual void DoorPicked(int door) = 0;
    virtual void HighlighterTo(int row) = 0;
    virtual void HideHighlighter(bool instant) = 0;
};

class PyramidGame {
public:
    enum class Phase { StartMenu, Starting, Doors, Picked, Scratching, Reveal, Dialog, Ending, Result };
    enum class Submenu { StartMenu, Result, GameOverDialog };
    static constexpr float kPanelSlide = 0.4f, kPickDelay = 1.5f, kRevealTime = 1.05f, kDialogSeconds = 10.0f;
    static constexpr float kEndDelay = 1.0f, kEndDelayLastChance = 0.1f, kRetryDelay = 0.15f;
    // Ten frames at 60 frames a second.
    static constexpr float kTenFrames = 10.0f / 60.0f;

    explicit PyramidGame(PyramidHost& host) : host_(host) {}

    // Bet 0, chest option 0; the start menu is up.
    void Init();
    void Update(float dt);

    // The start menu.
    void BetMinus();
    void BetPlus();
    void SelectChestOption(int option);
    // Charges and starts a climb; false when it did not (money, level, not in the start menu).
    bool PressPlay();
    // A tap on door 0 (left), 1 (middle) or 2 (right) with the carousel at `carouselPosition`.
    void PickDoor(int door, int carouselPosition);
    // One drag frame over the card with the cleared fraction after its paint; false when scratching is ignored.
    bool CanScratch() const;
    void OnScratched(float fraction);
    void PressCollect();
    // The game-over dialog.
    void PressLastChance();
    void PressEndGame();
    // The result.
    void PressRetry();
    void PressStartMenu();
    // Leaving the Pyramid: everything stops; a lost climb's experience not yet credited is credited.
    void StopPlay();

    uint64_t Bet() const { return PyramidTables::pyramidBets[static_cast<size_t>(pyramidBetSelected)]; }
    uint64_t TotalGemCost() const {
        return PyramidTables::pyramidBetsGemsBase[static_cast<size_t>(pyramidBetCaseSelected)];
    }
    bool BetLocked() const;
    uint64_t GetWin(int level) const { return PyramidTables::GetWin(Bet(), host_.Layout(), level); }

    Phase phase() const { return phase_; }
    Submenu submenu() const { return submenu_; }
    bool PanelVisible() const { return panelShown_; }
    float PanelOut() const { return panelOut_; }
    bool CollectShown() const { return collectShown_; }
    bool DimOn() const { return panelShown_ && submenu_ != Submenu::StartMenu; }
    float DialogSecondsLeft() const { return dialogLeft_; }
    bool RetryInteractable() const { return phase_ == Phase::Result && result.retryInteractable && !retryUsed_; }
    bool DialogButtonsInteractable() const { return phase_ == Phase::Dialog && !dialogUsed_; }
    int Level() const;
    float now() const { return now_; }

    int32_t pyramidBetSelected = 0, pyramidBetCaseSelected = 0, pyramidMultiplyCaseCount = 3;
    int32_t openedChestsCount = 0;
    uint64_t moneyToAdd = 0;
    bool canShowLastChance = true, delayInputLock = false;
    int32_t pickedPosition = 0;
    PyramidBingResultUI result;
    // The result as fixed when it started.
    int32_t resultXp = 0;
    uint64_t resultCoins = 0;
    // The last climb's end report, as sent.
    int64_t lastProfit = 0;

private:
    struct Timer {
        float at;
        int id;
        std::function<void()> run;
    };
    int After(float seconds, std::function<void()> run);
    void Cancel(int& id);
    void ShowSubmenu(Submenu state);
    void HideSubmenu(std::function<void()> after);
    void Play();
    void StartCard();
    void SetPyramidLevelDelayed(int n);
    void SetPyramidLevel(int level, bool allowGameEnd);
    void GameOver(int level);
    void EndGame();
    void SettleLoss();
    bool Charge();

    PyramidHost& host_;
    Phase phase_ = Phase::StartMenu;
    Submenu submenu_ = Submenu::StartMenu;
    bool panelShown_ = true, collectShown_ = false;
    float panelOut_ = 0, panelTarget_ = 0, panelLeft_ = 0;
    std::function<void()> panelDone_;
    float now_ = 0;
    std::vector<Timer> timers_;
    int nextTimer_ = 1, endTimer_ = 0;
    float endDelay_ = kEndDelay;
    float dialogLeft_ = -1;
    int dialogTick_ = 0, dialogShowing_ = 0;
    bool dialogUsed_ = false, retryUsed_ = false, lossPending_ = false;
    // The highest row revealed on this card; a row at or below it is never revealed again.
    int revealedRow_ = -1;
    int failedLevel_ = 0;
};

}  // namespace quibb
