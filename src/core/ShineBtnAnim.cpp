/*
 * Runs a repeating shine as a small state machine stepped once a frame. StartAnimation arms the
 * start delay; Step then waits until the button is shown, lets BeginSweep launch the sparkle and
 * pulse tweens, advances shinePosition through the sweep, rests and waits again. The material
 * float and the band both follow shinePosition, so each change to it is followed by updating them.
 * StopAnimation cancels the loop and returns the visuals to rest, both on disable and before each
 * start.
 */
#include "core/ShineBtnAnim.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UISystem.h"

namespace quibb {

namespace {
double Now() {
    return Engine::Get().GetTime().time;
}
}  // namespace

void ShineBtnAnim::Awake() {
    ActivationWatch::Awake();
    // The cast gives null when the node is not an Image; the animation then runs without a
    // material or an image to wait for.
    if (!mainShineImg) mainShineImg = dynamic_cast<Image*>(&GetNode());
    for (Image* i : shineImgs)
        if (i) i->SetColor(Color::White().WithAlpha(0));
    if (!parentCanvas)
        for (Node* n = GetNode().Parent(); n; n = n->Parent())
            if (n->GetCanvas()) {
                parentCanvas = n;
                break;
            }
    if (shineBand) shineBand->SetActive(false);
}

void ShineBtnAnim::OnEnable() {
    // The material is set up once, at the first enable that has an image, so later changes to
    // shineWidth or shineStrenght do not reach it. This precedes the auto start, whose reset
    // already writes to mainShineMat.
    if (!materialMade_ && mainShineImg) {
        materialMade_ = true;
        Material& m = mainShineImg->GetMaterial();
        m.SetFloat("_ShineWidth", shineWidth);
        m.SetFloat("_ShineStrength", shineStrenght);
        mainShineMat = &m;
    }
    if (autoStart) StartAnimation();
}

void ShineBtnAnim::OnDisable() {
    StopAnimation();
}

void ShineBtnAnim::StartAnimation() {
    // Cancels an earlier loop first, so a restart never leaves two loops advancing the same
    // position.
    StopAnimation();
    phase_ = Phase::StartDelay;
    phaseEnd_ = Now() + startDelaySeconds;
    loop_ = Engine::Get().GetScheduler().EveryFrame(*this, [this] { return Step(); });
}

void ShineBtnAnim::StopAnimation() {
    if (pulseScaleTransform) Tweens::KillTweensOf(*pulseScaleTransform);
    loop_.Cancel();
    const size_t n = shineImgs.size();
    // With one or three images, the last is the one BeginSweep fades, so it alone needs its tweens
    // killed and its alpha cleared.
    if (n >= 1 && n <= 3 && shineImgs[n - 1]) {
        Tweens::KillTweensOf(*shineImgs[n - 1]);
        shineImgs[n - 1]->SetColor(Color::White().WithAlpha(0));
    }
    shinePosition = 0;
    if (mainShineMat) mainShineMat->SetFloat("_ShineLocation", 0);
    if (pulseScaleTransform) pulseScaleTransform->SetLocalScale({1, 1, 1});
    PlaceBand();
}

void ShineBtnAnim::BeginSweep() {
    if (mainShineMat) mainShineMat->SetFloat("_ShineLocation", 0);
    if (shineImgs.size() == 1 && shineImgs[0]) {
        Image& sparkle = *shineImgs[0];
        Tweens::KillTweensOf(sparkle);
        // Delays scale with speedMod but fade lengths do not. At speedMod 1 this sparkle rises
        // from 0.1 s to 0.28 s and is gone at 0.48 s.
        Tweens::FadeColor(sparkle, 1, 0.18f).SetDelay(speedMod * 0.1f).OnComplete([&sparkle] {
            Tweens::FadeColor(sparkle, 0, 0.2f);
        });
    }
    if (pulseScaleTransform) {
        Tweens::KillTweensOf(*pulseScaleTransform);
        // A pulse killed midway may leave the node scaled, so the next one starts from full size
        // again.
        pulseScaleTransform->SetLocalScale({1, 1, 1});
        Tweens::PunchScale(*pulseScaleTransform, {0.02f, 0.02f, 0}, 0.15f, 10, 1).SetDelay(speedMod * 1.479f);
    }
    if (shineImgs.size() == 3 && shineImgs[2]) {
        Image& sparkle = *shineImgs[2];
        Tweens::KillTweensOf(sparkle);
        Tweens::FadeColor(sparkle, 1, 0.15f).SetDelay(speedMod * 1.52f).OnComplete([&sparkle] {
            Tweens::FadeColor(sparkle, 0, 0.15f).SetDelay(0.13f);
        });
    }
    phase_ = Phase::Sweep;
}

// Each path returns true, so no phase ends the loop by itself.
bool ShineBtnAnim::Step() {
    switch (phase_) {
        case Phase::StartDelay:
            if (Now() < phaseEnd_) return true;
            phase_ = Phase::WaitShown;
            [[fallthrough]];
        case Phase::WaitShown: {
            // Waits while the canvas or the image is hidden; without either there is nothing to wait for.
            const bool canvasOn = !parentCanvas || !parentCanvas->GetCanvas() || parentCanvas->GetCanvas()->Enabled();
            const bool imageOn = !mainShineImg || mainShineImg->IsActiveAndEnabled();
            // Visibility is tested only before a sweep; one already begun runs on if the canvas is
            // switched off.
            if (!canvasOn || !imageOn) return true;
            BeginSweep();
            return true;
        }
        case Phase::Sweep: {
            const float dt = Engine::Get().GetTime().deltaTime;
            const float span = speedMod * 2;
            // At speedMod 1 the span is 2 s, so a 0.02 s frame adds 0.01. A zero or negative span
            // finishes the sweep in one step instead of dividing by it.
            shinePosition = std::clamp(shinePosition + (span > 0 ? dt / span : 1.0f), 0.0f, 1.0f);
            if (mainShineMat) mainShineMat->SetFloat("_ShineLocation", shinePosition);
            PlaceBand();
            if (shinePosition >= 1) {
                shinePosition = 0;
                if (mainShineMat) mainShineMat->SetFloat("_ShineLocation", 0);
                PlaceBand();
                phase_ = Phase::Rest;
                phaseEnd_ = Now() + 1.1;
            }
            return true;
        }
        case Phase::Rest:
            if (Now() < phaseEnd_) return true;
            phase_ = Phase::WaitShown;
            return true;
    }
    return true;
}

void ShineBtnAnim::PlaceBand() {
    if (!shineBand) return;
    const bool on = shinePosition > 0 && shinePosition < 1;
    shineBand->SetActive(on);
    if (!on || !shineBand->Parent()) return;
    const float w = Engine::Get().UI().LocalRectOf(*shineBand->Parent()).w;
    const float bw = shineBand->SizeDelta().x;
    // With a parent 300 wide and a band 40 wide, x runs from -190 through 0 at the halfway point
    // to 190.
    shineBand->SetAnchoredPosition({-w / 2 - bw + shinePosition * (w + 2 * bw), shineBand->AnchoredPosition().y});
}

}  // namespace quibb
