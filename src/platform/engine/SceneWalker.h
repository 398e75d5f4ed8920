#pragma once
// One pass over the scene for the UI system: lays out the canvases (root canvases cover the camera's viewport and
// scale to the screen; every node under a canvas is placed by its rect in its parent's rect), tracks the canvas
// groups, sorting and clipping in force, and collects every graphic and renderer that can be seen, sorted bottom
// to top. The draw list and the UI rays both come from it, so what a tap hits is what is drawn on top.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"

namespace quibb {

class Camera;
class Node;
class Screen;

class SceneWalker {
public:
    // What holds at one node during the walk.
    struct State {
        // Under a canvas: m maps the node's local units (origin at its pivot) to screen pixels. Otherwise m maps
        // local to world units.
        bool ui = false;
        Matrix4x4 m{};
        // The node's rect in its local units.
        Rect rect{};
        float alpha = 1;
        bool raycasts = true;      // no canvas group above stops rays
        bool interactable = true;  // no canvas group above forbids interaction
        bool canvasRays = true;    // the nearest canvas receives rays
        bool clipped = false;
        Rect clip{};
        int layer = 0;  // sorting of the canvas in force
        int order = 0;
        float referencePixelsPerUnit = 1;
    };

    struct Entry {
        Node* node = nullptr;
        bool ui = false;
        bool raycastable = false;
        int layer = 0;
        int order = 0;
        uint32_t sequence = 0;
        // Local units to screen pixels.
        Matrix4x4 toScreen{};
        Rect rect{};
        float alpha = 1;
        float referencePixelsPerUnit = 1;
        bool clipped = false;
        Rect clip{};
    };

    // Collects from the roots, in their order; uiOnly leaves out everything drawn in world space.
    void Collect(const Screen& screen, const Camera& camera, Node* const* roots, int rootCount, bool uiOnly);
    // Collects root's subtree as it would be collected were root shown: placed through its parents whether they
    // are shown or not, root's own active flag and canvas ignored, everything below it as it stands. Not sorted.
    void CollectAsShown(const Screen& screen, const Camera& camera, Node& root);
    // In tree order; Sorted() gives them bottom to top.
    const std::vector<Entry>& Entries() const { return entries_; }
    struct Key {
        int layer;
        int order;
        uint32_t sequence;  // index into Entries()
    };
    const std::vector<Key>& Sorted() const { return order_; }
    const Matrix4x4& WorldToScreen() const { return worldToScreen_; }

    // The layout of one node through its parents, whether it is shown or not.
    static State Locate(const Screen& screen, const Camera& camera, const Node& node);
    // Screen-space box of a local rect through m.
    static Rect ScreenBox(const Matrix4x4& m, const Rect& r);

private:
    // The state at node below parent; false when the node and its subtree are hidden (layout ignores that).
    static bool Step(const Screen& screen, const Camera& camera, const State& parent, const Node& node, bool layoutOnly,
                     State& out);
    // asShown: the node's own active flag and canvas do not hide it.
    void Walk(Node& node, const State& parent, bool uiOnly, bool asShown = false);

    const Screen* screen_ = nullptr;
    const Camera* camera_ = nullptr;
    Matrix4x4 worldToScreen_{};
    std::vector<Entry> entries_;
    std::vector<Key> order_;
};

}  // namespace quibb
