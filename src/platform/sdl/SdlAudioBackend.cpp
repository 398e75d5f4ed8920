#include "platform/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"

namespace quibb {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::shared_ptr<void>* heldSystem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound system (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    // No format changes allowed: SDL converts to the device, so every chunk can be handed over as it is.
    if (Mix_OpenAudioDevice(AudioClip::DefaultSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + Mix_GetError() + "); playing silently");
        struct HeldSoundSystem {
            ~HeldSoundSystem() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
        };
        if (heldSystem)
            *heldSystem = std::make_shared<HeldSoundSystem>();
        else
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    Mix_AllocateChannels(InitialChannels);
    backend->channelVoice_.assign(InitialChannels, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels read straight from the pcm buffers in chunks_, so they must stop before the chunks
    // are freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    Converted c;
    c.clip = clip;
    const auto& in = clip->Samples();
    const size_t frames = clip->FrameCount();
    // Resample (linear) when the clip's rate differs, and spread mono to both sides.
    const double step = static_cast<double>(clip->SampleRate()) / deviceRate_;
    // A 22050 Hz clip gives step 0.5, so 100 frames become 200. Output frame 3 sits at position
    // 1.5 and mixes frames 1 and 2 half and half; frame 199 sits at 99.5, where b is held at 99
    // and the last sample repeats.
    const size_t outFrames = static_cast<size_t>(std::floor(frames / step));
    c.pcm.resize(outFrames * 2);
    const int ch = clip->Channels();
    for (size_t i = 0; i < outFrames; ++i) {
        const double pos = i * step;
        const size_t a = std::min(frames - 1, static_cast<size_t>(pos));
        const size_t b = std::min(frames - 1, a + 1);
        const double t = pos - static_cast<double>(a);
        for (int side = 0; side < 2; ++side) {
            const int src = ch == 2 ? side : 0;
            const double v = in[a * ch + src] * (1 - t) + in[b * ch + src] * t;
            c.pcm[i * 2 + side] = static_cast<int16_t>(std::lrint(v));
        }
    }
    // The mixer does not copy the samples, it points into c.pcm. Moving c into the map below keeps
    // the vector's buffer where it is, so the pointer stays good; resizing pcm later would break
    // it. The length is in bytes, two per sample.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
    if (!c.chunk) {
        Log::Warning("Audio: cannot prepare the clip \"" + clip->Name() + "\": " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

// Returns the lowest idle channel. When all are busy the pool doubles, 32 to 64 to 128, and the
// first new channel is returned; at the cap the answer is -1.
int SdlAudioBackend::FreeChannel() {
    for (size_t i = 0; i < channelVoice_.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    if (channelVoice_.size() >= static_cast<size_t>(MaxChannels)) return -1;
    const int grown = static_cast<int>(std::min<size_t>(MaxChannels, channelVoice_.size() * 2));
    const int first = static_cast<int>(channelVoice_.size());
    Mix_AllocateChannels(grown);
    channelVoice_.resize(static_cast<size_t>(grown), 0);
    return first;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    // 0 also marks unused channels, so without this check the 0 of a refused Play would match one
    // of them.
    if (voice == 0) return -1;
    for (size_t i = 0; i < channelVoice_.size(); ++i)
        if (channelVoice_[i] == voice) return static_cast<int>(i);
    return -1;
}

VoiceId SdlAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->FrameCount() == 0) return 0;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("Audio: every mixer channel is busy; \"" + clip->Name() + "\" is not played");
        return 0;
    }
    // Set before playing, because the channel keeps the volume of its previous voice. The clamp
    // matters: Mix_Volume takes a negative value as a query and changes nothing. A volume of 0.5
    // becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Audio: cannot play \"" + clip->Name() + "\": " + Mix_GetError());
        return 0;
    }
    const VoiceId id = NextVoiceId();
    channelVoice_[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = 0;
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// A paused channel still counts as playing to the mixer, so IsPlaying stays true and FreeChannel
// does not hand the channel to another voice.
void SdlAudioBackend::PauseAll(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace quibb
