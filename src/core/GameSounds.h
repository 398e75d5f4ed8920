#pragma once
// The game's one sound player. Placeholder: it plays nothing until music and sounds are built.
#include <string_view>
#include "platform/engine/Node.h"

namespace quibb {

class GameSounds : public Behaviour {
public:
    void PlayMainMusic(std::string_view /*state*/) {}
    void RestoreSounds() {}
    void StopAllSounds() {}
    // The scratching loop.
    void Begin() {}
    void End() {}
    // The scratch loop while a finger moves on a card (variant 0 for tickets), and silence when it rests.
    void PlayScratch(int /*variant*/) {}
    // A ticket (or a VIP card piece) unlocked.
    void PlaySinglePieceVipUnlock() {}
    void PlayLoseGeneral() {}
    void StopScratch() {}
    // The highlight of one winning cell.
    void PlaySymbolHighlighQuibb() {}
};

}  // namespace quibb
