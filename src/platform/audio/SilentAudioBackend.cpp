/*
 * Simulates playback with timestamps: Play stores a start and a length, and whether a voice still
 * plays is worked out from the clock when asked. Finished one-shots stay in voices_ until the next
 * Play sweeps them out.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace quibb {

SilentAudioBackend::SilentAudioBackend(Clock clock) : clock_(std::move(clock)) {}

double SilentAudioBackend::Now() const {
    if (paused_) return pausedAt_;
    if (clock_) return clock_();
    Engine* engine = Engine::TryGet();
    return engine ? engine->GetTime().time : 0.0;
}

double SilentAudioBackend::Elapsed(Voice& v) const {
    double now = Now();
    // Moves the stored start itself, which is why voices_ is mutable: IsPlaying is const.
    if (now < v.start) v.start = now;
    return now - v.start;
}

void SilentAudioBackend::DropFinished() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.loop && Elapsed(it->second) >= it->second.length)
            it = voices_.erase(it);
        else
            ++it;
    }
}

VoiceId SilentAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    DropFinished();
    VoiceId id = NextVoiceId();
    // An empty clip is never kept as a loop, so it counts as finished at once.
    voices_[id] = Voice{clip->Length(), Now(), loop && clip->Length() > 0, std::clamp(volume, 0.0f, 1.0f)};
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || Elapsed(it->second) < it->second.length;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioBackend::PauseAll(bool paused) {
    // Without this a second resume would shift the starts again from an old pausedAt_.
    if (paused == paused_) return;
    if (paused) {
        pausedAt_ = Now();
        paused_ = true;
        return;
    }
    // Cleared first, or Now() would return pausedAt_ and held would be 0.
    paused_ = false;
    // Shift every start by the time spent paused, so positions resume where they stood.
    double held = Now() - pausedAt_;
    // Paused at 10 and resumed at 25, a voice started at 8 moves to 23 and is still 2 s in.
    if (held > 0)
        for (auto& [id, v] : voices_) v.start += held;
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    return IsPlaying(voice) ? voices_.at(voice).volume : -1;
}

int SilentAudioBackend::PlayingCount() const {
    int n = 0;
    for (auto& [id, v] : voices_)
        if (IsPlaying(id)) ++n;
    return n;
}

}  // namespace quibb
