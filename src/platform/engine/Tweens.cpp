/*
 * Thin entry points that name a node property and pass the work to the current engine's tween
 * manager. Values are packed into a TweenValue on the way; the manager makes the tween and
 * advances it each frame, so nothing is kept here between calls. Moves, scales, sizes and fades go
 * through Animate, turns through Rotate, and punches and shakes through calls of their own. Only
 * the graphic fade uses the generic getter and setter form, as its alpha is not one of the node
 * properties.
 */
#include "platform/engine/Tweens.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

namespace quibb::Tweens {

namespace {
// Asked for anew on each call rather than cached, so a tween goes to the engine that is current
// when it is made.
TweenManager& Manager() {
    return Engine::Get().Tweens();
}
}  // namespace

Tween MoveLocal(Node& node, Vec3 end, float duration) {
    return Manager().Animate(node, TweenProperty::LocalPosition, TweenValue::Of(end), duration);
}
Tween MoveLocalX(Node& node, float x, float duration) {
    return Manager().Animate(node, TweenProperty::LocalPositionX, TweenValue::Of(x), duration);
}
// A single-axis value travels in the x component whatever the axis: a move to y = 40 passes {40,
// 0, 0, 0}, and the property alone says that it is meant for Y.
Tween MoveLocalY(Node& node, float y, float duration) {
    return Manager().Animate(node, TweenProperty::LocalPositionY, TweenValue::Of(y), duration);
}
Tween MoveWorld(Node& node, Vec3 end, float duration) {
    return Manager().Animate(node, TweenProperty::WorldPosition, TweenValue::Of(end), duration);
}
Tween MoveWorldX(Node& node, float x, float duration) {
    return Manager().Animate(node, TweenProperty::WorldPositionX, TweenValue::Of(x), duration);
}
Tween MoveWorldY(Node& node, float y, float duration) {
    return Manager().Animate(node, TweenProperty::WorldPositionY, TweenValue::Of(y), duration);
}
Tween MoveAnchored(Node& node, Vec2 end, float duration) {
    return Manager().Animate(node, TweenProperty::AnchoredPosition, TweenValue::Of(end), duration);
}
Tween MoveAnchoredX(Node& node, float x, float duration) {
    return Manager().Animate(node, TweenProperty::AnchoredPositionX, TweenValue::Of(x), duration);
}
Tween MoveAnchoredY(Node& node, float y, float duration) {
    return Manager().Animate(node, TweenProperty::AnchoredPositionY, TweenValue::Of(y), duration);
}

Tween Scale(Node& node, float scale, float duration) {
    // Resolves to the Vec3 overload below, so 0.5 becomes an end of {0.5, 0.5, 0.5}.
    return Scale(node, Vec3{scale, scale, scale}, duration);
}
Tween Scale(Node& node, Vec3 scale, float duration) {
    return Manager().Animate(node, TweenProperty::LocalScale, TweenValue::Of(scale), duration);
}

Tween RotateLocal(Node& node, Vec3 euler, float duration, RotateMode mode) {
    // Has its own manager call because the mode, which Animate has no parameter for, decides how
    // the end angles are reached.
    return Manager().Rotate(node, euler, duration, mode);
}

Tween Size(Node& node, Vec2 size, float duration) {
    return Manager().Animate(node, TweenProperty::SizeDelta, TweenValue::Of(size), duration);
}

Tween Fade(Node& node, float alpha, float duration) {
    return Manager().Animate(node, TweenProperty::CanvasGroupAlpha, TweenValue::Of(alpha), duration);
}

Tween FadeColor(Graphic& graphic, float alpha, float duration) {
    // The lambdas hold a plain pointer, which is valid because the same graphic is the tween's
    // target and the tween dies with it. The setter takes the colour afresh each time and replaces
    // only its alpha, so a change of red, green or blue made while the fade runs is kept.
    Graphic* g = &graphic;
    return To(
        graphic, [g] { return g->Color().a; }, [g](float a) { g->SetColor(g->Color().WithAlpha(a)); }, alpha, duration);
}

Tween PunchPosition(Node& node, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Manager().Punch(node, TweenProperty::LocalPosition, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Node& node, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Manager().Punch(node, TweenProperty::LocalScale, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Node& node, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Manager().Punch(node, TweenProperty::LocalEulerAngles, punch, duration, vibrato, elasticity);
}

Tween ShakePosition(Node& node, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // The shake functions here take duration before strength, the manager takes strength first;
    // keep the swap when adding another.
    return Manager().Shake(node, TweenProperty::LocalPosition, strength, duration, vibrato, randomness, fadeOut);
}
Tween ShakeAnchored(Node& node, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    return Manager().Shake(node, TweenProperty::AnchoredPosition, Vec3{strength}, duration, vibrato, randomness,
                           fadeOut);
}
Tween ShakeRotation(Node& node, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Manager().Shake(node, TweenProperty::LocalEulerAngles, strength, duration, vibrato, randomness, fadeOut);
}

Sequence NewSequence(Host& owner) {
    return Manager().NewSequence(owner);
}

int KillTweensOf(const Host& target, bool complete) {
    return Manager().KillTweensOf(target, complete);
}

}  // namespace quibb::Tweens
