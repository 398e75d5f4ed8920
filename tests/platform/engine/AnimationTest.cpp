/*
 * Drives the skeleton, sprite and keyframe animators with chosen time steps and checks which frame
 * or value results and when completion handlers run. Where an Engine is used, Step lets the
 * component start, and Advance then moves that one animator by an exact time. Much of the checking
 * concerns handlers: how often they run when one step crosses several ends, and what they may
 * change in the animator that is calling them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyframeAnimator.h"
#include "platform/engine/Node.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/SpriteAnimation.h"

namespace quibb {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(SkeletonAnimation, CompletesAtEachEndAndEachLoopAndPlaysQueuedAnimations) {
    Engine engine;
    auto& skel = engine.SceneRoot().AddChild<Node>("levelUp").AddComponent<SkeletonAnimation>();
    // Only names and lengths are defined, which is enough to test timing.
    skel.DefineAnimation("start", 0.5f);
    skel.DefineAnimation("loop", 0.25f);
    skel.DefineAnimation("end", 0.4f);
    std::vector<std::string> completed;
    skel.onComplete = [&](SkeletonTrackEntry& e) { completed.push_back(e.animation); };

    skel.SetAnimation(0, "start", false);
    skel.AddAnimation(0, "loop", true);
    skel.Advance(0.4f);
    EXPECT_TRUE(completed.empty());
    skel.Advance(0.2f);  // "start" ends at 0.5; "loop" takes over with 0.1 s already played
    EXPECT_EQ(completed, std::vector<std::string>{"start"});
    EXPECT_EQ(skel.GetCurrent(0)->animation, "loop");
    EXPECT_NEAR(skel.GetCurrent(0)->trackTime, 0.1f, 1e-5);
    // The track time goes from 0.1 to 0.7, past 0.25 and 0.5 but short of 0.75, hence two more
    // completions.
    skel.Advance(0.6f);  // loops end at 0.25 and 0.5
    EXPECT_EQ(completed, (std::vector<std::string>{"start", "loop", "loop"}));

    // A handler that reacts to "end" once, as an overlay closing itself.
    bool closed = false;
    auto end = skel.SetAnimation(0, "end", false);
    // The entry's own handler works next to the component's: closed is set here and "end" also
    // reaches the completed list.
    end->onComplete = [&](SkeletonTrackEntry&) { closed = true; };
    // Sixty frames are one second, over twice the length of "end", so a completion repeated while
    // the last pose is held would show up in the count.
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    EXPECT_TRUE(closed);
    EXPECT_EQ(completed.back(), "end");
    EXPECT_EQ(std::count(completed.begin(), completed.end(), "end"), 1);  // a held end completes once
    EXPECT_THROW(skel.SetAnimation(0, "missing", false), std::invalid_argument);
}

TEST(SkeletonAnimation, HandlerMayReplaceTheAnimationThatCompleted) {
    SkeletonAnimation skel;
    skel.DefineAnimation("a", 0.1f);
    skel.DefineAnimation("b", 1.0f);
    skel.onComplete = [&](SkeletonTrackEntry& e) {
        if (e.animation == "a") skel.SetAnimation(0, "b", false);
    };
    skel.SetAnimation(0, "a", true);
    skel.Advance(0.35f);  // would be three loops of "a"; the handler switches after the first
    EXPECT_EQ(skel.GetCurrent(0)->animation, "b");
    // The 0.25 s left over after the first loop is dropped, not played into "b". A queued
    // animation, as in the test above, does receive the leftover time.
    EXPECT_EQ(skel.GetCurrent(0)->trackTime, 0.0f);
}

TEST(SpriteAnimation, LoopsOrStopsOnTheLastFrame) {
    Engine engine;
    auto& anim = engine.SceneRoot().AddChild<Node>("hand").AddComponent<SpriteAnimation>();
    anim.sprites = {"a", "b", "c"};
    anim.framesPerSecond = 10;
    std::string shown;
    anim.onFrame = [&](const std::string& s) { shown += s; };
    engine.Step(kFrame);  // plays on start
    EXPECT_EQ(shown, "a");
    // A frame lasts 0.1 s, so this step lands on the third sprite. The handler also gets "b",
    // which was passed on the way.
    anim.Advance(0.25f);
    EXPECT_EQ(shown, "abc");
    anim.Advance(0.1f);
    EXPECT_EQ(anim.CurrentFrame(), 0);  // looped

    int completions = 0;
    anim.loop = false;
    anim.onComplete = [&] { ++completions; };
    anim.Play();
    // Three frames take 0.3 s, so 0.5 s runs past the end. Without looping the animation completes
    // once and keeps the last sprite.
    anim.Advance(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(anim.CurrentSprite(), "c");
}

// A rate worked out from a zero frame time is infinite; the loop must not spin on frames that take no time.
TEST(SpriteAnimation, InfiniteRateHoldsTheFrame) {
    Engine engine;
    auto& anim = engine.SceneRoot().AddChild<Node>("hand").AddComponent<SpriteAnimation>();
    anim.sprites = {"a", "b"};
    anim.framesPerSecond = std::numeric_limits<float>::infinity();
    engine.Step(kFrame);
    anim.Advance(0.5f);
    // Holding is not stopping: the frame stays at 0 while the animation still counts as playing.
    EXPECT_EQ(anim.CurrentFrame(), 0);
    EXPECT_TRUE(anim.IsPlaying());
}

TEST(KeyframeAnimator, PlaysRestartsFreezesAndCompletes) {
    Engine engine;
    Node& root = engine.SceneRoot().AddChild<Node>("result");
    Node& star = root.AddChild<Node>("star");
    auto& anim = root.AddComponent<KeyframeAnimator>();
    // Keys are pairs of time and value. The path "star" leads to the child and the empty path
    // means the animator's own node. Scale goes from 0 to 2 at half a second and back to 1 at the
    // end.
    AnimationState pop{"pop",
                       {{"star", AnimatedProperty::ScaleX, {{0, 0}, {0.5f, 2}, {1, 1}}},
                        {"", AnimatedProperty::Alpha, {{0, 0}, {1, 1}}}},
                       false};
    anim.AddState(pop);
    std::vector<std::string> done;
    anim.onComplete = [&](const std::string& s) { done.push_back(s); };

    engine.Step(kFrame);  // the first state plays on start
    EXPECT_EQ(anim.CurrentState(), "pop");
    anim.Advance(0.3f);
    anim.Restart();
    anim.Advance(0.25f);
    // Time counts from the restart, so it is 0.25: halfway to the key at 0.5, where scale is 1 and
    // alpha 0.25. Without the restart the time would already be past 0.5.
    EXPECT_NEAR(star.LocalScale().x, 1.0f, 1e-4);
    // The test adds no canvas group itself, so the animator has to provide one for the alpha
    // track.
    EXPECT_NEAR(root.GetCanvasGroup()->Alpha(), 0.25f, 1e-4);

    anim.SetSpeed(0);
    // At speed 0 even ten seconds change nothing and complete nothing.
    anim.Advance(10);
    EXPECT_NEAR(star.LocalScale().x, 1.0f, 1e-4);
    EXPECT_TRUE(done.empty());

    anim.SetSpeed(1);
    // The time passes the end at 1, so the last keys apply: scale is exactly 1 and not carried
    // further.
    anim.Advance(1);
    EXPECT_EQ(done, std::vector<std::string>{"pop"});
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_NEAR(star.LocalScale().x, 1.0f, 1e-4);
    EXPECT_THROW(anim.Play("missing"), std::invalid_argument);
}

// A completion handler may add states (building the next one on demand) before it looks at the name it was given.
TEST(KeyframeAnimator, CompletionHandlerMayAddStates) {
    Engine engine;
    Node& root = engine.SceneRoot().AddChild<Node>("result");
    auto& anim = root.AddComponent<KeyframeAnimator>();
    anim.AddState({"intro", {{"", AnimatedProperty::PositionX, {{0, 0}, {0.5f, 1}}}}, false});
    std::vector<std::string> done;
    anim.onComplete = [&](const std::string& s) {
        // Eight additions are likely to make a growing container move its states. The name is read
        // only afterwards, so it must not refer to storage that moves.
        for (int i = 0; i < 8; ++i) anim.AddState({"extra" + std::to_string(i), {}, false});
        done.push_back(s);
    };
    // Restart picks the first state without an engine frame having run.
    anim.Restart();
    anim.Advance(1);
    EXPECT_EQ(done, std::vector<std::string>{"intro"});
}

}  // namespace
}  // namespace quibb
