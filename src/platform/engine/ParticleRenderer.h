#pragma once
// Draws the particles of the ParticleEmitter on its own node, in world space through the main camera and sorted
// with the other renderers. Its local rect is the box around the live particles, so the scene walk can cull it.
// Every particle is drawn with one piece of art ("sparkle" unless set), tinted by the particle's colour.
#include <string>

#include "platform/engine/Renderer.h"

namespace quibb {

class ParticleEmitter;

class ParticleRenderer : public Renderer {
public:
    explicit ParticleRenderer(std::string name = "Particles");

    // The emitter on this node; nullptr when it has none.
    const ParticleEmitter* Emitter() const;

    const std::string& Art() const { return art_; }
    void SetArt(std::string art) { art_ = std::move(art); }

    quibb::Rect LocalRect() const override;
    bool BuildDrawItem(DrawItem& item, const DrawContext& ctx) const override;

private:
    std::string art_ = "sparkle";
};

}  // namespace quibb
