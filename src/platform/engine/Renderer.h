#pragma once
// The base of what is drawn in world space through the main camera (sprite renderers, particle systems): an
// enabled flag, a sorting layer and order, an optional material and world-space bounds. A kind of renderer says
// what its local rect is and how it is drawn; the scene walk places it and sorts it with the canvases.
#include <memory>
#include <string>

#include "platform/engine/Bounds.h"
#include "platform/engine/Material.h"
#include "platform/engine/Node.h"

namespace quibb {

struct DrawItem;
struct DrawContext;

class Renderer : public Node {
public:
    explicit Renderer(std::string name);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { Assign(enabled_, on); }
    bool IsActiveAndEnabled() const { return enabled_ && ActiveInHierarchy(); }

    const std::string& SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(const std::string& layer) { Assign(sortingLayer_, layer); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { Assign(sortingOrder_, order); }

    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownMaterial_ = false;
    }
    // This renderer's own copy of its material, made on first use.
    Material& GetMaterial();

    // What it draws, in its local units (world units at scale 1); empty when it draws nothing.
    virtual quibb::Rect LocalRect() const = 0;
    // World-space box around LocalRect through the node's transform.
    virtual quibb::Bounds GetBounds() const;
    // Fills the item's kind and look (the caller sets the geometry and sorting); false when nothing is drawn.
    virtual bool BuildDrawItem(DrawItem& item, const DrawContext& ctx) const = 0;

private:
    bool enabled_ = true;
    bool ownMaterial_ = false;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    std::shared_ptr<Material> material_;
};

}  // namespace quibb
