// The top bar: the coin and diamond counters (the level and its bar are in GameControllerExperience.cpp).
#include "game/GameController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/TextUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"
#include "record/PlayerManager.h"

namespace quibb {

void GameController::SetIntroCoinsXPVal() {
    const PlayerData& p = PlayerManager::Data();
    ui.coinsText->SetText(TextUtils::SeparateTousands(p.currentMoney.Get()));
    ui.diamondsText->SetText(TextUtils::SeparateTousands(p.currentDiamonds.Get()));
    RefreshXpValueUI();
}

// Counts each counter from the number it shows to the stored value over about a second, bouncing while it counts;
// a decrease, or a rise smaller than the number of steps, shows the stored value at once.
void GameController::RefreshCoinsDiamondsValueUI() {
    if (!PlayerManager::playerData()) return;
    const PlayerData& p = PlayerManager::Data();
    CountCounter(ui.coinsText, ui.moneyAddParticle, p.currentMoney.Get(), addCoinsCoroutine);
    CountCounter(ui.diamondsText, ui.diamondAddParticle, p.currentDiamonds.Get(), addDiamondsCoroutine);
}

void GameController::CountCounter(Label* text, ParticleEmitter* particles, uint64_t stored, TaskHandle& task) {
    if (!text) return;
    // The number shown, its group separators removed, saturating at the largest count; anything else reads as 0.
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    uint64_t shown = 0;
    for (char c : text->Text()) {
        if (c < '0' || c > '9') continue;
        const auto digit = static_cast<uint64_t>(c - '0');
        shown = shown > (kMax - digit) / 10 ? kMax : shown * 10 + digit;
    }
    if (shown < stored && particles) particles->Play();
    task.Cancel();
    Tweens::KillTweensOf(*text);
    const float frame = Engine::Get().GetTime().deltaTime;
    const int steps = std::max(1, static_cast<int>(1.0f / (frame > 0 ? frame : 1.0f / 60)));
    // Unsigned and only for a rise: the steps never add up past the stored value, whatever its size.
    const uint64_t perStep = shown < stored ? (stored - shown) / static_cast<uint64_t>(steps) : 0;
    auto finish = [text, stored] {
        text->SetText(TextUtils::SeparateTousands(stored));
        Tweens::KillTweensOf(*text);
        Tweens::Scale(*text, 1, 0.15f);
    };
    if (perStep < 1) return finish();
    Tweens::Scale(*text, 1.5f, 0.15f).SetEase(Ease::InOutBounce).SetLoops(-1, LoopType::Yoyo);
    auto left = std::make_shared<int>(steps);
    auto value = std::make_shared<uint64_t>(shown);
    task = Engine::Get().GetScheduler().EveryFrame(*this, [text, left, value, perStep, finish] {
        *value += perStep;
        text->SetText(TextUtils::SeparateTousands(*value));
        if (--*left > 0) return true;
        finish();
        return false;
    });
}

}  // namespace quibb
