#pragma once
// The slot machine: a pop-up over the current screen with three reels and one pay line. Spins are free: the player
// has a stock of spins (slot_AvailableSpins) that refills once per period of 23:59:59 by an amount that grows with
// each refill, up to the cap. Each spin's outcome is drawn before the reels move from the return ratio kept in the
// record (SlotRules), which makes a win likely after losses and a loss likely after wins; a win is a multiple of the
// base bet of the player's level, paid in coins. A tap on the spin button spins once; a press held longer than
// 0.85 s before release starts autospin until the stock is empty or the player cancels. The refill ticker runs every
// 0.25 s for the whole run, whether the pop-up is open or not, and also keeps the main menu's twins of the stock,
// bar and countdown current. Spins, wins and the ratio reach storage with the next save of the record.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"

namespace quibb {

class Graphic;
class Label;
class SlotSingleBar;
class Tutorial;

// The spin button: it tells the machine when the press on it went down, so a hold is measured from its own press.
class SlotSpinButton : public Button {
public:
    using Button::Button;
    std::function<void()> onPressDown;

protected:
    void OnPointerDown(UISystem& ui) override {
        Button::OnPointerDown(ui);
        if (onPressDown) onPressDown();
    }
};

class SlotMachine : public Behaviour {
public:
    // The symbol pictures (at least seven); indexes 0 to 6 from the smallest pay to the largest.
    std::vector<Sprite> symbolSprites;
    // The refill ticker's wait.
    float wfs = 0.25f;

    // State of the current spin.
    std::vector<int32_t> resultSymbols;
    int32_t winValue = 0;
    int32_t winSymbolsCount = 0;
    bool AUTO_SPIN = false;
    // Game time of the spin button's last press.
    double downTime = 0;

    // Scene references.
    Node* c = nullptr;
    Graphic* fadeBg = nullptr;
    Node* rt = nullptr;
    SlotSpinButton* spinButton = nullptr;
    Button* autoSpinCancelBtn = nullptr;
    Label* availableTotalSpinsRatioTxt = nullptr;
    Label* bottomStandardText = nullptr;
    Label* bottomAutoSpinText = nullptr;
    Label* winPriceTxt = nullptr;
    Label* nextSpinsInTxt = nullptr;
    std::array<Label*, 3> timeHmsTxt{};
    Node* progressBarRT = nullptr;
    Node* winLoseRatioIndicator = nullptr;
    std::array<Node*, 3> topArrowsRT{};
    std::array<Node*, 3> bottomArrowsRT{};
    std::array<Node*, 3> cylinderShineRT{};
    std::array<Node*, 2> leftRightArrow{};
    std::array<SlotSingleBar*, 3> slotSingleBars{};
    // The twins in the main menu.
    Label* availableTotalSpinsRatioTxt_Menu = nullptr;
    Node* progressBarRT_Menu = nullptr;
    std::array<Label*, 3> timeHmsTxt_Menu{};
    Label* nextSpinsInTxt_Menu = nullptr;
    Tutorial* tutorial = nullptr;

    void Start() override;

    // The pop-up is up (its canvas is on); the back key closes it then.
    bool IsVisible() const;
    void Show();
    void Hide(float time);

    // Refreshes the stock display (the VIP card that raises the cap calls it too); the time is not used.
    void ReloadTexts(float animTime = 0);
    // One spin; the third reel, whose stop ends the spin, or nullptr when a spin still runs or no spin is left.
    SlotSingleBar* MakeRotation();
    void Autospin();
    void AutoSpin_Cancel();
    // Draws the spin's outcome and moves the ratio; the coins won.
    int32_t CalculateWin();
    // The reels' sprite request: `count` pictures at distinct random places of symbolSprites; for -1, three with
    // the middle one the result symbol of the reel.
    std::vector<Sprite> RequestSprites(int32_t count, int32_t reel);
    void SetRandomStartSprites();
    void SetProgressBarPct(float pct, float animTime);
    // Restarts the refill ticker.
    void CountTime_Refill();

    int32_t BaseBet() const;
    // The stored ratio; reading it moves the needle.
    float RoiRatio();
    int32_t DailySpinsCurrent() const;
    bool CheckSpinning() const;

    // The spin button's click: a press held over 0.85 s starts autospin, a shorter one spins once.
    void OnSpinClick();

private:
    void RefillStep();
    void AutospinStep();
    void EndOfSpin();
    void StopReelArrows(int reel);
    void SetBlocked(bool blocked);
    void StopCentreBlink();

    TaskHandle autoSpinCoroutine;
    TaskHandle timerUpdateCoroutine;
    // What the refill ticker's texts last said (they are made again only when it changes).
    int32_t shownDaily_ = -1;
    std::string shownLang_;
    std::array<std::string, 3> shownHms_;
    bool bottomShown_ = false;
    TaskHandle winCount_;
    bool startSpritesSet_ = false;
};

}  // namespace quibb
