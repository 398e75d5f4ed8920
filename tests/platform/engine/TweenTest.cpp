/*
 * Drives tweens through Engine::Step with chosen frame lengths, then reads the values they wrote
 * to nodes or plain structs and the callbacks they fired. Tweens are started through the Tweens
 * helpers or through TweenManager::To, and Step advances them. The returned Tween handles and the
 * per-target kill calls stop or finish them early. The cases cover timing, easing, loops,
 * rotation, killing, the death of a target, changes made from inside callbacks, and growth of the
 * record pool.
 */
#include "platform/engine/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tweens.h"

namespace quibb {
namespace {

// The engine is declared first because the two references below are initialised from it, and
// members are built in declaration order.
struct TweenFixture : ::testing::Test {
    Engine engine;
    TweenManager& tweens = engine.Tweens();
    Node& node = engine.SceneRoot().AddChild<Node>("n");

    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    float X() const { return node.LocalPosition().x; }
};

// The expected step is the first one at which the summed frame time reaches delay plus duration.
// With delay 0.3, duration 0.5 and dt 0.2 that is step 4 (0.8 s); with delay 0.25, no duration and
// dt 0.1 it is step 3 (0.3 s).
TEST_F(TweenFixture, ReachesItsEndExactlyAndCompletesInTheFrameItsTimeRunsOut) {
    struct Case {
        float duration, delay, dt;
        int completeStep;  // 1-based Step that completes it
    };
    // 0.02f is a hair under 0.02: twenty-five of them still finish half a second. A step far longer than the tween
    // still completes it on its end value; a zero-length tween completes in its first frame. The part of a step past
    // the delay counts towards the tween.
    for (Case c : {Case{1.0f, 0, 0.25f, 4}, Case{0.5f, 0, 0.02f, 25}, Case{0.1f, 0, 0.3f, 1}, Case{0, 0, 0.1f, 1},
                   Case{0, 0.25f, 0.1f, 3}, Case{0.5f, 0.3f, 0.2f, 4}}) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " delay " << c.delay << " dt " << c.dt);
        // The start differs from the target 0.7, so the check inside the loop can tell an early
        // finish from a running tween.
        node.SetLocalPosition({0.1f, 0, 0});
        int completions = 0, step = 0, completedAt = 0;
        // The callback captures step by reference, so it records the loop's value at the moment it
        // fires. That is why step is declared outside the for statement.
        Tween t = Tweens::MoveLocalX(node, 0.7f, c.duration).SetDelay(c.delay).OnComplete([&] {
            ++completions;
            completedAt = step;
        });
        // Three steps beyond the expected one show that the completion does not fire a second time
        // and that the end value stays put.
        for (step = 1; step <= c.completeStep + 3; ++step) {
            engine.Step(c.dt);
            if (step < c.completeStep) {
                EXPECT_NE(X(), 0.7f) << "step " << step;
            }
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(completedAt, c.completeStep);
        EXPECT_EQ(X(), 0.7f);  // exactly, not within rounding
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenFixture, StepsFollowTheEaseAndTheStartIsReadAfterTheDelay) {
    node.SetLocalPosition({0, 0, 0});
    Tweens::MoveLocalX(node, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    engine.Step(0.25f);
    node.SetLocalPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    Steps(2, 0.25f);                   // 0.25 s into the tween
    // The start was read as 2 when the delay ran out, so a quarter of the way to 10 is 2 + 8 *
    // 0.25 = 4. A start read at creation would give 2.5. The next quarter brings 2 + 8 * 0.5 = 6.
    EXPECT_FLOAT_EQ(X(), 4);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 6);

    // Relative: the end is an offset from that late start. Default ease is OutQuad.
    Node& other = engine.SceneRoot().AddChild<Node>("o");
    Tweens::MoveAnchoredY(other, 100, 1).SetRelative().SetDelay(0.5f);
    engine.Step(0.25f);
    other.SetAnchoredPosition({0, 50});
    engine.Step(0.25f);
    // This step only uses up the delay. The tween is at progress 0, so it writes back the 50 it
    // has just read as its start.
    EXPECT_EQ(other.AnchoredPosition().y, 50);
    engine.Step(0.25f);
    // OutQuad at a quarter of the time is 1 - 0.75 * 0.75 = 0.4375, applied to the offset of 100
    // and added to the late start of 50.
    EXPECT_FLOAT_EQ(other.AnchoredPosition().y, 50 + 100 * 0.4375f);
    Steps(3, 0.25f);
    EXPECT_EQ(other.AnchoredPosition().y, 150);
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndFollowsItsFormula) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // The values can be worked out from one another. InBack mirrors OutBack, so at 0.5 it is 1 -
    // 1.0876975 = -0.0876975. InOutBounce squeezes both halves: at 0.25 it is (1 - OutBounce(0.5))
    // / 2 = (1 - 0.765625) / 2 = 0.1171875, and at 0.75 it is (1 + 0.765625) / 2 = 0.8828125.
    for (Case c :
         {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InOutSine, 0.25f, 0.1464466f},
          Case{Ease::OutBack, 0.5f, 1.0876975f}, Case{Ease::InBack, 0.5f, -0.0876975f},
          Case{Ease::InOutBack, 0.25f, -0.0996818f}, Case{Ease::InOutBack, 0.75f, 1.0996818f},
          Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::OutQuart, 0.5f, 0.9375f},
          Case{Ease::OutBounce, 0.5f, 0.765625f}, Case{Ease::OutBounce, 0.9f, 0.988125f},
          Case{Ease::InOutBounce, 0.25f, 0.1171875f}, Case{Ease::InOutBounce, 0.75f, 0.8828125f}}) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " t " << c.t);
        // Both ends are compared without tolerance, since a tween that must land exactly on its
        // end value cannot afford a curve that stops at 0.99999.
        EXPECT_EQ(EaseValue(c.ease, 0), 0);
        EXPECT_EQ(EaseValue(c.ease, 1), 1);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenFixture, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values;  // after each 0.25 s step of a 0.5 s linear tween from 0 to 1
    };
    // A step that lands on a loop boundary already shows the next loop. At 0.5 s Restart is
    // therefore back at 0, while Yoyo shows 1 because its next loop begins there. Only the last
    // loop rests on its own end, which for Yoyo with two loops is the start value 0. Incremental
    // adds the full distance in each loop and so reaches 3. The repeated last value checks that
    // nothing moves after completion.
    for (const Case& c :
         {Case{LoopType::Restart, 2, {0.5f, 0, 0.5f, 1, 1}}, Case{LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}},
          Case{LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0, 0}},
          Case{LoopType::Incremental, 3, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3}}}) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops);
        node.SetLocalPosition({0, 0, 0});
        int completions = 0;
        Tweens::MoveLocalX(node, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            engine.Step(0.25f);
            seen.push_back(X());
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenFixture, RotationTurnsTheShortWayOrBeyond360AndSpinsIncrementally) {
    Tweens::RotateLocal(node, {0, 0, 350}, 1).SetEase(Ease::Linear);
    engine.Step(0.25f);
    // From 0 the short way to 350 is -10 degrees, and a quarter of that is -2.5.
    EXPECT_FLOAT_EQ(node.LocalEulerAngles().z, -2.5f);
    Node& ball = engine.SceneRoot().AddChild<Node>("ball");
    Tweens::RotateLocal(ball, {0, 0, -720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    engine.Step(0.25f);
    // FastBeyond360 takes the angle literally: a quarter of -720 is -180. The final angle is also
    // stored as -720 and not wrapped to 0.
    EXPECT_FLOAT_EQ(ball.LocalEulerAngles().z, -180);
    Steps(3, 0.25f);
    EXPECT_EQ(ball.LocalEulerAngles().z, -720);

    // 5 degrees every 0.15 s without end.
    Node& star = engine.SceneRoot().AddChild<Node>("star");
    star.SetLocalEulerAngles({0, 0, 10});
    Tween spin = Tweens::RotateLocal(star, {0, 0, 5}, 0.15f, RotateMode::FastBeyond360)
                     .SetRelative()
                     .SetLoops(-1, LoopType::Incremental)
                     .SetEase(Ease::Linear);
    // Each step is exactly one loop long, so forty steps add 40 * 5 = 200 degrees to the initial
    // 10. The tolerance allows for the error that builds up over the sums.
    Steps(40, 0.15f);
    EXPECT_NEAR(star.LocalEulerAngles().z, 10 + 40 * 5, 1e-3);
    EXPECT_TRUE(spin.IsPlaying());
    spin.Complete();  // no end to jump to
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TweenFixture, KillingATargetsTweensCompletesOnlyWhenAsked) {
    std::vector<std::string> log;
    Node& a = engine.SceneRoot().AddChild<Node>("a");
    Node& b = engine.SceneRoot().AddChild<Node>("b");
    // Puts three tweens on a (one running, one still in its delay, one endless) and one on b as a
    // control, then plays a single step. Clearing the log and resetting a makes each call
    // independent of the round before.
    auto start = [&] {
        log.clear();
        a.SetLocalPosition({0, 0, 0});
        a.SetLocalScale({1, 1, 1});
        Tweens::MoveLocalX(a, 10, 1).OnComplete([&] { log.push_back("move"); });
        Tweens::Scale(a, 3, 1).SetDelay(5).OnComplete([&] { log.push_back("scale"); });
        Tweens::Scale(a, 2, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { log.push_back("endless"); });
        Tweens::MoveLocalX(b, 10, 1).OnComplete([&] { log.push_back("b"); });
        engine.Step(0.1f);
    };

    start();
    const float x = a.LocalPosition().x;
    // The count covers the tween that is still waiting in its delay as well as the endless one.
    EXPECT_EQ(tweens.KillTweensOf(a), 3);
    Steps(20, 0.1f);
    EXPECT_EQ(a.LocalPosition().x, x);
    EXPECT_EQ(log, std::vector<std::string>{"b"});

    start();
    // Completing skips what is left of the 5 second delay, so the scale jumps to 3. The endless
    // yoyo has no end value to apply and leaves that 3 alone.
    EXPECT_EQ(tweens.KillTweensOf(a, true), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"move", "scale"}));  // the endless one only stops
    EXPECT_EQ(a.LocalPosition().x, 10);
    EXPECT_EQ(a.LocalScale(), Vec3(3, 3, 3));
    Steps(20, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"move", "scale", "b"}));
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);

    // KillAll reaches b as well, so even the control entry that appeared in both earlier rounds is
    // missing from the log.
    start();
    tweens.KillAll();
    Steps(20, 0.1f);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenFixture, TweensDieWithTheirTargetWithoutTouchingIt) {
    struct Widget : Host {
        float value = 0;
    };
    // The widget lives on the heap so that the test can free it while a tween still holds
    // callbacks that point into it.
    auto widget = std::make_unique<Widget>();
    Widget* w = widget.get();
    int writes = 0;
    bool called = false;
    tweens
        .To(
            *w, [w] { return w->value; }, [w, &writes](float v) { w->value = v, ++writes; }, 1, 1)
        .OnComplete([&] { called = true; });
    Node& child = node.AddChild<Node>("child");
    Tweens::Scale(child, 0, 1).OnUpdate([&] { called = true; }).OnComplete([&] { called = true; });
    engine.Step(0.1f);
    EXPECT_EQ(writes, 1);
    // The OnUpdate of the scale tween has set the flag during the step above. It is cleared here
    // so that it reports only calls made after the targets died.
    called = false;
    widget.reset();  // a freed host
    node.Destroy();  // a destroyed node, and its child with it
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
    // Completing a dead target's tweens runs nothing either.
    tweens.KillTweensOf(child, true);
    Steps(20, 0.1f);
    EXPECT_FALSE(called);
    EXPECT_EQ(writes, 1);
}

TEST_F(TweenFixture, CallbacksMayKillAndStartTweensAndStaleHandlesDoNothing) {
    node.SetLocalPosition({0, 0, 0});
    std::vector<std::string> log;
    Tween second;
    Tween first = Tweens::MoveLocalX(node, 1, 0.2f).SetEase(Ease::Linear).OnUpdate([&] {
        log.push_back("update");
        // After 0.1 s of 0.2 s the node stands at 0.5, so the branch is taken in the very first
        // update.
        if (node.LocalPosition().x >= 0.5f) {
            // Kill our own target's tweens (this one included) from inside, then chain a new one.
            tweens.KillTweensOf(node);
            second =
                Tweens::MoveLocalX(node, -1, 0.1f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("second"); });
        }
    });
    // Attached after creation so that a wrongly completed tween would show up in the log; a plain
    // kill must not call it.
    first.OnComplete([&] { log.push_back("first"); });
    engine.Step(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"update"});
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(X(), 0.5f);  // the new tween waits for the next frame
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "second"}));
    // The second tween read 0.5 as its start and covered the whole way to -1 in one step of its
    // full 0.1 s length.
    EXPECT_EQ(X(), -1);

    // The stale handle's record is reused by a new tween; the handle still names nothing.
    Tween third = Tweens::MoveLocalX(node, 5, 1);
    // Kill(true) would complete a tween it still named, so a handle that reached the reused record
    // would end the third tween here.
    first.Kill(true);
    second.Kill(true);
    second.Pause();
    EXPECT_TRUE(third.IsPlaying());
    Tween{}.Complete();
}

TEST_F(TweenFixture, GenericFormDrivesFloatVectorAndColourValues) {
    struct Widget : Host {
        float f = 0;
        Vec2 v2{0, 0};
        Vec3 v3{0, 0, 0};
        Color c = Color::White();
    } w;
    // Four value types are driven on one host, each by its own getter and setter. After a quarter
    // second the float is at 4 * 0.25 = 1, and each colour channel at 1 - 0.25 = 0.75 on the way
    // from white to clear.
    tweens
        .To(
            w, [&] { return w.f; }, [&](float v) { w.f = v; }, 4, 1)
        .SetEase(Ease::Linear);
    tweens
        .To(
            w, [&] { return w.v2; }, [&](Vec2 v) { w.v2 = v; }, Vec2{2, -2}, 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        w, [&] { return w.v3; }, [&](Vec3 v) { w.v3 = v; }, Vec3{0, 0, 8}, 1)
        .SetEase(Ease::Linear);
    tweens
        .To(
            w, [&] { return w.c; }, [&](Color c) { w.c = c; }, Color::Clear(), 1)
        .SetEase(Ease::Linear);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(w.f, 1);
    EXPECT_EQ(w.v2, Vec2(0.5f, -0.5f));
    EXPECT_EQ(w.v3, Vec3(0, 0, 2));
    EXPECT_EQ(w.c, Color(0.75f, 0.75f, 0.75f, 0.75f));
    tweens.KillTweensOf(w, true);
    EXPECT_EQ(w.c, Color::Clear());
}

TEST_F(TweenFixture, FadeSizeAndFromTweens) {
    EXPECT_EQ(node.GetCanvasGroup(), nullptr);
    // The fade needs a canvas group to write its alpha to and adds one at once if the node has
    // none, not at the first step.
    Tweens::Fade(node, 0, 0.5f);
    ASSERT_NE(node.GetCanvasGroup(), nullptr);
    node.SetSizeDelta({100, 100});
    Tweens::Size(node, {200, 50}, 0.5f).SetEase(Ease::Linear);
    // From: jumps to the given scale now and grows back to the current one.
    node.SetLocalScale({2, 2, 2});
    Tweens::Scale(node, 0, 0.5f).From().SetEase(Ease::Linear);
    EXPECT_EQ(node.LocalScale(), Vec3(0, 0, 0));
    engine.Step(0.25f);
    EXPECT_EQ(node.SizeDelta(), Vec2(150, 75));
    EXPECT_EQ(node.LocalScale(), Vec3(1, 1, 1));
    engine.Step(0.25f);
    EXPECT_EQ(node.GetCanvasGroup()->Alpha(), 0);
    EXPECT_EQ(node.LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TweenFixture, PunchAndShakeMoveAroundTheStartAndSettleOnIt) {
    node.SetLocalScale({1, 1, 1});
    node.SetAnchoredPosition({10, 20});
    // The punch lasts half a second and the shake a full second, so the sixty frames below outlast
    // both and the final checks see settled values.
    Tweens::PunchScale(node, {0.5f, 0.5f, 0}, 0.5f, 10, 1);
    Tweens::ShakeAnchored(node, 1, {0, 100}, 10, 90);
    float maxScale = 1, minScale = 1, maxDy = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Step(1.0f / 60);
        maxScale = std::max(maxScale, node.LocalScale().x);
        minScale = std::min(minScale, node.LocalScale().x);
        EXPECT_EQ(node.AnchoredPosition().x, 10);  // no strength on x
        // The shake may never go beyond its strength of 100; the extra 0.001 absorbs rounding.
        EXPECT_LE(std::fabs(node.AnchoredPosition().y - 20), 100.001f);
        maxDy = std::max(maxDy, std::fabs(node.AnchoredPosition().y - 20));
    }
    EXPECT_NEAR(maxScale, 1.5f, 0.05f);  // the first swing reaches the punch
    EXPECT_LT(minScale, 1);              // full elasticity swings back past the start
    EXPECT_GT(maxDy, 30);
    EXPECT_EQ(node.LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(node.AnchoredPosition(), Vec2(10, 20));

    // A turn shake about z alone swings to both sides.
    Tweens::ShakeRotation(node, 0.5f, {0, 0, 15});
    // Both extremes start at the resting angle 0, so the checks after the loop pass only if the
    // swing really goes to each side.
    float lo = 0, hi = 0;
    for (int i = 0; i < 30; ++i) {
        engine.Step(1.0f / 60);
        lo = std::min(lo, node.LocalEulerAngles().z);
        hi = std::max(hi, node.LocalEulerAngles().z);
        EXPECT_LE(std::fabs(node.LocalEulerAngles().z), 15.001f);
    }
    EXPECT_LT(lo, -3);
    EXPECT_GT(hi, 3);
    EXPECT_EQ(node.LocalEulerAngles(), Vec3(0, 0, 0));
}

TEST(TweenCapacity, GrowsPastItsCapacityWithOneWarning) {
    Engine engine;
    TweenManager& tweens = engine.Tweens();
    Node& n = engine.SceneRoot().AddChild<Node>("n");
    EXPECT_EQ(tweens.TweenCapacity(), 550);
    EXPECT_EQ(tweens.SequenceCapacity(), 50);
    // The capture has to exist before the loops, as the warnings are logged while they run.
    LogCapture capture;
    // 600 tweens exceed the capacity of 550 by 50, and 60 sequences exceed 50 by 10, yet each kind
    // warns just once.
    for (int i = 0; i < 600; ++i) Tweens::MoveLocalX(n, 1, 1);
    for (int i = 0; i < 60; ++i) Tweens::NewSequence(n);
    EXPECT_EQ(capture.Count("tweens at once"), 1);
    EXPECT_EQ(capture.Count("sequences at once"), 1);
    EXPECT_EQ(tweens.ActiveTweenCount(), 600);
    EXPECT_GE(tweens.TweenCapacity(), 600);
    // Records of ended tweens are reused rather than growing again.
    tweens.KillAll();
    for (int i = 0; i < 600; ++i) Tweens::MoveLocalX(n, 1, 1);
    EXPECT_EQ(capture.Count("tweens at once"), 1);
}

}  // namespace
}  // namespace quibb
