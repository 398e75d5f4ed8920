/*
 * Builds the game's sounds from a table of recipes, each a name, a kind, a length in seconds and a
 * function that adds tones, bells and noise to a Synth. Make turns one recipe into a clip: it
 * seeds the Synth from the name, runs the function, scales the result to the peak of its kind and
 * fades the tail of one-shots. Get and the Ahead thread both call Make and share clips through
 * made_, which mutex_ guards; making_ tells Get which clip to wait for. The mutex is held to look
 * up and store, not while samples are computed. The recipe table and the name list are built once
 * and then only read, so they need no mutex.
 */
#include "platform/audio/SoundKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/audio/Synth.h"

namespace quibb {

namespace {

using W = Synth::Wave;

// Loudness targets: one-shots are heard over the music, loops sit under it, the music stays in the background.
constexpr float OneShotPeak = 0.38f;
constexpr float LoopPeak = 0.22f;
constexpr float MusicPeak = 0.24f;

// FNV-1a hash of the name; the unsigned multiply wraps by design. As the seed comes from the name
// alone, renaming a sound also changes whatever its recipe draws at random, such as the melody of
// a music track.
uint32_t SeedOf(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

double Hz(double midi) {
    return Synth::MidiToHz(midi);
}

// Pitch is a MIDI note number here, while Glide takes Hz. The release is 0.05 s but at most 30% of
// the duration, so short notes keep a body: a 0.07 s blip gets 0.021 s, and the cap applies below
// about 0.167 s.
Synth::Tone Note(double start, double duration, double midi, W wave, float gain, double decay = 0) {
    Synth::Tone t;
    t.start = start;
    t.duration = duration;
    t.freq = Hz(midi);
    t.wave = wave;
    t.gain = gain;
    t.decay = decay;
    t.release = std::min(0.05, duration * 0.3);
    return t;
}

// Both ends are in Hz, so callers that think in notes wrap them in Hz(). A toHz of 0 would mean no
// glide, not a fall to silence, because Tone reads freqEnd 0 as a steady pitch.
Synth::Tone Glide(double start, double duration, double fromHz, double toHz, W wave, float gain, double decay = 0) {
    Synth::Tone t;
    t.start = start;
    t.duration = duration;
    t.freq = fromHz;
    t.freqEnd = toHz;
    t.wave = wave;
    t.gain = gain;
    t.decay = decay;
    t.release = std::min(0.05, duration * 0.3);
    return t;
}

// A hp or lp of 0 leaves that filter out. The release is capped at 30% of the duration as in Note,
// so the 0.01 s click in Clink gets 0.003 s rather than 0.03 s.
Synth::Noise Hiss(double start, double duration, float gain, double hp, double lp, double decay = 0) {
    Synth::Noise n;
    n.start = start;
    n.duration = duration;
    n.gain = gain;
    n.highpassHz = hp;
    n.lowpassHz = lp;
    n.decay = decay;
    n.release = std::min(0.03, duration * 0.3);
    return n;
}

// A bright plucked arpeggio: each note a triangle with a square shimmer, decaying.
void Arpeggio(Synth& s, double start, double step, const std::vector<double>& notes, float gain, double hold = 0.35) {
    // Notes overlap, since each lasts hold + step but the next starts after step. The last one
    // ends at start + size * step + hold, which a recipe's length has to cover: pyramidPlay has 6
    // notes at 0.09 s, so 0.54 + 0.35 = 0.89 s in a 0.9 s clip.
    for (size_t i = 0; i < notes.size(); ++i) {
        double t = start + step * static_cast<double>(i);
        s.Add(Note(t, hold + step, notes[i], W::Triangle, gain, hold * 0.6));
        s.Add(Note(t, hold + step, notes[i] + 12, W::Square, gain * 0.12f, hold * 0.3));
    }
}

// The gain is shared out among the notes, so a five-note chord is not louder by design than a
// three-note one. An empty list adds nothing, and the division is never reached.
void Chord(Synth& s, double start, double duration, const std::vector<double>& notes, float gain, W wave = W::Saw) {
    for (double n : notes) {
        Synth::Tone t = Note(start, duration, n, wave, gain / static_cast<float>(notes.size()), duration * 0.45);
        t.vibratoHz = 5.5;
        t.vibratoDepth = 0.08;
        t.attack = 0.01;
        s.Add(t);
    }
}

// A short bell for the ring plus 10 ms of high noise for the moment of contact; freq is in Hz.
void Clink(Synth& s, double start, double freq, float gain) {
    s.Bell(start, freq, 0.09, gain);
    s.Add(Hiss(start, 0.01, gain * 0.5f, 4000, 0));
}

// The thump comes from the fast fall in pitch, 130 to 45 Hz in 0.16 s, not from noise.
void Kick(Synth& s, double t, float gain) {
    s.Add(Glide(t, 0.16, 130, 45, W::Sine, gain, 0.07));
}
void Snare(Synth& s, double t, float gain) {
    s.Add(Hiss(t, 0.14, gain, 1200, 9000, 0.045));
    s.Add(Glide(t, 0.08, 240, 170, W::Triangle, gain * 0.5f, 0.03));
}
void Hat(Synth& s, double t, float gain) {
    s.Add(Hiss(t, 0.04, gain, 7000, 0, 0.012));
}

// A rising win jingle; tier 0 (small) to 6 (jackpot) grows longer, higher and brighter.
void WinFanfare(Synth& s, int tier, double root) {
    std::vector<double> up = {0, 4, 7, 12, 16, 19, 24, 28, 31};
    // Tier 0 plays the first 3 offsets and tier 6 all 9; the min keeps a higher tier from reading
    // past the end of up.
    size_t count = std::min(up.size(), static_cast<size_t>(3 + tier));
    std::vector<double> notes;
    for (size_t i = 0; i < count; ++i) notes.push_back(root + up[i]);
    const double step = 0.075;
    Arpeggio(s, 0, step, notes, 0.5f);
    // The chord starts where the next arpeggio note would have come. Tier 6 has 9 notes, so it
    // starts at 0.675 s and, lasting 0.98 s, ends at 1.655 s.
    double end = step * static_cast<double>(count);
    Chord(s, end, 0.5 + 0.08 * tier, {root + 12, root + 16, root + 19, root + 24}, 0.55f);
    for (int i = 0; i < tier; ++i) s.Bell(end + 0.06 * i, Hz(root + 36 + (i % 3) * 4), 0.25, 0.12f, true);
}

// A closing hit for the big-win levels: a chord stab with a bell, higher per tier.
void EndHit(Synth& s, int tier) {
    double root = 55 + 2 * tier;
    Kick(s, 0, 0.6f);
    Chord(s, 0, 0.9 + 0.1 * tier, {root, root + 7, root + 12, root + 16, root + 19}, 0.7f);
    s.Bell(0.02, Hz(root + 24), 0.35, 0.25f);
    // The bells alternate between 31 and 36 semitones above the root, 0.09 s apart; tier 0 has
    // none.
    for (int i = 0; i < tier; ++i) s.Bell(0.12 + 0.09 * i, Hz(root + 31 + 5 * (i % 2)), 0.2, 0.1f, true);
}

// A drum roll that speeds up into a rising sweep; longer and wider per tier.
void StartRoll(Synth& s, int tier) {
    double length = 0.45 + 0.25 * tier;
    double t = 0, gap = 0.07;
    // Hits come closer by 10% each time until the gap reaches 0.025 s. That floor also makes the
    // loop end: without it the gaps would add up to no more than 0.07 / 0.1 = 0.7 s, and a tier 2
    // roll of 0.95 s would never be filled.
    while (t < length) {
        Snare(s, t, 0.25f + 0.3f * static_cast<float>(t / length));
        t += gap;
        gap = std::max(0.025, gap * 0.9);
    }
    // The sweep lasts exactly as long as the roll and climbs two octaves, so the kick and bell at
    // length land on its top.
    s.Add(Glide(0, length, Hz(48 + 3 * tier), Hz(72 + 3 * tier), W::Saw, 0.25f));
    Kick(s, length, 0.6f);
    s.Bell(length, Hz(84 + 2 * tier), 0.3, 0.25f);
}

// The Bingo calls: a letter blip (its own pitch and wave) followed by the number's tone on a pentatonic ladder
// of three octaves, so all 75 calls differ and a number's height is heard.
void BingoCall(Synth& s, int letter, int number) {
    // letter indexes these tables and must be 0 to 4, in the order B, I, N, G, O.
    static constexpr double letterNotes[] = {72, 74, 76, 79, 81};
    static constexpr W letterWaves[] = {W::Square, W::Triangle, W::Pulse, W::Saw, W::Sine};
    static constexpr int penta[] = {0, 2, 4, 7, 9};
    s.Add(Note(0, 0.09, letterNotes[letter], letterWaves[letter], 0.45f, 0.05));
    // number runs from 0 to 14: the quotient by 5 picks the octave and the remainder the step in
    // it. Number 7 gives 60 + 12 + 4 = 76, and 14 gives 60 + 24 + 9 = 93.
    double n = 60 + 12 * (number / 5) + penta[number % 5];
    Synth::Tone t = Note(0.13, 0.28, n, W::Triangle, 0.6f, 0.16);
    s.Add(t);
    s.Add(Note(0.13, 0.28, n + 12, letterWaves[letter], 0.12f, 0.08));
}

// Music: an eight-bar loop of bass, chords, a seeded melody and light drums.
struct Style {
    double bpm;
    int root;
    std::array<int, 7> scale;
    std::array<int, 8> chords;  // scale degree of each bar's chord
    W lead;
    bool drums;
    double vibrato;
    double tremolo;
};

// Turns a scale degree, counted from 0 at the root, into a MIDI note; 7 degrees make an octave.
// With root 60 in Major, degree 9 is octave 1, step 2: 60 + 12 + 4 = 76. Below 0 the octave has to
// round down, as plain division rounds toward zero and would leave a negative index: degree -1
// gives octave -1 and step 6.
double Degree(const Style& st, int degree) {
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    int i = degree - 7 * octave;
    return st.root + 12 * octave + st.scale[static_cast<size_t>(i)];
}

void Music(Synth& s, const Style& st) {
    const double beat = 60.0 / st.bpm;
    const double bar = 4 * beat;
    // Melody for four bars, repeated with a resolving last bar.
    struct M {
        double at;
        double len;
        int degree;
    };
    // The phrase is drawn in full before any tone is added, so both halves can replay the same
    // notes. The tune depends on the order of the Random calls: one added, removed or moved
    // changes the notes after it.
    std::vector<M> phrase;
    // The line starts on the tonic one octave above the root.
    int degree = 7;
    for (int b = 0; b < 4; ++b) {
        for (int e = 0; e < 8; ++e) {
            bool strong = e % 2 == 0;
            // Each bar has eight half-beat slots. Those on a beat rest 15% of the time and those
            // between beats 55%, so the melody leans on the beat.
            if (s.Random() < (strong ? 0.15 : 0.55)) continue;
            int chordRoot = st.chords[static_cast<size_t>(b)];
            if (strong) {
                // Land on a chord tone near where the line is.
                int best = degree, bestDist = 99;
                for (int o = 0; o < 3; ++o)
                    for (int k : {0, 2, 4}) {
                        // Candidates are the root, third and fifth of the bar's chord over three
                        // octaves, tried from low to high. The strict comparison gives a tie to
                        // the lower one: from degree 7 over chord 4, both 6 and 8 are one away and
                        // 6 wins.
                        int d = chordRoot + k + 7 * o;
                        if (std::abs(d - degree) < bestDist) bestDist = std::abs(d - degree), best = d;
                    }
                degree = best;
            } else {
                degree += static_cast<int>(s.Random(-2, 3));
            }
            // Keeps the lead in one register, above the bass and pad; with root 60 in Major the
            // limits are notes 69 and 88. The limited value is stored back, so the next step
            // starts from it.
            degree = std::clamp(degree, 5, 16);
            // Only on-beat notes draw a number here, because && stops at strong. A full beat may
            // overlap the off-beat note that follows.
            double len = strong && s.Random() < 0.4 ? beat : beat * 0.5;
            phrase.push_back({b * bar + e * beat * 0.5, len, degree});
        }
    }
    // The second pass moves the phrase four bars later and leaves out its last bar, whose place
    // the resolving bar takes. The phrase was fitted to chords 0 to 3, so chords 4 to 6 change
    // only the bass and pad beneath it.
    for (int half = 0; half < 2; ++half)
        for (const M& m : phrase) {
            double at = m.at + half * 4 * bar;
            if (half == 1 && m.at >= 3 * bar) continue;
            Synth::Tone t = Note(at, m.len * 0.95, Degree(st, m.degree), st.lead, 0.32f, m.len * 1.2);
            t.vibratoHz = st.vibrato > 0 ? 5.0 : 0;
            t.vibratoDepth = st.vibrato;
            t.tremoloHz = st.tremolo > 0 ? 6.0 : 0;
            t.tremoloDepth = st.tremolo;
            s.Add(t);
        }
    // The resolving bar: a short climb to the tonic.
    const double last = 7 * bar;
    const int lastRoot = st.chords[7];
    // Degrees 9 and 11 above the chord root are its third and fifth an octave up. With the notes
    // of 1, 1 and 2 beats the bar is filled exactly, right up to the loop point.
    s.Add(Note(last, beat, Degree(st, lastRoot + 9), st.lead, 0.3f, beat));
    s.Add(Note(last + beat, beat, Degree(st, lastRoot + 11), st.lead, 0.3f, beat));
    s.Add(Note(last + 2 * beat, 2 * beat, Degree(st, 7), st.lead, 0.32f, beat * 1.5));

    for (int b = 0; b < 8; ++b) {
        const int c = st.chords[static_cast<size_t>(b)];
        const double t0 = b * bar;
        // Bass: root on 1 and 3, fifth on the off-beats.
        for (int q = 0; q < 4; ++q) {
            // Two octaves below the written degree, to stay clear of the melody. In music_Main's
            // second bar, chord 4 gives 67 - 24 = 43 and its fifth 74 - 24 = 50.
            double n = Degree(st, c + (q % 2 ? 4 : 0)) - 24;
            s.Add(Note(t0 + q * beat, beat * 0.8, n, W::Triangle, 0.42f, beat * 0.5));
        }
        // Soft chord pad.
        for (int k : {0, 2, 4}) {
            Synth::Tone t = Note(t0, bar, Degree(st, c + k) - 12, W::Sine, 0.09f);
            // Replaces the short attack and release from Note, so that the pad swells in instead
            // of striking at each bar.
            t.attack = 0.08;
            t.release = 0.2;
            s.Add(t);
        }
        // With drums, the kick falls on beats 1 and 3, the snare on 2 and 4, and a hat half a beat
        // after each. Without them, one quiet hat marks the start of the bar.
        if (st.drums) {
            for (int q = 0; q < 4; ++q) {
                if (q % 2 == 0)
                    Kick(s, t0 + q * beat, 0.45f);
                else
                    Snare(s, t0 + q * beat, 0.16f);
                Hat(s, t0 + q * beat + beat * 0.5, 0.07f);
            }
        } else {
            Hat(s, t0, 0.05f);
        }
    }
}

constexpr std::array<int, 7> Major{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> HarmonicMinor{0, 2, 3, 5, 7, 8, 11};
constexpr std::array<int, 7> PhrygianDominant{0, 1, 4, 5, 7, 8, 10};
constexpr std::array<int, 7> Mixolydian{0, 2, 4, 5, 7, 9, 10};

// Eight bars of four beats, which must match the bars and beats Music writes, or the loop would
// gain a gap or overlap itself at the seam. At 112 bpm this is 1920 / 112, about 17.14 s.
double MusicLength(double bpm) {
    return 8 * 4 * 60.0 / bpm;
}

// seconds fixes the buffer's length before make runs, so a recipe has to place its sounds to suit
// it. kind decides the peak, the wrapping and the end fade in Make.
struct Recipe {
    std::string name;
    SoundKit::Kind kind;
    double seconds;
    std::function<void(Synth&)> make;
};

// Only fills the table; nothing is synthesised until Make runs a recipe. The order here is the
// order of Names(), and names must be unique, since Find returns the first match. The recipes run
// long after the loops below have ended, so they capture loop variables by value.
std::vector<Recipe> BuildRecipes() {
    using K = SoundKit::Kind;
    std::vector<Recipe> r;
    auto one = [&](std::string name, double seconds, std::function<void(Synth&)> f) {
        r.push_back({std::move(name), K::OneShot, seconds, std::move(f)});
    };
    auto loop = [&](std::string name, double seconds, std::function<void(Synth&)> f) {
        r.push_back({std::move(name), K::Loop, seconds, std::move(f)});
    };
    auto music = [&](std::string name, Style st) {
        r.push_back({std::move(name), K::Music, MusicLength(st.bpm), [st](Synth& s) { Music(s, st); }});
    };

    // Interface.
    one("buttonClickSounds", 0.07, [](Synth& s) {
        s.Add(Glide(0, 0.05, 1900, 1100, W::Sine, 0.8f, 0.014));
        s.Add(Hiss(0, 0.006, 0.25f, 3000, 0));
    });
    one("ticketSwipe", 0.3, [](Synth& s) {
        // Six overlapping bursts whose band moves up from 600-2500 Hz to 2600-7000 Hz, which gives
        // the swipe its direction.
        for (int i = 0; i < 6; ++i) s.Add(Hiss(i * 0.035, 0.1, 0.35f, 600 + 400 * i, 2500 + 900 * i, 0.04));
    });
    one("symbolHighlight", 0.45, [](Synth& s) {
        s.Bell(0, Hz(84), 0.16, 0.5f, true);
        s.Bell(0.06, Hz(91), 0.14, 0.35f, true);
    });

    // Bingo.
    one("bingoCountDownLoop", 0.2, [](Synth& s) { s.Add(Note(0, 0.07, 81, W::Square, 0.5f, 0.03)); });
    one("bingoCountDownLoopEnd", 0.7, [](Synth& s) {
        // Two slightly detuned saws beat against each other, about 3 times a second at the start
        // (236 - 233 Hz) and 2 at the end, for a rough buzzer.
        s.Add(Glide(0, 0.6, 233, 175, W::Saw, 0.5f));
        s.Add(Glide(0, 0.6, 236, 177, W::Saw, 0.4f));
        s.Soften(1800);
    });
    one("bingo_Pop", 0.16, [](Synth& s) { s.Add(Glide(0, 0.12, 380, 1050, W::Sine, 0.8f, 0.04)); });
    one("bingo_Hit", 0.45, [](Synth& s) {
        s.Bell(0, Hz(84), 0.12, 0.5f);
        s.Bell(0.07, Hz(88), 0.12, 0.5f);
    });
    one("bingo_Hit_Win", 1.1, [](Synth& s) {
        Arpeggio(s, 0, 0.08, {72, 76, 79, 84, 88}, 0.5f);
        for (int i = 0; i < 5; ++i) s.Bell(0.45 + 0.05 * i, Hz(96 + 2 * i), 0.2, 0.12f, true);
    });
    const char letters[] = "BINGO";
    // Makes 5 * 15 = 75 recipes. BingoCalls puts the same names together from letter and number,
    // so the two patterns have to change together.
    for (int l = 0; l < 5; ++l)
        for (int n = 0; n < SoundKit::BingoCallsPerLetter; ++n)
            one(std::string("bingoSounds_") + letters[l] + "_" + std::to_string(n), 0.46,
                [l, n](Synth& s) { BingoCall(s, l, n); });

    // Pyramid.
    one("pyramidPlay", 0.9, [](Synth& s) { Arpeggio(s, 0, 0.09, {62, 63, 66, 67, 69, 74}, 0.5f); });
    one("pyramidFail", 1.1, [](Synth& s) {
        s.Add(Note(0, 0.25, 62, W::Saw, 0.4f));
        s.Add(Note(0.27, 0.25, 61, W::Saw, 0.4f));
        s.Add(Glide(0.54, 0.55, Hz(60), Hz(50), W::Saw, 0.45f));
        s.Soften(1500);
    });
    one("pyramidSymbolPickDoors", 0.6, [](Synth& s) {
        s.Add(Glide(0, 0.2, 110, 55, W::Sine, 0.7f, 0.08));
        s.Add(Hiss(0.02, 0.5, 0.3f, 80, 700));
    });
    one("pyramidSymbolSwipe", 0.32, [](Synth& s) {
        for (int i = 0; i < 5; ++i) s.Add(Hiss(i * 0.04, 0.12, 0.3f, 300 + 250 * i, 1500 + 700 * i, 0.05));
        s.Add(Glide(0, 0.25, 300, 700, W::Sine, 0.12f, 0.1));
    });
    one("pyramidJackpot", 2.2, [](Synth& s) {
        WinFanfare(s, 6, 62);
        Kick(s, 0.7, 0.5f);
    });
    // Each row is a whole tone above the one before, from 62 for row 0 to 74 for row 6.
    // PyramidRowSounds looks these names up by row.
    for (int row = 0; row < SoundKit::PyramidRows; ++row)
        one("pyramidRowSounds_" + std::to_string(row), 0.55, [row](Synth& s) {
            double b = 62 + 2 * row;
            Arpeggio(s, 0, 0.07, {b, b + 4, b + 7, b + 12}, 0.5f, 0.25);
        });
    one("pyramidWinStart", 0.75, [](Synth& s) {
        s.Add(Glide(0, 0.5, Hz(50), Hz(74), W::Saw, 0.3f));
        // Soften filters what the buffer holds so far, so the order matters: the sweep is dulled,
        // and the arpeggio added after it stays bright. winHalloween, startWinAll and versus_Start
        // rely on the same order.
        s.Soften(3000);
        Arpeggio(s, 0.35, 0.06, {74, 75, 78}, 0.4f, 0.25);
    });
    one("pyramidWinEnd1", 1.0, [](Synth& s) {
        Chord(s, 0, 0.8, {62, 66, 69, 74}, 0.7f);
        s.Bell(0.02, Hz(86), 0.3, 0.25f);
    });
    one("pyramidWinEnd2", 1.0, [](Synth& s) { Arpeggio(s, 0, 0.06, {74, 69, 66, 62, 66, 69, 74}, 0.4f, 0.3); });

    // Tickets and results.
    one("loseGeneral", 1.0, [](Synth& s) {
        s.Add(Note(0, 0.22, 67, W::Triangle, 0.5f));
        s.Add(Note(0.24, 0.22, 66, W::Triangle, 0.5f));
        Synth::Tone t = Glide(0.48, 0.5, Hz(65), Hz(58), W::Triangle, 0.55f);
        t.vibratoHz = 6;
        t.vibratoDepth = 0.3;
        s.Add(t);
    });
    one("winStart", 0.65, [](Synth& s) {
        s.Add(Glide(0, 0.4, Hz(60), Hz(84), W::Square, 0.18f));
        Arpeggio(s, 0.3, 0.05, {79, 84, 88}, 0.4f, 0.3);
    });
    one("winEndCashback", 0.7, [](Synth& s) {
        Clink(s, 0, 2900, 0.5f);
        Clink(s, 0.09, 3400, 0.45f);
        Chord(s, 0.18, 0.45, {72, 76, 79}, 0.4f, W::Triangle);
    });
    one("winEnd1", 1.0, [](Synth& s) {
        Chord(s, 0, 0.8, {60, 64, 67, 72}, 0.7f);
        s.Bell(0.02, Hz(84), 0.3, 0.25f);
    });
    one("winEnd2", 1.0, [](Synth& s) { Arpeggio(s, 0, 0.06, {84, 79, 76, 72, 76, 79, 84}, 0.4f, 0.3); });
    one("winHalloween", 1.7, [](Synth& s) {
        std::vector<double> n = {57, 60, 64, 68, 69, 72};
        for (size_t i = 0; i < n.size(); ++i) {
            Synth::Tone t = Note(0.12 * i, 0.9, n[i], W::Square, 0.25f, 0.5);
            t.vibratoHz = 5;
            t.vibratoDepth = 0.25;
            t.tremoloHz = 7;
            t.tremoloDepth = 0.5;
            s.Add(t);
        }
        s.Soften(2500);
        s.Bell(0.75, Hz(93), 0.35, 0.12f, true);
    });
    one("startWinAll", 1.1, [](Synth& s) {
        s.Add(Glide(0, 0.8, Hz(48), Hz(84), W::Saw, 0.25f));
        s.Soften(4000);
        for (int i = 0; i < 8; ++i) s.Bell(0.1 * i, Hz(84 + 3 * (i % 4)), 0.08, 0.12f, true);
        Kick(s, 0.8, 0.5f);
    });
    one("winCounterEnd", 0.45, [](Synth& s) { s.Bell(0, Hz(88), 0.12, 0.6f); });
    const char* tiers[] = {"resultBigWin",
                           "resultSuperWin",
                           "resultMegaWin",
                           "resultEpicWin",
                           "resultUltraWin",
                           "resultSupernovaWin",
                           "resultJackpotWin_TicketsOnly"};
    // The index is both the tier and the pitch step, so the names must stay in rising order. The
    // clip grows by 0.15 s per tier to hold the longer fanfare: tier 6 has 1.9 s for a chord that
    // ends at 1.655 s.
    for (int i = 0; i < 7; ++i) one(tiers[i], 1.0 + 0.15 * i, [i](Synth& s) { WinFanfare(s, i, 60 + i); });
    const char* starts[] = {"resultStartCashback", "resultStartBigWin", "resultStartSuperMegaEpic",
                            "resultStartUltraSupernovaJackpot"};
    // Roll and clip both grow by 0.25 s per tier, which leaves 0.45 s after the roll for the
    // closing kick and bell.
    for (int i = 0; i < 4; ++i) one(starts[i], 0.9 + 0.25 * i, [i](Synth& s) { StartRoll(s, i); });
    const char* ends[] = {"resultEndSuper", "resultEndMega",      "resultEndEpic",
                          "resultEndUltra", "resultEndSupernova", "resultEndJackpot"};
    // Here tier 0 belongs to resultEndSuper. The clip is 0.3 s longer than the chord at every
    // tier.
    for (int i = 0; i < 6; ++i) one(ends[i], 1.2 + 0.1 * i, [i](Synth& s) { EndHit(s, i); });

    // Coins, gems, chests, piggy, VIP.
    one("coins3D", 0.9, [](Synth& s) {
        for (int i = 0; i < 7; ++i) Clink(s, 0.05 * i + s.Random(0, 0.03), s.Random(2400, 4200), 0.4f);
    });
    one("diamonds3D", 0.9, [](Synth& s) {
        for (int i = 0; i < 8; ++i) s.Bell(0.05 * i + s.Random(0, 0.03), s.Random(3000, 6000), 0.07, 0.35f, true);
    });
    one("collect3DWin", 0.6, [](Synth& s) {
        s.Add(Glide(0, 0.25, 600, 1800, W::Sine, 0.4f));
        s.Bell(0.22, Hz(88), 0.18, 0.5f, true);
    });
    one("chestPick", 0.45, [](Synth& s) {
        s.Add(Glide(0, 0.12, 210, 150, W::Sine, 0.7f, 0.04));
        s.Add(Hiss(0, 0.05, 0.4f, 300, 2500, 0.015));
        s.Add(Hiss(0.16, 0.02, 0.35f, 2000, 0));
        s.Bell(0.18, Hz(79), 0.1, 0.3f);
    });
    one("piggyHammer", 0.5, [](Synth& s) {
        s.Add(Glide(0, 0.18, 140, 55, W::Sine, 0.8f, 0.06));
        s.Add(Hiss(0, 0.15, 0.5f, 500, 6000, 0.04));
        s.Bell(0.01, 1250, 0.08, 0.25f);
    });
    one("coinDropPiggy", 0.4, [](Synth& s) {
        Clink(s, 0, 3100, 0.55f);
        s.Add(Glide(0.06, 0.1, 420, 300, W::Sine, 0.3f, 0.03));
    });
    one("allPiecesCardUnlock", 1.5, [](Synth& s) {
        Arpeggio(s, 0, 0.07, {60, 64, 67, 71, 72, 76, 79, 83, 84}, 0.45f);
        for (int i = 0; i < 6; ++i) s.Bell(0.7 + 0.06 * i, Hz(96 + (i % 3) * 3), 0.2, 0.12f, true);
    });
    one("singlePieceCardUnlock", 0.55, [](Synth& s) {
        s.Add(Hiss(0, 0.015, 0.4f, 2500, 0));
        s.Add(Note(0.03, 0.12, 76, W::Triangle, 0.5f, 0.08));
        s.Add(Note(0.14, 0.3, 83, W::Triangle, 0.5f, 0.15));
    });

    // Slot machine and Versus.
    one("slot_Stop", 0.22, [](Synth& s) {
        s.Add(Glide(0, 0.12, 160, 80, W::Sine, 0.8f, 0.04));
        s.Add(Hiss(0, 0.025, 0.5f, 1500, 0, 0.008));
    });
    one("versus_Start", 1.1, [](Synth& s) {
        s.Add(Note(0, 0.3, 55, W::Saw, 0.45f));
        s.Add(Note(0.32, 0.6, 60, W::Saw, 0.5f, 0.5));
        s.Soften(2200);
        Kick(s, 0.32, 0.5f);
    });
    one("versus_Win", 1.3, [](Synth& s) { WinFanfare(s, 3, 62); });
    one("versus_Bar_Lose", 0.5, [](Synth& s) { s.Add(Glide(0, 0.4, 520, 260, W::Triangle, 0.6f, 0.25)); });
    one("versus_Bar_Win", 0.5, [](Synth& s) { s.Add(Glide(0, 0.4, 520, 1040, W::Triangle, 0.6f, 0.25)); });

    // Loops: they wrap, so they join without a click.
    loop("scratch1", 1.0, [](Synth& s) {
        // The 14 strokes divide the second evenly. The last starts at about 0.929 s and lasts 0.12
        // s, so some 0.05 s of it wraps round under the first one.
        for (int i = 0; i < 14; ++i) s.Add(Hiss(i / 14.0, 0.12, static_cast<float>(s.Random(0.2, 0.4)), 1800, 6500));
    });
    loop("scratch2", 1.2, [](Synth& s) {
        for (int i = 0; i < 12; ++i) s.Add(Hiss(i / 10.0, 0.14, static_cast<float>(s.Random(0.2, 0.4)), 1200, 4500));
    });
    loop("coinsLoop", 1.0, [](Synth& s) {
        for (int i = 0; i < 10; ++i) Clink(s, i * 0.1 + s.Random(0, 0.05), s.Random(2400, 4000), 0.35f);
    });
    loop("winCounterLoop", 0.48, [](Synth& s) {
        // Eight notes of 0.06 s fill the 0.48 s exactly, and the even count keeps the two pitches
        // alternating across the seam.
        for (int i = 0; i < 8; ++i) s.Add(Note(i * 0.06, 0.03, 91 + (i % 2) * 2, W::Square, 0.3f, 0.01));
    });
    loop("applauseLoop", 2.0, [](Synth& s) {
        for (int i = 0; i < 90; ++i)
            s.Add(Hiss(s.Random(0, 2.0), 0.03, static_cast<float>(s.Random(0.1, 0.3)), s.Random(600, 1400),
                       s.Random(3000, 6000), 0.008));
    });
    loop("slotReelLoop", 0.6, [](Synth& s) {
        // A steady rumble as long as the loop, under 12 ticks whose 0.05 s spacing also holds
        // across the seam.
        s.Add(Hiss(0, 0.6, 0.12f, 200, 900));
        for (int i = 0; i < 12; ++i) s.Add(Hiss(i * 0.05, 0.012, 0.4f, 2500, 0, 0.004));
    });

    // Music.
    music("music_Main", {112, 60, Major, {0, 4, 5, 3, 0, 4, 5, 4}, W::Triangle, true, 0.0, 0.0});
    music("music_Bingo", {126, 65, Major, {0, 3, 4, 0, 5, 3, 4, 4}, W::Pulse, true, 0.0, 0.0});
    music("music_Pyramid", {98, 62, PhrygianDominant, {0, 1, 0, 6, 0, 1, 3, 0}, W::Saw, true, 0.15, 0.0});
    music("music_Halloween", {88, 57, HarmonicMinor, {0, 5, 3, 4, 0, 5, 3, 4}, W::Square, false, 0.25, 0.4});
    music("slotMusic", {136, 67, Mixolydian, {0, 6, 3, 0, 0, 6, 4, 4}, W::Square, true, 0.0, 0.0});
    return r;
}

const std::vector<Recipe>& Recipes() {
    // A function-local static is initialised once even when two threads arrive together, as a Get
    // and the Ahead thread may. The vector never changes afterwards, so references from Find stay
    // valid.
    static const std::vector<Recipe> recipes = BuildRecipes();
    return recipes;
}

const Recipe& Find(std::string_view name) {
    for (const Recipe& r : Recipes())
        if (r.name == name) return r;
    throw std::out_of_range("SoundKit: no sound named \"" + std::string(name) + "\"");
}

}  // namespace

const std::vector<std::string>& SoundKit::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Recipe& r : Recipes()) n.push_back(r.name);
        return n;
    }();
    return names;
}

// Takes no lock, which lets Ahead call it while holding mutex_.
bool SoundKit::Has(std::string_view name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

SoundKit::Kind SoundKit::KindOf(std::string_view name) {
    return Find(name).kind;
}

std::shared_ptr<const AudioClip> SoundKit::Get(std::string_view name) {
    std::string key(name);
    {
        // The wait gives up the mutex while it sleeps, so the thread can store its clip. It
        // returns without sleeping when another clip is being made.
        std::unique_lock lock(mutex_);
        // The thread making clips ahead may be on this one: it is done sooner than a fresh one.
        madeOne_.wait(lock, [&] { return making_ != key; });
        if (auto it = made_.find(key); it != made_.end()) return it->second;
    }
    // Made without the lock, so a slow clip does not hold up other callers. Two threads may then
    // make the same clip; emplace keeps the one stored first and its pointer is returned, so
    // callers share one clip. If Make throws for an unknown name, nothing is stored.
    std::shared_ptr<const AudioClip> clip = Make(key);
    std::lock_guard lock(mutex_);
    return made_.emplace(std::move(key), std::move(clip)).first->second;
}

void SoundKit::MakeAhead(std::vector<std::string> names) {
    // Has to come before the lock, as the running thread needs the mutex to finish. It also leaves
    // ahead_ joined: assigning to a std::thread that is still joinable ends the program.
    WaitAhead();
    std::lock_guard lock(mutex_);
    stop_ = false;
    ahead_ = std::thread([this, names = std::move(names)]() mutable { Ahead(std::move(names)); });
}

void SoundKit::Ahead(std::vector<std::string> names) {
    for (std::string& name : names) {
        {
            // Checking made_ and setting making_ happen under one lock, so a Get that comes later
            // either finds the clip or sees that it must wait. stop_ is read once per name, which
            // is why stopping can take as long as one clip.
            std::lock_guard lock(mutex_);
            if (stop_) return;
            if (!Has(name) || made_.contains(name)) continue;
            making_ = name;
        }
        std::shared_ptr<const AudioClip> clip = Make(name);
        {
            // The clip is stored and making_ cleared in one step, so a woken Get finds the clip in
            // made_. If a caller stored the same name meanwhile, emplace keeps that one.
            std::lock_guard lock(mutex_);
            made_.emplace(std::move(name), std::move(clip));
            making_.clear();
        }
        madeOne_.notify_all();
    }
}

// ahead_ itself is not guarded by mutex_, so this, MakeAhead and the destructor must not run at
// the same time on different threads. With no thread started, or one already joined, it returns at
// once.
void SoundKit::WaitAhead() {
    if (ahead_.joinable()) ahead_.join();
}

SoundKit::~SoundKit() {
    {
        // The lock is released before the join; held through it, it would block Ahead at its next
        // lock and neither side would go on.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    WaitAhead();
}

// Touches no member of the kit, so Get and Ahead can run it at the same time without the mutex.
std::shared_ptr<const AudioClip> SoundKit::Make(std::string_view name) {
    const std::string key(name);
    const Recipe& recipe = Find(name);
    Synth synth(recipe.seconds, SeedOf(recipe.name), recipe.kind != Kind::OneShot);
    recipe.make(synth);
    // Comes after the recipe, so the clip's loudest sample meets its kind's peak whatever gains
    // were used; those only balance the parts of one sound against each other.
    synth.Normalize(recipe.kind == Kind::OneShot ? OneShotPeak : recipe.kind == Kind::Loop ? LoopPeak : MusicPeak);
    if (recipe.kind == Kind::OneShot) {
        // A few milliseconds of fade at the end, so a sound cut by its length never clicks.
        auto& b = synth.Buffer();
        // 220 samples are about 5 ms at 44100 Hz, and the min covers a shorter buffer. The last
        // sample is multiplied by 0, the one before by 1/220, and so on. Loops and music skip
        // this, as it would put a dip at the seam.
        const size_t fade = std::min<size_t>(b.size(), 220);
        for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    return std::make_shared<const AudioClip>(AudioClip::FromFloat(key, synth.Take(), 1, synth.SampleRate()));
}

std::vector<std::shared_ptr<const AudioClip>> SoundKit::BingoCalls(char letter) {
    static constexpr std::string_view letters = "BINGO";
    // Checked before any clip is made; the match is exact, so a lowercase 'b' throws too.
    if (letters.find(letter) == std::string_view::npos)
        throw std::out_of_range(std::string("SoundKit: no Bingo letter '") + letter + "'");
    std::vector<std::shared_ptr<const AudioClip>> calls;
    for (int n = 0; n < BingoCallsPerLetter; ++n)
        calls.push_back(Get(std::string("bingoSounds_") + letter + "_" + std::to_string(n)));
    return calls;
}

std::vector<std::shared_ptr<const AudioClip>> SoundKit::PyramidRowSounds() {
    std::vector<std::shared_ptr<const AudioClip>> rows;
    for (int r = 0; r < PyramidRows; ++r) rows.push_back(Get("pyramidRowSounds_" + std::to_string(r)));
    return rows;
}

SoundKit& SoundKit::Shared() {
    static SoundKit kit;
    return kit;
}

}  // namespace quibb
