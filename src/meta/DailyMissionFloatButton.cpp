/*
 * Slides a floating button between three positions along x and runs its spin and shine. Show,
 * Hide_Partial and Hide_Full all move it through Move, which keeps a single tween, and note the
 * state they leave in previousState for RestorePrevious. Rotate also starts the missions tutorial
 * while tasksTutorial is 0.
 */
#include "meta/DailyMissionFloatButton.h"

#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/InputManager.h"
#include "core/ShineBtnAnim.h"
#include "meta/Tutorial.h"
#include "platform/engine/Tweens.h"
#include "record/PlayerManager.h"

namespace quibb {

namespace {
int32_t TasksTutorial() {
    return PlayerManager::playerData() ? PlayerManager::Data().tasksTutorial : 0;
}
}  // namespace

// Kills the slide under way so that two never pull at the same node. With no mainRT the tween
// returned is empty, so Show and Hide_Partial run their completion themselves.
Tween DailyMissionFloatButton::Move(float x, float delay) {
    move_.Kill();
    if (!mainRT) return {};
    move_ = Tweens::MoveAnchoredX(*mainRT, x, kMoveSeconds).SetDelay(delay);
    return move_;
}

void DailyMissionFloatButton::Show(std::function<void()> a, bool skipChangeState, bool force) {
    if (visibleState == 0 && !force) return;
    previousState = visibleState;
    _visible = true;
    // With skipChangeState the button comes out while visibleState keeps its value: from peeking,
    // both states then read 1, and Hide_Partial needs force to slide it back.
    if (!skipChangeState) visibleState = 0;
    Tween t = Move(kShownX, 0);
    if (!mainRT) {
        if (a) a();
        return;
    }
    t.OnComplete([a = std::move(a)] {
        if (a) a();
    });
}

void DailyMissionFloatButton::Hide_Partial(float delay, bool force) {
    if (visibleState == 1 && !force) return;
    Tween t = Move(kPeekX, delay);
    // The state changes when the slide ends, so IsVisibleClick stays true until then. Hide_Full
    // changes it at once, even when its slide is delayed.
    auto done = [this] {
        _visible = false;
        previousState = visibleState;
        visibleState = 1;
    };
    if (!mainRT)
        done();
    else
        t.OnComplete(done);
}

void DailyMissionFloatButton::Hide_Full(float delay, bool force) {
    if (visibleState == 2 && !force) return;
    _visible = false;
    previousState = visibleState;
    visibleState = 2;
    Move(kHiddenX, delay);
}

// The moves are forced because the state to restore can equal the current one, which would
// otherwise return early.
void DailyMissionFloatButton::RestorePrevious(float delay) {
    switch (previousState) {
        case 0:
            Show(nullptr, false, true);
            break;
        case 1:
            Hide_Partial(delay, true);
            break;
        default:
            Hide_Full(delay, true);
            break;
    }
}

void DailyMissionFloatButton::Rotate() {
    if (rotating) return;
    rotating = true;
    for (Node* bg : {bgRed, bgShadow}) {
        if (!bg) continue;
        Tweens::KillTweensOf(*bg);
        bg->SetLocalEulerAngles({0, 0, 0});
    }
    if (shine) shine->StartAnimation();
    // 2 degrees clockwise every 0.1 s, each step from where the last ended.
    for (Node* bg : {bgRed, bgShadow})
        if (bg)
            Tweens::RotateLocal(*bg, {0, 0, -2}, 0.1f, RotateMode::FastBeyond360)
                .SetRelative()
                .SetLoops(-1, LoopType::Incremental)
                .SetEase(Ease::Linear);
    if (TasksTutorial() != 0) return;
    // The first spin of a player who has not seen the missions tutorial brings the button out on the main menu and
    // starts that tutorial.
    Delay::Execute(
        *this,
        [this] {
            // Read again when the wait is over, since a claim made meanwhile sets the value to 99.
            if (TasksTutorial() == 99) return;
            GameShell::SetBlockUI(true);
            InputManager::BLOCK_INPUT = true;
            Show(
                [this] {
                    if (tutorial) tutorial->SetStage_DailyTask(0);
                },
                false, true);
        },
        [] { return !GameShell::current || GameShell::current->CurrentState() != GameState::MENU_MAIN; });
}

void DailyMissionFloatButton::Rotate_Stop() {
    rotating = false;
    for (Node* bg : {bgRed, bgShadow})
        if (bg) Tweens::KillTweensOf(*bg);
    if (shine) shine->StopAnimation();
}

bool DailyMissionFloatButton::IsRotatingTutorial() const {
    return rotating && TasksTutorial() == 0;
}

}  // namespace quibb
