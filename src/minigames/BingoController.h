#pragma once
// Bingo. Placeholder until the mini-games are built.
#include "platform/engine/Node.h"

namespace quibb {

class BingoController : public Behaviour {
public:
    void Init(bool /*fromMenu*/) {}
    void ShowSubmenu(int /*index*/) {}
    // The Bingo screen's canvas node.
    Node* canvas = nullptr;
};

}  // namespace quibb
