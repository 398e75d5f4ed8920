/*
 * Drives the engine through scripted taps, drags, keys and stretches of time, and checks what a
 * component inside it sees. The fixture puts an InputLog on a probe node under the persistent
 * root, and its Update appends one entry to the shared log per frame. The expected lists therefore
 * check both which input arrived and how many frames each scripted call took.
 */
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"

namespace quibb {
namespace {

// Writes down what the game sees of the input, frame by frame.
struct InputLog : Behaviour {
    // Not owned: it points at the fixture's log, which is declared before the backend and so
    // outlives the engine holding this component.
    std::vector<std::string>* log;
    explicit InputLog(std::vector<std::string>* l) : log(l) {}
    void Update() override {
        Input& in = Engine::Get().GetInput();
        std::string line;
        if (in.TouchCount() > 0) {
            // Indexed by the numeric value of the phase, so this order has to match the
            // enumerators.
            static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
            const Touch& t = in.GetTouch(0);
            line = std::string(names[static_cast<int>(t.phase)]) + "@" +
                   std::to_string(static_cast<int>(t.position.x)) + "," +
                   std::to_string(static_cast<int>(t.position.y));
        }
        if (in.GetKeyDown(Key::Escape)) line += "esc-down";
        if (in.GetKeyUp(Key::Escape)) line += "esc-up";
        line += in.TypedText();
        // A frame without input still leaves an entry, so idle frames show up in the count.
        log->push_back(line.empty() ? "-" : line);
    }
};

struct HeadlessFixture : ::testing::Test {
    std::vector<std::string> log;
    HeadlessBackend backend;
    void SetUp() override { backend.GetEngine().PersistentRoot().AddChild<Node>("probe").AddComponent<InputLog>(&log); }
};

TEST_F(HeadlessFixture, ScriptedPointerActionsSpanRealFrames) {
    backend.Tap({100, 200});
    backend.Step();
    // Three moves split the path evenly, 30/3 by 60/3, which gives 10,20 then 20,40 then 30,60.
    // With the press and the release the drag takes five frames.
    backend.Drag({0, 0}, {30, 60}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"began@100,200", "ended@100,200", "-", "began@0,0", "moved@10,20",
                                             "moved@20,40", "moved@30,60", "ended@30,60"}));
    EXPECT_EQ(backend.PointerPosition(), Vec2(30, 60));

    log.clear();
    backend.Press({5, 5});
    backend.Cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"began@5,5", "canceled@5,5"}));
}

TEST_F(HeadlessFixture, KeysAndTextArriveInTheirFrames) {
    backend.PressKey(Key::Escape);
    backend.TypeText("Ann");
    EXPECT_EQ(log, (std::vector<std::string>{"esc-down", "esc-up", "Ann"}));
}

TEST_F(HeadlessFixture, AdvanceRunsWholeFramesOfTheFixedStep) {
    // At 60 frames a second, 2.0 seconds make 120 frames.
    EXPECT_EQ(backend.Advance(2.0), 120);
    EXPECT_EQ(backend.Advance(0.001), 1);  // a part of a frame is a frame
    EXPECT_EQ(backend.Advance(0), 0);
    EXPECT_EQ(backend.GetEngine().GetTime().frameCount, 121);
    EXPECT_FLOAT_EQ(backend.GetEngine().GetTime().deltaTime, 1.0f / 60);

    int frames = 0;
    // The condition turns true on its eleventh call, well within the 60 frames of one second. The
    // next wait uses up its half second and reports false.
    EXPECT_TRUE(backend.AdvanceUntil([&] { return ++frames > 10; }, 1.0));
    EXPECT_FALSE(backend.AdvanceUntil([] { return false; }, 0.5));

    backend.GetEngine().RequestQuit();
    EXPECT_EQ(backend.Advance(1.0), 0);  // the game asked to quit: no more frames
}

TEST_F(HeadlessFixture, TapNodeTapsTheCentreOfTheNamedNode) {
    Engine& engine = backend.GetEngine();
    // One button in the scene's canvas and one under the persistent root, each with a face that takes rays.
    auto makeButton = [](Node& root, const std::string& name, Vec2 pos) -> Button& {
        Node& canvas = root.AddChild<Node>(name + " canvas");
        canvas.AddCanvas();
        auto& b = canvas.AddChild<Button>(name);
        b.SetAnchoredPosition(pos);
        b.SetSizeDelta({300, 120});
        auto& face = b.AddChild<Image>(name + " face");
        // Anchors in opposite corners with no extra size stretch the face over the whole 300 by
        // 120 button.
        face.SetAnchorMin({0, 0});
        face.SetAnchorMax({1, 1});
        face.SetSizeDelta({0, 0});
        b.SetTargetGraphic(&face);
        return b;
    };
    int play = 0, settings = 0;
    makeButton(engine.SceneRoot(), "Play", {200, -300}).OnClick().AddListener([&] { ++play; });
    makeButton(engine.PersistentRoot(), "Settings", {-300, 700}).OnClick().AddListener([&] { ++settings; });

    log.clear();
    backend.TapNode("Play");
    // The anchored position counts from the canvas centre, here 540,960: 540 + 200 = 740 and 960 -
    // 300 = 660.
    EXPECT_EQ(log, (std::vector<std::string>{"began@740,660", "ended@740,660"}));
    EXPECT_EQ(play, 1);
    backend.TapNode("Settings");
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(play, 1);
    EXPECT_THROW(backend.TapNode("Nowhere"), std::runtime_error);
}

}  // namespace
}  // namespace quibb
