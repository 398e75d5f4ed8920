#pragma once
// Builder of the Pyramid screen's scene objects.
#include "platform/engine/Node.h"

namespace quibb {

class PyramidController;

// The Pyramid on its own canvas (off until the main menu opens it) and its world part under `root` (inactive until
// then): the seven-row card with its cover and mask, the row highlighter, the three doors over the symbol carousel,
// the collect offer, the floating chest rewards and the sliding sub-menu with the start menu, the last-chance
// dialog and the result. Fills the controller's references and binds its buttons.
void BuildPyramid(Node& root, Node& canvas, PyramidController& pyramid);

}  // namespace quibb
