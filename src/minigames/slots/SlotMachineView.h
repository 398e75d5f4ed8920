#pragma once
// Builder of the slot machine's scene objects: the pop-up on its own canvas and its tile in the main menu.
#include "platform/engine/Node.h"

namespace quibb {

class GameSounds;
class SlotMachine;
class Tutorial;

struct SlotMachineScene {
    // The main menu's block of buttons, where the machine's tile goes (none: no tile).
    Node* menuBlock = nullptr;
    Tutorial* tutorial = nullptr;
    GameSounds* sounds = nullptr;
};

// The pop-up (off until shown): a dim, and the frame that slides down from above with the title, the cabinet with
// its three reels, the win, the stock bar, the refill countdown, the spin and cancel buttons and the hint; and in
// the main menu the tile that opens it, with the stock, its bar and the countdown.
void BuildSlotMachine(Node& canvas, SlotMachine& machine, const SlotMachineScene& scene);

}  // namespace quibb
