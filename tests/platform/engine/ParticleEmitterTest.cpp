/*
 * Steps a ParticleEmitter through fixed frames and checks emission, motion, ageing and drawing.
 * Run calls Simulate directly and so bypasses the engine's frame, while starting by itself is
 * tested through engine.Step. Emit adds particles even when the emitter is not playing, which lets
 * tests place an exact number without calling Play.
 */
#include "platform/engine/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleRenderer.h"
#include "platform/engine/UISystem.h"

namespace quibb {
namespace {

constexpr float kFrame = 1.0f / 60;

struct ParticlesFixture : ::testing::Test {
    Engine engine;
    // The references are initialised in declaration order, so engine must stay above node, and
    // node above ps.
    Node& node = engine.SceneRoot().AddChild<Node>("burst");
    ParticleEmitter& ps = node.AddComponent<ParticleEmitter>();

    void Run(float seconds) {
        // Rounding to the nearest count keeps float error from dropping a frame: 0.45 s gives 27
        // steps.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) ps.Simulate(kFrame);
    }
};

TEST_F(ParticlesFixture, RateAndBurstsEmitOverTheCycleAndParticlesDieAtTheirLifetime) {
    ps.playOnAwake = false;
    ps.duration = 1;
    ps.looping = false;
    ps.rateOverTime = 30;
    ps.bursts = {{0.5f, 10}};
    ps.startLifetimeMin = ps.startLifetimeMax = 10;
    ps.Play();
    Run(0.5f);
    // 30 per second over half a second gives 15, plus the burst of 10 due at 0.5 s; a particle may
    // fall on either side of the boundary.
    EXPECT_NEAR(static_cast<int>(ps.Particles().size()), 15 + 10, 1);
    Run(0.5f);
    EXPECT_NEAR(static_cast<int>(ps.Particles().size()), 30 + 10, 1);
    EXPECT_FALSE(ps.IsPlaying());  // one cycle only
    EXPECT_TRUE(ps.IsAlive());
    Run(1);
    EXPECT_NEAR(static_cast<int>(ps.Particles().size()), 40, 1);  // no more emission

    ps.Clear();
    ps.startLifetimeMin = ps.startLifetimeMax = 0.5f;
    ps.Emit(5);
    Run(0.45f);
    EXPECT_EQ(ps.Particles().size(), 5u);
    Run(0.1f);
    EXPECT_TRUE(ps.Particles().empty());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticlesFixture, MotionSizeAndColourFollowTheSettings) {
    ps.playOnAwake = false;
    node.SetLocalPosition({3, 4, 0});
    ps.startSpeedMin = ps.startSpeedMax = 2;
    ps.directionDegrees = 0;
    ps.coneHalfAngleDegrees = 0;
    ps.gravity = {0, -10, 0};
    ps.startLifetimeMin = ps.startLifetimeMax = 2;
    ps.startSizeMin = ps.startSizeMax = 4;
    ps.sizeAtEnd = 0;
    ps.colorAtStart = Color::White();
    ps.colorAtEnd = Color::White().WithAlpha(0);
    ps.maxParticles = 3;
    ps.Emit(10);
    ASSERT_EQ(ps.Particles().size(), 3u);
    Run(1);
    const Particle& p = ps.Particles().front();
    EXPECT_NEAR(p.position.x, 3 + 2, 1e-3);
    EXPECT_NEAR(p.velocity.y, -10, 1e-3);
    // The exact fall after 1 s is 5, down to y = -1; the bound of -0.5 leaves room for the error
    // of stepping.
    EXPECT_LT(p.position.y, 4 - 4.5f);  // fell about g t^2 / 2
    // Halfway through a life of 2 s, size has gone from 4 to 2 and alpha from 1 to 0.5.
    EXPECT_NEAR(p.size, 2, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
}

TEST_F(ParticlesFixture, PlaysOnStartStopsAndIsRepeatableFromASeed) {
    ps.rateOverTime = 60;
    engine.Step(kFrame);
    EXPECT_TRUE(ps.IsPlaying());
    // 60 per second times a frame of 1/60 s is one particle.
    EXPECT_EQ(ps.Particles().size(), 1u);
    ps.Stop();
    engine.Step(kFrame);
    EXPECT_EQ(ps.Particles().size(), 1u);

    std::mt19937 a(7), b(7);
    ps.coneHalfAngleDegrees = 180;
    ps.Clear();
    ps.SetRandomSource(&a);
    ps.Emit(4);
    // This must be a copy, because the emitter's own list is cleared and refilled below.
    const auto first = ps.Particles();
    ps.Clear();
    ps.SetRandomSource(&b);
    ps.Emit(4);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(ps.Particles().size(), 4u);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].velocity, ps.Particles()[i].velocity);
    EXPECT_NE(first[0].velocity, first[1].velocity) << "the directions are drawn, not all the same";
}

TEST(ParticleRenderer, PutsLiveParticlesInTheDrawList) {
    Engine engine;
    auto& sparks = engine.SceneRoot().AddChild<ParticleRenderer>("sparks");
    auto& ps = sparks.AddComponent<ParticleEmitter>();
    ps.playOnAwake = false;
    auto particleItems = [&] {
        int n = 0;
        for (const DrawItem& item : engine.UI().BuildDrawList().items)
            if (item.kind == DrawKind::Particles && item.node == &sparks) ++n;
        return n;
    };
    EXPECT_EQ(particleItems(), 0);  // nothing alive, nothing drawn
    ps.startSizeMin = ps.startSizeMax = 0.2f;
    ps.Emit(3);
    // Three particles share a single draw item.
    EXPECT_EQ(particleItems(), 1);
    EXPECT_GT(sparks.LocalRect().w, 0);
    sparks.SetEnabled(false);
    EXPECT_EQ(particleItems(), 0);
}

}  // namespace
}  // namespace quibb
