#pragma once
// A handle to one tween of the current engine's tween manager. It is a cheap value: copies name the same tween, and
// once the tween has ended (completed, killed, or its target gone) every call on it does nothing, so a kept handle
// can never reach freed or reused memory.
//
// Setup calls (delay, loops, relative, from) take effect only before the tween starts, that is before its first
// frame; ease and callbacks may be changed at any time. Each returns the handle for chaining:
//     Tweens::MoveLocal(node, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
#include <cstdint>
#include <functional>

#include "platform/engine/Ease.h"

namespace quibb {

struct TweenRecord;

enum class LoopType : uint8_t {
    // Each loop starts again from the start value.
    Restart,
    // Loops alternate forward and backward (an even count ends at the start value).
    Yoyo,
    // Each loop adds the change again to where the last one ended (a steady spin, a staircase).
    Incremental,
};

enum class RotateMode : uint8_t {
    // Each angle turns the short way to its end (never more than 180 degrees).
    Fast,
    // Each angle turns the whole way, so an end of 720 is two full turns.
    FastBeyond360,
};

class Tween {
public:
    Tween() = default;

    // Seconds before the tween starts; its start value is read when the delay has passed.
    Tween SetDelay(float seconds) const;
    // Total loop count; -1 loops without end; 0 counts as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetEase(Ease ease) const;
    // The end given is an offset from the start value read when the tween starts.
    Tween SetRelative(bool relative = true) const;
    // Turns the tween around: the target jumps now to the value given (an offset from the current one when
    // relative) and tweens back to where it is now.
    Tween From(bool relative = false) const;
    Tween OnStart(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;
    Tween Pause() const;
    Tween Play() const;

    // Jumps to the end and runs the completion. No effect on a tween that loops without end, or one inside a
    // sequence (the sequence drives it).
    void Complete() const;
    // Ends the tween; with complete, first jumps to its end and runs its completion (not for endless loops).
    void Kill(bool complete = false) const;

    // Still running or waiting to run.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}
    // The live record this handle names in the current engine, or nullptr.
    TweenRecord* Record() const;
    uint32_t index_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace quibb
