/*
 * Checks the order in which the engine calls its behaviours, from building a scene to shutdown,
 * along with frame timing and the node transforms. The lifecycle tests attach recorders that write
 * to one shared log, so calls on different nodes can be compared in sequence. A frame runs through
 * Step, which limits the time it is given, starts and updates the behaviours, and frees destroyed
 * nodes at its end.
 */
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace quibb {
namespace {

// Appends its tag and the event's name for each callback. The log is borrowed and must outlive the
// node, because OnDestroy still writes to it.
struct Recorder : Behaviour {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":awake"); }
    void Start() override { log->push_back(tag + ":start"); }
    void Update() override { log->push_back(tag + ":update"); }
    void OnApplicationFocus(bool f) override { log->push_back(tag + (f ? ":focus" : ":blur")); }
    void OnApplicationQuit() override { log->push_back(tag + ":quit"); }
    void OnDestroy() override { log->push_back(tag + ":destroy"); }
};

TEST(Engine, SceneBuildDefersAwakeAndFrameRunsStartThenUpdate) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    engine.BeginSceneBuild();
    engine.SceneRoot().AddChild<Node>("a").AddComponent<Recorder>(&log, "a");
    engine.SceneRoot().AddChild<Node>("b").AddComponent<Recorder>(&log, "b");
    EXPECT_TRUE(log.empty());
    engine.EndSceneBuild();
    engine.Step(1.0f / 60);
    // Every Awake comes before the first Start, but Start and Update go node by node. The update
    // of "a" runs before "b" has started, so an Update cannot count on later nodes being ready.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "b:awake", "a:start", "a:update", "b:start", "b:update"}));
}

TEST(Engine, DestroyStopsUpdatesAndFreesAtFrameEnd) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Node& n = engine.SceneRoot().AddChild<Node>("n");
    n.AddComponent<Recorder>(&log, "n");
    engine.Step(0.016f);
    std::weak_ptr<void> life = n.Life();
    n.Destroy();
    // The life token expires in Destroy itself, before the node is freed, so holders of a weak
    // pointer notice at once. Find skips the node from then on too.
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(engine.SceneRoot().Find("n"), nullptr);
    engine.Step(0.016f);
    // The step has freed the node, so n must not be used from here on.
    EXPECT_TRUE(engine.SceneRoot().Children().empty());
    EXPECT_EQ(log.back(), "n:destroy");
}

TEST(Engine, ShutdownSendsFocusLossThenQuitOnce) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    engine.SceneRoot().AddChild<Node>("n").AddComponent<Recorder>(&log, "n");
    // Drops the events logged while the node was added, leaving only those of the shutdown.
    log.clear();
    engine.Shutdown();
    engine.Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"n:blur", "n:quit"}));
}

TEST(Engine, FrameDeltaIsCapped) {
    Engine engine;
    engine.Step(5.0f);
    EXPECT_FLOAT_EQ(engine.GetTime().deltaTime, engine.GetTime().maximumDeltaTime);
    engine.Step(-1.0f);
    // Negative time is raised to zero, so the clock never runs backwards, but the step still
    // counts as a frame.
    EXPECT_EQ(engine.GetTime().deltaTime, 0.0f);
    EXPECT_EQ(engine.GetTime().frameCount, 2);
}

TEST(Node, WorldPositionRoundTripsThroughRotatedScaledParents) {
    Engine engine;
    Node& a = engine.SceneRoot().AddChild<Node>("a");
    a.SetLocalPosition({10, 5, 0});
    a.SetLocalEulerAngles({0, 0, 90});
    a.SetLocalScale({2, 2, 1});
    Node& b = a.AddChild<Node>("b");
    b.SetLocalPosition({1, 0, 0});
    // The offset (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10, 5),
    // giving (10, 7).
    Vec3 w = b.WorldPosition();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 7, 1e-4);
    // The way back undoes this in reverse: minus the parent's position leaves (2, 0), turning back
    // gives (0, -2), and dividing by 2 gives (0, -1).
    b.SetWorldPosition({12, 5, 0});
    EXPECT_NEAR(b.LocalPosition().x, 0, 1e-4);
    EXPECT_NEAR(b.LocalPosition().y, -1, 1e-4);
}

}  // namespace
}  // namespace quibb
