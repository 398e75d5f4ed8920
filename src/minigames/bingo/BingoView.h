#pragma once
// Builder of the Bingo screen's scene objects.
#include "platform/engine/Node.h"

namespace quibb {

class BingoController;

// The Bingo screen on its own canvas (off until the main menu opens it): the backdrop, the ball conveyor, the three
// card groups, the side panels with the number board and the patterns, the in-game buttons, the floating rewards
// and the sliding sub-menu with the start menu, the game-over dialog and the result. Fills the controller's
// references and binds its buttons.
void BuildBingo(Node& canvas, BingoController& bingo);

}  // namespace quibb
