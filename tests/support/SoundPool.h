#pragma once
// What the sound player's pool is doing, for tests that check which clips a step starts.
#include <string>

#include "core/GameSounds.h"

namespace quibb::test {

// The clip names the pool is playing, in pool order, joined by commas.
inline std::string PoolPlaying(const GameSounds& gs) {
    std::string names;
    for (const auto& s : gs.soundSource)
        if (s->IsPlaying()) names += (names.empty() ? "" : ",") + s->Clip()->Name();
    return names;
}

}  // namespace quibb::test
