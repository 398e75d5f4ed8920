/*
 * Animates the start-menu tiles between two looks. Select and UnSelect set target values on a
 * handful of tweens, Step advances them each frame, and Apply writes the current values to the
 * scene objects. The base class steps the frame and text tweens, and each tile type adds its own
 * in StepOwn.
 */
#include "minigames/common/SelectorTiles.h"

#include <algorithm>

#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "platform/engine/Button.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"

namespace quibb {

void TileTween::Start(float target, float time, int easing) {
    // Starting from the current value lets a tile that is reversed halfway turn back without a
    // jump.
    from = value;
    to = target;
    t = 0;
    length = time;
    ease = easing;
    if (time <= 0) {
        value = to;
        // t at 1 marks the tween as finished, so Step leaves the value alone.
        t = 1;
    }
}

void TileTween::Step(float dt) {
    if (t >= 1) return;
    t = length > 0 ? std::min(1.0f, t + dt / length) : 1.0f;
    const float e = ease == 1 ? EaseValue(Ease::OutBack, t) : (ease == 2 ? EaseValue(Ease::InBack, t) : t);
    // The back easings leave the 0..1 range on the way, so value can briefly pass its target;
    // Apply must cope with that.
    value = from + (to - from) * e;
}

void SelectorTile::BindTap() {
    if (!button) return;
    button->OnClick().AddListener([this] {
        // With an owner's action set, the tile does not touch its own selected flag; the action is
        // expected to call Select and UnSelect.
        if (OnClick) {
            OnClick();
        } else {
            selected = !selected;
        }
        PlayTapSound();
    });
}

void SelectorTile::Update() {
    Step(Engine::Get().GetTime().deltaTime);
}

void SelectorTile::Step(float dt) {
    frame_.Step(dt);
    text_.Step(dt);
    StepOwn(dt);
    Apply();
}

namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Sound(void (GameSounds::*play)()) {
    if (GameShell* shell = GameShell::current) (shell->Sounds().*play)();
}

}  // namespace

void MenuBingoCardSelector::Select(bool instant) {
    const float d = instant ? 0 : selectTime;
    selected = true;
    frame_.Start(1, d, 0);
    text_.Start(1, d, 0);
    bg_.Start(0, d, 0);
    scale_.Start(0.9f, d, 1);
    // Shows an instant change at once, without waiting for the next frame's Step.
    Apply();
}

void MenuBingoCardSelector::UnSelect(bool instant) {
    const float d = instant ? 0 : unselectTime;
    selected = false;
    frame_.Start(0, d, 0);
    text_.Start(0, d, 0);
    bg_.Start(1, d, 0);
    scale_.Start(0.8f, d, 0);
    Apply();
}

void MenuBingoCardSelector::PlayTapSound() {
    Sound(&GameSounds::PlayButtonClickSound);
}

void MenuBingoCardSelector::StepOwn(float dt) {
    bg_.Step(dt);
    scale_.Step(dt);
}

void MenuBingoCardSelector::Apply() {
    if (selectorBorderSelected) selectorBorderSelected->SetAlpha(frame_.value);
    if (topText) topText->SetColor(Mix(textColorUnselected, textColorSelected, text_.value));
    // bg_ is a fraction of the background's own height: 0 is in place, 1 is shifted up by one full
    // height.
    if (bgSelector) bgSelector->SetAnchoredPosition({0, bg_.value * bgSelector->SizeDelta().y});
    if (cardsImg) {
        cardsImg->SetLocalScale({scale_.value, scale_.value, 1});
        cardsImg->SetAlpha(selected ? 1.0f : 0.75f);
    }
}

void MenuCaseSelector::ScheduleSwap(bool toSelected, float delay) {
    swapTo_ = toSelected;
    swapIn_ = delay;
    // An instant change has a delay of 0 and swaps here; -1 then cancels a swap still pending from
    // an earlier call.
    if (delay <= 0) {
        chestShowsSelected = toSelected;
        swapIn_ = -1;
    }
}

void MenuCaseSelector::Select(bool instant) {
    const float d = instant ? 0 : selectTime;
    selected = true;
    top_.Start(0, d, 0);
    bottom_.Start(1, d, 0);
    frame_.Start(1, d, 0);
    text_.Start(1, d, 0);
    scale_.Start(1.25f, d, 1);
    check_.Start(1, d, 1);
    // With the default 0.35 s the picture changes after about 0.30 s, near the end of the growth;
    // UnSelect changes it after about 0.05 s.
    ScheduleSwap(true, 0.85f * d);
    Apply();
}

void MenuCaseSelector::UnSelect(bool instant) {
    const float d = instant ? 0 : unselectTime;
    selected = false;
    top_.Start(kTopHiddenY, d, 0);
    bottom_.Start(0, d, 0);
    frame_.Start(0, d, 0);
    text_.Start(0, d, 0);
    scale_.Start(1, d, 2);
    check_.Start(0, d, 0);
    ScheduleSwap(false, 0.15f * d);
    Apply();
}

void MenuCaseSelector::PlayTapSound() {
    Sound(&GameSounds::PlayChestPick);
}

void MenuCaseSelector::StepOwn(float dt) {
    top_.Step(dt);
    bottom_.Step(dt);
    scale_.Step(dt);
    check_.Step(dt);
    // A negative swapIn_ means nothing is pending, so the swap happens once per schedule.
    if (swapIn_ >= 0) {
        swapIn_ -= dt;
        if (swapIn_ <= 0) {
            swapIn_ = -1;
            chestShowsSelected = swapTo_;
        }
    }
}

void MenuCaseSelector::Apply() {
    if (topSelectImg) topSelectImg->SetAnchoredPosition({0, top_.value});
    if (bottomSelectImg) bottomSelectImg->SetAlpha(bottom_.value);
    if (selectorBorderSelected) selectorBorderSelected->SetAlpha(frame_.value);
    if (topText) topText->SetColor(Mix(textColorUnselected, textColorSelected, text_.value));
    if (chestImg) {
        chestImg->SetLocalScale({scale_.value, scale_.value, 1});
        chestImg->SetColor(chestShowsSelected ? Color::FromHex(0xFFFFFF) : Color::FromHex(0xC9C3E6));
    }
    if (selectorCheck) selectorCheck->SetLocalScale({check_.value, check_.value, 1});
    // The price darkens along with the bottom plate's fade, so both share one tween.
    if (priceText) priceText->SetColor(Mix(Color::FromHex(0xFFFFFF), Color::FromHex(0x1B1140), bottom_.value));
}

}  // namespace quibb
