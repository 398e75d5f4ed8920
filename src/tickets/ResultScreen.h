#pragma once
// The earliest result screen: a banner that slides in from both sides with a title and a rolling digit counter, a
// turning sun and a glow behind it, stays 3.35 s and slides out again. Nothing in the game opens it; a caller may,
// with ShowResult. Hiding it early cancels its own pending hide.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class Graphic;
class Label;
class ParticleEmitter;
class SlotCounter;

class ResultScreen : public Behaviour {
public:
    static constexpr float kOutOfScreen = 720;
    static constexpr float kShowTime = 3.35f;

    Node* c = nullptr;
    Node* resultBg = nullptr;
    Node* resultTitleBg = nullptr;
    Label* resultTitleText = nullptr;
    ParticleEmitter* particles = nullptr;
    Graphic* glowBg = nullptr;
    Node* rotatingSunImg = nullptr;
    SlotCounter* slotCounter = nullptr;
    std::function<void()> onComplete;
    // Hides the daily-mission and piggy-bank float buttons fully at once; set by the scene.
    std::function<void()> hideFloatButtons;

    Vec2 startPosition{};
    float leftXOutOfScr = 0, rightXOutOfScr = 0;
    static constexpr Color transparent{1, 1, 1, 0};

    void Start() override;
    void ShowResult(uint64_t coinValue);
    void HideResult();
    void ResetState();
    void SetResultTitleText(const std::string& text);
    bool IsOpen() const { return open_; }

private:
    TaskHandle hide_, end_;
    bool open_ = false;
    bool started_ = false;
};

ResultScreen& BuildResultScreenOld(Node& systems, Node& canvas);

}  // namespace quibb
