#pragma once
// The tweening facility: tweens and sequences that belong to a host and die with it, advanced once a frame after
// the scheduler. Records are pooled (room for 550 tweens and 50 sequences unless SetCapacity says otherwise); past
// the capacity the pool grows and logs a warning. A tween of duration d reaches exactly its end value, and
// completes, in the frame where its elapsed time reaches d, however large that frame's step; a zero-duration tween
// completes in its first frame. A tween made outside the tween pass is first advanced in this frame's pass, one made
// by a callback during the pass in the next frame's.
//
// Callbacks may start, kill or complete tweens, their own included; records are released only once no callback
// is running.
//
// Node tweens are in Tweens.h; the generic form drives any float, Vec2, Vec3 or Color through a getter and setter:
//     tweens.To(image, [&] { return image.color; }, [&](Color c) { image.color = c; }, Color::Clear(), 0.3f);
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenRecord.h"
#include "platform/engine/TweenValue.h"

namespace quibb {

class Host;
class Node;

class TweenManager {
public:
    static constexpr int kDefaultTweenCapacity = 550;
    static constexpr int kDefaultSequenceCapacity = 50;

    TweenManager();
    // A pool with room for the given numbers from the start (0 for an empty pool that grows on demand).
    TweenManager(int tweens, int sequences);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Makes room for this many tweens and sequences at once (never below what is already allocated).
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return static_cast<int>(tweenSlots_.size()); }
    int SequenceCapacity() const { return static_cast<int>(sequenceSlots_.size()); }

    // Generic form: tweens the value read by getter (float, Vec2, Vec3 or Color) to end over duration seconds,
    // writing it through setter every frame. The target owns the tween.
    template <class Getter, class Setter>
    requires TweenableValue<std::decay_t<std::invoke_result_t<Getter&>>> Tween
    To(Host& target, Getter getter, Setter setter,
       std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>> end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        return CreateCustom(
            target, [g = std::move(getter)]() mutable { return TweenValue::Of(g()); },
            [s = std::move(setter)](const TweenValue& v) mutable { s(v.template As<T>()); }, TweenValue::Of(end),
            duration);
    }

    // A tween of a node property towards end (only the components the property uses count).
    Tween Animate(Node& node, TweenProperty property, TweenValue end, float duration);
    // A tween of the local Euler angles.
    Tween Rotate(Node& node, Vec3 euler, float duration, RotateMode mode);
    // Swings the property away by punch and back, vibrato times a second, each swing back reaching `elasticity`
    // (0..1) of the way past the start; ends on the start value.
    Tween Punch(Node& node, TweenProperty property, Vec3 punch, float duration, int vibrato, float elasticity);
    // Jitters the property by up to strength per axis, vibrato times a second, each move turning about 180
    // degrees from the last, give or take randomness (degrees); with fadeOut the moves shrink towards the end.
    // Ends on the start value.
    Tween Shake(Node& node, TweenProperty property, Vec3 strength, float duration, int vibrato, float randomness,
                bool fadeOut);

    // An empty sequence owned by the host.
    Sequence NewSequence(Host& owner);

    // Ends the tweens that target the host (inside sequences too) and the sequences it owns; with complete, each
    // first jumps to its end and runs its completion (tweens that loop without end are only ended). Without
    // complete no completion runs. Returns how many were ended.
    int KillTweensOf(const Host& target, bool complete = false);
    void KillAll(bool complete = false);

    // Tweens (standalone or in sequences) and sequences that are still active.
    int ActiveTweenCount() const;
    int ActiveSequenceCount() const;

    // Advances every running tween and sequence by dt seconds.
    void Tick(float dt);

private:
    friend class Tween;
    friend class Sequence;
    struct Ref {
        uint32_t index;
        uint64_t serial;
    };
    struct Busy;

    Tween CreateCustom(Host& target, std::function<TweenValue()> get, std::function<void(const TweenValue&)> set,
                       TweenValue end, float duration);
    uint32_t AllocTween();
    uint32_t AllocSequence();
    TweenRecord& TweenAt(uint32_t index) { return *tweenSlots_[index]; }
    SequenceRecord& SequenceAt(uint32_t index) { return *sequenceSlots_[index]; }
    // The live record a handle names, or nullptr.
    TweenRecord* Resolve(uint32_t index, uint64_t serial);
    SequenceRecord* ResolveSequence(uint32_t index, uint64_t serial);

    // Tweens.
    bool Read(TweenRecord& r, TweenValue& out);
    bool Write(TweenRecord& r, const TweenValue& v);
    TweenValue ValueAt(const TweenRecord& r) const;
    TweenValue ShapeOffset(const TweenRecord& r, float u) const;
    bool Startup(TweenRecord& r);
    void Advance(uint32_t index, double dt);
    void GotoStandalone(uint32_t index, double position);
    void GotoNested(uint32_t index, double position);
    void CompleteTween(uint32_t index, bool killEndless);
    // Ends the tween (standalone or in a sequence), first completing it when asked.
    void EndTween(uint32_t index, bool complete);
    void KillTween(uint32_t index);
    static bool Alive(const TweenRecord& r) { return !r.dead && !r.life.expired(); }

    // Sequences.
    void AddToSequence(uint32_t seqIndex, uint64_t seqSerial, Tween tween, float at);
    void AddCallback(uint32_t seqIndex, uint64_t seqSerial, float at, std::function<void()> callback);
    void InsertItem(SequenceRecord& s, SequenceItem item);
    void AdvanceSequence(uint32_t index, double dt);
    void GotoSequence(uint32_t index, double total);
    // Runs one loop of the timeline from p0 to p1 (seconds in the loop's own direction); false when the sequence
    // ended meanwhile.
    bool RunCycle(uint32_t index, int64_t cycle, double p0, double p1);
    bool RunForward(uint32_t index, double a, double b, bool includeStart);
    bool RunBackward(uint32_t index, double a, double b);
    // One stretch of a run with no item boundary inside it.
    bool PassForward(uint32_t index, double a, double b, bool includeStart);
    bool PassBackward(uint32_t index, double a, double b);
    void RewindSequence(uint32_t index);
    void CompleteSequence(uint32_t index, bool killEndless);
    void EndSequence(uint32_t index, bool complete);
    void KillSequence(uint32_t index);
    static bool Alive(const SequenceRecord& s) { return !s.dead && !s.life.expired(); }

    void Reap();
    void Compact();

    std::vector<std::unique_ptr<TweenRecord[]>> tweenChunks_;
    std::vector<TweenRecord*> tweenSlots_;
    std::vector<uint32_t> freeTweens_;
    std::vector<uint32_t> deadTweens_;
    std::vector<Ref> activeTweens_;

    std::vector<std::unique_ptr<SequenceRecord[]>> sequenceChunks_;
    std::vector<SequenceRecord*> sequenceSlots_;
    std::vector<uint32_t> freeSequences_;
    std::vector<uint32_t> deadSequences_;
    std::vector<Ref> activeSequences_;

    int busy_ = 0;
    bool ticking_ = false;
    bool reaping_ = false;
    uint64_t shakeSeed_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace quibb
