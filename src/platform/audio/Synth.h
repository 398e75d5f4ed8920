#pragma once
// A small synthesiser for the game's sound kit: it mixes tones (band-limited waves with envelopes and pitch glides),
// struck-metal bells and filtered noise into a mono float buffer of a fixed length. In wrap mode what runs past the
// end continues at the start, so a buffer loops without a click. Randomness comes from the seed only, so the same
// recipe always gives the same samples.
#include <cstdint>
#include <vector>

namespace quibb {

class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Saw, Pulse };

    struct Tone {
        double start = 0;
        double duration = 0.1;
        double freq = 440;
        // Frequency reached at the end (an exponential glide); 0 keeps the pitch.
        double freqEnd = 0;
        Wave wave = Wave::Sine;
        float gain = 0.5f;
        double attack = 0.004;
        double release = 0.03;
        // Seconds for the level to fall to 1/e after the attack; 0 holds it.
        double decay = 0;
        // Vibrato: rate in Hz and depth in semitones.
        double vibratoHz = 0;
        double vibratoDepth = 0;
        // Tremolo: rate in Hz and depth 0..1.
        double tremoloHz = 0;
        double tremoloDepth = 0;
    };

    struct Noise {
        double start = 0;
        double duration = 0.1;
        float gain = 0.3f;
        // One-pole filters: frequencies below highpassHz and above lowpassHz are softened; 0 leaves them.
        double highpassHz = 0;
        double lowpassHz = 0;
        double attack = 0.002;
        double release = 0.02;
        double decay = 0;
    };

    explicit Synth(double seconds, uint32_t seed, bool wrap = false, int sampleRate = 44100);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // A struck metal or glass: a few inharmonic partials, each decaying faster the higher it is.
    void Bell(double start, double freq, double decay, float gain, bool glassy = false);

    // Scales the buffer so that its largest sample is peak (a silent buffer stays silent).
    void Normalize(float peak);
    // Gentle one-pole lowpass of the whole buffer.
    void Soften(double lowpassHz);

    double Seconds() const { return static_cast<double>(buffer_.size()) / rate_; }
    int SampleRate() const { return rate_; }
    std::vector<float>& Buffer() { return buffer_; }
    std::vector<float> Take() { return std::move(buffer_); }

    // The synthesiser's own random numbers: uniform in [0, 1) and in [lo, hi).
    double Random();
    double Random(double lo, double hi) { return lo + (hi - lo) * Random(); }

    static double MidiToHz(double note);

private:
    void Write(long index, float value);

    std::vector<float> buffer_;
    int rate_;
    bool wrap_;
    uint64_t state_;
};

}  // namespace quibb
