/*
 * Drives the input manager with queued pointer and key events on a bare engine and compares the
 * order of the listener calls it makes. A rig owns the engine, a component polls the manager once
 * a frame, and helpers queue an event and step one frame so that it is delivered. The tests cover
 * the press, hold and release sequence, the static input lock and its gate for keys, the interface
 * elements that swallow presses, and the fitting of the hit plane to a ticket. The lock is static
 * and outlives a rig, so the rig clears it when it ends.
 */
#include "core/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/PlaneCollider.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UISystem.h"
#include "tickets/Ticket.h"

namespace quibb {
namespace {

constexpr float Frame = 1.0f / 60;

// The input manager on a bare engine, with a recorder on each listener. The manager polls from its own Update,
// as the game controller's per-frame step does.
struct Poller : Behaviour {
    InputManager* im = nullptr;
    // The manager is polled from inside the frame, after the step has taken in the queued events,
    // so a queued press reaches the listeners in the same Step.
    void Update() override { im->UpdateInputs(); }
};

// Kept apart from the gtest fixture so that a test can also create several rigs in a loop, each
// with a new engine and an empty call list.
struct InputRig {
    Engine engine;
    InputManager* im = nullptr;
    std::vector<std::string> calls;
    int backs = 0;

    InputRig() {
        Node& n = engine.SceneRoot().AddChild<Node>("Input");
        im = &n.AddComponent<InputManager>();
        n.AddComponent<Poller>().im = im;
        im->onLeftMouseDown = [this](Vec3) { calls.push_back("down"); };
        im->onLeftMouse = [this](Vec3) { calls.push_back("hold"); };
        im->onLeftMouseUp = [this](Vec3) { calls.push_back("up"); };
        // One frame runs before any event is queued, so the tests start from a scene that has
        // already been stepped.
        engine.Step(Frame);
    }
    ~InputRig() { InputManager::BLOCK_INPUT = false; }
    // Init is separate from the constructor because one test needs a manager that has not been
    // initialised.
    void InitWithBack() {
        im->Init();
        im->RegisterKey(Key::Escape, [this] { ++backs; });
    }
    void Step() { engine.Step(Frame); }
    void Press(Vec2 p) {
        engine.GetInput().QueuePointerDown(p);
        Step();
    }
    void Release(Vec2 p) {
        engine.GetInput().QueuePointerUp(p);
        Step();
    }
    // A UI element covering the whole screen, on a physics layer, with a name.
    Node& Cover(const std::string& name, int layer) {
        Node& canvas = engine.SceneRoot().AddChild<Node>("Canvas" + name);
        canvas.AddCanvas();
        Image& img = canvas.AddChild<Image>(name);
        // Anchors at opposite corners with a zero size delta stretch the image over its whole
        // canvas, so a press at any point of the screen hits it.
        img.SetAnchorMin({0, 0});
        img.SetAnchorMax({1, 1});
        img.SetSizeDelta({0, 0});
        img.SetRaycastTarget(true);
        img.SetLayer(layer);
        return img;
    }
};

struct InputManagerTest : ::testing::Test, InputRig {};

TEST_F(InputManagerTest, APressIsHeldOnEveryFrameFromItsOwnAndReleasedOnce) {
    InitWithBack();
    Press({100, 100});
    Step();
    Step();
    Release({100, 100});
    Step();
    // The press frame gives both down and hold, the two plain steps one hold each, the release
    // frame up without a hold, and the last step nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "hold", "hold", "hold", "up"}));
    EXPECT_EQ(InputManager::lastClickedPosition.Get(), (Vec2{100, 100}));
}

TEST_F(InputManagerTest, TheLockDropsNewPressesAndKeysButAHeldFingerIsStillReleased) {
    InitWithBack();
    Press({100, 100});
    InputManager::BLOCK_INPUT = true;
    Step();
    Release({100, 100});
    // The step under the lock adds no hold, yet the release still arrives, so a listener that saw
    // down isn't left waiting for its up.
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "hold", "up"}));

    calls.clear();
    Press({50, 50});
    engine.GetInput().QueueKeyDown(Key::Escape);
    Step();
    // This press was dropped by the lock, so its release has no down to match and is dropped too.
    Release({50, 50});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(backs, 0);

    // The key goes up while the lock is still on, so that the next key down is a new press and not
    // the blocked one still being held.
    engine.GetInput().QueueKeyUp(Key::Escape);
    Step();
    InputManager::BLOCK_INPUT = false;
    engine.GetInput().QueueKeyDown(Key::Escape);
    Step();
    EXPECT_EQ(backs, 1);
}

// The gate that lets the keys through the lock (the big-win screen's): keys act, presses stay dropped.
TEST_F(InputManagerTest, WhileTheGateAnswersTrueKeysActThroughTheLockAndPressesDoNot) {
    InitWithBack();
    bool gate = true;
    // The gate is a function asked again for each key, so flipping the local variable is enough to
    // close it later in the test.
    im->keysPassTheBlock = [&gate] { return gate; };
    InputManager::BLOCK_INPUT = true;
    Press({50, 50});
    engine.GetInput().QueueKeyDown(Key::Escape);
    Step();
    Release({50, 50});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(backs, 1);
    engine.GetInput().QueueKeyUp(Key::Escape);
    Step();
    gate = false;
    engine.GetInput().QueueKeyDown(Key::Escape);
    Step();
    EXPECT_EQ(backs, 1) << "without the gate the lock holds the key";
}

TEST_F(InputManagerTest, BeforeInitOnlyReleasesAreDelivered) {
    // The rig's constructor does not call Init, and neither does this test, so the press is
    // ignored.
    Press({100, 100});
    Release({100, 100});
    EXPECT_TRUE(calls.empty()) << "nothing was pressed, so nothing is released either";
}

TEST_F(InputManagerTest, RegisteringAKeyTwiceIsAnError) {
    InitWithBack();
    EXPECT_THROW(im->RegisterKey(Key::Escape, [] {}), std::logic_error);
    // A second Init drops the registered keys, which is what makes registering Escape again legal.
    im->Init();
    EXPECT_NO_THROW(im->RegisterKey(Key::Escape, [] {})) << "Init empties the table";
}

// Which presses an interface element swallows: by layer, by "IGNORE" in its name, and by the number of hits.
TEST(InputManagerSwallowTest, InterfaceElementsSwallowPressesByLayerAndName) {
    struct Case {
        std::vector<std::pair<std::string, int>> covers;
        bool reachesGame;
    };
    // Layers 5 and 9 swallow and layer 0 does not. One or two hits whose names hold IGNORE let the
    // press through, but a third hit swallows it whatever the names, and a single plain Panel
    // among the hits is enough to swallow it.
    const std::vector<Case> cases = {
        {{{"Panel", 5}}, false},
        {{{"Panel", 9}}, false},
        {{{"Panel", 0}}, true},
        {{{"Hint_IGNORE", 5}}, true},
        {{{"A_IGNORE", 5}, {"B_IGNORE", 5}}, true},
        {{{"A_IGNORE", 5}, {"B_IGNORE", 9}, {"C_IGNORE", 5}}, false},
        {{{"A_IGNORE", 5}, {"Panel", 5}}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        InputRig t;
        t.InitWithBack();
        for (const auto& [name, layer] : cases[i].covers) t.Cover(name, layer);
        // A frame passes before the press so that the new covers are laid out and can be hit.
        t.Step();
        t.Press({200, 200});
        t.Release({200, 200});
        EXPECT_EQ(!t.calls.empty(), cases[i].reachesGame) << "case " << i;
    }
}

// The pointer and the finger are cast against one collection of the scene, the one the press's routing made while
// nothing has moved since, and a cover moved away (or back) in the same frame is seen at once.
TEST_F(InputManagerTest, TheInterfaceTestUsesThePressesCollectionAndSeesAMoveInTheSameFrame) {
    InitWithBack();
    Node& cover = Cover("Panel", 5);
    Step();
    engine.GetInput().QueuePointerDown({200, 200});
    // Press and move are queued for the same frame, so the finger rests at 220, 200 when the
    // interface is tested.
    engine.GetInput().QueuePointerMove({220, 200});
    Step();
    // The counter is read before the query: if asking made a new collection, the second comparison
    // would differ.
    const uint64_t before = engine.UI().Collections();
    EXPECT_TRUE(InputManager::IsPointerOverInterface());
    EXPECT_EQ(engine.UI().Collections(), before) << "the press's routing collected the scene as it still is";

    cover.SetAnchoredPosition({5000, 0});
    EXPECT_FALSE(InputManager::IsPointerOverInterface()) << "the cover has moved off the finger";
    cover.SetAnchoredPosition({0, 0});
    EXPECT_TRUE(InputManager::IsPointerOverInterface());
    // With stretched anchors the size delta is added to the canvas width, so -5000 leaves no width
    // to hit.
    cover.SetSizeDelta({-5000, 0});
    EXPECT_FALSE(InputManager::IsPointerOverInterface()) << "the cover has shrunk to nothing";
}

TEST_F(InputManagerTest, ATapOnAButtonNeverReachesTheGame) {
    InitWithBack();
    Node& canvas = engine.SceneRoot().AddChild<Node>("Canvas");
    canvas.AddCanvas();
    Button& b = canvas.AddChild<Button>("Buy");
    b.SetSizeDelta({400, 400});
    Image& face = b.AddChild<Image>("Face");
    // The face is a child image and the button's target graphic. Both are put on layer 5, one of
    // the layers that swallow presses, so the tap clicks the button and stays away from the game
    // listeners.
    face.SetSizeDelta({400, 400});
    b.SetTargetGraphic(&face);
    b.SetLayer(5);
    face.SetLayer(5);
    int clicks = 0;
    b.OnClick().AddListener([&] { ++clicks; });
    Step();
    const Vec2 centre = engine.GetScreen().Size() * 0.5f;
    Press(centre);
    Release(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputManagerTest, TheHitPlaneIsFittedOverTheTicketsForegroundInItsLocalXYPlane) {
    Node& plane = engine.SceneRoot().AddChild<PlaneCollider>("HitPlane");
    im->hitPlane = &plane;
    Ticket& ticket = engine.SceneRoot().AddChild<Ticket>("Ticket");
    SpriteRenderer& fg = ticket.AddChild<SpriteRenderer>("Foreground");
    fg.SetWorldPosition({3, -2, 0});
    fg.SetSprite(Sprite{.name = "cover", .texture = "cover", .rect = {0, 0, 600, 800}});
    ticket.foregroundImage = &fg;
    im->PrepareInputForTicket(ticket.foregroundImage);
    EXPECT_EQ(plane.WorldPosition(), (Vec3{3, -2, 0}));
    // The scale is the sprite's size divided by 1000: 600 by 800 gives 0.6 by 0.8, with the depth
    // left at 1.
    EXPECT_EQ(plane.LocalScale(), (Vec3{0.6f, 0.8f, 1.0f}));
}

}  // namespace
}  // namespace quibb
