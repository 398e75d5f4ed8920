#pragma once
// The game's sounds, made by code: every one-shot, loop and music track the sound player names, each synthesised
// on first use and kept. The same name always gives the same samples (each clip has its own seed), so tests and
// runs hear the same thing. Music tracks are loops of a short tune; the looping clips join end to start.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace quibb {

class SoundKit {
public:
    enum class Kind { OneShot, Loop, Music };

    // Number of Bingo calls per letter and of Pyramid rows.
    static constexpr int BingoCallsPerLetter = 15;
    static constexpr int PyramidRows = 7;

    // Every clip name the kit makes, in a fixed order.
    static const std::vector<std::string>& Names();
    static bool Has(std::string_view name);
    // Throws std::out_of_range for a name the kit does not make.
    static Kind KindOf(std::string_view name);

    // The clip, made on first use; throws std::out_of_range for an unknown name.
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    // The 15 calls of a Bingo letter ('B', 'I', 'N', 'G' or 'O'), number order; named "bingoSounds_B_0" ...
    // Throws std::out_of_range for another letter.
    std::vector<std::shared_ptr<const AudioClip>> BingoCalls(char letter);
    // One sound per Pyramid row, bottom row first; named "pyramidRowSounds_0" ...
    std::vector<std::shared_ptr<const AudioClip>> PyramidRowSounds();

    // The kit shared by the running game.
    static SoundKit& Shared();

private:
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> made_;
};

}  // namespace quibb
