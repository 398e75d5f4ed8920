/*
 * Plays one showing as a chain of tweens and two delayed tasks. ShowResult clears what an earlier
 * showing left, resets the parts to their places off screen, slides them in and schedules
 * HideResult. HideResult slides them out and schedules the last step, which turns the canvas off
 * and calls onComplete. The title's resting place is read once, before anything moves it, and both
 * slides are measured from it.
 */
#include "tickets/ResultScreen.h"

#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/SlotCounter.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Tweens.h"

namespace quibb {

// ShowResult may come first; ResetState has then already stored the title's position, and
// returning here keeps an open screen from being reset.
void ResultScreen::Start() {
    if (started_) return;
    started_ = true;
    if (resultTitleText) startPosition = resultTitleText->AnchoredPosition();
    ResetState();
}

void ResultScreen::ResetState() {
    if (!started_) {
        started_ = true;
        if (resultTitleText) startPosition = resultTitleText->AnchoredPosition();
    }
    if (c)
        if (Canvas* canvas = c->GetCanvas()) canvas->SetEnabled(false);
    // The screen is stretched over the canvas: its width is the canvas's.
    const float width = GameShell::current ? GameShell::current->CanvasSize().x : 1080;
    // A canvas 1080 wide puts the two edges at -1260 and 1260.
    leftXOutOfScr = -width / 2 - kOutOfScreen;
    rightXOutOfScr = width / 2 + kOutOfScreen;
    if (glowBg) glowBg->SetColor(transparent);
    if (resultBg) resultBg->SetAnchoredPosition({leftXOutOfScr, resultBg->AnchoredPosition().y});
    if (resultTitleBg) resultTitleBg->SetAnchoredPosition({rightXOutOfScr, resultTitleBg->AnchoredPosition().y});
    if (resultTitleText) resultTitleText->SetAnchoredPosition(startPosition + Vec2{leftXOutOfScr, 0});
    if (rotatingSunImg) rotatingSunImg->SetLocalScale({0, 0, 0});
    if (slotCounter) slotCounter->ScaleUp(0);
}

void ResultScreen::ShowResult(uint64_t coinValue) {
    // Both tasks of an earlier showing must go, or its hide or its last step would close the new
    // one.
    hide_.Cancel();
    end_.Cancel();
    if (hideFloatButtons) hideFloatButtons();
    for (Node* n : {resultBg, resultTitleBg, rotatingSunImg})
        if (n) Tweens::KillTweensOf(*n);
    if (resultTitleText) Tweens::KillTweensOf(*resultTitleText);
    if (glowBg) Tweens::KillTweensOf(*glowBg);
    // Runs after the tweens are killed, so none of them moves the parts away from their starting
    // places again. It also turns the canvas off, so the canvas is enabled afterwards.
    ResetState();
    open_ = true;
    if (c) c->AddCanvas().SetEnabled(true);
    if (resultBg) Tweens::MoveAnchoredX(*resultBg, 0, 0.15f).SetEase(Ease::OutQuad);
    // The title's background waits until the result's background has arrived; glow and particles
    // follow when it lands, about 0.3 s after opening.
    if (resultTitleBg)
        Tweens::MoveAnchoredX(*resultTitleBg, 0, 0.15f).SetDelay(0.15f).SetEase(Ease::OutQuad).OnComplete([this] {
            if (glowBg) Tweens::FadeColor(*glowBg, 1, 0.15f);
            if (particles) {
                particles->GetNode().SetActive(true);
                particles->Play();
            }
        });
    if (resultTitleText) Tweens::MoveAnchored(*resultTitleText, startPosition, 0.15f).SetDelay(0.15f);
    if (rotatingSunImg) {
        rotatingSunImg->SetLocalScale({1, 1, 1});
        // Turns 5 degrees a second without end, each loop going on from the last, until the
        // closing step kills it.
        Tweens::RotateLocal(*rotatingSunImg, {0, 0, 5}, 1, RotateMode::FastBeyond360)
            .SetLoops(-1, LoopType::Incremental)
            .SetEase(Ease::Linear);
        Tweens::Scale(*rotatingSunImg, 2.5f, 0.35f).SetDelay(0.15f).SetEase(Ease::OutBounce);
    }
    if (slotCounter) slotCounter->AnimateCounter(coinValue);
    hide_ = Delay::Execute(
        *this, [this] { HideResult(); }, kShowTime);
}

void ResultScreen::HideResult() {
    // An early hide takes the pending one with it, so it cannot close a later opening.
    hide_.Cancel();
    if (!open_) return;
    open_ = false;
    if (rotatingSunImg) Tweens::Scale(*rotatingSunImg, 9, 0.25f).SetEase(Ease::OutQuad);
    // The slide-out starts when the glow has faded, or at once without a glow. Each part leaves on
    // the side opposite to the one it came from.
    auto slideOut = [this] {
        if (resultBg) Tweens::MoveAnchoredX(*resultBg, rightXOutOfScr, 0.15f).SetEase(Ease::OutQuad);
        if (resultTitleBg)
            Tweens::MoveAnchoredX(*resultTitleBg, leftXOutOfScr, 0.15f).SetDelay(0.05f).SetEase(Ease::OutQuad);
        if (resultTitleText) Tweens::MoveAnchored(*resultTitleText, startPosition + Vec2{rightXOutOfScr, 0}, 0.15f);
    };
    if (glowBg)
        Tweens::FadeColor(*glowBg, 0, 0.1f).OnComplete(slideOut);
    else
        slideOut();
    // Fade and slides take about 0.3 s together (0.1 + 0.05 + 0.15), so the canvas goes off after
    // they end. IsOpen is already false by then, and onComplete stays set for later showings.
    end_ = Delay::Execute(
        *this,
        [this] {
            if (rotatingSunImg) Tweens::KillTweensOf(*rotatingSunImg);
            if (particles) {
                particles->Stop();
                particles->GetNode().SetActive(false);
            }
            if (c)
                if (Canvas* canvas = c->GetCanvas()) canvas->SetEnabled(false);
            if (onComplete) onComplete();
            if (rotatingSunImg) rotatingSunImg->SetLocalEulerAngles({0, 0, 0});
        },
        0.5f);
}

void ResultScreen::SetResultTitleText(const std::string& text) {
    if (resultTitleText) resultTitleText->SetText(text);
}

}  // namespace quibb
