/*
 * Drives the skeleton, the label scales and the dim's colour side by side. Play undoes what an
 * earlier Stop left behind, then enables the canvas; Stop shrinks and fades, and leaves the hiding
 * to the end of the skeleton's animation. Start must run first, as it sets the skeleton pointer
 * both use.
 */
#include "core/LevelUpScreen.h"

#include <memory>
#include <utility>

#include "core/SceneSteps.h"
#include "core/SlotCounter.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Tweens.h"

namespace quibb {

namespace {

// Sets both switches, because Stop leaves a label active but disabled, and SetActive alone would
// not undo that.
void Show(Label* text, bool on) {
    if (!text) return;
    text->SetActive(on);
    text->SetEnabled(on);
}

}  // namespace

void LevelUpScreen::Start() {
    anim = skeletonGraphic;
    transparent = Color(0, 0, 0, 0);
    shell::SetCanvasEnabled(c, false);
    if (skeletonGraphic) skeletonGraphic->SetEnabled(false);
}

bool LevelUpScreen::IsVisible() const {
    return shell::CanvasEnabled(c);
}

void LevelUpScreen::Play(const std::string& unlockedTicketName) {
    if (slotCounter) slotCounter->ScaleUp(0);
    for (Label* text : {levelUpText, ticketUnlockedText_title, ticketUnlockedText_name, noTicketUnlockedText}) {
        if (!text) continue;
        // A shrink left over from Stop would otherwise work against the scale reset below.
        Tweens::KillTweensOf(*text);
        text->SetLocalScale({1, 1, 1});
    }
    Show(levelUpText, true);
    const bool unlocked = !unlockedTicketName.empty();
    if (unlocked && ticketUnlockedText_name) ticketUnlockedText_name->SetText(unlockedTicketName);
    Show(ticketUnlockedText_title, unlocked);
    Show(ticketUnlockedText_name, unlocked);
    Show(noTicketUnlockedText, !unlocked);
    if (i) {
        Tweens::KillTweensOf(*i);
        i->SetColor(transparent);
        Tweens::FadeColor(*i, kDimAlpha, 0.25f);
    }
    shell::SetCanvasEnabled(c, true);
    if (anim) {
        anim->SetEnabled(true);
        anim->SetAnimation(0, "start", false);
        // Queued behind "start" on track 0, so the loop takes over when that ends.
        anim->AddAnimation(0, "loop", true);
    }
}

void LevelUpScreen::Stop(std::function<void()> onComplete) {
    if (slotCounter) slotCounter->ScaleDown(0.2f);
    for (Label* text : {levelUpText, ticketUnlockedText_title, ticketUnlockedText_name, noTicketUnlockedText}) {
        if (!text) continue;
        Tweens::KillTweensOf(*text);
        Tweens::Scale(*text, 0, 0.2f).OnComplete([text] { text->SetEnabled(false); });
    }
    if (i) {
        Tweens::KillTweensOf(*i);
        Tweens::FadeColor(*i, 0, 0.25f);
    }
    // The caller's callback runs before the canvas goes off, so IsVisible still answers true
    // inside it.
    auto done = [this, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        if (skeletonGraphic) skeletonGraphic->SetEnabled(false);
        shell::SetCanvasEnabled(c, false);
    };
    // Without a skeleton no end event would come, so the overlay hides at once, within this call.
    if (!anim) return done();
    // Once: the entry is dropped as soon as the track moves on.
    auto ran = std::make_shared<bool>(false);
    // The flag is shared, so copies of this callback count as one.
    anim->SetAnimation(0, "end", false)->onComplete = [ran, done](SkeletonTrackEntry&) {
        if (*ran) return;
        *ran = true;
        done();
    };
}

}  // namespace quibb
