/*
 * Renders sound recipes additively into one float buffer. Each Add call walks its samples, shapes
 * a wave or filtered noise with an envelope, and sums the result through Write, which applies the
 * wrap or cut-off rule; Bell is built from several tone Adds. Noise draws from the shared
 * generator state, so the order of noise and Random calls affects the samples. Normalize and
 * Soften rework what has been mixed so far, so they belong after the Adds.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace quibb {

namespace {
constexpr double TwoPi = 6.283185307179586;

// Polynomial band-limited step: removes most of the aliasing of the saw and square edges.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// sin(2 pi phase) for phase in [0, 1), by a corrected parabola (error below 0.1 %, inaudible here).
double FastSine(double phase) {
    const double x = 2.0 * phase - 1.0;  // sin(2 pi phase) = -sin(pi x)
    double y = 4.0 * x * (1.0 - std::fabs(x));
    y = 0.225 * (y * std::fabs(y) - y) + y;
    return -y;
}

// A sine oscillator for slow modulation, by rotation.
struct Lfo {
    double c = 1, s = 0, kc = 1, ks = 0;
    Lfo(double hz, int rate) : kc(std::cos(TwoPi * hz / rate)), ks(std::sin(TwoPi * hz / rate)) {}
    double Next() {
        const double v = s;
        const double nc = c * kc - s * ks;
        s = s * kc + c * ks;
        c = nc;
        return v;
    }
};
}  // namespace

Synth::Synth(double seconds, uint32_t seed, bool wrap, int sampleRate)
    : buffer_(static_cast<size_t>(std::max(0.0, seconds) * sampleRate + 0.5), 0.0f),
      rate_(sampleRate),
      wrap_(wrap),
      state_(0x9E3779B97F4A7C15ull ^ seed) {}

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880; fractional notes work too.
double Synth::MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double Synth::Random() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits, scaled by 2^-53, fit a double exactly and stay below 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

void Synth::Write(long index, float value) {
    const long n = static_cast<long>(buffer_.size());
    // An empty buffer must leave here, before the modulo by n.
    if (n == 0) return;
    if (wrap_) {
        index %= n;
        // The remainder keeps the sign of the index: with n = 100, -1 becomes 99.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    buffer_[static_cast<size_t>(index)] += value;
}

void Synth::Add(const Tone& tone) {
    const long first = std::lround(tone.start * rate_);
    const long count = std::lround(tone.duration * rate_);
    // Must come before glideStep, which divides by count.
    if (count <= 0) return;
    // The 1 Hz floor keeps the ratio and its logarithm below finite.
    const double f0 = std::max(1.0, tone.freq);
    const double f1 = tone.freqEnd > 0 ? tone.freqEnd : f0;
    // Glide and decay advance by a constant factor per sample: cheaper than evaluating exponentials.
    const double glideStep = std::exp(std::log(f1 / f0) / static_cast<double>(count));
    const double decayStep = tone.decay > 0 ? std::exp(-1.0 / (tone.decay * rate_)) : 1.0;
    const long attackSamples = std::lround(tone.attack * rate_);
    const long releaseSamples = std::lround(std::min(tone.release, tone.duration) * rate_);
    double f = f0, decay = 1.0, phase = 0;
    // The vibrato and tremolo oscillators turn a unit vector by a fixed angle per sample (no sin per sample).
    Lfo vibrato(tone.vibratoHz, rate_), tremolo(tone.tremoloHz, rate_);
    const double vibratoScale = tone.vibratoDepth * 0.057762265;  // semitones to a frequency ratio: ln 2 / 12
    for (long i = 0; i < count; ++i) {
        double freq = f;
        if (tone.vibratoHz > 0) freq *= 1.0 + vibratoScale * vibrato.Next();
        // dt sets only the width of the edge correction; the phase itself advances by the uncapped
        // frequency.
        const double dt = std::min(0.5, freq / rate_);
        double v = 0;
        switch (tone.wave) {
            case Wave::Sine:
                v = FastSine(phase);
                break;
            case Wave::Triangle:
                v = 4.0 * std::fabs(phase - 0.5) - 1.0;
                break;
            case Wave::Saw:
                v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                break;
            case Wave::Square:
                // The falling edge lies at phase 0.5; shifting by half a cycle moves it to 0,
                // where PolyBlep expects an edge. The pulse shifts by 0.75 for its edge at 0.25.
                v = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
                break;
            case Wave::Pulse:
                v = (phase < 0.25 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.75, 1.0), dt);
                v += 0.5;  // centre the 25 % pulse
                break;
        }
        double level = decay;
        // Decay stands still during the attack, so it starts from full level once the ramp ends.
        if (i < attackSamples)
            level *= static_cast<double>(i) / attackSamples;
        else
            decay *= decayStep;
        // The last sample still has 1/releaseSamples of the level; zero would fall one sample past
        // the end.
        if (count - i < releaseSamples) level *= static_cast<double>(count - i) / releaseSamples;
        // The factor swings between 1 - depth and 1, so tremolo only lowers the level: depth 0.5
        // gives 0.5 to 1.
        if (tone.tremoloHz > 0) level *= 1.0 - tone.tremoloDepth * 0.5 * (1.0 + tremolo.Next());
        Write(first + i, static_cast<float>(v * level * tone.gain));
        phase += freq / rate_;
        // Keeps the phase in [0, 1), the range FastSine and PolyBlep rely on.
        phase -= std::floor(phase);
        f *= glideStep;
    }
}

void Synth::Add(const Noise& noise) {
    const long first = std::lround(noise.start * rate_);
    const long count = std::lround(noise.duration * rate_);
    // A coefficient of 1 makes the lowpass follow its input exactly, which is how 0 Hz turns it
    // off.
    const double lpA = noise.lowpassHz > 0 ? 1.0 - std::exp(-TwoPi * noise.lowpassHz / rate_) : 1.0;
    const double hpA = noise.highpassHz > 0 ? 1.0 - std::exp(-TwoPi * noise.highpassHz / rate_) : 0.0;
    const double decayStep = noise.decay > 0 ? std::exp(-1.0 / (noise.decay * rate_)) : 1.0;
    const long attackSamples = std::lround(noise.attack * rate_);
    const long releaseSamples = std::lround(std::min(noise.release, noise.duration) * rate_);
    double lp = 0, hpLow = 0, decay = 1.0;
    for (long i = 0; i < count; ++i) {
        // One number is drawn per sample even when Write drops it, so the length of a noise shifts
        // later random values.
        double x = Random() * 2.0 - 1.0;
        lp += lpA * (x - lp);
        double y = lp;
        if (hpA > 0) {
            // The highpass is the signal minus its own lowpassed copy.
            hpLow += hpA * (y - hpLow);
            y -= hpLow;
        }
        double level = decay;
        if (i < attackSamples)
            level *= static_cast<double>(i) / attackSamples;
        else
            decay *= decayStep;
        if (count - i < releaseSamples) level *= static_cast<double>(count - i) / releaseSamples;
        Write(first + i, static_cast<float>(y * level * noise.gain));
    }
}

void Synth::Bell(double start, double freq, double decay, float gain, bool glassy) {
    static constexpr double metal[][2] = {{1.0, 1.0}, {2.76, 0.55}, {5.40, 0.3}, {8.93, 0.15}};
    static constexpr double glass[][2] = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}, {4.2, 0.08}};
    const auto& partials = glassy ? glass : metal;
    for (const auto& p : partials) {
        Tone t;
        t.start = start;
        t.freq = freq * p[0];
        // With decay 1 s, the 2.76 partial gets about 0.54 s. Six decay times leave about 0.25 %
        // of the level, so the cut is faint.
        t.decay = decay / std::pow(p[0], 0.6);
        t.duration = std::min(t.decay * 6.0, decay * 6.0);
        t.gain = gain * static_cast<float>(p[1]);
        t.attack = 0.001;
        t.release = 0.01;
        // Skips partials close to or above half the sample rate, which would alias. At 44100 Hz
        // the limit is 19845: a 3000 Hz metal bell keeps 5.40 (16200) and loses 8.93 (26790).
        if (t.freq < rate_ * 0.45) Add(t);
    }
}

void Synth::Normalize(float peak) {
    float m = 0;
    for (float v : buffer_) m = std::max(m, std::fabs(v));
    // Silence would otherwise divide by zero.
    if (m <= 0) return;
    const float k = peak / m;
    for (float& v : buffer_) v *= k;
}

void Synth::Soften(double lowpassHz) {
    const double a = 1.0 - std::exp(-TwoPi * lowpassHz / rate_);
    // A loop starts the filter from its last sample, so the smoothing carries across the join
    // instead of rising from 0.
    double y = wrap_ && !buffer_.empty() ? buffer_.back() : 0.0;
    for (float& v : buffer_) {
        y += a * (v - y);
        v = static_cast<float>(y);
    }
}

}  // namespace quibb
