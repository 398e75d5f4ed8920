#pragma once
// The level-up overlay: a skeletal animation over a faint dim, a counter, the level-up text and either the name of
// the ticket the level unlocked or a line saying none was. Play shows it ("start", then "loop"); Stop plays "end"
// and hides it when that ends. The game does not open it yet: the experience bar's own animation shows a level-up.
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace quibb {

class Image;
class Label;
class SkeletonAnimation;
class SlotCounter;

class LevelUpScreen : public Behaviour {
public:
    // Scene references.
    SkeletonAnimation* skeletonGraphic = nullptr;
    Node* c = nullptr;   // the overlay's canvas
    Image* i = nullptr;  // the dim
    SlotCounter* slotCounter = nullptr;
    Label* levelUpText = nullptr;
    Label* ticketUnlockedText_title = nullptr;
    Label* ticketUnlockedText_name = nullptr;
    Label* noTicketUnlockedText = nullptr;

    // The dim's alpha while shown (57 of 255).
    static constexpr float kDimAlpha = 57.0f / 255.0f;

    void Start() override;
    // An empty name says no ticket was unlocked.
    void Play(const std::string& unlockedTicketName);
    // onComplete runs once, when the "end" animation has ended and the overlay is hidden.
    void Stop(std::function<void()> onComplete);
    bool IsVisible() const;

private:
    // The skeleton's animation state (the skeleton itself here).
    SkeletonAnimation* anim = nullptr;
    Color transparent{};
};

}  // namespace quibb
