#pragma once
// A piece of sound in memory: interleaved 16-bit PCM, mono or stereo, with a name. Clips are immutable and shared
// (sources and backends hold them through shared_ptr), so a clip lives as long as something may still play it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quibb {

class AudioClip {
public:
    static constexpr int DefaultSampleRate = 44100;

    // Throws std::invalid_argument for a channel count other than 1 or 2, a rate of 0 or less, or a sample count
    // that is not a whole number of frames.
    AudioClip(std::string name, std::vector<int16_t> samples, int channels = 1, int sampleRate = DefaultSampleRate);
    // Float samples in -1..1 (values outside are clipped).
    static AudioClip FromFloat(std::string name, const std::vector<float>& samples, int channels = 1,
                               int sampleRate = DefaultSampleRate);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    size_t FrameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    // Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }
    // Interleaved samples (left, right, left, ... for stereo).
    const std::vector<int16_t>& Samples() const { return samples_; }

    // Largest absolute sample and root mean square, both as fractions of full scale.
    float Peak() const;
    float Rms() const;

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int sampleRate_;
};

}  // namespace quibb
