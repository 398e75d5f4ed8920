#pragma once
// The earlier step-up result screen: it names each win step in words ("WIN", "BIG WIN", ... "JACKPOT") and counts
// the amount of each step, one step every 1.6 s, with a coin burst that grows per step; a tap closes it. Nothing in
// the game opens it; it is complete and a caller may open it with the operations below. It shares no state with
// the big-win screen. Closing it cancels everything it has scheduled.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class Label;
class ParticleEmitter;
class TicketsMenu;
struct PointerEventData;
class TicketData;

class ResultScreenNew : public Behaviour {
public:
    // Scene references.
    Node* resultScreenContentGO = nullptr;
    Node* resultScreenStartContentGO = nullptr;
    Label* winSum = nullptr;
    Label* winName = nullptr;
    Node* c = nullptr;
    Node* tapToContinueText = nullptr;
    ParticleEmitter* coinParticles = nullptr;
    TicketsMenu* ticketsMenu = nullptr;
    Color secondWinColor = Color::FromHex(0xFFD54A);
    std::function<void()> onComplete;
    std::function<void()> OnClick;

    float introAnimTime = 1.1f;
    float startDelayTextSizeColor = 0.25f;
    float startDelay = 0.35f;
    float singleWinStepDuration = 1.6f;
    float resultDelay = 0.5f;
    // Canvas units per unit of the screen's font sizes and positions (a size of 8 is 8 x this).
    static constexpr float kUnit = 10;
    static constexpr float kPositionUnit = 100;

    void ShowResultTickets(uint64_t winPrice, int32_t winLevelEnd, int32_t winLevelStart);
    void ShowResultBingo(uint64_t winPrice, int32_t bingoCount);
    void ShowResultPyramid(uint64_t winPrice, uint64_t bet, int32_t level);
    void HideResult();
    void EventClick(const PointerEventData& data);

    static std::string GetNameForWinLevel(int32_t step);
    static float FontSizeForLevel(float w, float min, float max);
    static float ParticlesCountForLevel(float w, float min, float max);
    // The amount of step i of e in a mini-game opening: winPrice x (i / e rounded to 2 decimals, half to even),
    // truncated.
    static uint64_t MiniGameStepAmount(uint64_t winPrice, int32_t i, int32_t e);
    // The last step of a Bingo opening: the count kept within 1..9.
    static int32_t BingoLastStep(int32_t bingoCount);

    bool IsOpen() const { return open_; }

private:
    void Place(Vec3 content, Vec3 start);
    void ShowTexts(const std::string& name, float colourDelay);
    // Schedules the steps first..e; each counts winSum to amountOf(i) and names it nameOf(i).
    void RunSteps(int32_t first, int32_t e, const std::function<uint64_t(int32_t)>& amountOf,
                  const std::function<std::string(int32_t)>& nameOf, std::function<void()> onLastCount);
    void Schedule(std::function<void()> action, float seconds);
    void CancelScheduled();
    void SetFontSizes(float size);

    std::vector<TaskHandle> scheduled_;
    TaskHandle count_;
    bool open_ = false;
};

// Builds the screen on its own canvas (closed) above the menus, and the component under systems.
ResultScreenNew& BuildResultScreenNew(Node& systems, Node& canvas, TicketsMenu& menu);

}  // namespace quibb
