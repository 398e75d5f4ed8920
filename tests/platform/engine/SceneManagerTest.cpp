/*
 * Registers two small scenes by build index and switches between them, at once with LoadScene or
 * over several frames with LoadSceneAsync. An asynchronous load advances on engine.Step, stops at
 * a progress of 0.9, and swaps the scene on a step taken once allowSceneActivation is true. The
 * Probe component writes to the fixture's log, which shows when the new scene's nodes wake.
 */
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace quibb {
namespace {

constexpr float kFrame = 1.0f / 60;

// Records what it finds when it wakes: the scene it belongs to must already be the active one.
struct Probe : Behaviour {
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    void Awake() override {
        // The search starts at the engine's scene root, not at this node, so it succeeds only if
        // the new scene is already in place.
        Node* found = Engine::Get().SceneRoot().FindDeep("sibling");
        log->push_back(found ? "awake:sees-sibling" : "awake:alone");
    }
    void OnDestroy() override { log->push_back("destroy"); }
};

struct ScenesFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine
    Engine engine;
    SceneManager& scenes = engine.Scenes();

    void SetUp() override {
        scenes.Register(0, "Boot", [](Node& root) { root.AddChild<Node>("logo"); });
        scenes.Register(1, "Main", [this](Node& root) {
            // The probe is added before its sibling, so it can see the sibling only if Awake waits
            // until the whole scene is built.
            root.AddChild<Node>("menu").AddComponent<Probe>(&log);
            root.AddChild<Node>("sibling");
        });
    }
};

TEST_F(ScenesFixture, LoadSceneNowReplacesTheSceneAndKeepsPersistentNodes) {
    scenes.LoadScene(0);
    Node& keeper = engine.SceneRoot().AddChild<Node>("keeper");
    engine.DontDestroyOnLoad(keeper);
    ASSERT_NE(engine.SceneRoot().Find("logo"), nullptr);
    scenes.LoadScene(1);
    EXPECT_EQ(engine.SceneRoot().Find("logo"), nullptr);
    EXPECT_NE(engine.SceneRoot().Find("menu"), nullptr);
    EXPECT_EQ(engine.PersistentRoot().Find("keeper"), &keeper);
    EXPECT_EQ(scenes.ActiveBuildIndex(), 1);
    EXPECT_EQ(scenes.ActiveSceneName(), "Main");
    // One entry only: the probe woke once and has not been destroyed.
    EXPECT_EQ(log, std::vector<std::string>{"awake:sees-sibling"});
    engine.Step(kFrame);  // the old scene's memory goes at the frame's end
    EXPECT_EQ(engine.PersistentRoot().Find("keeper"), &keeper);
}

TEST_F(ScenesFixture, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    scenes.LoadScene(0);
    auto op = scenes.LoadSceneAsync(1);
    op->allowSceneActivation = false;
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);  // the default load finishes on the first frame
    // Half a second more shows that the load is held, not just slow.
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(engine.SceneRoot().Find("logo"), nullptr);
    EXPECT_TRUE(log.empty());

    op->allowSceneActivation = true;
    engine.Step(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(engine.SceneRoot().Find("menu"), nullptr);
    EXPECT_EQ(scenes.ActiveBuildIndex(), 1);
}

TEST_F(ScenesFixture, ProgressModelSetsHowLongALoadTakes) {
    // Frames are seconds times 60: 0.3 s takes 18 and 3 s takes 180 to reach 0.9.
    for (auto [seconds, expectedFrames] : {std::pair{0.3, 18}, std::pair{3.0, 180}}) {
        SCOPED_TRACE(seconds);
        scenes.SetProgressModel(SceneManager::Linear(seconds));
        auto op = scenes.LoadSceneAsync(0);
        op->allowSceneActivation = false;
        int frames = 0;
        // The cap ends the loop if progress never gets there, so the test fails instead of
        // hanging.
        while (op->progress < 0.9f && frames < 1000) {
            engine.Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, expectedFrames);
        op->allowSceneActivation = true;
        engine.Step(kFrame);
        EXPECT_TRUE(op->isDone);
    }
}

TEST_F(ScenesFixture, UnknownBuildIndexIsAnError) {
    EXPECT_THROW(scenes.LoadScene(7), std::invalid_argument);
    // The asynchronous call throws at once too, rather than reporting the error through the
    // returned operation.
    EXPECT_THROW(scenes.LoadSceneAsync(-1), std::invalid_argument);
}

}  // namespace
}  // namespace quibb
