#pragma once
// Bingo. Placeholder until the mini-games are built.
#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {

class BingoController : public Behaviour {
public:
    void Init(bool /*fromMenu*/) {}
    void ShowSubmenu(int /*index*/) {}
    void StopPlay() {}
    // A ball run in progress, and the sub-menu panel up; the back key reads both.
    static inline GameStatic<bool> IS_PLAYING{false, "BingoController::IS_PLAYING"};
    static inline GameStatic<bool> submenuVisible{false, "BingoController::submenuVisible"};
    // Whether the game-over dialog of the sub-menu is up.
    bool GameOverDialogShown() const { return false; }
    // The Bingo screen's canvas node.
    Node* canvas = nullptr;
};

}  // namespace quibb
