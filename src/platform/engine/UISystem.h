#pragma once
// The UI event system and the scene's layout and drawing queries.
//
// Events: each frame (Engine::Step, after the input snapshot) touch 0 goes to the topmost UI graphic under it
// that takes rays, and from there to the nearest control above it in the tree: a press marks the button, toggle
// or text input pressed (a text input takes the focus; a press anywhere else ends its edit), a move past the drag
// threshold hands the touch to the nearest scroll view above and cancels the press, and a release over the same
// control clicks it. Key input goes to the focused text input.
//
// Queries: RaycastAll lists, topmost first, every UI graphic under a screen point that takes rays, in the order
// the graphics are drawn; IsPointerOverGameObject says whether there is any. Screen points are pixels with the
// origin at the bottom left, as Input gives them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/NodeRef.h"
#include "platform/engine/PointerClickHandler.h"
#include "platform/engine/SceneWalker.h"

namespace quibb {

class Button;
class Engine;
class Graphic;
class Input;
class Node;
class Selectable;
class ScrollView;
class SpriteAlphaSource;
class TextInput;

struct UIHit {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
    std::string name;
    // The node's physics layer (Node::Layer).
    int layer = 0;
};

class UISystem {
public:
    // Pixels the pointer must move before a press becomes a drag.
    static constexpr float DefaultDragThreshold = 10;

    explicit UISystem(Engine& engine);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Routes this frame's pointer and key events, then moves the scroll views and pressed buttons on.
    void Process(Input& input);

    // Rays.
    std::vector<UIHit> RaycastAll(Vec2 screenPos) const;
    void RaycastAll(Vec2 screenPos, std::vector<UIHit>& out) const;
    // Several points against one collection of the scene: out[i] gets the hits at points[i] (out holds at least
    // as many lists as there are points). Rays use the last collection of the scene (for rays or for drawing)
    // while nothing it depends on has changed since (Node::SceneVersion), and collect afresh otherwise, so an
    // answer always sees every change before it.
    void RaycastAll(std::span<const Vec2> points, std::span<std::vector<UIHit>> out) const;
    // Whether the pointer (at its current position) is over a UI graphic that takes rays.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(Vec2 screenPos) const;

    // Drawing: the whole scene (the active scene, then the persistent nodes), bottom to top. The returned list
    // is kept and refilled by the next call, which reuses its memory.
    const DrawList& BuildDrawList();
    void BuildDrawList(DrawList& out) const;

    // What the renderer should have ready before it shows: the subtrees asked for, each drawn (by
    // BuildPreparationList) as if root were shown, its own active flag and canvas ignored and nothing left out for
    // lying off the screen or outside a clip. The renderer makes their drawings away from the frames (art on its
    // worker, text a little each frame) and drops each request once all of it is ready, so the screen's first
    // frame finds everything made. A root asked for again while its request stands is asked for once.
    void PrepareDrawings(Node& root);
    std::vector<NodeRef<Node>>& PreparationRequests() { return preparations_; }
    void BuildPreparationList(Node& root, DrawList& out) const;

    // Layout, whether the node is shown or not. A UI node's screen box (rotation included); for a node in world
    // space the box of what it draws (a renderer, a world-space graphic, a plane collider) through the main camera,
    // else its position as an empty rect.
    Rect ScreenRectOf(const Node& node) const;
    // A UI node's rect in its own local units (reference units), origin at its pivot; a world node's rect.
    Rect LocalRectOf(const Node& node) const;
    // Local units (origin at the pivot) to screen pixels, with the node's rect. False when the node cannot be
    // placed (a scale of zero).
    bool NodeGeometry(const Node& node, Matrix4x4& localToScreen, Rect& localRect) const;
    // A screen point in a node's local units; false when the node is squashed flat.
    bool ScreenPointToLocalPoint(const Node& node, Vec2 screenPos, Vec2& local) const;
    // The same through a local-to-screen matrix (its x and y rows).
    static bool ScreenToLocal(const Matrix4x4& localToScreen, Vec2 screenPos, Vec2& local);

    // Where alpha hit tests read sprite pixels (not owned; nullptr: every pixel is opaque).
    void SetSpriteAlphaSource(const SpriteAlphaSource* source) { alphaSource_ = source; }
    const SpriteAlphaSource* GetSpriteAlphaSource() const { return alphaSource_; }

    // The text input being edited; focusing another (or none) ends its edit first.
    TextInput* FocusedInput() const { return focused_.Get(); }
    void SetFocus(TextInput* input);

    // The control pressed by the touch in progress, if any.
    Node* PressedNode() const { return press_.Get(); }
    float DragThreshold() const { return dragThreshold_; }
    // How many times the scene has been collected for rays or drawing, for measuring what a frame costs: a frame
    // collects for its drawing, and for rays only when the scene changed after what was last collected.
    uint64_t Collections() const { return collections_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    void Collect(bool uiOnly) const;
    // The walker holds a collection that rays can use: made now, or kept from one still true.
    void CollectForRays() const;
    // One graphic's or renderer's item; false when it is not drawn. cull: leave out an item off the screen or
    // outside its clip.
    bool FillItem(const SceneWalker::Entry& e, float lu, float lv, const Rect& screenRect, DrawItem& item,
                  const Matrix4x4& worldToScreen, bool cull = true) const;
    // The topmost UI graphic under the point that takes rays; nullptr when none.
    Graphic* TopHit(Vec2 screenPos) const;
    bool Hits(const SceneWalker::Entry& e, Vec2 screenPos) const;
    void ProcessTouch(Vec2 pos, int phase);
    // The mouse wheel goes to the enabled scroll view under the pointer, if any.
    void ProcessScroll(Vec2 pos, Vec2 notches);
    static void ExecuteClick(Node& n, const PointerEventData& data);
    void EndPress();
    void ProcessKeys(Input& input);
    void Tick(float dt);
    bool InScene(const Node& n) const;

    Engine& engine_;
    mutable SceneWalker walker_;
    // The walk of subtrees to prepare, apart from the one rays keep.
    mutable SceneWalker prepareWalker_;
    std::vector<NodeRef<Node>> preparations_;
    mutable uint64_t collections_ = 0;
    // The scene's version the walker's collection was made at (0: nothing kept; versions start at 1).
    mutable uint64_t collectedVersion_ = 0;
    DrawList drawList_;
    const SpriteAlphaSource* alphaSource_ = nullptr;
    float dragThreshold_ = DefaultDragThreshold;

    // The touch in progress.
    NodeRef<Node> press_;
    NodeRef<ScrollView> drag_;
    bool touching_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vec2 pressPosition_{};
    NodeRef<TextInput> focused_;
    std::vector<NodeRef<Button>> animating_;
    std::vector<NodeRef<ScrollView>> tickList_;
};

}  // namespace quibb
