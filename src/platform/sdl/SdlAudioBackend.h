#pragma once
// The desktop's audio: voices play on a pool of SDL_mixer channels (music is a looping voice like any other).
// Clips are converted once to the device format (16-bit stereo at 44.1 kHz) and kept while the backend lives.
// A full pool grows up to a cap; past it a new voice is refused with a warning.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace quibb {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int InitialChannels = 32;
    static constexpr int MaxChannels = 128;

    // Opens the default sound device; nullptr (with the reason logged) when there is none. Ending SDL's sound system
    // after a failed open waits for its device-watching thread (ALSA's checks every 100 ms); a caller that gives
    // `heldSystem` keeps the sound system up in it instead, and ends it by letting the handle go (a window's start
    // must not wait; its close can).
    static std::unique_ptr<SdlAudioBackend> Open(std::shared_ptr<void>* heldSystem = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void PauseAll(bool paused) override;

private:
    SdlAudioBackend() = default;
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the key alive
        std::vector<int16_t> pcm;               // stereo, device rate
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    // The channel a live voice plays on, or -1.
    int ChannelOf(VoiceId voice) const;

    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::vector<VoiceId> channelVoice_;
    int deviceRate_ = 44100;
};

}  // namespace quibb
