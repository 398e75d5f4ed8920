/*
 * Checks where nodes end up on screen: canvas children laid out by anchors, pivots and canvas
 * scale, and world nodes seen through the camera. Tests set the screen, viewport or scaler, build
 * a few nodes and ask the UI system for their rectangles without stepping the engine, so the
 * layout has to be current at each query. Screen rectangles are in pixels with the origin at the
 * bottom left, while local ones are in canvas units around the node's pivot.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/PlaneCollider.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UISystem.h"

namespace quibb {
namespace {

void ExpectRect(const Rect& r, const Rect& want, float tol = 0.01f) {
    EXPECT_NEAR(r.x, want.x, tol);
    EXPECT_NEAR(r.y, want.y, tol);
    EXPECT_NEAR(r.w, want.w, tol);
    EXPECT_NEAR(r.h, want.h, tol);
}

// Gives each test an engine with one canvas under the scene root. The node tree owns the canvas
// node, so the pointer is valid as long as the engine member is.
struct CanvasLayoutTest : ::testing::Test {
    Engine engine;
    Node* canvas = nullptr;

    CanvasLayoutTest() {
        canvas = &engine.SceneRoot().AddChild<Node>("Canvas");
        canvas->AddCanvas();
    }
    Node& Child(Node& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
        Node& n = parent.AddChild<Image>("n");
        n.SetRect({anchorMin, anchorMax, pivot, pos, size});
        return n;
    }
    Canvas& GetCanvas() { return *canvas->GetCanvas(); }
};

TEST_F(CanvasLayoutTest, ReferenceUnitsScaleToAHalfSizePortraitScreen) {
    engine.GetScreen().SetSize(540, 960);
    Node& n = Child(*canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100});
    // The scale is 540 / 1080 = 0.5. The node's centre lies at (270 + 50, 480 + 25), and half of
    // its 100 x 50 pixels is taken off to reach the lower left corner.
    ExpectRect(engine.UI().ScreenRectOf(n), {270 + 50 - 50, 480 + 25 - 25, 100, 50});
    ExpectRect(engine.UI().LocalRectOf(*canvas), {-540, -960, 1080, 1920});
    // Stretched to the top with a fixed height, inset 20 units left and right.
    Node& bar = Child(*canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 120});
    // With stretched anchors the size is added to the anchored span: 1080 - 40 = 1040 units, or
    // 520 pixels. The pivot at the top makes the bar hang down from the screen's edge.
    ExpectRect(engine.UI().ScreenRectOf(bar), {10, 960 - 60, 520, 60});
}

TEST_F(CanvasLayoutTest, AWideWindowKeepsTheMatchedSide) {
    engine.GetScreen().SetSize(1920, 1080);
    Node& full = Child(*canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Node& button = Child(*canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {640, 120});
    struct Case {
        float match;
        Vec2 canvasSize;
        float scale;
    } cases[] = {
        {0, {1080, 607.5f}, 1920.0f / 1080.0f},    // width fits: the canvas is short
        {1, {3413.33f, 1920}, 1080.0f / 1920.0f},  // height fits: the canvas is wide
    };
    for (const Case& c : cases) {
        // Matching the width gives a scale of 1920 / 1080 and a height of 1080 / 1.78 = 607.5
        // units. Matching the height gives 0.5625 and a width of 1920 / 0.5625 = 3413.33.
        GetCanvas().SetMatchWidthOrHeight(c.match);
        const Rect local = engine.UI().LocalRectOf(*canvas);
        EXPECT_NEAR(local.w, c.canvasSize.x, 0.1);
        EXPECT_NEAR(local.h, c.canvasSize.y, 0.1);
        ExpectRect(engine.UI().ScreenRectOf(full), {0, 0, 1920, 1080}, 0.05f);
        ExpectRect(engine.UI().ScreenRectOf(button), {960 - 320 * c.scale, 0, 640 * c.scale, 120 * c.scale}, 0.05f);
    }
}

TEST_F(CanvasLayoutTest, ACanvasCoversTheCameraViewportBelowTheSafeAreaTop) {
    // The game cuts the safe area's top off the camera and stretches the reference height to keep 1920 units.
    const float f = 0.9f;
    engine.MainCamera().SetViewport({0, 0, 1, f});
    // This is a copy, so the changes take effect only through SetScaler below.
    CanvasScaler scaler = GetCanvas().Scaler();
    scaler.referenceResolution = {1080, 1920 / f};
    scaler.matchWidthOrHeight = 1;
    GetCanvas().SetScaler(scaler);
    Node& full = Child(*canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(engine.UI().ScreenRectOf(full), {0, 0, 1080, 1920 * f}, 0.05f);
    // The scale comes from the whole screen, 1920 / 2133.33 = 0.9, not from the viewport. The
    // viewport's 1728 pixels divided by 0.9 then give 1920 units.
    EXPECT_NEAR(engine.UI().LocalRectOf(full).h, 1920, 0.05);
}

TEST_F(CanvasLayoutTest, RotationAndScaleTurnAboutThePivot) {
    Node& parent = Child(*canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({0.5f, 0.5f, 1});
    // Anchored at the parent's right edge, pivot on its left: after the turn it sits above the centre.
    Node& child = Child(parent, {1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {200, 20});
    // The parent's right edge is 200 units from its centre, which becomes 100 pixels upwards after
    // the scale and the turn. The child's 200 x 20 units become 10 pixels wide and 100 high.
    ExpectRect(engine.UI().ScreenRectOf(child), {540 - 5, 960 + 100, 10, 100});
    Vec2 local;
    // The point is 50 pixels above the child's pivot. Undoing the turn and the 0.5 scale gives 100
    // units along its own x axis.
    ASSERT_TRUE(engine.UI().ScreenPointToLocalPoint(child, {540, 960 + 150}, local));
    EXPECT_NEAR(local.x, 100, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
}

TEST_F(CanvasLayoutTest, WorldNodesReportTheirBoxThroughTheCamera) {
    // 192 pixels per world unit on the default 1080 x 1920 screen.
    auto& card = engine.SceneRoot().AddChild<SpriteRenderer>("card");
    Sprite s;
    s.texture = "ticket";
    s.rect = {0, 0, 300, 400};
    s.pivot = {0, 0};
    card.SetSprite(s);
    card.SetLocalPosition({1, -1, 0});
    card.SetLocalScale({0.5f, 0.5f, 1});
    // The pivot is the lower left corner, so the box starts at the node's position. At 100 texture
    // pixels per unit, 300 x 400 at half scale measures 1.5 x 2 units.
    ExpectRect(engine.UI().ScreenRectOf(card), {540 + 192, 960 - 192, 1.5f * 192, 2 * 192});
    const Bounds b = card.GetBounds();
    EXPECT_NEAR(b.Min().x, 1, 1e-5);
    EXPECT_NEAR(b.Max().y, 1, 1e-5);

    auto& plane = engine.SceneRoot().AddChild<PlaneCollider>("hit plane");
    plane.SetLocalScale({0.1f, 0.2f, 1});
    // A plane is 10 units across at scale 1, so 0.1 x 0.2 makes 1 x 2 units around its centre.
    ExpectRect(engine.UI().ScreenRectOf(plane), {540 - 96, 960 - 192, 192, 384});
    Node& empty = engine.SceneRoot().AddChild<Node>("point");
    empty.SetLocalPosition({-1, 0, 0});
    // A node with nothing to measure reports a rectangle of zero size at its position.
    ExpectRect(engine.UI().ScreenRectOf(empty), {540 - 192, 960, 0, 0});
}

}  // namespace
}  // namespace quibb
