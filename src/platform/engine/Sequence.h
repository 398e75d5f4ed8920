#pragma once
// A handle to a sequence of the current engine's tween manager: a timeline of tweens and callbacks owned by a host
// (it dies with it). Build it in the frame it is made; a sequence that has started takes no more items. A tween
// added to a sequence is driven by it from then on; its own delay shifts its place on the timeline, and endless
// loops count as one. Like Tween, a handle of an ended sequence does nothing.
#include <cstdint>
#include <functional>

#include "platform/engine/Tween.h"

namespace quibb {

struct SequenceRecord;

class Sequence {
public:
    Sequence() = default;

    // Adds the tween at the end of the timeline.
    Sequence Append(Tween tween) const;
    // Adds the tween at the place of the last item added (tween, callback or interval).
    Sequence Join(Tween tween) const;
    // Adds the tween at the given time of the timeline.
    Sequence Insert(float atSeconds, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything already on the timeline later by the interval.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;

    Sequence SetDelay(float seconds) const;
    // Restart and Yoyo; Incremental plays as Restart.
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Sequence OnComplete(std::function<void()> callback) const;
    Sequence Pause() const;
    Sequence Play() const;

    // Runs the rest of the timeline at once (its tweens end at their end values, callbacks not yet run do run)
    // and the completion. No effect on a sequence that loops without end.
    void Complete() const;
    // Ends the sequence and its tweens; with complete, first as Complete (not for endless loops).
    void Kill(bool complete = false) const;

    bool IsActive() const;
    bool IsPlaying() const;
    // Length of one loop of the timeline in seconds (0 for an ended sequence).
    float Duration() const;

    bool operator==(const Sequence&) const = default;

private:
    friend class TweenManager;
    Sequence(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}
    // The live record this handle names in the current engine, or nullptr.
    SequenceRecord* Record() const;
    uint32_t index_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace quibb
