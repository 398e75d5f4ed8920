#pragma once
// The start menus' tiles that behave like radio buttons: the card-count tiles of Bingo and the chest tiles of Bingo
// and the Pyramid. A tap runs the owner's action (which selects this tile and unselects the others) and plays the
// tile's sound; the tile itself only animates between its selected and unselected look.
#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace quibb {

class Button;
class Graphic;
class Image;
class Label;

// One animated float: from its value at the start to a target over a time, eased.
struct TileTween {
    float from = 0, to = 0, value = 0, t = 0, length = 0;
    int ease = 0;  // 0 linear, 1 out-back, 2 in-back
    void Start(float target, float time, int easing);
    void Step(float dt);
};

class SelectorTile : public Behaviour {
public:
    std::function<void()> OnClick;
    Button* button = nullptr;
    Graphic* selectorBorderSelected = nullptr;
    Label* topText = nullptr;
    Color textColorSelected = Color::FromHex(0x1B1140), textColorUnselected = Color::FromHex(0xFFFFFF);
    float selectTime = 0.35f, unselectTime = 0.35f;
    bool selected = false;

    // Hooks the tap to the tile's button.
    void BindTap();
    void Update() override;
    // Advances the tile's animations (the frame loop calls it through Update).
    void Step(float dt);

protected:
    virtual void PlayTapSound() = 0;
    virtual void Apply() = 0;
    virtual void StepOwn(float dt) = 0;
    TileTween frame_, text_;
};

class MenuBingoCardSelector : public SelectorTile {
public:
    Node* bgSelector = nullptr;
    Image* cardsImg = nullptr;
    void Select(bool instant);
    void UnSelect(bool instant);

private:
    void PlayTapSound() override;
    void Apply() override;
    void StepOwn(float dt) override;
    TileTween bg_, scale_;
};

class MenuCaseSelector : public SelectorTile {
public:
    static constexpr float kTopHiddenY = 188;
    Node* topSelectImg = nullptr;
    Graphic* bottomSelectImg = nullptr;
    Image* chestImg = nullptr;
    Node* selectorCheck = nullptr;
    Label* priceText = nullptr;
    int chestLvl = 0;
    // Whether the chest picture shows its selected look (its sprite swaps after 0.85 or 0.15 of the time).
    bool chestShowsSelected = false;
    void Select(bool instant);
    void UnSelect(bool instant);

private:
    void PlayTapSound() override;
    void Apply() override;
    void StepOwn(float dt) override;
    void ScheduleSwap(bool toSelected, float delay);
    TileTween top_, bottom_, scale_, check_;
    // The pending swap of the chest picture; a new Select or UnSelect replaces it.
    float swapIn_ = -1;
    bool swapTo_ = false;
};

}  // namespace quibb
