#pragma once
// A backend without a device: it plays nothing but keeps each voice's play position by the clock, so a one-shot
// stops playing once its clip's length has elapsed and a loop plays until stopped. The default clock is the
// current engine's game time, which makes headless runs and tests behave like the desktop.
#include <functional>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace quibb {

class SilentAudioBackend : public AudioBackend {
public:
    using Clock = std::function<double()>;
    // Without a clock: the current engine's game time (0 when there is no engine).
    explicit SilentAudioBackend(Clock clock = {});

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void PauseAll(bool paused) override;

    // What a voice is doing, for tests: its volume, -1 for a voice that is not playing.
    float VolumeOf(VoiceId voice) const;
    int PlayingCount() const;

private:
    struct Voice {
        double length = 0;
        double start = 0;
        bool loop = false;
        float volume = 1;
    };
    double Now() const;
    // Elapsed play time of a voice; a clock that went back (a fresh engine) restarts the count.
    double Elapsed(Voice& v) const;
    void DropFinished();

    Clock clock_;
    mutable std::unordered_map<VoiceId, Voice> voices_;
    bool paused_ = false;
    double pausedAt_ = 0;
};

}  // namespace quibb
