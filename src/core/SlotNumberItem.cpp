/*
 * Rolls a digit wheel by driving one material offset, which Update turns into the positions of the
 * strip image and its copy. A roll is a per-frame task in roll_: it adds equal steps up to an
 * overshoot, takes equal steps back, then sets the exact offset. The steps add to whatever offset
 * is there, so ResetSymbol belongs before a roll that should travel the planned distance.
 */
#include "core/SlotNumberItem.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/Delay.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"

namespace quibb {

namespace {
// Whole frames of `seconds` at the current frame time (1/60 s before the first frame); at least one.
int FramesFor(float seconds) {
    float dt = Engine::Get().GetTime().deltaTime;
    if (!(dt > 0)) dt = 1.0f / 60;
    const int n = static_cast<int>(seconds / dt);
    // At least one, because the roll divides by this count; 1 s at 0.03 s a frame gives 33.
    return n > 0 ? n : 1;
}
}  // namespace

Material& SlotNumberItem::OwnMaterial() {
    if (!symbolMaterial) {
        if (symbolImage) {
            symbolMaterial = &symbolImage->GetMaterial();
        } else {
            owned_ = std::make_unique<Material>();
            symbolMaterial = owned_.get();
        }
    }
    return *symbolMaterial;
}

void SlotNumberItem::Start() {
    OwnMaterial();
}

float SlotNumberItem::Offset() const {
    return symbolMaterial ? symbolMaterial->GetFloat("_UvOffsetY") : 0.0f;
}

void SlotNumberItem::SetOffset(float offset) {
    OwnMaterial().SetFloat("_UvOffsetY", offset);
}

void SlotNumberItem::Update() {
    if (!symbolImage || !symbolImage->Parent()) return;
    // Only the fraction of a turn counts: 1.25 and 0.25 place the strip alike, and -0.25 acts as
    // 0.75.
    const float turn = Offset() - std::floor(Offset());
    const float h = symbolImage->SizeDelta().y;
    symbolImage->SetAnchoredPosition({0, turn * h});
    if (symbolImageWrap) symbolImageWrap->SetAnchoredPosition({0, turn * h - h});
}

void SlotNumberItem::ResetSymbol() {
    SetOffset(0);
}

int SlotNumberItem::GetSymbolIndex(std::string_view symbol) {
    for (size_t i = 0; i < symbols.size(); ++i)
        if (symbols[i] == symbol) return static_cast<int>(i);
    return -1;
}

void SlotNumberItem::AnimateToSymbol(std::string_view symbol) {
    Log::Info("Animate to symbol - 1: " + std::string(symbol));
    AnimateToSymbol(symbol, 1, 0);
}

void SlotNumberItem::AnimateToSymbol(std::string_view symbol, float animationDuration) {
    AnimateToSymbol(symbol, animationDuration, 0);
}

void SlotNumberItem::AnimateToSymbol(std::string_view symbol, float animationDuration, float startDelay) {
    // Cancelled before the lookup, so an unknown symbol also ends a running roll and leaves the
    // wheel at its current offset.
    roll_.Cancel();
    const int id = GetSymbolIndex(symbol);
    if (id < 0) {
        Log::Warning("SlotNumberItem: \"" + std::string(symbol) + "\" is not on the wheel");
        return;
    }
    const int n = FramesFor(animationDuration);
    const float settled = stepValue * static_cast<float>(id);
    // For "9" (index 3) settled is about 0.2308 and target 0.2308 + 0.0138 + 1 = 1.2446.
    const float target = settled + stepValue * 0.18f + (id <= 3 ? 1.0f : 0.0f);
    auto state = std::make_shared<int>(0);
    auto roll = [this, n, settled, target, state] {
        roll_ = Engine::Get().GetScheduler().EveryFrame(*this, [this, n, settled, target, state, m = 0]() mutable {
            int& frame = *state;
            if (frame < n) {
                SetOffset(Offset() + target / static_cast<float>(n));
                ++frame;
                if (frame == n) m = FramesFor(0.15f);
                return true;
            }
            if (frame < n + m) {
                SetOffset(Offset() - (target - settled) / static_cast<float>(m));
                ++frame;
                return true;
            }
            // Drops the rounding left by the added steps, and any offset the roll began with.
            SetOffset(settled);
            return false;
        });
    };
    // roll_ holds the delay first and the per-frame task after it, so Cancel and IsRolling cover
    // both.
    if (startDelay > 0)
        roll_ = Delay::Execute(*this, roll, startDelay);
    else
        roll();
}

}  // namespace quibb
