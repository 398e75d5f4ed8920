#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/Tweens.h"

namespace quibb {
namespace {

struct SequenceFixture : ::testing::Test {
    Engine engine;
    Node& a = engine.SceneRoot().AddChild<Node>("a");
    Node& b = engine.SceneRoot().AddChild<Node>("b");
    std::vector<std::string> log;

    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    Tween Logged(Tween t, const std::string& name) { return t.OnStart(Note(name + "+")).OnComplete(Note(name + "-")); }

    // A sequence over the whole timeline vocabulary. One loop is 1.35 s:
    //   0.2 c0 | 0.1-0.6 A and B (joined) | 0.6-0.85 interval | 0.85 c1 | 0.85-1.35 C (relative, after A)
    Sequence Build() {
        a.SetLocalPosition({0, 0, 0});
        b.SetLocalScale({1, 1, 1});
        return Tweens::NewSequence(a)
            .Append(Logged(Tweens::MoveLocalX(a, 10, 0.5f).SetEase(Ease::Linear), "A"))
            .Join(Logged(Tweens::Scale(b, 2, 0.5f), "B"))
            .AppendInterval(0.25f)
            .AppendCallback(Note("c1"))
            .Append(Logged(Tweens::MoveLocalX(a, 5, 0.5f).SetRelative().SetEase(Ease::Linear), "C"))
            .InsertCallback(0.1f, Note("c0"))
            .PrependInterval(0.1f)
            .OnComplete(Note("done"));
    }
};

TEST_F(SequenceFixture, PlaysItemsInTimelineOrderAndStartsEachTweenWhenReached) {
    Sequence s = Build();
    EXPECT_FLOAT_EQ(s.Duration(), 1.35f);
    engine.Step(0.05f);
    EXPECT_TRUE(log.empty());
    engine.Step(0.1f);  // 0.15
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "B+"}));
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 1);
    for (int i = 0; i < 30; ++i) engine.Step(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "B+", "c0", "A-", "B-", "c1", "C+", "C-", "done"}));
    // C read its start when it was reached, after A had moved the node.
    EXPECT_EQ(a.LocalPosition().x, 15);
    EXPECT_EQ(b.LocalScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceFixture, OneLongStepOrCompleteRunsEverythingInOrder) {
    const std::vector<std::string> all{"A+", "B+", "c0", "A-", "B-", "c1", "C+", "C-", "done"};
    Sequence s = Build();
    s.Complete();
    EXPECT_EQ(log, all);
    EXPECT_EQ(a.LocalPosition().x, 15);

    log.clear();
    Build().SetLoops(1);
    engine.GetTime().maximumDeltaTime = 2;
    engine.Step(2);
    EXPECT_EQ(log, all);
    EXPECT_EQ(a.LocalPosition().x, 15);
}

TEST_F(SequenceFixture, LoopsRestartOrYoyoAndCallbacksFireOncePerPass) {
    struct Case {
        LoopType type;
        std::vector<float> x;  // after each 0.25 s step
        int callbacks;
    };
    // A 1 s move from 0 to 4 (linear) with a callback at 0.5, two loops.
    for (const Case& c : {Case{LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 4, 4}, 2},
                          Case{LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 0}, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        a.SetLocalPosition({0, 0, 0});
        int calls = 0, completions = 0;
        Tweens::NewSequence(a)
            .Append(Tweens::MoveLocalX(a, 4, 1).SetEase(Ease::Linear))
            .InsertCallback(0.5f, [&] { ++calls; })
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.x.size(); ++i) {
            engine.Step(0.25f);
            seen.push_back(a.LocalPosition().x);
        }
        EXPECT_EQ(seen, c.x);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SequenceFixture, DiesWithItsOwnerAndSkipsTweensWhoseTargetDied) {
    // Owned by b, which dies: nothing of it runs again.
    Tweens::NewSequence(b).AppendInterval(0.5f).AppendCallback(Note("owned by b"));
    // Owned by a, with a tween of b: the sequence carries on without it.
    Tweens::NewSequence(a)
        .Append(Tweens::Scale(b, 0, 0.2f).OnComplete(Note("b scaled")))
        .AppendCallback(Note("after b"))
        .Append(Tweens::MoveLocalX(a, 1, 0.2f))
        .OnComplete(Note("done"));
    engine.Step(0.1f);
    b.Destroy();
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"after b", "done"}));
    EXPECT_EQ(a.LocalPosition().x, 1);
    EXPECT_EQ(engine.Tweens().ActiveSequenceCount(), 0);
}

TEST_F(SequenceFixture, KillingStopsItsTweensAndCompletesOnlyWhenAsked) {
    Sequence s = Build();
    engine.Step(0.2f);
    log.clear();
    s.Kill();
    for (int i = 0; i < 40; ++i) engine.Step(0.05f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.Tweens().ActiveTweenCount(), 0);

    // Killing a target's tweens with completion also completes the sequences it owns.
    Build();
    engine.Step(0.2f);
    log.clear();
    EXPECT_EQ(engine.Tweens().KillTweensOf(a, true), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A-", "B-", "c1", "C+", "C-", "done"}));

    // Items cannot be added once a sequence has started, and a tween can be in one sequence only.
    Tween t = Tweens::MoveLocalX(b, 3, 1);
    Sequence first = Tweens::NewSequence(a).Append(t);
    Sequence second = Tweens::NewSequence(a).Append(t);
    EXPECT_FLOAT_EQ(first.Duration(), 1);
    EXPECT_FLOAT_EQ(second.Duration(), 0);
}

}  // namespace
}  // namespace quibb
