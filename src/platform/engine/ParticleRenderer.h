#pragma once
// Draws the particles of the ParticleEmitter on its own node, in world space through the main camera and sorted
// with the other renderers. Its local rect is the box around the live particles, so the scene walk can cull it.
#include <string>

#include "platform/engine/Renderer.h"

namespace quibb {

class ParticleEmitter;

class ParticleRenderer : public Renderer {
public:
    explicit ParticleRenderer(std::string name = "Particles");

    // The emitter on this node; nullptr when it has none.
    const ParticleEmitter* Emitter() const;

    quibb::Rect LocalRect() const override;
    bool BuildDrawItem(DrawItem& item, const DrawContext& ctx) const override;
};

}  // namespace quibb
