#pragma once
// The game's sounds, made by code: every one-shot, loop and music track the sound player names, each synthesised
// on first use and kept. The same name always gives the same samples (each clip has its own seed), so tests and
// runs hear the same thing. Music tracks are loops of a short tune; the looping clips join end to start.
//
// Making a clip takes up to tens of milliseconds (a music track), too long for a frame, so the game can have the
// kit make its clips ahead on a thread of its own (MakeAhead); a clip asked for while that thread makes it is
// waited for, and one it has not reached yet is made at once by the caller, as without it.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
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

    // Starts making the named clips, in their order, on a thread of the kit's (a second call waits for the first
    // one's to end, then starts anew with its names). Names the kit does not make are skipped.
    void MakeAhead(std::vector<std::string> names);
    // Waits for the clips being made ahead; for tests and the end of a run.
    void WaitAhead();

    SoundKit() = default;
    // Stops making clips ahead (the one being made is finished) and waits for the thread.
    ~SoundKit();
    SoundKit(const SoundKit&) = delete;
    SoundKit& operator=(const SoundKit&) = delete;

    // The kit shared by the running game.
    static SoundKit& Shared();

private:
    static std::shared_ptr<const AudioClip> Make(std::string_view name);
    void Ahead(std::vector<std::string> names);

    std::mutex mutex_;
    std::condition_variable madeOne_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> made_;
    // The clip the thread is making now.
    std::string making_;
    bool stop_ = false;
    std::thread ahead_;
};

}  // namespace quibb
