/*
 * Implements the tween handle: each call looks up the record by index and serial in the current
 * engine's manager, then edits it or passes the request on. No record pointer is kept between
 * calls. Setters return the handle even when they change nothing, so chains go on working after
 * the tween has ended.
 */
#include "platform/engine/Tween.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TweenManager.h"

namespace quibb {

namespace {
// Gives nullptr when there is no engine, which makes every handle resolve to nothing.
TweenManager* Current() {
    Engine* engine = Engine::TryGet();
    return engine ? &engine->Tweens() : nullptr;
}
}  // namespace

// Every call resolves the handle afresh; an ended tween resolves to nothing and the call does nothing.
TweenRecord* Tween::Record() const {
    TweenManager* m = Current();
    return m ? m->Resolve(index_, serial_) : nullptr;
}

Tween Tween::SetDelay(float seconds) const {
    // A tween inside a sequence keeps its delay; a negative delay becomes 0.
    if (TweenRecord* r = Record(); r && !r->started && !r->sequenced) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenRecord* r = Record(); r && !r->started && !r->sequenced) {
        // Any negative count is stored as -1, the endless value, so -5 becomes -1 and 0 becomes 1.
        r->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Refused after From, which has already turned both ends into absolute values.
    if (TweenRecord* r = Record(); r && !r->started && !r->fromSet) r->relative = relative;
    return *this;
}

Tween Tween::From(bool relative) const {
    TweenRecord* r = Record();
    if (!r || r->started || r->fromSet || r->shape != TweenShape::Line) return *this;
    // Current() cannot be null here, since Record() found a record through it.
    TweenManager& m = *Current();
    TweenValue current;
    if (!m.Read(*r, current)) return *this;
    // With the target at 2 and an end of 5, the tween runs from 5 back to 2; when relative, it
    // runs from 7 back to 2.
    const TweenValue from = relative ? current + r->end : r->end;
    r->start = from;
    r->end = current;
    r->fromSet = true;
    // Written at once, so the target shows the start value even while a delay is running.
    m.Write(*r, from);
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    if (TweenRecord* r = Record()) r->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

Tween Tween::Pause() const {
    if (TweenRecord* r = Record()) r->paused = true;
    return *this;
}

Tween Tween::Play() const {
    if (TweenRecord* r = Record()) r->paused = false;
    return *this;
}

void Tween::Complete() const {
    // Only the index is passed on, so Record() must first confirm that the serial still matches.
    if (Record()) Current()->CompleteTween(index_, false);
}

void Tween::Kill(bool complete) const {
    if (Record()) Current()->EndTween(index_, complete);
}

bool Tween::IsActive() const {
    TweenRecord* r = Record();
    // A record can still resolve after the object behind life is gone; such a tween counts as
    // ended.
    return r && !r->life.expired();
}

bool Tween::IsPlaying() const {
    TweenRecord* r = Record();
    // A tween still waiting out its delay counts as playing, since started is not checked.
    return r && !r->life.expired() && !r->paused;
}

}  // namespace quibb
