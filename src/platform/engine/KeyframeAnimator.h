#pragma once
// Keyframe animation of a node and its children: named states made of float tracks (position, anchored position,
// scale, rotation, alpha), each a list of keys sampled linearly. One state plays at a time; it can be restarted from
// its start and its playback speed changed (0 freezes it). A non-looping state holds its last pose when it ends and
// reports its completion.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace quibb {

class Node;

enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    AnchoredX,
    AnchoredY,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationX,
    RotationY,
    RotationZ,
    // The alpha of the node's canvas group (added when missing).
    Alpha
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationTrack {
    // Child path below the animator's node ("" for the node itself), as Node::Find takes it.
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    // In increasing time order.
    std::vector<Keyframe> keys;

    // Before the first key the first value, after the last the last value, linear between.
    float Sample(float time) const;
};

struct AnimationState {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;
    // The time of the last key over all tracks.
    float Duration() const;
};

class KeyframeAnimator : public Behaviour {
public:
    // Runs with the state's name when a non-looping state reaches its end.
    std::function<void(const std::string& state)> onComplete;

    // Adds or replaces a state. The first state added is the one that plays when the component starts.
    void AddState(AnimationState state);
    bool HasState(const std::string& name) const;

    // Plays the state from its start. Throws std::invalid_argument for an unknown state.
    void Play(const std::string& name);
    // Plays the current state again from its start.
    void Restart();
    // Playback speed factor (0 freezes; negative values count as 0).
    void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    float Speed() const { return speed_; }

    // "" before any state exists.
    const std::string& CurrentState() const;
    // Seconds into the current state.
    float StateTime() const { return time_; }
    bool IsPlaying() const { return playing_; }

    // Advances by dt seconds times the speed and applies the pose (Update does this with the frame's delta).
    void Advance(float dt);

    void Start() override;
    void Update() override;

private:
    const AnimationState* Current() const;
    void Apply(const AnimationState& state, float time);

    std::vector<AnimationState> states_;
    int current_ = -1;
    float time_ = 0;
    float speed_ = 1;
    bool playing_ = false;
    bool controlled_ = false;
};

}  // namespace quibb
