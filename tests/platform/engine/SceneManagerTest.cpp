/*
 * Loads scenes by build index, at once or through an asynchronous operation, and checks when the
 * new scene is built, swapped in, woken and updated. Builders registered in SetUp fill a root
 * node, and the Probe components they attach write lifecycle events into a string log owned by the
 * test. A test then drives the engine with Step and compares the log, the build count and the
 * nodes under the scene root. Held loads follow one order: start the load, clear
 * allowSceneActivation before the first Step, then set it again to let the scene in.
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
    bool logUpdates = false;
    explicit Probe(std::vector<std::string>* l, bool updates = false) : log(l), logUpdates(updates) {}
    void Awake() override {
        // Searches from the engine's current scene root, not from its own parents, so a probe
        // woken before its scene is swapped in would log "awake:alone".
        Node* found = Engine::Get().SceneRoot().FindDeep("sibling");
        log->push_back(found ? "awake:sees-sibling" : "awake:alone");
    }
    void Start() override {
        // Off by default, so tests that step many frames can still compare the whole log.
        if (logUpdates) log->push_back("start");
    }
    void Update() override {
        if (logUpdates) log->push_back("update");
    }
    // Not gated by logUpdates: an empty log therefore also proves that no probe was destroyed with
    // a callback.
    void OnDestroy() override { log->push_back("destroy"); }
};

struct ScenesFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine
    // Runs of the Main and Updating builders; Boot does not count, so loading it first leaves this
    // at 0.
    int builds = 0;
    Engine engine;
    SceneManager& scenes = engine.Scenes();

    void SetUp() override {
        scenes.Register(0, "Boot", [](Node& root) { root.AddChild<Node>("logo"); });
        scenes.Register(1, "Main", [this](Node& root) {
            ++builds;
            // The probe is added before "sibling" exists, so it can log "awake:sees-sibling" only
            // if Awake waits until the whole builder has run.
            root.AddChild<Node>("menu").AddComponent<Probe>(&log);
            root.AddChild<Node>("sibling");
        });
        scenes.Register(2, "Updating", [this](Node& root) {
            ++builds;
            root.AddChild<Node>("sibling").AddComponent<Probe>(&log, true);
        });
    }
};

TEST_F(ScenesFixture, LoadSceneNowReplacesTheSceneAndKeepsPersistentNodes) {
    scenes.LoadScene(0);
    Node& keeper = engine.SceneRoot().AddChild<Node>("keeper");
    // Must come before the next load: it puts the node under the persistent root, where the same
    // object is found afterwards.
    engine.DontDestroyOnLoad(keeper);
    ASSERT_NE(engine.SceneRoot().Find("logo"), nullptr);
    scenes.LoadScene(1);
    EXPECT_EQ(engine.SceneRoot().Find("logo"), nullptr);
    EXPECT_NE(engine.SceneRoot().Find("menu"), nullptr);
    EXPECT_EQ(engine.PersistentRoot().Find("keeper"), &keeper);
    EXPECT_EQ(scenes.ActiveBuildIndex(), 1);
    EXPECT_EQ(scenes.ActiveSceneName(), "Main");
    // Checked before any Step, so the wake-up has to happen inside LoadScene itself.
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

// The load held back builds its scene in the frame it reaches 0.9 and keeps it aside: nothing of it wakes, updates
// or shows until it is let in, which then only swaps it in and wakes it, in the frame it is allowed.
TEST_F(ScenesFixture, ALoadHeldBackBuildsItsSceneAheadAndWakesItOnlyWhenLetIn) {
    scenes.LoadScene(0);
    auto op = scenes.LoadSceneAsync(2);
    op->allowSceneActivation = false;
    engine.Step(kFrame);
    EXPECT_EQ(builds, 1) << "built as the load reaches 0.9";
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(log.empty()) << "neither awake nor updated while held";
    EXPECT_NE(engine.SceneRoot().Find("logo"), nullptr);
    // The held scene is already built, but its nodes cannot be reached from the active root.
    EXPECT_EQ(engine.SceneRoot().FindDeep("sibling"), nullptr);

    op->allowSceneActivation = true;
    engine.Step(kFrame);
    EXPECT_EQ(builds, 1) << "let in, not built again";
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(scenes.ActiveSceneName(), "Updating");
    EXPECT_EQ(log, std::vector<std::string>{"awake:sees-sibling"});
    engine.Step(kFrame);
    // Activation brings Awake alone; Start and the first Update follow in the next Step.
    EXPECT_EQ(log, (std::vector<std::string>{"awake:sees-sibling", "start", "update"}));
}

TEST(Scenes, ASceneHeldAndNeverLetInGoesWithTheEngineUnwoken) {
    // Declared outside the engine's block, so it can still be read after the engine and its held
    // scene are gone.
    std::vector<std::string> log;
    {
        Engine engine;
        engine.Scenes().Register(
            1, "Main", [&log](Node& root) { root.AddChild<Node>("sibling").AddComponent<Probe>(&log, true); });
        auto op = engine.Scenes().LoadSceneAsync(1);
        op->allowSceneActivation = false;
        for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    }
    EXPECT_TRUE(log.empty()) << "no Awake, Update or OnDestroy for a scene that never came in";
}

TEST_F(ScenesFixture, ProgressModelSetsHowLongALoadTakes) {
    // At 60 frames a second, 0.3 s takes 18 Steps and 3 s takes 180.
    for (auto [seconds, expectedFrames] : {std::pair{0.3, 18}, std::pair{3.0, 180}}) {
        SCOPED_TRACE(seconds);
        scenes.SetProgressModel(SceneManager::Linear(seconds));
        auto op = scenes.LoadSceneAsync(0);
        op->allowSceneActivation = false;
        int frames = 0;
        // The frame limit makes a load that never reaches 0.9 fail the count below instead of
        // hanging the test.
        while (op->progress < 0.9f && frames < 1000) {
            engine.Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, expectedFrames);
        // Lets this load finish before the next case starts its own.
        op->allowSceneActivation = true;
        engine.Step(kFrame);
        EXPECT_TRUE(op->isDone);
    }
}

TEST_F(ScenesFixture, UnknownBuildIndexIsAnError) {
    EXPECT_THROW(scenes.LoadScene(7), std::invalid_argument);
    // The asynchronous form throws from the call as well, before there is an operation to wait on.
    EXPECT_THROW(scenes.LoadSceneAsync(-1), std::invalid_argument);
}

}  // namespace
}  // namespace quibb
