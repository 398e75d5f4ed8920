#pragma once
// A scrolling area: the content node moves inside the viewport when the pointer drags (horizontally and/or
// vertically), keeps moving with inertia after the release, and springs back (Elastic) or stops (Clamped) at the
// content's edges. The normalised position is 0..1 on each axis (0: the content's left or bottom edge at the
// viewport's, 1: its right or top edge). OnValueChanged reports the normalised position in every frame in which
// the content, its size or the viewport changed.
//
// A new scroll view makes its own "Viewport" (a RectMask filling it, which clips the content and catches drags
// between items) and "Content" (a child of the viewport, stretched across the top, pivot at the top left);
// game code fills the content and sets its height. Both can be replaced. The content should be a direct child of
// the viewport.
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/NodeRef.h"
#include "platform/engine/UIEvent.h"

namespace quibb {

class UISystem;

class ScrollView : public Node {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    explicit ScrollView(std::string name = "ScrollView");
    ~ScrollView() override;

    Node* Viewport() const { return viewport_.Get(); }
    void SetViewport(Node* viewport) { viewport_ = viewport; }
    Node* Content() const { return content_.Get(); }
    void SetContent(Node* content) { content_ = content; }

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType Movement() const { return movement_; }
    void SetMovement(MovementType m) { movement_ = m; }
    // Seconds the content takes to spring back (Elastic).
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float s) { elasticity_ = s; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // Fraction of the speed kept after one second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    // Content units one notch of the mouse wheel moves the content.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }

    // A disabled scroll view takes no drags, stops moving and reports nothing.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const { return enabled_ && ActiveInHierarchy(); }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedAxis(x, 0); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedAxis(y, 1); }

    // Content units per second.
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // Add, replace or clear the listeners.
    UIEvent<Vec2>& OnValueChanged() { return onValueChanged_; }

    // Every scroll view alive, for the UI system's per-frame step.
    static const std::vector<ScrollView*>& All();

private:
    friend class UISystem;
    struct Bounds2 {
        Vec2 min{}, max{};
        Vec2 Size() const { return max - min; }
        bool operator==(const Bounds2&) const = default;
    };
    // The viewport's rect and the content's box in the viewport's local units; false when either is missing.
    bool ComputeBounds(const UISystem& ui, Bounds2& view, Bounds2& content) const;
    Vec2 CalculateOffset(const Bounds2& view, const Bounds2& content, Vec2 delta) const;
    void SetContentPosition(Vec2 p);
    void SetNormalizedAxis(float value, int axis);
    Vec2 Normalized(const Bounds2& view, const Bounds2& content) const;

    // Called by the UI system.
    void InitializePotentialDrag() { velocity_ = {}; }
    void BeginDrag(const UISystem& ui, Vec2 screen);
    void Drag(const UISystem& ui, Vec2 screen);
    void EndDrag() { dragging_ = false; }
    // The mouse wheel: the content moves by the notches (a turn away from the user shows what lies above), stops at
    // its edges and loses its inertia.
    void Scroll(const UISystem& ui, Vec2 notches);
    void Tick(const UISystem& ui, float dt);

    NodeRef<Node> viewport_;
    NodeRef<Node> content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 160;
    bool enabled_ = true;

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};

    bool hasPrevious_ = false;
    Vec2 prevPosition_{};
    Bounds2 prevView_{}, prevContent_{};
    UIEvent<Vec2> onValueChanged_;
};

}  // namespace quibb
