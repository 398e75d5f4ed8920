#include "platform/engine/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"

namespace quibb {
namespace {

TEST(Camera, ScreenAndWorldRoundTripWithAShortViewport) {
    Screen screen;
    screen.SetSize(540, 960);
    Camera cam(screen);
    cam.SetPosition({2, -3, -10});
    cam.SetOrthographicSize(6);
    cam.SetViewport({0, 0, 1, 0.9f});  // the safe area's top cut off

    EXPECT_NEAR(cam.Aspect(), 0.625f, 1e-5);  // 540 x 864 pixels
    // The viewport's centre is the camera's position; its top edge is orthographicSize above it.
    const Vec3 centre = cam.ScreenToWorldPoint({270, 432, 10});
    EXPECT_NEAR(centre.x, 2, 1e-4);
    EXPECT_NEAR(centre.y, -3, 1e-4);
    EXPECT_NEAR(centre.z, 0, 1e-4);
    EXPECT_NEAR(cam.ScreenToWorldPoint({270, 864, 0}).y, 3, 1e-4);
    EXPECT_NEAR(cam.ScreenToWorldPoint({0, 432, 0}).x, -1.75f, 1e-4);  // 2 - 6 * 0.625

    for (Vec3 s : {Vec3{0, 0, 10}, Vec3{539, 863, 1}, Vec3{123.5f, 700.25f, 3}}) {
        const Vec3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s));
        EXPECT_NEAR(back.x, s.x, 1e-3);
        EXPECT_NEAR(back.y, s.y, 1e-3);
        EXPECT_NEAR(back.z, s.z, 1e-4);
    }
    const Vec3 w{-1.5f, 4.25f, 2};
    const Vec3 again = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w));
    EXPECT_NEAR(again.x, w.x, 1e-4);
    EXPECT_NEAR(again.y, w.y, 1e-4);
    EXPECT_NEAR(again.z, w.z, 1e-4);
}

TEST(Camera, RayStartsOnTheNearPlaneAndLooksIntoTheScene) {
    Screen screen;
    Camera cam(screen);
    const Ray r = cam.ScreenPointToRay({1080, 1920, 0});
    EXPECT_NEAR(r.origin.z, -9.7f, 1e-5);    // the near plane, 0.3 in front of the camera
    EXPECT_NEAR(r.origin.x, 2.8125f, 1e-4);  // 5 * 1080 / 1920
    EXPECT_NEAR(r.origin.y, 5, 1e-4);
    EXPECT_EQ(r.direction, (Vec3{0, 0, 1}));
}

TEST(Camera, FrustumSeesOnlyBoxesInsideTheViewVolume) {
    Screen screen;
    Camera cam(screen);  // x in +-2.8125, y in +-5, z from -9.7 to 990
    struct Case {
        Bounds box;
        bool visible;
    } cases[] = {
        {{{0, 0, 0}, {0.5f, 0.5f, 0}}, true},     {{{3.2f, 0, 0}, {0.5f, 0.5f, 0}}, true},  // straddles the right edge
        {{{3.4f, 0, 0}, {0.5f, 0.5f, 0}}, false}, {{{0, -5.6f, 0}, {0.5f, 0.5f, 0}}, false},
        {{{0, 0, -12}, {1, 1, 1}}, false},  // behind the camera
        {{{0, 0, 2000}, {1, 1, 1}}, false},
    };
    const Frustum f = cam.ViewFrustum();
    for (const Case& c : cases) EXPECT_EQ(f.Intersects(c.box), c.visible) << c.box.center.x << "," << c.box.center.y;
    // Planes taken earlier keep their view after the camera moves.
    cam.SetPosition({100, 0, -10});
    EXPECT_TRUE(f.Intersects(cases[0].box));
    EXPECT_FALSE(cam.IsVisible(cases[0].box));
}

TEST(Camera, EngineCameraFollowsTheScreen) {
    Engine engine;
    EXPECT_EQ(engine.GetScreen().Width(), 1080);
    EXPECT_EQ(engine.GetScreen().Height(), 1920);
    engine.GetScreen().SetSize(0, -5);  // a minimised window
    EXPECT_EQ(engine.GetScreen().Width(), 1);
    engine.GetScreen().SetSize(1920, 1080);
    EXPECT_NEAR(engine.MainCamera().Aspect(), 1920.0f / 1080.0f, 1e-5);
    EXPECT_EQ(engine.GetScreen().SafeArea(), (Rect{0, 0, 1920, 1080}));
    engine.GetScreen().SetSafeArea({0, 0, 1920, 5000});
    EXPECT_EQ(engine.GetScreen().SafeArea(), (Rect{0, 0, 1920, 1080}));
}

}  // namespace
}  // namespace quibb
