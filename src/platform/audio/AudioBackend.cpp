/*
 * Keeps the installed backend and the voice counter for the process; the counter is incremented
 * before use, so the first id is 1 and 0 stays free.
 */
#include "platform/audio/AudioBackend.h"

#include <atomic>

#include "platform/audio/SilentAudioBackend.h"

namespace quibb {

namespace {
AudioBackend* installed = nullptr;
std::atomic<VoiceId> lastVoice{0};
}  // namespace

AudioBackend& AudioBackend::Current() {
    if (installed) return *installed;
    static SilentAudioBackend fallback;
    return fallback;
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    installed = backend;
}

VoiceId AudioBackend::NextVoiceId() {
    return ++lastVoice;
}

}  // namespace quibb
