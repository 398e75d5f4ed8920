#pragma once
// One ticket card. Placeholder: the card, its cells and its art are built with the ticket subsystem.
#include <cstdint>
#include <string>
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace quibb {
class SpriteRenderer;

class Ticket : public Behaviour {
public:
    int32_t id = 0;
    uint64_t price = 0;
    std::string name;
    void SetTicketCodeString(const std::string& code) { ticketCode = code; }
    void FadeOutOverlay(float /*time*/) {}
    void ShowWinGrid() {}
    void SetLayerDefault() {}
    std::string ticketCode;
    // The scratch layer, and the colour its scratch particles take.
    SpriteRenderer* foregroundImage = nullptr;
    Color particlesColor = Color::White();
};

}  // namespace quibb
