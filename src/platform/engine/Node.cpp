/*
 * Runs the node tree: ownership, ending of life, lookup by name, and positions worked out along
 * the parent chain. A parent owns its children through unique_ptr, while parent_ is a plain
 * pointer back that Adopt and Detach keep in step. Ending a life comes in two stages: marking
 * stops the node, its components and its subtree at once, and the memory is released later.
 * Structural changes call TreeChanged, which outdates the cached active answers, while changes of
 * order or attachments only move the scene version.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"

namespace quibb {

void Behaviour::MarkDestroyed() {
    destroyed_ = true;
    EndLife();
    if (registered_)
        if (Engine* engine = Engine::TryGet()) engine->ComponentDestroyed();
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->ActiveInHierarchy();
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    Engine* engine = Engine::TryGet();
    for (auto& c : components_) {
        // Components that Node::MarkDestroyed has handled already had their OnDestroy, and the
        // flag keeps it from running twice.
        if (!c->destroyed_) {
            c->MarkDestroyed();
            c->OnDestroy();
        }
        if (engine && c->registered_) engine->ForgetComponent(*c);
    }
    // Freed before the end of the frame (its owner was not the engine): the engine must not free it again.
    if (engine && destroyed_) engine->ForgetNode(*this);
    // Children go first so that their destructors still see a valid parent chain.
    children_.clear();
}

bool Node::ActiveInHierarchy() const {
    // A new node starts at version 0 while the counter starts at 1, so its first call always
    // computes. The recursion refreshes the ancestors it reaches, and siblings asked next stop at
    // the parent's cached answer.
    if (activeVersion_ != hierarchyVersion_) {
        activeInHierarchy_ = active_ && !destroyed_ && (!parent_ || parent_->ActiveInHierarchy());
        activeVersion_ = hierarchyVersion_;
    }
    return activeInHierarchy_;
}

void Node::Adopt(std::unique_ptr<Node> child) {
    child->parent_ = this;
    TreeChanged();
    children_.push_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    TreeChanged();
    return owned;
}

// Compacts the list in place: from A, B, C, D with B and D marked, A and C stay and B and D move
// to gone. Nothing is destroyed until children_ is consistent again, because node destructors run
// component code. Before the first marked child a pointer is moved onto itself, which unique_ptr
// tolerates.
void Node::RemoveFreedChildren() {
    std::vector<std::unique_ptr<Node>> gone;
    auto kept = children_.begin();
    for (auto& c : children_) {
        if (c->freeing_) {
            c->freeing_ = false;
            c->parent_ = nullptr;
            TreeChanged();
            gone.push_back(std::move(c));
        } else {
            *kept++ = std::move(c);
        }
    }
    children_.erase(kept, children_.end());
    // Freed in their order among the children, as one by one.
    for (auto& g : gone) g.reset();
}

void Node::SetParent(Node& newParent) {
    // Returning here keeps the sibling position; a real move appends the node as the last child.
    if (&newParent == parent_) return;
    for (Node* p = &newParent; p; p = p->parent_)
        if (p == this) return;  // never under its own subtree
    if (!parent_) return;       // roots are owned by the engine
    std::unique_ptr<Node> owned = parent_->Detach(*this);
    newParent.Adopt(std::move(owned));
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    if (it + 1 == sib.end()) return;
    // Moves this node to the end and keeps the others in order: for B, A B C D becomes A C D B.
    // Order does not affect who is active, so only the scene version moves.
    std::rotate(it, it + 1, sib.end());
    NoteSceneChange();
}

void Node::SetAsFirstSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    if (it == sib.begin()) return;
    std::rotate(sib.begin(), it, it + 1);
    NoteSceneChange();
}

void Node::SetRect(const RectTransform& r) {
    SetAnchorMin(r.anchorMin);
    SetAnchorMax(r.anchorMax);
    SetPivot(r.pivot);
    SetAnchoredPosition(r.anchoredPosition);
    SetSizeDelta(r.sizeDelta);
}

Node* Node::FindDeep(std::string_view name) {
    if (name_ == name && !destroyed_) return this;
    for (auto& c : children_)
        if (Node* found = c->FindDeep(name)) return found;
    return nullptr;
}

// Follows one name per level and does not backtrack: if two children are called "a" and only the
// second has a "b", "a/b" gives nullptr. An empty path returns this node.
Node* Node::Find(std::string_view path) {
    Node* n = this;
    while (!path.empty() && n) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Node* next = nullptr;
        for (auto& c : n->children_)
            if (c->name_ == part && !c->destroyed_) {
                next = c.get();
                break;
            }
        n = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return n;
}

void Node::MarkDestroyed() {
    if (destroyed_) return;
    // Set before any callback runs, so a Destroy call on this node from an OnDestroy returns at
    // once. Its own components end before those of its children.
    destroyed_ = true;
    TreeChanged();
    EndLife();
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        c->MarkDestroyed();
        c->OnDestroy();
    }
    for (auto& child : children_) child->MarkDestroyed();
}

void Node::Destroy() {
    if (destroyed_) return;
    MarkDestroyed();
    // A node without a parent is only marked here; its memory stays with whoever owns it.
    if (Engine* engine = Engine::TryGet(); engine && parent_) engine->ScheduleFree(*this);
}

void Node::AttachComponent(std::unique_ptr<Behaviour> c) {
    // The back pointer and the ownership are in place before the engine learns of the component.
    c->node_ = this;
    Behaviour& ref = *c;
    components_.push_back(std::move(c));
    if (Engine* engine = Engine::TryGet()) engine->RegisterComponent(ref);
}

Canvas& Node::AddCanvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<Canvas>();
        NoteSceneChange();
    }
    return *canvas_;
}

void Node::RemoveCanvas() {
    if (!canvas_) return;
    canvas_.reset();
    NoteSceneChange();
}

CanvasGroup& Node::AddCanvasGroup() {
    if (!canvasGroup_) {
        canvasGroup_ = std::make_unique<CanvasGroup>();
        NoteSceneChange();
    }
    return *canvasGroup_;
}

float Node::EffectiveAlpha() const {
    float a = 1;
    // Groups multiply: one of 0.5 below another of 0.5 gives 0.25, and with no group on the way
    // the result is 1.
    for (const Node* n = this; n; n = n->parent_)
        if (n->canvasGroup_) a *= n->canvasGroup_->Alpha();
    return a;
}

// World transform: translation, then rotation Z-X-Y, then scale, composed up the parent chain.
namespace {
Vec3 Rotate(Vec3 v, Vec3 eulerDeg) {
    const float z = eulerDeg.z * Mathf::Deg2Rad, x = eulerDeg.x * Mathf::Deg2Rad, y = eulerDeg.y * Mathf::Deg2Rad;
    // Z
    Vec3 r{v.x * std::cos(z) - v.y * std::sin(z), v.x * std::sin(z) + v.y * std::cos(z), v.z};
    // X
    r = {r.x, r.y * std::cos(x) - r.z * std::sin(x), r.y * std::sin(x) + r.z * std::cos(x)};
    // Y
    r = {r.x * std::cos(y) + r.z * std::sin(y), r.y, -r.x * std::sin(y) + r.z * std::cos(y)};
    return r;
}
}  // namespace

Vec3 Node::WorldPosition() const {
    Vec3 p = position_;
    // The node's own rotation and scale do not move its origin, so only the ancestors' count.
    // Position (1, 0, 0) under a parent at (10, 0, 0) with scale 2 and 90 degrees about Z is
    // scaled to (2, 0, 0), turned to (0, 2, 0) and ends at (10, 2, 0).
    for (const Node* n = parent_; n; n = n->parent_) p = n->position_ + Rotate(p.Scaled(n->scale_), n->euler_);
    return p;
}

Matrix4x4 Node::LocalToWorldMatrix() const {
    Matrix4x4 m = LocalMatrix();
    // Each parent goes on the left, so it acts after everything below it.
    for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
    return m;
}

void Node::SetWorldPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // Invert the parent chain one step at a time (rotation is orthonormal, scale per axis).
    std::vector<const Node*> chain;
    for (const Node* n = parent_; n; n = n->parent_) chain.push_back(n);
    Vec3 local = p;
    // The chain was collected from the parent upwards, so walking it backwards undoes the root
    // first. Each step reverses WorldPosition's: subtract the position, turn back, divide by the
    // scale. World (10, 2, 0) under the parent of that example becomes (0, 2, 0), then (2, 0, 0),
    // then (1, 0, 0).
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* n = *it;
        Vec3 d = local - n->position_;
        // Inverse rotation: Y^-1, X^-1, Z^-1.
        const Vec3 e = n->euler_;
        const float y = -e.y * Mathf::Deg2Rad, x = -e.x * Mathf::Deg2Rad, z = -e.z * Mathf::Deg2Rad;
        d = {d.x * std::cos(y) + d.z * std::sin(y), d.y, -d.x * std::sin(y) + d.z * std::cos(y)};
        d = {d.x, d.y * std::cos(x) - d.z * std::sin(x), d.y * std::sin(x) + d.z * std::cos(x)};
        d = {d.x * std::cos(z) - d.y * std::sin(z), d.x * std::sin(z) + d.y * std::cos(z), d.z};
        // An axis scaled to 0 cannot be inverted; dividing by 1 keeps the result free of
        // infinities and NaN from that division.
        auto safe = [](float s) { return s == 0 ? 1.0f : s; };
        local = {d.x / safe(n->scale_.x), d.y / safe(n->scale_.y), d.z / safe(n->scale_.z)};
    }
    SetLocalPosition(local);
}

}  // namespace quibb
