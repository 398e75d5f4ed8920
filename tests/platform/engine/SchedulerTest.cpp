#include "platform/engine/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace quibb {
namespace {

// Runs a function from its Update, once, in the frame given (0 = the first Update).
struct RunInUpdate : Behaviour {
    std::function<void()> fn;
    int64_t atFrame;
    RunInUpdate(std::function<void()> f, int64_t frame) : fn(std::move(f)), atFrame(frame) {}
    void Update() override {
        if (Engine::Get().GetTime().frameCount == atFrame && fn) fn();
    }
};

struct SchedulerFixture : ::testing::Test {
    Engine engine;
    Scheduler& sched = engine.GetScheduler();
    Node& node = engine.SceneRoot().AddChild<Node>("host");
    std::vector<int64_t> ran;  // frame of each run

    std::function<void()> Record() {
        return [this] { ran.push_back(engine.GetTime().frameCount); };
    }
    void Steps(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST_F(SchedulerFixture, SecondsDelayRunsInTheFirstFrameThatReachesItsTime) {
    struct Case {
        float dt, seconds;
        int64_t frame;  // index of the Step that runs it
    };
    // 0.02f is slightly below 0.02, so fifty of them sum to a hair under a second: still one second.
    for (Case c : {Case{0.25f, 1.0f, 3}, Case{0.02f, 1.0f, 49}, Case{1.0f / 60, 0.5f, 29}, Case{0.1f, 0.0f, 0},
                   Case{0.1f, -3.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " seconds " << c.seconds);
        ran.clear();
        const int64_t base = engine.GetTime().frameCount;
        TaskHandle h = sched.After(node, c.seconds, Record());
        EXPECT_TRUE(h.IsRunning());
        Steps(static_cast<int>(c.frame) + 5, c.dt);
        ASSERT_EQ(ran.size(), 1u);
        EXPECT_EQ(ran[0] - base, c.frame);
        EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(SchedulerFixture, FrameDelayCountsThisFramesPassAndZeroRunsInsideTheCall) {
    TaskHandle now = sched.AfterFrames(node, 0, Record());
    EXPECT_EQ(ran, std::vector<int64_t>{0});
    EXPECT_FALSE(now.IsRunning());
    ran.clear();

    sched.AfterFrames(node, 3, Record());  // between frames: frames 0, 1, 2
    // From frame 5's Update: its own pass is the first of two.
    node.AddComponent<RunInUpdate>([&] { sched.AfterFrames(node, 2, Record()); }, 5);
    Steps(10);
    EXPECT_EQ(ran, (std::vector<int64_t>{2, 6}));
}

TEST_F(SchedulerFixture, ConditionIsEvaluatedOncePerFrameAndActionRunsTheFrameAfterItTurnsFalse) {
    // Already false when called from frame 2's Update: runs in frame 3, not in frame 2's own pass.
    node.AddComponent<RunInUpdate>(
        [&] {
            sched.WaitWhile(
                node, [] { return false; }, Record());
        },
        2);
    // True for three evaluations (the call in frame 4's Update, passes 5 and 6), false at pass 7: runs in frame 8.
    std::vector<int64_t> evaluated;
    node.AddComponent<RunInUpdate>(
        [&] {
            sched.WaitWhile(
                node,
                [&] {
                    evaluated.push_back(engine.GetTime().frameCount);
                    return evaluated.size() < 4;
                },
                Record());
        },
        4);
    Steps(12);
    EXPECT_EQ(ran, (std::vector<int64_t>{3, 8}));
    EXPECT_EQ(evaluated, (std::vector<int64_t>{4, 5, 6, 7}));

    // Between frames a false condition runs in the next Step.
    ran.clear();
    sched.WaitWhile(
        node, [] { return false; }, Record());
    Steps(1);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(SchedulerFixture, PerFrameTaskRunsEveryFrameUntilItReturnsFalseOrIsCancelled) {
    int stepsA = 0, stepsB = 0;
    sched.EveryFrame(node, [&] { return ++stepsA < 3; });
    TaskHandle b = sched.EveryFrame(node, [&] {
        ++stepsB;
        return true;
    });
    Steps(5);
    EXPECT_EQ(stepsA, 3);
    EXPECT_EQ(stepsB, 5);
    b.Cancel();
    EXPECT_FALSE(b.IsRunning());
    Steps(2);
    EXPECT_EQ(stepsB, 5);
    EXPECT_EQ(sched.TaskCount(), 0u);
}

TEST_F(SchedulerFixture, TasksDieWithTheirHostWithoutRunning) {
    Node& child = node.AddChild<Node>("child");
    auto freed = std::make_unique<Node>("loose");
    int runs = 0;
    auto count = [&] { ++runs; };
    auto countStep = [&] {
        ++runs;
        return true;
    };
    std::vector<TaskHandle> handles;
    for (const Host* h : {static_cast<const Host*>(&child), static_cast<const Host*>(freed.get())}) {
        handles.push_back(sched.After(*h, 0.05f, count));
        handles.push_back(sched.AfterFrames(*h, 2, count));
        handles.push_back(sched.WaitWhile(
            *h, [] { return false; }, count));
        handles.push_back(sched.EveryFrame(*h, countStep));
    }
    node.Destroy();  // takes the child with it
    freed.reset();
    for (const TaskHandle& h : handles) EXPECT_FALSE(h.IsRunning());
    // A dead host gets nothing, not even the immediate form (the node's memory lasts until the frame ends).
    sched.AfterFrames(child, 0, count);
    EXPECT_FALSE(sched.After(child, 0, count).IsRunning());
    Steps(10);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(sched.TaskCount(), 0u);
}

TEST_F(SchedulerFixture, CallbacksMayCancelAndScheduleDuringThePass) {
    Node& other = engine.SceneRoot().AddChild<Node>("other");
    std::vector<std::string> log;
    TaskHandle later;
    // Runs first in the pass; cancels a task due in this same pass and all of another host's tasks.
    sched.AfterFrames(node, 1, [&] {
        log.push_back("first");
        later.Cancel();
        sched.CancelAll(other);
        sched.EveryFrame(node, [&] {
            log.push_back("added");
            return false;
        });
    });
    later = sched.AfterFrames(node, 1, [&] { log.push_back("later"); });
    sched.AfterFrames(other, 1, [&] { log.push_back("other"); });
    // Cancels itself mid-step: the step finishes, then never runs again.
    TaskHandle self;
    self = sched.EveryFrame(node, [&] {
        log.push_back("self");
        self.Cancel();
        return true;
    });
    sched.After(node, 0, {});  // an empty action is skipped
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self"}));
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "added"}));
    EXPECT_EQ(sched.TaskCount(), 0u);
}

TEST(SchedulerHandle, HandleFromAnEndedEngineIsInert) {
    TaskHandle old;
    {
        Engine engine;
        Node& n = engine.SceneRoot().AddChild<Node>("n");
        old = engine.GetScheduler().After(n, 10, [] {});
    }
    Engine engine;
    Node& n = engine.SceneRoot().AddChild<Node>("n");
    bool ran = false;
    TaskHandle fresh = engine.GetScheduler().After(n, 0.01f, [&] { ran = true; });
    EXPECT_FALSE(old.IsRunning());
    old.Cancel();
    EXPECT_TRUE(fresh.IsRunning());
    engine.Step(0.02f);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(TaskHandle{}.IsRunning());
}

}  // namespace
}  // namespace quibb
