#pragma once
// A component that draws on its node (a particle system): the scene walk finds it on active nodes, sorts it with
// everything else (by its own sorting layer and order in world space, with its canvas under one) and lets it fill
// one draw item. The component sets the item's kind (DrawKind::Particles for particles), its screen rect and
// whatever the backend needs to draw it; the walk sets the node, the component, the sorting and the clip.
#include <string>

namespace quibb {

struct DrawItem;
struct DrawContext;

class DrawComponent {
public:
    virtual ~DrawComponent() = default;

    // Sorting in world space (ignored under a canvas, where the canvas sorts).
    virtual const std::string& DrawSortingLayer() const = 0;
    virtual int DrawSortingOrder() const = 0;
    // False when there is nothing to draw this frame.
    virtual bool BuildDrawItem(DrawItem& item, const DrawContext& ctx) const = 0;
};

}  // namespace quibb
