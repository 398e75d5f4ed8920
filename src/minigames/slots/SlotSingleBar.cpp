/*
 * Drives one reel on screen: SingleRotation arms the motion, Update steps it once a frame and
 * carries out what it reports, and Stop plays the bounce and later calls back. The position is
 * kept in anchPosTemp, from which the pictures' look and the drum's texture offset are derived, so
 * moves go through SetYpos or read the node back.
 */
#include "minigames/slots/SlotSingleBar.h"

#include <cmath>

#include "core/Delay.h"
#include "core/GameSounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "platform/engine/Tweens.h"

namespace quibb {

void SlotSingleBar::Awake() {
    if (rt) anchPosTemp = rt->AnchoredPosition();
    ApplyLook();
}

float SlotSingleBar::GetItemPos(int index) const {
    const Image* image = barImages[static_cast<size_t>(index)];
    return (image ? image->AnchoredPosition().y : SlotReelMotion::PictureY(index)) + anchPosTemp.y;
}

void SlotSingleBar::SetRotationAndScaleFromPosition(int index) {
    Image* image = barImages[static_cast<size_t>(index)];
    if (!image) return;
    const CylinderLook look = SlotReelMotion::Cylinder(GetItemPos(index), barID);
    image->SetLocalEulerAngles({look.rotationX, 0, 0});
    image->SetLocalScale({look.scaleX, look.scaleY, 1});
    image->SetAnchoredPosition({look.shiftX, image->AnchoredPosition().y});
}

void SlotSingleBar::ApplyLook() {
    for (int i = 0; i < 6; ++i) SetRotationAndScaleFromPosition(i);
    if (drumMaterial) {
        // One turn of the drum's texture per column length, upward as the column runs down.
        const float length = singleRotationStartVal - singleRotationEndVal;
        // From 0 to -408, a column at -102 gives a quarter turn; only the fraction is written.
        const float turn = length > 0 ? (singleRotationStartVal - anchPosTemp.y) / length : 0;
        drumMaterial->SetFloat("_UvOffsetY", turn - std::floor(turn));
    }
}

void SlotSingleBar::SetYpos(float y) {
    anchPosTemp.y = y;
    if (rt) rt->SetAnchoredPosition(anchPosTemp);
    ApplyLook();
}

float SlotSingleBar::MoveDeltaY(float dy) {
    SetYpos(anchPosTemp.y + dy);
    return anchPosTemp.y;
}

void SlotSingleBar::SetAllSprites(const std::vector<Sprite>& sprites) {
    for (size_t i = 0; i < sprites.size() && i < barImages.size(); ++i)
        if (barImages[i]) barImages[i]->SetSprite(sprites[i]);
}

// Copies the upper three sprites to the lower three, so the jump up by three pictures cannot be
// seen.
void SlotSingleBar::SwapOnReset() {
    for (size_t i = 0; i < 3; ++i) {
        Image* low = barImages[i];
        const Image* high = barImages[i + 3];
        if (!low || !high) continue;
        if (const Sprite* s = high->GetSprite()) low->SetSprite(*s);
    }
}

void SlotSingleBar::SingleRotation(std::function<void()> onComplete, SpritesRequest request) {
    // A bounce or pending finish from the last spin would move the column or clear IsSpinning in
    // the middle of this one. A callback still waiting is replaced without being called.
    bounce_.Kill();
    finish_.Cancel();
    onComplete_ = std::move(onComplete);
    request_ = std::move(request);
    motion_.params = {singleRotationStartVal, singleRotationEndVal,   maxSpeedRPS,
                      timeToMaxSpeed_Seconds, timeAtMaxSpeed_Seconds, speedCurveStartup};
    motion_.SetY(anchPosTemp.y);
    motion_.Start();
    IsSpinning = true;
}

void SlotSingleBar::Update() {
    if (!IsSpinning) return;
    const SlotReelMotion::Phase before = motion_.CurrentPhase();
    if (before == SlotReelMotion::Phase::Stopped || before == SlotReelMotion::Phase::Idle) return;
    const SlotReelMotion::Step step = motion_.Advance(Engine::Get().GetTime().deltaTime);
    if (before == SlotReelMotion::Phase::Waiting && motion_.CurrentPhase() != SlotReelMotion::Phase::Waiting && sounds)
        sounds->PlaySlotReelSound();
    auto put = [this](int32_t count) {
        if (!request_) return;
        const std::vector<Sprite> sprites = request_(count, barID);
        for (size_t i = 0; i < 3 && i < sprites.size(); ++i)
            if (barImages[i + 3]) barImages[i + 3]->SetSprite(sprites[i]);
    };
    if (step.wrapped) {
        // Copy first, then request: the new sprites overwrite the upper pictures, which the lower
        // ones need. The column moves only afterwards, in the same frame.
        SwapOnReset();
        put(3);
    }
    // A count of -1 asks for the final pictures instead of new ones.
    if (step.finalPictures) put(-1);
    SetYpos(motion_.Y());
    if (step.stopped) Stop();
}

void SlotSingleBar::Stop() {
    SwapOnReset();
    auto look = [this] {
        // The tween moves the node directly, so the position is read back before the look is
        // applied.
        if (rt) anchPosTemp = rt->AnchoredPosition();
        ApplyLook();
    };
    if (rt) {
        bounce_ =
            Tweens::NewSequence(*this)
                .Append(
                    Tweens::MoveAnchoredY(*rt, singleRotationEndVal - 35, 0.2f).SetEase(Ease::OutBounce).OnUpdate(look))
                .Append(Tweens::MoveAnchoredY(*rt, singleRotationEndVal, 0.12f).SetEase(Ease::OutBack).OnUpdate(look));
    }
    if (sounds) sounds->PlaySlotReelSoundStop(barID == 2);
    // IsSpinning stays true through the bounce until this delay ends.
    finish_ = Delay::Execute(
        *this,
        [this] {
            IsSpinning = false;
            // The callback is moved out before the call, so it can start the next spin and store a
            // new one.
            if (auto done = std::move(onComplete_)) done();
        },
        1);
}

}  // namespace quibb
