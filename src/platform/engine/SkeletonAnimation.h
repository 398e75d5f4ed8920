#pragma once
// A stand-in for a skeletal-animation runtime: named animations with a duration, played on numbered tracks with
// the usual state calls. It keeps time and raises the events; it has no bones and draws nothing.
//
// Complete is raised at the end of a non-looping animation and at the end of every loop of a looping one. An
// animation queued with AddAnimation starts at the next end of the track's current animation (plus its delay); a
// non-looping animation holds its end until something follows or replaces it.
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace quibb {

struct SkeletonTrackEntry {
    int trackIndex = 0;
    std::string animation;
    bool loop = false;
    float duration = 0;
    // Seconds since the entry started (negative while a queued entry waits out its delay on an empty track).
    float trackTime = 0;
    float delay = 0;
    // Raised with the state's own Complete event, for this entry only.
    std::function<void(SkeletonTrackEntry&)> onComplete;

private:
    friend class SkeletonAnimation;
    float nextComplete_ = 0;
};

class SkeletonAnimation : public Behaviour {
public:
    using Entry = std::shared_ptr<SkeletonTrackEntry>;

    // Speed factor of every track.
    float timeScale = 1;
    // Raised for every track's entry at each completion.
    std::function<void(SkeletonTrackEntry&)> onComplete;

    // Declares an animation of the skeleton (replacing one of the same name).
    void DefineAnimation(const std::string& name, float durationSeconds);
    bool HasAnimation(const std::string& name) const;

    // Plays the animation on the track now, dropping what was playing or queued there. Throws
    // std::invalid_argument for an unknown animation or a negative track.
    Entry SetAnimation(int track, const std::string& name, bool loop);
    // Queues the animation after the track's current one (or starts it after delay on an empty track).
    Entry AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // The entry playing on the track; nullptr when none.
    Entry GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by dt seconds times timeScale (Update does this with the frame's delta).
    void Advance(float dt);

    void Update() override;

private:
    struct Track {
        Entry current;
        std::deque<Entry> queue;
        // Track time of the current entry at which the front of the queue takes over; infinite until known.
        float switchAt = std::numeric_limits<float>::infinity();
    };
    Entry MakeEntry(int track, const std::string& name, bool loop, float delay) const;
    Track& TrackAt(int track);
    void AdvanceTrack(size_t index, float dt);
    // Raises Complete for the entry; false when a handler replaced the track's current entry.
    bool RaiseComplete(size_t index, const Entry& e);

    struct Animation {
        std::string name;
        float duration;
    };
    std::vector<Animation> animations_;
    std::vector<Track> tracks_;
};

}  // namespace quibb
