/*
 * Runs the clocks of named animations on numbered tracks and raises their completion events; it
 * works with names and durations alone. SetAnimation replaces what a track plays at once,
 * AddAnimation queues behind it, and Advance moves the clocks, raises completions and hands over
 * to queued entries. A name must be defined before it can be played. A track's switchAt is the
 * time on the current entry's clock at which the front of the queue takes over, and is infinite
 * until that is known.
 */
#include "platform/engine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace quibb {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}

void SkeletonAnimation::DefineAnimation(const std::string& name, float durationSeconds) {
    const float d = durationSeconds > 0 ? durationSeconds : 0;
    for (Animation& a : animations_)
        if (a.name == name) {
            // Entries copy the duration when they are made, so those already playing or queued
            // keep the old one.
            a.duration = d;
            return;
        }
    animations_.push_back({name, d});
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
    return std::any_of(animations_.begin(), animations_.end(), [&](const Animation& a) { return a.name == name; });
}

SkeletonAnimation::Entry SkeletonAnimation::MakeEntry(int track, const std::string& name, bool loop,
                                                      float delay) const {
    if (track < 0) throw std::invalid_argument("SkeletonAnimation: negative track " + std::to_string(track));
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const Animation& a) { return a.name == name; });
    if (it == animations_.end()) throw std::invalid_argument("SkeletonAnimation: no animation \"" + name + "\"");
    auto e = std::make_shared<SkeletonTrackEntry>();
    e->trackIndex = track;
    e->animation = name;
    e->loop = loop;
    e->duration = it->duration;
    e->delay = delay > 0 ? delay : 0;
    e->nextComplete_ = it->duration;
    return e;
}

// The index must not be negative; callers run MakeEntry first, which throws on that before any
// track is touched.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

SkeletonAnimation::Entry SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    Entry e = MakeEntry(track, name, loop, 0);
    Track& t = TrackAt(track);
    t.current = e;
    t.queue.clear();
    // A handover time left from the old entry would otherwise cut the new one short.
    t.switchAt = kInfinity;
    return e;
}

SkeletonAnimation::Entry SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Entry e = MakeEntry(track, name, loop, delay);
    Track& t = TrackAt(track);
    if (!t.current) {
        // On an empty track the entry becomes current at once and waits out its delay as negative
        // time, so a delay of 0.5 starts its clock at -0.5.
        e->trackTime = -e->delay;
        t.current = e;
        return e;
    }
    if (t.queue.empty()) {
        // A non-looping entry that already ended hands over after the delay from now.
        const SkeletonTrackEntry& c = *t.current;
        // That completion is already past, so AdvanceTrack would not set the time: at trackTime 3
        // with a delay of 0.5 the switch comes at 3.5.
        if (!c.loop && c.trackTime >= c.duration) t.switchAt = c.trackTime + e->delay;
    }
    t.queue.push_back(e);
    return e;
}

SkeletonAnimation::Entry SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<size_t>(track)] = Track{};
}

void SkeletonAnimation::ClearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::Update() {
    Advance(Engine::Get().GetTime().deltaTime);
}

void SkeletonAnimation::Advance(float dt) {
    if (!(dt > 0)) return;
    const float scaled = dt * (timeScale > 0 ? timeScale : 0);
    if (scaled <= 0) return;
    // The size is read again on each pass because completion handlers can add or clear tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(i, scaled);
}

bool SkeletonAnimation::RaiseComplete(size_t index, const Entry& e) {
    // Handlers may set animations, which can grow tracks_; look the track up again afterwards.
    if (e->onComplete) e->onComplete(*e);
    // False tells AdvanceTrack that a handler replaced or cleared the entry, and that it must
    // leave the track alone.
    if (index >= tracks_.size() || tracks_[index].current != e) return false;
    if (onComplete) onComplete(*e);
    return index < tracks_.size() && tracks_[index].current == e;
}

void SkeletonAnimation::AdvanceTrack(size_t index, float dt) {
    if (!tracks_[index].current) return;
    tracks_[index].current->trackTime += dt;
    while (true) {
        // This copy keeps the entry alive while handlers replace it on the track.
        Entry e = tracks_[index].current;
        if (!e) return;
        // Completions reached by this step; an animation of no length completes once per step when it loops.
        while (e->trackTime >= e->nextComplete_) {
            const float at = e->nextComplete_;
            // A long step raises each loop in turn: with duration 2 and trackTime going from 1.5
            // to 6.5, completions come at 2, 4 and 6. Infinity ends the inner loop for one-shot
            // and zero-length entries.
            e->nextComplete_ = e->loop ? (e->duration > 0 ? at + e->duration : kInfinity) : kInfinity;
            Track& t = tracks_[index];
            // A looping entry is left at the end of its running loop: completing at 2 with a
            // queued delay of 0.5 switches at 2.5.
            if (!t.queue.empty() && t.switchAt == kInfinity) t.switchAt = at + t.queue.front()->delay;
            if (!RaiseComplete(index, e)) return;
        }
        if (e->loop && e->duration <= 0) e->nextComplete_ = e->trackTime;  // again at the next step
        Track& t = tracks_[index];
        if (t.queue.empty() || e->trackTime < t.switchAt) return;
        Entry next = t.queue.front();
        t.queue.pop_front();
        // Time past the switch goes to the next entry, so switching at 2.5 with the clock at 2.7
        // starts it at 0.2. The outer loop then handles completions it has already reached.
        next->trackTime = e->trackTime - t.switchAt;
        t.current = next;
        t.switchAt = kInfinity;
    }
}

}  // namespace quibb
