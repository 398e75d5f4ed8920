/*
 * Keeps a content node's position in step with drags, wheel turns, inertia and requested
 * normalised positions. ComputeBounds measures viewport and content in the viewport's units, and
 * CalculateOffset turns these boxes into the correction that brings the content back to an edge.
 * BeginDrag must come before Drag, which does nothing otherwise. Drag only places the content;
 * Tick derives the velocity from that movement, and after EndDrag the same velocity carries the
 * content on. Tick also reports changes, so moves made between two ticks arrive as one report.
 */
#include "platform/engine/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/UISystem.h"

namespace quibb {

namespace {

// A function-local static is built on first use, so a scroll view constructed during static
// initialisation still finds the list ready.
std::vector<ScrollView*>& Registry() {
    static std::vector<ScrollView*> all;
    return all;
}

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// How far the content follows a pull past its edge: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would make the division below divide by zero.
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it: in a view of 500, a pull of 100 gives (1 - 1
    // / 1.11) * 500, about 49.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring: velocity carries over between calls, so the caller must keep it. dt
// must be above zero, because the overshoot branch divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) by a polynomial, which stays between 0 and 1 for a long frame too.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target; stopping there with zero velocity prevents
    // oscillation.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

}  // namespace

// This is the live list: creating or destroying a scroll view while iterating over it invalidates
// the iterators.
const std::vector<ScrollView*>& ScrollView::All() {
    return Registry();
}

ScrollView::ScrollView(std::string name) : Node(std::move(name)) {
    AddTrait(TraitScrollView);
    Registry().push_back(this);
    RectMask& viewport = AddChild<RectMask>("Viewport");
    viewport.SetAnchorMin({0, 0});
    viewport.SetAnchorMax({1, 1});
    viewport.SetSizeDelta({0, 0});
    viewport.SetColor(quibb::Color::Clear());
    Node& content = viewport.AddChild<Node>("Content");
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0, 1});
    content.SetSizeDelta({0, 0});
    viewport_ = &viewport;
    content_ = &content;
}

ScrollView::~ScrollView() {
    std::erase(Registry(), this);
}

// Disabling in mid-drag ends that drag for good; after enabling again, Drag ignores the pointer
// until a new BeginDrag.
void ScrollView::SetEnabled(bool on) {
    if (!on) {
        velocity_ = {};
        dragging_ = false;
    }
    enabled_ = on;
}

bool ScrollView::ComputeBounds(const UISystem& ui, Bounds2& view, Bounds2& content) const {
    Node* vp = viewport_.Get();
    Node* ct = content_.Get();
    if (!vp || !ct) return false;
    Matrix4x4 vm, cm;
    // The type needs its namespace here, since Node's own Rect() hides the name.
    quibb::Rect vr, cr;
    if (!ui.NodeGeometry(*vp, vm, vr) || !ui.NodeGeometry(*ct, cm, cr)) return false;
    view = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
    const float inf = std::numeric_limits<float>::infinity();
    Vec2 lo{inf, inf}, hi{-inf, -inf};
    for (Vec2 c :
         {Vec2{cr.x, cr.y}, Vec2{cr.x + cr.w, cr.y}, Vec2{cr.x, cr.y + cr.h}, Vec2{cr.x + cr.w, cr.y + cr.h}}) {
        // Each corner goes from content units to the screen and back into viewport units, so the
        // box stays right when the content is scaled or turned relative to the viewport.
        const Vec3 onScreen = cm.MultiplyPoint(c);
        Vec2 p;
        if (!UISystem::ScreenToLocal(vm, onScreen.XY(), p)) return false;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot, so a short list
    // rests at its pivot's side.
    const Vec2 pivot = ct->Rect().pivot;
    // With a view of 0..500, content at 300..500 and pivot 1, excess is 300, the centre moves from
    // 400 to 250 and the box becomes 0..500. It then matches the view, so no correction arises.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Axis(view.Size(), axis) - (Axis(hi, axis) - Axis(lo, axis));
        if (excess <= 0) continue;
        const float centre = (Axis(lo, axis) + Axis(hi, axis)) / 2 - excess * (Axis(pivot, axis) - 0.5f);
        const float half = Axis(view.Size(), axis) / 2;
        SetAxis(lo, axis, centre - half);
        SetAxis(hi, axis, centre + half);
    }
    content = {lo, hi};
    return true;
}

// Returns what must be added, after a move by delta, to close a gap at an edge. With a view of
// 0..500 and content moved to 20..1020, minOffset is -20 and the content goes back by 20. Gaps up
// to 0.001 count as rounding error.
Vec2 ScrollView::CalculateOffset(const Bounds2& view, const Bounds2& content, Vec2 delta) const {
    Vec2 offset{};
    if (movement_ == MovementType::Unrestricted) return offset;
    const Vec2 lo = content.min + delta, hi = content.max + delta;
    if (horizontal_) {
        const float minOffset = view.min.x - lo.x, maxOffset = view.max.x - hi.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        const float minOffset = view.min.y - lo.y, maxOffset = view.max.y - hi.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// An axis that is switched off keeps its current value; a position with a NaN or infinite part is
// dropped whole.
void ScrollView::SetContentPosition(Vec2 p) {
    Node* ct = content_.Get();
    if (!ct) return;
    const Vec2 current = ct->AnchoredPosition();
    if (!horizontal_) p.x = current.x;
    if (!vertical_) p.y = current.y;
    if (std::isfinite(p.x) && std::isfinite(p.y)) ct->SetAnchoredPosition(p);
}

// With 1000 units hidden and the content's lower edge 400 below the view's, the result is 0.4.
// Content pulled past an edge gives values outside 0..1. With nothing hidden there is no ratio, so
// the result is 0 or 1.
Vec2 ScrollView::Normalized(const Bounds2& view, const Bounds2& content) const {
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
        float v;
        if (hidden <= 0 || Mathf::Approximately(hidden, 0, 1e-4f))
            v = Axis(view.min, axis) > Axis(content.min, axis) ? 1.0f : 0.0f;
        else
            v = (Axis(view.min, axis) - Axis(content.min, axis)) / hidden;
        SetAxis(out, axis, v);
    }
    return out;
}

Vec2 ScrollView::NormalizedPosition() const {
    Engine* engine = Engine::TryGet();
    Bounds2 view, content;
    if (!engine || !ComputeBounds(engine->UI(), view, content)) return {};
    return Normalized(view, content);
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

// The inverse of Normalized: finds where the content's lower edge must lie and shifts the position
// by the difference. With view.min 0, 1000 hidden and value 0.4, that edge goes to -400. The value
// is not clamped, and an axis closed to dragging can still be set.
void ScrollView::SetNormalizedAxis(float value, int axis) {
    Engine* engine = Engine::TryGet();
    Node* ct = content_.Get();
    Bounds2 view, content;
    if (!engine || !ct || !std::isfinite(value) || !ComputeBounds(engine->UI(), view, content)) return;
    const float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
    const float contentMin = Axis(view.min, axis) - value * hidden;
    Vec2 pos = ct->AnchoredPosition();
    const float target = Axis(pos, axis) + contentMin - Axis(content.min, axis);
    if (std::fabs(Axis(pos, axis) - target) > 0.01f) {
        SetAxis(pos, axis, target);
        ct->SetAnchoredPosition(pos);
        SetAxis(velocity_, axis, 0);
    }
}

void ScrollView::BeginDrag(const UISystem& ui, Vec2 screen) {
    Node* vp = viewport_.Get();
    Node* ct = content_.Get();
    if (!vp || !ct) return;
    pointerStart_ = {};
    ui.ScreenPointToLocalPoint(*vp, screen, pointerStart_);
    // Drag works from these two starting points, not from the last event, so rounding errors do
    // not add up.
    contentStart_ = ct->AnchoredPosition();
    dragging_ = true;
}

void ScrollView::Drag(const UISystem& ui, Vec2 screen) {
    Node* vp = viewport_.Get();
    Node* ct = content_.Get();
    Vec2 local;
    if (!dragging_ || !vp || !ct || !ui.ScreenPointToLocalPoint(*vp, screen, local)) return;
    Bounds2 view, content;
    if (!ComputeBounds(ui, view, content)) return;
    Vec2 position = contentStart_ + (local - pointerStart_);
    // The bounds were measured at the current position, so delta is the step from there, not from
    // contentStart_.
    const Vec2 offset = CalculateOffset(view, content, position - ct->AnchoredPosition());
    position = position + offset;
    // The position now lies exactly at the edge; subtracting the damped offset lets it go part of
    // the way past again.
    if (movement_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.Size().y);
    }
    SetContentPosition(position);
}

void ScrollView::Scroll(const UISystem& ui, Vec2 notches) {
    Node* ct = content_.Get();
    Bounds2 view, content;
    if (!ct || dragging_ || !ComputeBounds(ui, view, content)) return;
    // Content positions grow upwards and to the right: a turn away from the user moves the content down.
    const Vec2 from = ct->AnchoredPosition();
    Vec2 position = from + Vec2{-notches.x, -notches.y} * scrollSensitivity_;
    // Within the edges: a content pulled past one is brought back to it (an elastic list does not bounce).
    position = position + CalculateOffset(view, content, position - from);
    velocity_ = {};
    SetContentPosition(position);
}

void ScrollView::Tick(const UISystem& ui, float dt) {
    Node* ct = content_.Get();
    Bounds2 view, content;
    if (!ct || !ComputeBounds(ui, view, content)) return;
    // With no time passed nothing moves, but changes made elsewhere are still reported below.
    if (dt > 0) {
        const Vec2 offset = CalculateOffset(view, content, {});
        if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
            Vec2 position = ct->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float speed = Axis(velocity_, axis);
                if (movement_ == MovementType::Elastic && Axis(offset, axis) != 0) {
                    const float from = Axis(position, axis);
                    // The spring starts with the speed the content already has, so a fling runs a
                    // little past the edge before it returns.
                    SetAxis(position, axis, SmoothDamp(from, from + Axis(offset, axis), speed, elasticity_, dt));
                    if (std::fabs(speed) < 1) speed = 0;
                } else if (inertia_) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // 0.135, a speed of 1000 is 135 after one second.
                    speed *= std::pow(decelerationRate_, dt);
                    // The decay alone would never reach zero, and the content would creep on.
                    if (std::fabs(speed) < 1) speed = 0;
                    SetAxis(position, axis, Axis(position, axis) + speed * dt);
                } else {
                    speed = 0;
                }
                SetAxis(velocity_, axis, speed);
            }
            if (movement_ == MovementType::Clamped)
                position = position + CalculateOffset(view, content, position - ct->AnchoredPosition());
            SetContentPosition(position);
            // Measured again so that the comparison and the report below use the new position.
            ComputeBounds(ui, view, content);
        }
        if (dragging_ && inertia_) {
            // Must run before prevPosition_ is overwritten. The blend smooths uneven pointer
            // movement: at 60 frames a second, each frame takes over a sixth of the difference.
            const Vec2 fresh = (ct->AnchoredPosition() - prevPosition_) / dt;
            velocity_ = velocity_ + (fresh - velocity_) * std::min(1.0f, dt * 10);
        }
    }
    // The first tick reports even if nothing moved. The new state is stored before Invoke, so a
    // move made by a listener counts as a change in the next tick.
    if (!hasPrevious_ || view != prevView_ || content != prevContent_ || ct->AnchoredPosition() != prevPosition_) {
        hasPrevious_ = true;
        prevView_ = view;
        prevContent_ = content;
        prevPosition_ = ct->AnchoredPosition();
        onValueChanged_.Invoke(Normalized(view, content));
    }
}

}  // namespace quibb
