#pragma once
// The base of everything a canvas draws: a colour, an enabled flag, whether UI rays stop at it, and an optional
// material. A plain Graphic draws nothing but still takes UI rays over its rect (an invisible hit area).
//
// Under a canvas a graphic is laid out by its rect and sorts with its canvas. Outside any canvas it is drawn in
// world space through the main camera: its rect and sizes are then in world units around the node's transform,
// and it sorts by its own sorting layer and order. UI rays only reach graphics under a canvas.
#include <memory>
#include <string>

#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace quibb {

struct DrawItem;
struct DrawContext;
class SpriteAlphaSource;

class Graphic : public Node {
public:
    explicit Graphic(std::string name = "Graphic");

    quibb::Color Color() const { return color_; }
    void SetColor(quibb::Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    // Whether UI rays stop at this graphic (a disabled graphic never takes them).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { Assign(raycastTarget_, on); }
    // A disabled graphic draws nothing and takes no rays; its children are not affected.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { Assign(enabled_, on); }
    bool IsActiveAndEnabled() const { return enabled_ && ActiveInHierarchy(); }

    // Sorting in world space (ignored under a canvas, where the canvas sorts).
    const std::string& SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(const std::string& layer) { Assign(sortingLayer_, layer); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { Assign(sortingOrder_, order); }

    // The material the renderer draws with; nullptr means the default look.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownMaterial_ = false;
    }
    // This graphic's own copy of its material, made on first use (so changing it leaves other users alone).
    Material& GetMaterial();

    // Whether a ray at local point p (inside rect, the graphic's rect in its local units) hits; images refine
    // this with their alpha threshold.
    virtual bool IsRaycastLocationValid(Vec2 p, const quibb::Rect& rect, const DrawContext& ctx,
                                        const SpriteAlphaSource* alphaSource) const;
    // Describes how to draw the graphic: fills the item's kind and look and may shrink rect (the part that is
    // drawn). False when there is nothing to draw. The caller sets the geometry, the clip and the sorting.
    virtual bool BuildDrawItem(DrawItem& item, quibb::Rect& rect, const DrawContext& ctx) const;

private:
    quibb::Color color_ = quibb::Color::White();
    bool raycastTarget_ = true;
    bool enabled_ = true;
    bool ownMaterial_ = false;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    std::shared_ptr<Material> material_;
};

}  // namespace quibb
