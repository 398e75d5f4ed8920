#pragma once
// The big-win screen that follows a winning ticket: over a dimmed background it climbs from the lowest win step to
// the one reached, one title animation per step with particle effects that grow step by step, while the prize
// counts up in sprite digits. At the end it plays the fanfare of the step reached and waits for a tap. A tap during
// the climb jumps to the last step; a tap at the end closes the screen and runs onComplete once.
//
// Win steps count upward from the lowest prize: with n prizes (index 0 the top prize) win level w is step n - 1 - w,
// so on the usual ten-prize ticket step 9 is the top prize and step 0 the smallest. Step 4 has no animation of its
// own: step 3 stays on screen through its slot, so the nine animations serve steps 0 to 3 and 5 to 9.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class TicketsMenu;

class Graphic;
class KeyframeAnimator;
class Label;
class ParticleEmitter;
struct PointerEventData;
class TicketData;

class ResultScreenNew2 : public Behaviour {
public:
    static constexpr int kAnimationCount = 9;
    // The highest step: the top prize of a ten-prize ticket.
    static constexpr int kTopStep = 9;

    // Scene references. One animation per shown step (see above); each is a node with a KeyframeAnimator.
    std::vector<KeyframeAnimator*> resultAnimations;
    // The screen's own canvas node: its canvas is enabled while the screen shows.
    Node* c = nullptr;
    // The ticket list, whose selected ticket a ticket result shows.
    TicketsMenu* ticketsMenu = nullptr;
    // The dimming background (faded to 0.5); it takes the screen's taps.
    Graphic* fadeBG = nullptr;
    Node* tapToContinueText = nullptr;
    ParticleEmitter* mainParticles = nullptr;
    ParticleEmitter* fireworks1 = nullptr;
    ParticleEmitter* fireworks2 = nullptr;
    ParticleEmitter* coinsParticles = nullptr;
    // The counting prize, in sprite digits.
    Label* winValueTxts = nullptr;
    // Turned slowly behind the titles while the screen shows (optional).
    Node* rays = nullptr;

    float startDelay = 0.35f;
    float singleWinStepDuration = 2;
    float resultDelay = 0.3f;
    // The step after this one has no animation of its own.
    int32_t IDtoSkip = 3;

    // Set by the ticket round before the screen opens; runs once when the screen closes, then is cleared.
    std::function<void()> onComplete;

    // The definition of the ticket shown; none for the Bingo and Pyramid openings.
    const TicketData* td = nullptr;
    // True once the count-up has ended: the next tap closes.
    bool lastAnim = false;

    void Start() override;

    // Whether the screen shows (its canvas is enabled), including the last 0.1 s of its fade-out.
    bool IsShown() const;

    // Has the renderer make the screen's drawings ready before it opens (while the wait before it runs), so its first
    // frame makes none.
    void PrepareToShow();
    // After a ticket win: the prize, its win level (index into the ticket's prizes) and the step to start from.
    void ShowResultTickets(uint64_t winPrice, int32_t winLevelEnd, int32_t winLevelStart);
    // Openings for the mini-games: steps from the number of Bingos (1 to 9), or from the Pyramid's prize per bet
    // and the row reached (row 6 is the top step).
    void ShowResultBingo(uint64_t winPrice, int32_t bingoCount);
    void ShowResultPyramid(uint64_t winPrice, uint64_t bet, int32_t level);

    // A tap on the screen (and the back key while the screen shows): skip during the climb, close at the end.
    // Nothing happens while taps do not act (before the climb starts, while closed, while it fades out).
    void OnClick();
    bool HasClickAction() const { return clickable_; }
    // The screen's tap event.
    void EventClick(const PointerEventData& data);

    // Closes the screen: every timed action stops, the result hides, the particles go off, taps do nothing.
    void HideAll();
    void HideResult();
    // Stops every timed action of the screen and the count-up.
    void StopAllCoroutinesAnim();

    // The step of a win level on a definition with prizeCount prizes, kept within 0..kTopStep.
    static int32_t StepForWinLevel(int32_t prizeCount, int32_t winLevel);
    // The animation of a step; -1 for the step that has none.
    int32_t AnimationForStep(int32_t step) const;
    // The Pyramid's last step for a prize, its bet and the row reached.
    static int32_t PyramidStep(uint64_t winPrice, uint64_t bet, int32_t level);
    // Applies a particle level (-1 turns every effect off).
    void ParticlesLevel(int32_t level);

    // What the screen is doing, for tests: the last step of the current climb and the count-up's duration.
    int32_t LastStep() const { return lastStep_; }
    float CountDuration() const { return countDuration_; }

private:
    // The climb from step s to step e; with skipCount the count shows the whole prize from the start.
    void ResultAnimCommon(int32_t s, int32_t e, uint64_t prize, const TicketData* definition, bool skipCount);
    // Step i of a climb whose last step is e.
    void RunStep(int32_t i, int32_t e);
    void CountEnded(int32_t e, const TicketData* definition);
    // Tap: close when the count has ended, else jump to the last step.
    void OnClickCommonAction(int32_t e);
    void ResetAnimations();
    // The animation at an index; none outside the list.
    KeyframeAnimator* AnimationAt(int32_t a) const;
    void SetAnimationActive(int32_t a, bool on);
    void SetAnimationSpeed(int32_t a, float speed);
    void ShowHint(bool on);
    // Shared opening: stop (unless told not to), the background, the UI block, then the prize reported as a score.
    void Open(bool stopFirst, uint64_t winPrice);
    // Shared start of a climb, once its last step is known: the opening's own sounds after startDelay, the climb,
    // then taps act.
    void BeginClimb(int32_t s, int32_t e, uint64_t prize, const TicketData* definition,
                    std::function<void()> startSounds);
    void PlayEndSounds(int32_t e);

    // Whether a tap acts: set once a climb starts, cleared on closing.
    bool clickable_ = false;
    TaskHandle countUp_;
    uint64_t prize_ = 0;
    int32_t lastStep_ = -1;
    float countDuration_ = 0;
};

// Builds the screen's content on the main canvas (its own canvas, closed) and hands it to the screen.
void BuildResultScreen(Node& mainCanvas, ResultScreenNew2& screen);

}  // namespace quibb
