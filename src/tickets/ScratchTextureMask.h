#pragma once
// Paints the scratch-off mask of the current card. Placeholder until the scratch mask is built.
#include <functional>
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace quibb {
class Ticket;

class ScratchTextureMask : public Behaviour {
public:
    void PaintTexture_Stop() {}
    void SetParticleColor(Color /*color*/) {}
    // Gives the ticket a fresh, fully covered mask; the placeholder completes at once.
    void CreateMaskTexture(Ticket* /*ticket*/, std::function<void()> onReady) {
        if (onReady) onReady();
    }
    // Gives the ticket the shared static mask.
    void ResetToStaticMask(Ticket* /*ticket*/) {}
};

}  // namespace quibb
