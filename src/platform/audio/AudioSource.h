#pragma once
// A player of one clip at a time, as the game's sound code sees it: set a clip, play it from the start, stop it,
// ask whether it is still playing; mute and volume apply at once to what is playing (a muted source keeps playing
// silently), loop applies from the next Play. It plays on the current audio backend. As a host, the tweens that
// fade its volume die with it.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Host.h"

namespace quibb {

class AudioSource : public Host {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, bool loop = false);
    ~AudioSource() override;

    // A different clip stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    // Plays the clip from its start (restarting it when it plays already); without a clip, nothing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    // 0..1 (values outside are clamped).
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // The backend voice that is playing, 0 when none; for backends' tests.
    VoiceId Voice() const { return voice_; }

private:
    float Effective() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<const AudioClip> clip_;
    VoiceId voice_ = 0;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
};

}  // namespace quibb
