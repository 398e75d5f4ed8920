/*
 * Turns one frame's touch, wheel and key input into presses, clicks, drags, scrolls and text
 * edits, and answers ray, layout and drawing queries about the same scene. A touch is resolved to
 * the topmost graphic and then, by climbing its parents, to a press target and a scroll view; both
 * are kept as node references between frames until EndPress resets them. Rays and the draw list
 * share one walk of the scene, which rays reuse until the scene version changes. Process handles
 * touch, wheel and keys before Tick, so scroll views and button scales move on from the state this
 * frame's input left.
 */
#include "platform/engine/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/PlaneCollider.h"
#include "platform/engine/PointerClickHandler.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/TextInput.h"

namespace quibb {

namespace {

// Length within the screen plane, with z dropped: (3, 4, 9) gives 5. For a column of a
// local-to-screen matrix this is how many pixels one local unit covers.
float Length2(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Touching edges count as overlap, so a box ending at x = 10 overlaps one that starts at 10, and a
// box of zero width on the border is kept.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// A node that is itself a handler counts at once; a component has to be alive, active and enabled,
// the same test ExecuteClick makes before calling it.
bool HasClickHandler(Node& n) {
    if (dynamic_cast<PointerClickHandler*>(&n)) return true;
    for (auto& c : n.Components())
        if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<PointerClickHandler*>(c.get())) return true;
    return false;
}

// The node a press landing on `hit` belongs to: the nearest control at or above it, or the nearest node with a
// click handler.
Node* PressTarget(Node* hit) {
    for (Node* n = hit; n; n = n->Parent()) {
        // A destroyed node on the way up ends the search, so a press inside a subtree being torn
        // down does not fall through to a live control further up.
        if (n->IsDestroyed()) return nullptr;
        // Whether the control is interactable is not asked here: a disabled button still takes the
        // press instead of passing it to a control behind it in the tree.
        if (n->HasTrait(Node::TraitSelectable) || HasClickHandler(*n)) return n;
    }
    return nullptr;
}

// The search starts at the hit node itself and passes over disabled scroll views, so a drag inside
// a disabled inner list moves the enabled one around it.
ScrollView* DragTarget(Node* hit) {
    for (Node* n = hit; n; n = n->Parent()) {
        if (!n->HasTrait(Node::TraitScrollView)) continue;
        auto* sv = static_cast<ScrollView*>(n);
        if (sv->Enabled()) return sv;
    }
    return nullptr;
}

}  // namespace

// The node's widget first, then its components, as they come.
void UISystem::ExecuteClick(Node& n, const PointerEventData& data) {
    // The widget's own click listener may destroy the node. This weak reference shows that before
    // the handlers below touch n again.
    std::weak_ptr<void> life = n.Life();
    if (n.HasTrait(Node::TraitSelectable)) static_cast<Selectable&>(n).OnPointerClick(data);
    if (life.expired()) return;
    if (auto* h = dynamic_cast<PointerClickHandler*>(&n)) h->OnPointerClick(data);
    // Walked by index with the size read afresh, because a handler may add or remove components
    // and iterators into the list would not survive that.
    for (size_t i = 0; i < n.Components().size() && !life.expired(); ++i) {
        Behaviour* c = n.Components()[i].get();
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerClickHandler*>(c)) h->OnPointerClick(data);
    }
}

UISystem::UISystem(Engine& engine) : engine_(engine) {}

UISystem::~UISystem() = default;

// Climbs to the top of the tree and compares it with the two roots, so a node in a detached
// subtree is outside the scene whatever its own state.
bool UISystem::InScene(const Node& n) const {
    const Node* top = &n;
    while (top->Parent()) top = top->Parent();
    return top == &engine_.SceneRoot() || top == &engine_.PersistentRoot();
}

void UISystem::Collect(bool uiOnly) const {
    ++collections_;
    Node* roots[2] = {&engine_.SceneRoot(), &engine_.PersistentRoot()};
    walker_.Collect(engine_.GetScreen(), engine_.MainCamera(), roots, 2, uiOnly);
    // Read after the walk, so a version change made during the walk itself does not make the new
    // collection look outdated.
    collectedVersion_ = Node::SceneVersion();
}

// A collection for drawing holds every entry one for rays does, in the same order (rays skip what is drawn in
// world space), so either kind serves while the scene is as it was.
void UISystem::CollectForRays() const {
    if (collectedVersion_ != Node::SceneVersion()) Collect(true);
}

// ---- Rays ----

bool UISystem::ScreenToLocal(const Matrix4x4& m, Vec2 screen, Vec2& local) {
    // The columns are the local x axis, the local y axis and the origin in pixels, so screen = o +
    // local.x * u + local.y * v. This pair of equations is solved by determinants: u = (2, 0), v =
    // (0, 2), o = (100, 50) and screen (110, 60) give det 4 and local (5, 5).
    const Vec3 u = m.Column(0), v = m.Column(1), o = m.Column(3);
    const float det = u.x * v.y - u.y * v.x;
    // A determinant near zero means the node is squashed to a line or seen edge-on and has no
    // inverse. The caller's local is left untouched then.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    const float dx = screen.x - o.x, dy = screen.y - o.y;
    local = {(dx * v.y - dy * v.x) / det, (u.x * dy - u.y * dx) / det};
    return true;
}

// Flags and clip are tested before the matrix is inverted, and the graphic's own test comes last.
// The clip is compared in screen pixels but the rect in local units, which makes rotated graphics
// hit correctly.
bool UISystem::Hits(const SceneWalker::Entry& e, Vec2 pos) const {
    if (!e.ui || !e.raycastable) return false;
    if (e.clipped && !e.clip.Contains(pos)) return false;
    Vec2 local;
    if (!ScreenToLocal(e.toScreen, pos, local) || !e.rect.Contains(local)) return false;
    const Vec3 u = e.toScreen.Column(0), v = e.toScreen.Column(1);
    DrawContext ctx;
    ctx.alpha = e.alpha;
    ctx.pixelsPerUnit = {Length2(u), Length2(v)};
    ctx.referencePixelsPerUnit = e.referencePixelsPerUnit;
    return static_cast<const Graphic*>(e.node)->IsRaycastLocationValid(local, e.rect, ctx, alphaSource_);
}

void UISystem::RaycastAll(std::span<const Vec2> points, std::span<std::vector<UIHit>> out) const {
    for (size_t p = 0; p < points.size(); ++p) out[p].clear();
    CollectForRays();
    const auto& entries = walker_.Entries();
    const auto& sorted = walker_.Sorted();
    // Sorted runs bottom to top, so it is read backwards to list the topmost hit first. Testing
    // i-- > 0 lets the unsigned index end at zero without wrapping, also when the list is empty.
    for (size_t p = 0; p < points.size(); ++p)
        for (size_t i = sorted.size(); i-- > 0;) {
            const SceneWalker::Entry& e = entries[sorted[i].sequence];
            if (!Hits(e, points[p])) continue;
            // The name is copied into the hit, but node and graphic are plain pointers that do not
            // keep the node alive.
            out[p].push_back({e.node, static_cast<Graphic*>(e.node), e.node->Name(), e.node->Layer()});
        }
}

void UISystem::RaycastAll(Vec2 pos, std::vector<UIHit>& out) const {
    RaycastAll(std::span<const Vec2>(&pos, 1), std::span<std::vector<UIHit>>(&out, 1));
}

std::vector<UIHit> UISystem::RaycastAll(Vec2 pos) const {
    std::vector<UIHit> out;
    RaycastAll(pos, out);
    return out;
}

// Uses the same order and the same test as RaycastAll but stops at the first hit, so both agree on
// what is topmost.
Graphic* UISystem::TopHit(Vec2 pos) const {
    CollectForRays();
    const auto& entries = walker_.Entries();
    const auto& sorted = walker_.Sorted();
    for (size_t i = sorted.size(); i-- > 0;) {
        const SceneWalker::Entry& e = entries[sorted[i].sequence];
        if (Hits(e, pos)) return static_cast<Graphic*>(e.node);
    }
    return nullptr;
}

bool UISystem::IsPointerOverGameObject(Vec2 pos) const {
    return TopHit(pos) != nullptr;
}

bool UISystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(engine_.GetInput().PointerPosition());
}

// ---- Drawing ----

void UISystem::BuildDrawList(DrawList& out) const {
    out.Clear();
    // Collects even when the scene has not changed, unlike rays. Rays asked for afterwards can use
    // this walk until the scene changes.
    Collect(false);
    const Screen& screen = engine_.GetScreen();
    const Rect screenRect{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    const auto& entries = walker_.Entries();
    for (const SceneWalker::Key& key : walker_.Sorted()) {
        const SceneWalker::Entry& e = entries[key.sequence];
        const Vec3 u = e.toScreen.Column(0), v = e.toScreen.Column(1);
        const float lu = Length2(u), lv = Length2(v);
        // Written as a negated comparison so that a NaN length is skipped too.
        if (!(lu > 0) || !(lv > 0)) continue;  // seen edge-on, or scaled to nothing
        // Built in place and dropped again when it turns out not to be drawn: items are large.
        DrawItem& item = out.items.emplace_back();
        if (!FillItem(e, lu, lv, screenRect, item, walker_.WorldToScreen())) out.items.pop_back();
    }
}

void UISystem::PrepareDrawings(Node& root) {
    for (const NodeRef<Node>& r : preparations_)
        if (r == &root) return;
    preparations_.emplace_back(&root);
}

void UISystem::BuildPreparationList(Node& root, DrawList& out) const {
    out.Clear();
    // Uses its own walker, so the entries and version that rays rely on stay valid while a hidden
    // subtree is walked.
    prepareWalker_.CollectAsShown(engine_.GetScreen(), engine_.MainCamera(), root);
    const Screen& screen = engine_.GetScreen();
    const Rect screenRect{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    // Taken in walk order, not sorted: these items are made ready, not painted over one another.
    for (const SceneWalker::Entry& e : prepareWalker_.Entries()) {
        const Vec3 u = e.toScreen.Column(0), v = e.toScreen.Column(1);
        const float lu = Length2(u), lv = Length2(v);
        if (!(lu > 0) || !(lv > 0)) continue;
        DrawItem& item = out.items.emplace_back();
        if (!FillItem(e, lu, lv, screenRect, item, prepareWalker_.WorldToScreen(), false)) out.items.pop_back();
    }
}

bool UISystem::FillItem(const SceneWalker::Entry& e, float lu, float lv, const Rect& screenRect, DrawItem& item,
                        const Matrix4x4& worldToScreen, bool cull) const {
    const Vec3 u = e.toScreen.Column(0), v = e.toScreen.Column(1);
    item.node = e.node;
    item.sortingLayer = e.layer;
    item.sortingOrder = e.order;
    item.toScreen = e.toScreen;
    DrawContext ctx;
    ctx.alpha = e.alpha;
    ctx.pixelsPerUnit = {lu, lv};
    ctx.referencePixelsPerUnit = e.referencePixelsPerUnit;
    ctx.localToScreen = e.toScreen;
    ctx.worldToScreen = worldToScreen;
    // An item built without culling is one being prepared, and this tells the graphic or renderer
    // so.
    ctx.preparing = !cull;
    Rect local = e.rect;
    bool drawn;
    if (e.node->HasTrait(Node::TraitGraphic))
        drawn = static_cast<const Graphic*>(e.node)->BuildDrawItem(item, local, ctx);
    else
        drawn = static_cast<const Renderer*>(e.node)->BuildDrawItem(item, ctx);
    if (!drawn) return false;
    const bool text = item.kind == DrawKind::Text;
    // Text may overflow an empty rect; everything else needs an area.
    if (local.w < 0 || local.h < 0 || (!text && (local.w == 0 || local.h == 0))) return false;

    // The item is stored as an unrotated rect around its transformed centre plus an angle. With lu
    // = 2, a local width of 50 and a centre at x = 300, the rect starts at 250 and is 100 wide.
    const Vec3 c = e.toScreen.MultiplyPoint({local.x + local.w / 2, local.y + local.h / 2, 0});
    const float w = lu * local.w, h = lv * local.h;
    // A negative determinant means the axes are mirrored, which an angle alone cannot express. The
    // x axis is turned round and flipX toggled instead: a scale of (-1, 1) gives angle 0 and a
    // flip, where the raw axis would give half a turn. A scale of (1, -1) becomes half a turn plus
    // the flip, which is upside down.
    const bool mirrored = u.x * v.y - u.y * v.x < 0;
    const Vec3 ux = mirrored ? -u : u;
    item.rect = {c.x - w / 2, c.y - h / 2, w, h};
    item.rotation = ux.y == 0 && ux.x > 0 ? 0.0f : std::atan2(ux.y, ux.x) * Mathf::Rad2Deg;
    // Rounding noise from the matrix snaps to exactly 0, so an upright item is not treated as
    // slightly rotated.
    if (std::fabs(item.rotation) < 1e-4f) item.rotation = 0;
    if (mirrored) item.flipX = !item.flipX;

    const Rect box = SceneWalker::ScreenBox(e.toScreen, local);
    // Text is exempt because its glyphs may reach the screen from a rect that lies outside it.
    if (cull && !text && !Overlaps(box, screenRect)) return false;
    if (e.clipped) {
        if (cull && !Overlaps(box, e.clip)) return false;
        // The clip is recorded with culling off as well, so a prepared item still carries it.
        item.clipped = true;
        item.clip = e.clip;
    }
    return true;
}

const DrawList& UISystem::BuildDrawList() {
    BuildDrawList(drawList_);
    return drawList_;
}

// ---- Layout ----

bool UISystem::NodeGeometry(const Node& node, Matrix4x4& localToScreen, Rect& localRect) const {
    const SceneWalker::State s = SceneWalker::Locate(engine_.GetScreen(), engine_.MainCamera(), node);
    if (s.ui) {
        localToScreen = s.m;
        localRect = s.rect;
    } else {
        // A UI node's matrix already ends in screen pixels; a world node's ends in world space and
        // still has to go through the camera.
        localToScreen = engine_.MainCamera().WorldToScreenMatrix() * s.m;
        if (node.HasTrait(Node::TraitRenderer))
            localRect = static_cast<const Renderer&>(node).LocalRect();
        else if (dynamic_cast<const PlaneCollider*>(&node))
            localRect = {-PlaneCollider::Size / 2, -PlaneCollider::Size / 2, PlaneCollider::Size, PlaneCollider::Size};
        else if (node.HasTrait(Node::TraitGraphic))
            localRect = s.rect;
        else
            localRect = {};
    }
    const Vec3 u = localToScreen.Column(0), v = localToScreen.Column(1);
    const float det = u.x * v.y - u.y * v.x;
    // The same limit as in ScreenToLocal. The matrix and rect are filled in before this test, so
    // they can be used even when the result is false.
    return std::isfinite(det) && std::fabs(det) >= 1e-12f;
}

Rect UISystem::ScreenRectOf(const Node& node) const {
    Matrix4x4 m;
    Rect r;
    // The result is ignored on purpose: a flattened node still has a position, and its box comes
    // out as a line or a point.
    NodeGeometry(node, m, r);
    return SceneWalker::ScreenBox(m, r);
}

Rect UISystem::LocalRectOf(const Node& node) const {
    Matrix4x4 m;
    Rect r;
    NodeGeometry(node, m, r);
    return r;
}

bool UISystem::ScreenPointToLocalPoint(const Node& node, Vec2 screenPos, Vec2& local) const {
    Matrix4x4 m;
    Rect r;
    return NodeGeometry(node, m, r) && ScreenToLocal(m, screenPos, local);
}

// ---- Events ----

void UISystem::SetFocus(TextInput* input) {
    TextInput* old = focused_.Get();
    if (old == input) return;
    // Changed before the listeners run, so an end-edit listener that calls SetFocus sees the new
    // state and the old input's edit is not ended a second time.
    focused_ = input;
    if (old) {
        old->SetFocusedLook(false);
        // A copy, since a listener may change the input's text or destroy the input while later
        // listeners still have to get the value.
        const std::string text = old->Text();
        old->OnEndEdit().Invoke(text);
    }
    // An end-edit listener may have moved the focus again.
    if (input && focused_.Get() == input) input->SetFocusedLook(true);
}

// Shared by a release, a cancel and a new press that finds the last one unfinished. EndDrag goes
// to the scroll view just when BeginDrag was called, not for a mere candidate. With no touch in
// progress this changes nothing.
void UISystem::EndPress() {
    if (Node* p = press_.Get(); p && p->HasTrait(Node::TraitSelectable)) static_cast<Selectable*>(p)->pressed_ = false;
    if (ScrollView* d = drag_.Get(); d && dragging_) d->EndDrag();
    press_.Reset();
    drag_.Reset();
    touching_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
}

void UISystem::ProcessTouch(Vec2 pos, int phase) {
    switch (static_cast<TouchPhase>(phase)) {
        case TouchPhase::Began: {
            if (touching_) EndPress();  // the release of the last touch never came
            touching_ = true;
            dragging_ = false;
            eligibleForClick_ = true;
            pressPosition_ = pos;
            // One hit serves both searches: for a button inside a list, the button becomes the
            // press target while the list waits as the drag candidate.
            Graphic* hit = TopHit(pos);
            Node* target = PressTarget(hit);
            ScrollView* drag = DragTarget(hit);
            if (TextInput* f = focused_.Get(); f && f != target) SetFocus(nullptr);
            press_ = target;
            drag_ = drag;
            if (drag) drag->InitializePotentialDrag();
            if (target && target->HasTrait(Node::TraitSelectable) && press_.Get()) {
                auto* s = static_cast<Selectable*>(target);
                s->pressed_ = true;
                // Pressed again while still easing back: it is animated once, not once per press.
                if (auto* b = dynamic_cast<Button*>(s);
                    b && std::none_of(animating_.begin(), animating_.end(), [&](auto& ref) { return ref == b; }))
                    animating_.emplace_back(b);
                // Called last, when press_, drag_ and pressed_ are set, so code it runs sees the
                // touch in its full state.
                s->OnPointerDown(*this);
            }
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // Moves without a recorded press, such as those after a cancel, are ignored.
            if (!touching_) break;
            ScrollView* d = drag_.Get();
            if (!d || !d->IsActiveAndEnabled()) break;
            // Measured from the press point, with the limit included: at the default of 10 pixels
            // a move of (6, 8) starts the drag and (6, 7) does not. A scroll view that is itself
            // the press target keeps its press.
            if (!dragging_ && (pos - pressPosition_).Length() >= dragThreshold_) {
                dragging_ = true;
                // The touch is a drag now: the control under it does not click.
                if (Node* p = press_.Get(); p && p != d) {
                    if (p->HasTrait(Node::TraitSelectable)) static_cast<Selectable*>(p)->pressed_ = false;
                    press_.Reset();
                    eligibleForClick_ = false;
                }
                // The frame that crosses the threshold calls BeginDrag and then Drag at the same
                // point, so the distance covered before it is not part of the drag.
                d->BeginDrag(*this, pos);
            }
            if (dragging_) d->Drag(*this, pos);
            break;
        }
        case TouchPhase::Ended: {
            if (!touching_) break;
            Node* pressed = press_.Get();
            // Worked out before EndPress, which clears both the press and the eligibility it
            // reads. The release is resolved like the press, so letting go over another child of
            // the same button still clicks.
            const bool click = pressed && eligibleForClick_ && PressTarget(TopHit(pos)) == pressed;
            EndPress();
            // Runs after the touch state is reset, so a listener finds no press in progress.
            // EndPress leaves pressPosition_ alone, and it is still valid here.
            if (click) ExecuteClick(*pressed, {pos, pressPosition_});
            break;
        }
        case TouchPhase::Canceled:
            EndPress();
            break;
    }
}

void UISystem::ProcessScroll(Vec2 pos, Vec2 notches) {
    // The same lookup a drag uses, so the wheel turns the scroll view that a drag from this point
    // would move.
    ScrollView* target = DragTarget(TopHit(pos));
    if (target && target->IsActiveAndEnabled() && InScene(*target)) target->Scroll(*this, notches);
}

void UISystem::ProcessKeys(Input& input) {
    TextInput* f = focused_.Get();
    if (!f) return;
    // An input that was disabled or left the scene while being edited ends its edit here,
    // listeners included, and this frame's keys are dropped.
    if (!f->IsInteractable() || !InScene(*f)) {
        SetFocus(nullptr);
        return;
    }
    if (!input.TypedText().empty()) f->Type(input.TypedText());
    // Focus is read again after each step because typing may run listeners that move it. Text goes
    // before Backspace: "ab" typed in the same frame as a Backspace leaves "a".
    if ((f = focused_.Get()) && input.GetKeyDown(Key::Backspace)) f->Backspace();
    // Enter comes last, so the end-edit listeners get the text typed in this frame.
    if (focused_.Get() && input.GetKeyDown(Key::Enter)) SetFocus(nullptr);
}

void UISystem::Tick(float dt) {
    tickList_.clear();
    // References are copied first because a scroll view's tick may run listeners that create or
    // destroy scroll views, which would change the list being walked.
    for (ScrollView* sv : ScrollView::All()) tickList_.emplace_back(sv);
    for (auto& ref : tickList_) {
        ScrollView* sv = ref.Get();
        if (sv && sv->IsActiveAndEnabled() && InScene(*sv)) sv->Tick(*this, dt);
    }
    tickList_.clear();

    for (auto& ref : animating_) {
        Button* b = ref.Get();
        if (!b) continue;
        const float pressedScale = static_cast<Selectable*>(b)->PressedScale();
        // A button that stops being interactable while held eases back to full size without
        // waiting for the release.
        const float target = b->pressed_ && b->IsInteractable() ? pressedScale : 1.0f;
        // The whole way between full and pressed size takes PressDuration: with a pressed scale of
        // 0.9, half that time moves it by 0.05. The lower bound keeps the speed above zero when
        // the pressed scale is 1.
        const float speed = std::max(std::fabs(1 - pressedScale), 1e-3f) / Button::PressDuration;
        const float s = b->visualScale_;
        // Clamped at the target, so the scale lands on exactly 1 and the equality test below can
        // drop the button.
        Node::Assign(b->visualScale_, s < target ? std::min(target, s + speed * dt) : std::max(target, s - speed * dt));
    }
    // A held button stays listed after reaching its pressed size, since its release still has to
    // be animated.
    std::erase_if(animating_, [](const NodeRef<Button>& ref) {
        Button* b = ref.Get();
        return !b || (!b->pressed_ && b->visualScale_ == 1.0f);
    });
}

void UISystem::Process(Input& input) {
    if (input.TouchCount() > 0) {
        const Touch& t = input.GetTouch(0);
        ProcessTouch(t.position, static_cast<int>(t.phase));
    }
    if (input.ScrollDelta() != Vec2{}) ProcessScroll(input.PointerPosition(), input.ScrollDelta());
    // After the touch, so a press that moved the focus in this frame also decides where this
    // frame's text goes.
    ProcessKeys(input);
    Tick(engine_.GetTime().deltaTime);
}

}  // namespace quibb
