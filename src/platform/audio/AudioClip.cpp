/*
 * Checks and measures PCM: the constructor rejects a bad layout, FromFloat converts into it, and
 * Peak and Rms read the stored samples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quibb {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
    // Checked first because the modulo below and FrameCount() divide by the channel count.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": channels must be 1 or 2");
    if (sampleRate <= 0) throw std::invalid_argument("AudioClip \"" + name_ + "\": sample rate must be positive");
    if (samples_.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": samples are not a whole number of frames");
}

AudioClip AudioClip::FromFloat(std::string name, const std::vector<float>& samples, int channels, int sampleRate) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float v = samples[i];
        // clamp would let a NaN through, and rounding that to an integer has no defined result.
        if (!(v == v)) v = 0;  // NaN
        v = std::clamp(v, -1.0f, 1.0f);
        // Full scale is 32767 both ways, so -1 gives -32767, not -32768.
        pcm[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
    }
    return AudioClip(std::move(name), std::move(pcm), channels, sampleRate);
}

float AudioClip::Peak() const {
    int peak = 0;
    // The int can hold 32768, which int16_t cannot; a sample of -32768 gives a peak just above 1.
    for (int16_t s : samples_) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.0f;
}

float AudioClip::Rms() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / samples_.size()) / 32767.0);
}

}  // namespace quibb
