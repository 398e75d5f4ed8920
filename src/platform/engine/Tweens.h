#pragma once
// Tweens of scene nodes, on the current engine's tween manager. Each tween belongs to the node it drives and dies
// with it; each starts from the value the property has when the tween starts (after its delay).
//
//     Tweens::MoveAnchoredY(panel, 0, 0.3f).OnComplete([this] { OnShown(); });
//     Tweens::RotateLocal(star, {0, 0, 5}, 0.15f, RotateMode::FastBeyond360)
//         .SetRelative().SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
//     Tweens::NewSequence(*this).Append(Tweens::Scale(lockNode, 0, 0.3f)).AppendCallback([this] { Unlocked(); });
#include <type_traits>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenManager.h"

namespace quibb {

class Node;

class Graphic;

namespace Tweens {

// Local position, whole or one axis.
Tween MoveLocal(Node& node, Vec3 end, float duration);
Tween MoveLocalX(Node& node, float x, float duration);
Tween MoveLocalY(Node& node, float y, float duration);
// World position, whole or one axis.
Tween MoveWorld(Node& node, Vec3 end, float duration);
Tween MoveWorldX(Node& node, float x, float duration);
Tween MoveWorldY(Node& node, float y, float duration);
// UI anchored position, whole or one axis.
Tween MoveAnchored(Node& node, Vec2 end, float duration);
Tween MoveAnchoredX(Node& node, float x, float duration);
Tween MoveAnchoredY(Node& node, float y, float duration);

// Local scale: the same on all three axes, or per axis.
Tween Scale(Node& node, float scale, float duration);
Tween Scale(Node& node, Vec3 scale, float duration);

// Local Euler angles in degrees. Fast turns each angle the short way; FastBeyond360 turns the whole way (an end of
// -720 spins twice). A steady spin: a relative turn with endless incremental loops and a linear ease.
Tween RotateLocal(Node& node, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);

// UI size (SizeDelta).
Tween Size(Node& node, Vec2 size, float duration);

// Alpha of the node's canvas group (one is added when the node has none).
Tween Fade(Node& node, float alpha, float duration);
// Alpha of a graphic's own colour.
Tween FadeColor(Graphic& graphic, float alpha, float duration);

// Swings away by punch and back, settling on the start; vibrato swings a second, each swing back reaching
// elasticity (0..1) of the way past the start.
Tween PunchPosition(Node& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Node& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Node& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Jitters by up to strength per axis, vibrato moves a second, each turning about 180 degrees from the last, give
// or take randomness degrees; with fadeOut the moves shrink towards the end. Settles on the start.
Tween ShakePosition(Node& node, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeAnchored(Node& node, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Node& node, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Any float, Vec2, Vec3 or Color through a getter and setter; see TweenManager::To.
template <class Getter, class Setter>
requires TweenableValue<std::decay_t<std::invoke_result_t<Getter&>>> Tween
To(Host& target, Getter getter, Setter setter, std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>> end,
   float duration) {
    return Engine::Get().Tweens().To(target, std::move(getter), std::move(setter), end, duration);
}

// An empty sequence owned by the host.
Sequence NewSequence(Host& owner);

// See TweenManager::KillTweensOf.
int KillTweensOf(const Host& target, bool complete = false);

}  // namespace Tweens
}  // namespace quibb
