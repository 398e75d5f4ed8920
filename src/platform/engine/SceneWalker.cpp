/*
 * Flattens a node tree into drawable entries by handing a State down by value: Step derives a
 * node's state from its parent's, and Walk records an entry from it and passes the state on to the
 * children. Collect walks several roots and then sorts small keys that index the entries.
 * CollectAsShown walks one subtree, starting from the state that Locate rebuilds through its
 * ancestors. Both set the screen, camera and world-to-screen matrix before walking, because Walk
 * reads them from the members.
 */
#include "platform/engine/SceneWalker.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/SortingLayers.h"

namespace quibb {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Rects that do not overlap give a zero size, never a negative one: {0,0,10,10} with {20,0,5,5}
// gives {20,0,0,5}.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
// parent * TRS, the short way for the usual node that is not rotated.
Matrix4x4 Local(const Matrix4x4& parent, Vec3 pos, Vec3 euler, Vec3 scale) {
    if (euler == Vec3{}) return parent.TimesTranslateScale(pos, scale);
    return parent * Matrix4x4::TRS(pos, euler, scale);
}
}  // namespace

Rect SceneWalker::ScreenBox(const Matrix4x4& m, const Rect& r) {
    // Starting from inverted infinities lets the first corner set all four bounds. All corners are
    // needed, since a rotation or negative scale can make any of them the extreme one.
    const float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    for (Vec3 c : {Vec3{r.x, r.y}, Vec3{r.x + r.w, r.y}, Vec3{r.x, r.y + r.h}, Vec3{r.x + r.w, r.y + r.h}}) {
        const Vec3 p = m.MultiplyPoint(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// When it returns false, out is left untouched. With layoutOnly it cannot return false, which is
// why Locate ignores the result.
bool SceneWalker::Step(const Screen& screen, const Camera& camera, const State& parent, const Node& node,
                       bool layoutOnly, State& out) {
    if (!layoutOnly && (!node.ActiveSelf() || node.IsDestroyed())) return false;
    const Canvas* canvas = node.GetCanvas();
    if (canvas && !canvas->Enabled() && !layoutOnly) return false;
    out = parent;

    Vec3 scale = node.LocalScale();
    const Selectable* selectable =
        node.HasTrait(Node::TraitSelectable) ? static_cast<const Selectable*>(&node) : nullptr;
    if (selectable) scale = scale * selectable->VisualScale();

    const RectTransform& rt = node.Rect();
    if (canvas && !parent.ui) {
        // A root canvas covers the camera's viewport, in reference units; its own transform is not used.
        const Rect px = camera.PixelRect();
        // With a viewport of 1920x1080 at the origin and k = 1.5, the rect is
        // {-640,-360,1280,720}, and m takes its lower left corner to pixel (0,0).
        const float k = canvas->Scaler().ScaleFactor(screen.Size());
        const Vec2 size{px.w / k, px.h / k};
        out.ui = true;
        out.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
        out.m = Matrix4x4::Translate({px.x + px.w / 2, px.y + px.h / 2, 0}) * Matrix4x4::Scale({k, k, 1});
        out.layer = SortingLayers::IndexOf(canvas->SortingLayer());
        out.order = canvas->SortingOrder();
        out.canvasRays = canvas->ReceivesRays();
        out.clipped = false;
        out.referencePixelsPerUnit = canvas->Scaler().referencePixelsPerUnit;
    } else if (parent.ui) {
        // Anchors are fractions of the parent's rect and sizeDelta is added to the span between
        // them. In a parent {-640,-360,1280,720}, anchors 0 to 1 with sizeDelta (-20,-20) and
        // pivot 0.5 give the rect {-630,-350,1260,700}, centred on the parent when
        // anchoredPosition is zero.
        const Vec2 pmin{parent.rect.x, parent.rect.y}, psize{parent.rect.w, parent.rect.h};
        const Vec2 aMin = pmin + Mul(rt.anchorMin, psize), aMax = pmin + Mul(rt.anchorMax, psize);
        const Vec2 size = (aMax - aMin) + rt.sizeDelta;
        const Vec2 pos = aMin + Mul(aMax - aMin, rt.pivot) + rt.anchoredPosition;
        out.rect = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
        out.m = Local(parent.m, {pos.x, pos.y, 0}, node.LocalEulerAngles(), scale);
        if (canvas) {
            // A nested canvas replaces the inherited ray flag rather than combining with it, while
            // sorting stays inherited unless overridden.
            out.canvasRays = canvas->ReceivesRays();
            if (canvas->OverrideSorting()) {
                out.layer = SortingLayers::IndexOf(canvas->SortingLayer());
                out.order = canvas->SortingOrder();
            }
        }
    } else {
        out.m = Local(parent.m, node.LocalPosition(), node.LocalEulerAngles(), scale);
        out.rect = {-rt.pivot.x * rt.sizeDelta.x, -rt.pivot.y * rt.sizeDelta.y, rt.sizeDelta.x, rt.sizeDelta.y};
    }

    if (const CanvasGroup* g = node.GetCanvasGroup()) {
        out.alpha *= g->Alpha();
        out.raycasts = out.raycasts && g->BlocksRaycasts();
        out.interactable = out.interactable && g->Interactable();
    }
    // Must follow the group step, so that a group on this same node already counts. The dimmed
    // alpha is inherited by the children too.
    if (selectable && !(selectable->Interactable() && out.interactable)) out.alpha *= selectable->DisabledAlpha();
    return true;
}

void SceneWalker::Walk(Node& node, const State& parent, bool uiOnly, bool asShown) {
    State s;
    // Step skips its destroyed check in layout mode, so it is made here.
    if (asShown && node.IsDestroyed()) return;
    if (!Step(*screen_, *camera_, parent, node, asShown, s)) return;

    // Filled in place: an entry is large, and most nodes add none.
    Entry* e = nullptr;
    if (node.HasTrait(Node::TraitGraphic)) {
        const auto& g = static_cast<const Graphic&>(node);
        if (g.Enabled() && (s.ui || !uiOnly)) {
            e = &entries_.emplace_back();
            e->ui = s.ui;
            if (s.ui) {
                e->raycastable = g.RaycastTarget() && s.raycasts && s.canvasRays;
                e->layer = s.layer;
                e->order = s.order;
                e->toScreen = s.m;
            } else {
                e->layer = SortingLayers::IndexOf(g.SortingLayer());
                e->order = g.SortingOrder();
                e->toScreen = worldToScreen_ * s.m;
            }
            e->rect = s.rect;
        }
    } else if (node.HasTrait(Node::TraitRenderer) && !uiOnly) {
        const auto& r = static_cast<const Renderer&>(node);
        if (r.Enabled()) {
            e = &entries_.emplace_back();
            // A renderer sorts by its own layer and order even under a canvas, where a graphic
            // takes the canvas's.
            e->layer = SortingLayers::IndexOf(r.SortingLayer());
            e->order = r.SortingOrder();
            e->toScreen = s.ui ? s.m : worldToScreen_ * s.m;
            e->rect = r.LocalRect();
        }
    }
    // The entry is completed before the children are walked, because their additions can
    // reallocate entries_ and leave e dangling.
    if (e) {
        e->node = &node;
        e->sequence = static_cast<uint32_t>(entries_.size() - 1);
        e->alpha = s.alpha;
        e->referencePixelsPerUnit = s.ui ? s.referencePixelsPerUnit : 1.0f;
        e->clipped = s.clipped;
        e->clip = s.clip;
    }

    // Done after the entry took its clip, so a clipper is cut by those above it but not by itself.
    // The clip is an upright screen box, so a rotated clipper clips to its bounding box.
    if (node.HasTrait(Node::TraitClipper) && s.ui) {
        const Rect box = ScreenBox(s.m, s.rect);
        s.clip = s.clipped ? Intersect(s.clip, box) : box;
        s.clipped = true;
    }
    // Index loop: the walk never changes the tree, but keep it cheap.
    const auto& children = node.Children();
    // asShown is not passed on, so hidden descendants are still left out.
    for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], s, uiOnly);
}

void SceneWalker::Collect(const Screen& screen, const Camera& camera, Node* const* roots, int rootCount, bool uiOnly) {
    entries_.clear();
    screen_ = &screen;
    camera_ = &camera;
    worldToScreen_ = camera.WorldToScreenMatrix();
    const State top;
    for (int i = 0; i < rootCount; ++i)
        if (roots[i]) Walk(*roots[i], top, uiOnly);
    // Sort small keys, not the entries; most of the scene usually comes in order already.
    order_.clear();
    order_.reserve(entries_.size());
    for (const Entry& e : entries_) order_.push_back({e.layer, e.order, e.sequence});
    // The sequence breaks ties, so equal layers and orders keep tree order although std::sort is
    // not stable. Keys (0,0,0), (0,5,1), (0,0,2) end up in sequence 0, 2, 1.
    const auto before = [](const Key& a, const Key& b) {
        return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
    };
    if (!std::is_sorted(order_.begin(), order_.end(), before)) std::sort(order_.begin(), order_.end(), before);
}

void SceneWalker::CollectAsShown(const Screen& screen, const Camera& camera, Node& root) {
    entries_.clear();
    // Old keys would index entries that are gone, so Sorted() is empty after this call.
    order_.clear();
    screen_ = &screen;
    camera_ = &camera;
    worldToScreen_ = camera.WorldToScreenMatrix();
    // Groups above root still affect alpha and rays, but Locate applies no clippers, so the walk
    // starts unclipped.
    const State parent = root.Parent() ? Locate(screen, camera, *root.Parent()) : State{};
    Walk(root, parent, false, true);
}

SceneWalker::State SceneWalker::Locate(const Screen& screen, const Camera& camera, const Node& node) {
    // Parents first: collect the chain from the root down.
    const Node* chain[256];
    int depth = 0;
    std::vector<const Node*> deep;
    // Runs from the node upwards, so whatever exceeds the array is nearest the root and must be
    // replayed first. For 258 nodes the order is deep[1], deep[0], then chain[255] down to
    // chain[0].
    for (const Node* n = &node; n; n = n->Parent()) {
        if (depth < 256)
            chain[depth++] = n;
        else
            deep.push_back(n);
    }
    State s;
    State next;
    for (auto it = deep.rbegin(); it != deep.rend(); ++it) {
        Step(screen, camera, s, **it, true, next);
        s = next;
    }
    for (int i = depth - 1; i >= 0; --i) {
        Step(screen, camera, s, *chain[i], true, next);
        s = next;
    }
    return s;
}

}  // namespace quibb
