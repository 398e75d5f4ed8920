/*
 * Tracks one backend voice through voice_, which Play sets, Stop clears, and a clip that ends by
 * itself leaves in place.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace quibb {

AudioSource::AudioSource(std::shared_ptr<const AudioClip> clip, bool loop) : clip_(std::move(clip)), loop_(loop) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    // Without this the old voice would play on with nothing left holding its id.
    Stop();
    if (!clip_) return;
    // A result of 0 leaves the source simply not playing; nothing is retried.
    voice_ = AudioBackend::Current().Play(clip_, Effective(), loop_);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    AudioBackend::Current().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && AudioBackend::Current().IsPlaying(voice_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (voice_) AudioBackend::Current().SetVolume(voice_, Effective());
}

void AudioSource::SetVolume(float volume) {
    if (!(volume == volume)) volume = 0;  // NaN from a broken tween stays silent rather than loud
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) AudioBackend::Current().SetVolume(voice_, Effective());
}

}  // namespace quibb
