#pragma once
// The end-of-game result panel shared by Bingo and the Pyramid, as a timeline: it counts up the chests opened, the
// experience and the coins won, then enables its retry button and, 0.55 s later, runs the game's completion. The
// panel credits nothing itself; the game credits in its completion. The view reads the figures every frame.
#include <cstdint>
#include <functional>
#include <string>

namespace quibb {

class PyramidBingResultUI {
public:
    // Anchored y of the coin ribbon and the coin text, out of view and in view.
    static constexpr float kRibbonHiddenY = -1063.0f, kRibbonShownY = -63.0f;
    static constexpr float kWinTextHiddenY = -1044.6f, kWinTextShownY = -44.6f;
    static constexpr const char* kCoinSuffix = " <sprite=2>";

    // The empty state: figures 0, retry off, ribbon out of view, frames invisible. A running sequence is stopped.
    void ResetUI();
    // Starts a sequence; one already running is stopped and its completion never runs.
    void AnimateResult(int32_t casesVal, int32_t xpVal, uint64_t coinsVal, std::function<void()> onComplete,
                       float delay);
    // Advances the running sequence by dt seconds (the frame loop).
    void Update(float dt);
    bool Running() const { return running_; }

    // What the view shows.
    std::string caseText = "0", xpText = "0", winText = "+0 <sprite=2>";
    std::string titleTerm;  // "YourWin" or "Nothing"
    bool starsShown = false;
    bool retryInteractable = false;
    float caseBorderAlpha = 0, xpBorderAlpha = 0;
    float ribbonY = kRibbonHiddenY, winTextY = kWinTextHiddenY;
    // Set when the coin step found nothing won: the piggy bank's coin animation is due (the game plays it).
    std::function<void()> onNothingWon;

private:
    // The sequence's timed marks, seconds from its start.
    struct Marks {
        float caseFade = -1, caseCount = -1, xpFade = -1, xpCount = -1, ribbon = -1, winCount = -1, nothing = -1,
              retry = 0, complete = 0;
    };
    static Marks Plan(int32_t cases, int32_t xp, uint64_t coins, float delay);
    void Apply();

    Marks m_;
    bool running_ = false, nothingPlayed_ = false;
    float t_ = 0;
    int32_t cases_ = 0, xp_ = 0;
    uint64_t coins_ = 0;
    std::function<void()> onComplete_;

public:
    // Count-up and fade times.
    static constexpr float kCaseCount = 0.2f, kXpCount = 0.25f, kWinCount = 0.5f, kFade = 0.25f, kRibbonMove = 0.35f;
    // The seconds from the start of a sequence to its completion.
    static float Duration(int32_t cases, int32_t xp, uint64_t coins, float delay) {
        return Plan(cases, xp, coins, delay).complete;
    }
};

}  // namespace quibb
