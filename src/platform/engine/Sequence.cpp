/*
 * Passes calls on a sequence handle to the record kept by the current engine's tween manager.
 * Tweens and callbacks are added through the manager, while intervals, delay, loops and pausing
 * are written straight to the record. Intervals, delay and loops are ignored once the record has
 * started. Building calls return the same handle, so they can be chained even after the sequence
 * has ended.
 */
#include "platform/engine/Sequence.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/TweenManager.h"

namespace quibb {

namespace {
// Null without an engine, which makes every handle act like an ended one.
TweenManager* Current() {
    Engine* engine = Engine::TryGet();
    return engine ? &engine->Tweens() : nullptr;
}
}  // namespace

// Every call resolves the handle afresh; an ended sequence resolves to nothing and the call does nothing.
SequenceRecord* Sequence::Record() const {
    TweenManager* m = Current();
    return m ? m->ResolveSequence(index_, serial_) : nullptr;
}

Sequence Sequence::Append(Tween tween) const {
    // A record can only come from a manager, so Current() needs no null check here.
    if (SequenceRecord* s = Record()) Current()->AddToSequence(index_, serial_, tween, s->duration);
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    if (SequenceRecord* s = Record()) Current()->AddToSequence(index_, serial_, tween, s->lastInsert);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
    if (Record()) Current()->AddToSequence(index_, serial_, tween, atSeconds);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (SequenceRecord* s = Record(); s && !s->started) {
        // A Join after this starts together with the interval: at duration 2, an interval of 1
        // sets lastInsert to 2 and duration to 3.
        s->lastInsert = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    SequenceRecord* s = Record();
    // Written as a negation so that NaN is refused as well.
    if (!s || s->started || !(seconds > 0)) return *this;
    for (SequenceItem& item : s->items) item.start += seconds;
    s->duration += seconds;
    // The interval is now the last item added and sits at the start, so a following Join lands at
    // 0.
    s->lastInsert = 0;
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (SequenceRecord* s = Record()) Current()->AddCallback(index_, serial_, s->duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
    if (Record()) Current()->AddCallback(index_, serial_, atSeconds, std::move(callback));
    return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
    if (SequenceRecord* s = Record(); s && !s->started) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Sequence Sequence::SetLoops(int loops, LoopType type) const {
    if (SequenceRecord* s = Record(); s && !s->started) {
        // Zero loops plays once, and any negative count becomes -1, which stands for endless.
        s->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        s->loopType = type == LoopType::Yoyo ? LoopType::Yoyo : LoopType::Restart;
    }
    return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) const {
    if (SequenceRecord* s = Record()) s->onComplete = std::move(callback);
    return *this;
}

Sequence Sequence::Pause() const {
    if (SequenceRecord* s = Record()) s->paused = true;
    return *this;
}

Sequence Sequence::Play() const {
    if (SequenceRecord* s = Record()) s->paused = false;
    return *this;
}

void Sequence::Complete() const {
    if (Record()) Current()->CompleteSequence(index_, false);
}

void Sequence::Kill(bool complete) const {
    if (Record()) Current()->EndSequence(index_, complete);
}

bool Sequence::IsActive() const {
    SequenceRecord* s = Record();
    // A record may still resolve after its life reference has expired, so both are checked.
    return s && !s->life.expired();
}

bool Sequence::IsPlaying() const {
    SequenceRecord* s = Record();
    // Only pausing is considered, so a sequence still waiting out its delay counts as playing.
    return s && !s->life.expired() && !s->paused;
}

float Sequence::Duration() const {
    SequenceRecord* s = Record();
    return s ? s->duration : 0;
}

}  // namespace quibb
