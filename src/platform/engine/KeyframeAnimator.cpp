/*
 * Plays keyed float tracks on a node and the children its tracks name. Play selects a state and
 * Restart rewinds the clock and poses the nodes at once; after that Update feeds the frame's delta
 * to Advance, which moves the clock, wraps or ends the state and hands the time to Apply. The
 * current state is held as an index into states_, so it stays valid when adding a state moves the
 * vector's storage.
 */
#include "platform/engine/KeyframeAnimator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace quibb {

float AnimationTrack::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two range checks above ensure a key on both sides of time, so stepping back from the
    // result is valid. With keys 0 s = 10 and 2 s = 20, time 0.5 gives 12.5. Where two keys share
    // a time, the later one wins from that moment on, which makes a jump.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    auto before = after - 1;
    const float span = after->time - before->time;
    if (span <= 0) return after->value;
    return Mathf::Lerp(before->value, after->value, (time - before->time) / span);
}

float AnimationState::Duration() const {
    float d = 0;
    // Relies on each track's keys being in time order; a state without keys lasts 0 seconds.
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
    return d;
}

void KeyframeAnimator::AddState(AnimationState state) {
    for (AnimationState& s : states_)
        if (s.name == state.name) {
            // Replacing in place keeps the state's index, and the clock runs on if it is the
            // current one.
            s = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
    // Only selects the first state; Start sets it playing.
    if (current_ < 0) current_ = 0;
}

bool KeyframeAnimator::HasState(const std::string& name) const {
    return std::any_of(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; });
}

const AnimationState* KeyframeAnimator::Current() const {
    return current_ >= 0 && current_ < static_cast<int>(states_.size()) ? &states_[current_] : nullptr;
}

const std::string& KeyframeAnimator::CurrentState() const {
    static const std::string none;
    const AnimationState* s = Current();
    return s ? s->name : none;
}

void KeyframeAnimator::Play(const std::string& name) {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; });
    if (it == states_.end()) throw std::invalid_argument("KeyframeAnimator: no state named \"" + name + "\"");
    current_ = static_cast<int>(it - states_.begin());
    Restart();
}

void KeyframeAnimator::Restart() {
    // Keeps a later Start from rewinding a state that was already set playing.
    controlled_ = true;
    const AnimationState* s = Current();
    if (!s) return;
    time_ = 0;
    playing_ = true;
    // Poses the nodes now, without waiting for the next Advance.
    Apply(*s, 0);
}

void KeyframeAnimator::Start() {
    if (!controlled_ && Current()) Restart();
}

void KeyframeAnimator::Update() {
    Advance(Engine::Get().GetTime().deltaTime);
}

void KeyframeAnimator::Advance(float dt) {
    const AnimationState* s = Current();
    // Written this way round so that a NaN delta is rejected along with zero and negative ones.
    if (!s || !playing_ || !(dt > 0)) return;
    const float duration = s->Duration();
    time_ += dt * speed_;
    if (s->loop) {
        // Keeps the overshoot, so 2.25 s in a 2 s loop continues at 0.25. A zero duration is left
        // out because fmod would return NaN.
        if (duration > 0) time_ = std::fmod(time_, duration);
        Apply(*s, time_);
        return;
    }
    if (time_ < duration) {
        Apply(*s, time_);
        return;
    }
    // The clock is set to the exact end so the last keys' values are held. playing_ is cleared and
    // the pose applied before the handler runs, so a handler that calls Play starts the next state
    // without this call overwriting it.
    time_ = duration;
    playing_ = false;
    Apply(*s, duration);
    // A copy: the handler may add states, which moves the one that ended.
    if (onComplete) onComplete(std::string(s->name));
}

void KeyframeAnimator::Apply(const AnimationState& state, float time) {
    for (const AnimationTrack& track : state.tracks) {
        // Sample returns 0 for a track without keys, which would overwrite the property.
        if (track.keys.empty()) continue;
        // The path is looked up on each call, and a track whose node is not found is skipped.
        Node* n = GetNode().Find(track.path);
        if (!n) continue;
        const float v = track.Sample(time);
        // Read afresh for each track, so a PositionY track keeps the x that a PositionX track has
        // just written to the same node.
        Vec3 p = n->LocalPosition(), s = n->LocalScale(), e = n->LocalEulerAngles();
        Vec2 a = n->AnchoredPosition();
        switch (track.property) {
            case AnimatedProperty::PositionX:
                p.x = v;
                n->SetLocalPosition(p);
                break;
            case AnimatedProperty::PositionY:
                p.y = v;
                n->SetLocalPosition(p);
                break;
            case AnimatedProperty::PositionZ:
                p.z = v;
                n->SetLocalPosition(p);
                break;
            case AnimatedProperty::AnchoredX:
                a.x = v;
                n->SetAnchoredPosition(a);
                break;
            case AnimatedProperty::AnchoredY:
                a.y = v;
                n->SetAnchoredPosition(a);
                break;
            case AnimatedProperty::ScaleX:
                s.x = v;
                n->SetLocalScale(s);
                break;
            case AnimatedProperty::ScaleY:
                s.y = v;
                n->SetLocalScale(s);
                break;
            case AnimatedProperty::ScaleZ:
                s.z = v;
                n->SetLocalScale(s);
                break;
            case AnimatedProperty::RotationX:
                e.x = v;
                n->SetLocalEulerAngles(e);
                break;
            case AnimatedProperty::RotationY:
                e.y = v;
                n->SetLocalEulerAngles(e);
                break;
            case AnimatedProperty::RotationZ:
                e.z = v;
                n->SetLocalEulerAngles(e);
                break;
            case AnimatedProperty::Alpha:
                n->AddCanvasGroup().SetAlpha(v);
                break;
        }
    }
}

}  // namespace quibb
