#pragma once
// Where audio sources play: a set of voices, each one clip playing from its start at a volume, once or looping.
// One backend is current for the process; without one installed, a silent backend that keeps time stands in, so
// game code and tests never need a sound device. Voice ids are unique across all backends of a run, so an id from
// an earlier backend never names a voice of a later one.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace quibb {

using VoiceId = uint64_t;  // 0 names no voice

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning; returns 0 when it cannot play (no free voice, no device).
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False for a finished, stopped or unknown voice.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // 0..1; a muted source passes 0 and keeps playing.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Holds or resumes every voice (the application going to the background).
    virtual void PauseAll(bool /*paused*/) {}

    // The backend in use. SetCurrent(nullptr) returns to the built-in silent one; the caller keeps ownership and
    // resets it before the backend goes.
    static AudioBackend& Current();
    static void SetCurrent(AudioBackend* backend);

protected:
    static VoiceId NextVoiceId();
};

}  // namespace quibb
