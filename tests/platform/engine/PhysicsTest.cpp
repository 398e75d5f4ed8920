#include "platform/engine/Physics.h"

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlaneCollider.h"

namespace quibb {
namespace {

constexpr int ScratchLayer = 8;

struct PhysicsTest : ::testing::Test {
    Engine engine;

    PlaneCollider& Plane(Vec3 pos, Vec3 euler, Vec3 scale, int layer = ScratchLayer) {
        auto& p = engine.SceneRoot().AddChild<PlaneCollider>("plane");
        p.SetLocalPosition(pos);
        p.SetLocalEulerAngles(euler);
        p.SetLocalScale(scale);
        p.SetLayer(layer);
        return p;
    }
    static Ray Down(Vec2 at) { return {{at.x, at.y, -10}, {0, 0, 1}}; }
};

// A card 4 wide and 6 high at (1, 2), fitted the way the scratch plane is fitted to a card.
TEST_F(PhysicsTest, TextureCoordinatesAtTheCornersOfAFittedPlane) {
    Plane({1, 2, 0}, {}, {0.4f, 0.6f, 1});
    struct Case {
        Vec2 world, uv;
    } cases[] = {
        {{-0.99f, -0.99f}, {0, 0}},  // bottom left
        {{2.99f, -0.99f}, {1, 0}},   // bottom right
        {{-0.99f, 4.99f}, {0, 1}},   // top left
        {{2.99f, 4.99f}, {1, 1}},    // top right
        {{1, 2}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Down(c.world), 20, Physics::LayerMask(ScratchLayer), hit));
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 0.005) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 0.005) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(hit.point.z, 0, 1e-4);
        EXPECT_NEAR(hit.distance, 10, 1e-4);
    }
    RaycastHit miss;
    EXPECT_FALSE(Physics::Raycast(Down({3.1f, 2}), 20, Physics::AllLayers, miss));
    EXPECT_FALSE(Physics::Raycast(Down({1, 2}), 9.5f, Physics::AllLayers, miss));  // out of reach
}

TEST_F(PhysicsTest, RotatedAndParentedPlanesMapTheirOwnAxes) {
    // Turned a quarter left: the plane's +x points up the screen, its +y to the left.
    Node& holder = engine.SceneRoot().AddChild<Node>("holder");
    holder.SetLocalPosition({5, 0, 1});
    holder.SetLocalScale({2, 2, 2});
    auto& p = holder.AddChild<PlaneCollider>("plane");
    p.SetLayer(ScratchLayer);
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({0.1f, 0.2f, 1});  // 2 wide and 4 high in the world before the turn
    RaycastHit hit;
    // World (5, 1) lies on the plane's local +x edge, halfway along y.
    ASSERT_TRUE(Physics::Raycast(Down({5, 0.99f}), 50, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.textureCoord.x, 1, 0.006);
    EXPECT_NEAR(hit.textureCoord.y, 0.5f, 0.006);
    ASSERT_TRUE(Physics::Raycast(Down({6.99f, -0.99f}), 50, Physics::AllLayers, hit));  // local -x, -y
    EXPECT_NEAR(hit.textureCoord.x, 0, 0.005);
    EXPECT_NEAR(hit.textureCoord.y, 0, 0.005);
    EXPECT_NEAR(hit.point.z, 1, 1e-4);

    // Turned about y by half a turn, seen from behind: u runs right to left.
    Plane({-5, 0, 0}, {0, 180, 0}, {0.2f, 0.2f, 1});
    ASSERT_TRUE(Physics::Raycast(Down({-5.2f, 0}), 50, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.6f, 0.005);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);
}

TEST_F(PhysicsTest, NearestHitOnTheMaskedLayersOfLiveColliders) {
    PlaneCollider& far = Plane({0, 0, 5}, {}, {1, 1, 1});
    PlaneCollider& nearOther = Plane({0, 0, -1}, {}, {1, 1, 1}, 9);
    PlaneCollider& near = Plane({0, 0, 1}, {}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down({0, 0}), 100, Physics::LayerMask(ScratchLayer), hit));
    EXPECT_EQ(hit.collider, &near);
    ASSERT_TRUE(Physics::Raycast(Down({0, 0}), 100, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider, &nearOther);

    near.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Down({0, 0}), 100, Physics::LayerMask(ScratchLayer), hit));
    EXPECT_EQ(hit.collider, &far);
    far.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Down({0, 0}), 100, Physics::LayerMask(ScratchLayer), hit));
    far.SetActive(true);
    far.Destroy();
    EXPECT_FALSE(Physics::Raycast(Down({0, 0}), 100, Physics::LayerMask(ScratchLayer), hit));
    engine.Step(0.016f);  // freed
    EXPECT_TRUE(Physics::Raycast(Down({0, 0}), 100, Physics::LayerMask(9), hit));
}

TEST_F(PhysicsTest, CameraRayThroughAScreenPointHitsWhatIsDrawnThere) {
    Plane({0, 0, 0}, {}, {0.5f, 0.5f, 1});  // 5 x 5 at the centre
    const Ray r = engine.MainCamera().ScreenPointToRay({540, 960, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(r, 20, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-4);
    // The bottom-left screen corner is off the plane (x = -2.8).
    EXPECT_FALSE(Physics::Raycast(engine.MainCamera().ScreenPointToRay({0, 0, 0}), 20, Physics::AllLayers, hit));
}

}  // namespace
}  // namespace quibb
