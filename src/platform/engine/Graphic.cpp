/*
 * Marks the node as a graphic and supplies the defaults subclasses override: a ray hits anywhere,
 * and nothing is drawn.
 */
#include "platform/engine/Graphic.h"

#include "platform/engine/DrawList.h"

namespace quibb {

Graphic::Graphic(std::string name) : Node(std::move(name)) {
    AddTrait(TraitGraphic);
}

Material& Graphic::GetMaterial() {
    if (!ownMaterial_) {
        // A copy, so edits miss the shared material's other users; SetSharedMaterial makes the
        // next call copy again.
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return *material_;
}

bool Graphic::IsRaycastLocationValid(Vec2, const quibb::Rect&, const DrawContext&, const SpriteAlphaSource*) const {
    return true;
}

bool Graphic::BuildDrawItem(DrawItem&, quibb::Rect&, const DrawContext&) const {
    return false;
}

}  // namespace quibb
