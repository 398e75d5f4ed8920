#pragma once
// A scene node: name, physics layer, active flag, transform, UI rect, children and components. Widget kinds
// (images, labels, buttons, ...) derive from it. Destroy() ends the node's life at once (its timed work and that
// of its subtree stop) and frees it at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"

namespace quibb {

class Canvas;
class CanvasGroup;

// Layout of a UI node inside its parent's rect, in reference-canvas units (see Canvas).
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

class Node : public Host {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Physics layer index (0..31) for raycast filtering.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { Assign(layer_, layer); }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active) {
        if (active_ == active) return;
        active_ = active;
        TreeChanged();
    }

    // Tree.
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    template <class T = Node, class... Args>
    T& AddChild(Args&&... args) {
        static_assert(std::is_base_of_v<Node, T>);
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        Adopt(std::move(child));
        return ref;
    }
    // Moves this node under another parent, keeping its local transform.
    void SetParent(Node& newParent);
    // Index among the parent's children (draw order within a canvas follows it).
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // First node in this subtree (this one included) with the name, depth first; nullptr when none.
    Node* FindDeep(std::string_view name);
    // Child path "a/b/c" below this node; nullptr when missing.
    Node* Find(std::string_view path);

    // Ends the life of this node, its subtree and their components now; the memory goes at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // Transform (local, relative to the parent). Rotation is Euler angles in degrees, applied Z, X, Y.
    Vec3 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec3 p) { Assign(position_, p); }
    Vec3 LocalEulerAngles() const { return euler_; }
    void SetLocalEulerAngles(Vec3 e) { Assign(euler_, e); }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 s) { Assign(scale_, s); }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    // The local transform as a matrix (translation * rotation * scale), and local to world through the parents.
    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(position_, euler_, scale_); }
    Matrix4x4 LocalToWorldMatrix() const;

    // UI rect. Nodes under a canvas are laid out by it; AnchoredPosition and SizeDelta are what tweens drive.
    // Written only through the setters, so that every change is seen (SceneVersion).
    const RectTransform& Rect() const { return rect_; }
    void SetRect(const RectTransform& r);
    void SetAnchorMin(Vec2 a) { Assign(rect_.anchorMin, a); }
    void SetAnchorMax(Vec2 a) { Assign(rect_.anchorMax, a); }
    void SetAnchors(Vec2 min, Vec2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void SetPivot(Vec2 p) { Assign(rect_.pivot, p); }
    Vec2 AnchoredPosition() const { return rect_.anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { Assign(rect_.anchoredPosition, p); }
    Vec2 SizeDelta() const { return rect_.sizeDelta; }
    void SetSizeDelta(Vec2 s) { Assign(rect_.sizeDelta, s); }

    // Optional attachments. Their settings are written through their setters too.
    Canvas* GetCanvas() const { return canvas_.get(); }
    Canvas& AddCanvas();
    void RemoveCanvas();
    CanvasGroup* GetCanvasGroup() const { return canvasGroup_.get(); }
    CanvasGroup& AddCanvasGroup();

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return components_; }

    // Alpha that widgets multiply into their colour: the product of the canvas groups above and on this node.
    float EffectiveAlpha() const;

    // What kind of widget a node is, set by the widget base classes, so that walking the scene needs no casts.
    enum Trait : uint16_t {
        TraitGraphic = 1 << 0,     // Graphic: drawn in a canvas (or in world space) and hit by UI rays
        TraitRenderer = 1 << 1,    // Renderer: drawn in world space with its own sorting layer
        TraitSelectable = 1 << 2,  // Selectable: reacts to presses
        TraitScrollView = 1 << 3,  // ScrollView: takes drags
        TraitClipper = 1 << 4,     // RectMask: clips what lies below it to its rect
    };
    bool HasTrait(Trait t) const { return (traits_ & t) != 0; }

    // A counter that moves on every change to what places, orders, shows or lets rays through the scene's
    // nodes: the tree and its order, active flags, destructions, transforms, rects, canvases, canvas groups, a
    // graphic's enabled and ray flags, a control's interactable state and press scale, the screen and the
    // camera. An answer worked out from the scene is still true while it has not moved. Setters move it only
    // when the value changes.
    static uint64_t SceneVersion() { return sceneVersion_; }
    static void NoteSceneChange() { ++sceneVersion_; }
    // Assigns and notes the change when the value differs.
    template <class T>
    static void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++sceneVersion_;
    }

protected:
    void AddTrait(Trait t) { traits_ = static_cast<uint16_t>(traits_ | t); }

private:
    friend class Engine;
    void Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach(Node& child);
    // Frees the children marked freeing_, in one pass.
    void RemoveFreedChildren();
    void AttachComponent(std::unique_ptr<Behaviour> c);
    void MarkDestroyed();
    static void TreeChanged() {
        ++hierarchyVersion_;
        ++sceneVersion_;
    }

    std::string name_;
    int layer_ = 0;
    // Bumped by anything that changes whether a node is active in the hierarchy (an active flag, a destruction, a
    // move in the tree); each node keeps its answer for the version it was worked out in, so a frame's checks of
    // every component walk each part of the tree once.
    static inline uint64_t hierarchyVersion_ = 1;
    static inline uint64_t sceneVersion_ = 1;
    mutable uint64_t activeVersion_ = 0;
    mutable bool activeInHierarchy_ = false;
    bool active_ = true;
    bool destroyed_ = false;
    // Marks of the engine's end-of-frame free pass.
    bool freeing_ = false;
    bool dropping_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    Vec3 position_{};
    Vec3 euler_{};
    Vec3 scale_{1, 1, 1};
    RectTransform rect_{};
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<CanvasGroup> canvasGroup_;
    uint16_t traits_ = 0;
};

}  // namespace quibb
