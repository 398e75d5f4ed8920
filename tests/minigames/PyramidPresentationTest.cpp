// The Pyramid's presentation: the doors' frames, the carousel's swipes and the atlas answered by tag.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameShell.h"
#include "core/InputManager.h"
#include "minigames/pyramid/PyramidController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ray.h"
#include "platform/engine/SpriteRenderer.h"
#include "tickets/Ticket.h"

namespace quibb {
namespace {

// A door of five frames named "0" (open) to "4" (closed), over 0.5 s.
struct DoorTest : ::testing::Test {
    Engine engine;
    Node root;
    DoorAnimation door;
    SpriteRenderer* left = nullptr;
    void SetUp() override {
        left = &root.AddChild<SpriteRenderer>("Left");
        // Each sprite is named after its index, so the name on the renderer can be compared with
        // the frame number.
        for (int i = 0; i < 5; ++i) {
            Sprite s;
            s.name = std::to_string(i);
            door.doorSpritesFromOpenToClosed.push_back(s);
        }
        door.doorsToAnimateSR = {left, &root.AddChild<SpriteRenderer>("Right")};
    }
    std::string Shown() const { return left->GetSprite() ? left->GetSprite()->name : ""; }
};

// Five frames over 0.5 s last 0.1 s each, so the ten steps cover two per frame. Frame numbers are
// noted only when they change, and a skipped or repeated frame would alter the list.
TEST_F(DoorTest, AMovementShowsEveryFrameInTurnAndTakesItsWholeTime) {
    door.CloseDoors();
    std::vector<int> frames{door.Frame()};
    for (int i = 0; i < 10; ++i) {
        door.Step(0.05f);
        if (frames.back() != door.Frame()) frames.push_back(door.Frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(door.Moving()) << "done after 0.5 s, the wait after the last frame counted";
    EXPECT_EQ(Shown(), "4");
    door.OpenDoors();
    EXPECT_EQ(door.Frame(), 4);
    // One long step runs through the whole movement, so a slow frame cannot leave the door half
    // open.
    door.Step(0.5f);
    EXPECT_EQ(door.Frame(), 0);
}

TEST_F(DoorTest, ClosingWhileOpeningStartsTheClosingFromFullyOpen) {
    door.OpenDoors();
    // Opening starts at frame 4, and 0.15 s is one and a half frames, which leaves the door at 3.
    door.Step(0.15f);
    ASSERT_EQ(door.Frame(), 3);
    door.CloseDoors();
    EXPECT_EQ(door.Frame(), 0) << "a half-open door first jumps open";
    EXPECT_EQ(Shown(), "0");
}

// The controller is wired by hand to a bare card with a content node, which is enough for a
// release to be handled.
struct CarouselTest : ::testing::Test {
    Engine engine;
    Node root;
    PyramidController pyramid;
    Ticket* card = nullptr;
    void SetUp() override {
        card = &root.AddChild<Ticket>("Card");
        card->pyramidScrollContent = &card->AddChild<Node>("Content");
        pyramid.ticket = card;
    }
    // A move blocks the input until it completes on the screen's clock, which these tests do not run.
    void TearDown() override {
        // Both blocks are static state and would stay on for the tests that run after this one.
        InputManager::BLOCK_INPUT = false;
        GameShell::SetBlockUI(false);
    }
    // A release after a horizontal drag of `drag` world units with the carousel at `at`: the item it moves to.
    int Release(int at, float drag) {
        // The position and the summed drag are set directly, so the release alone is tested,
        // without the drag events before it.
        card->pyramidSelectedSymbolToFindID = at;
        pyramid.deltaSum = drag;
        pyramid.OnLeftMouseUp(Ray{}, GameState::PYRAMID_SELECT_SYMBOL);
        EXPECT_EQ(pyramid.deltaSum, 0) << "every release resets the drag";
        return card->pyramidSelectedSymbolToFindID;
    }
};

// The limit lies between 0.54 and 0.55 in both directions, and a positive drag goes to the next
// item. The drags of 0.8 are well past it, so only the ends can hold them.
TEST_F(CarouselTest, ASwipeOfHalfAnItemMovesAShorterDragSnapsBackAndTheEndsHold) {
    EXPECT_EQ(Release(5, 0.55f), 6);
    EXPECT_EQ(Release(5, -0.55f), 4);
    EXPECT_EQ(Release(5, 0.54f), 5);
    EXPECT_EQ(Release(5, -0.3f), 5);
    EXPECT_EQ(Release(0, -0.8f), 0) << "nothing before the first item";
    EXPECT_EQ(Release(PyramidController::kCarouselItems - 2, 0.8f), PyramidController::kCarouselItems - 2)
        << "nothing after the last item";
}

TEST(PyramidAtlas, ARequestIsAnsweredOnlyForItsOwnTag) {
    Engine engine;
    int answered = 0;
    size_t sprites = 0;
    auto count = [&](const std::vector<Sprite>& s) {
        ++answered;
        sprites = s.size();
    };
    // A foreign tag returns false and leaves the callback uncalled. For its own tag the callback
    // has already run when the request returns, so no frame has to pass.
    EXPECT_FALSE(PyramidController::RequestAtlas("TicketsAtlas", count));
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(PyramidController::RequestAtlas(PyramidController::kAtlasTag, count));
    EXPECT_EQ(answered, 1);
    EXPECT_GT(sprites, 5u) << "the Pyramid's drawings";
    // The atlas and its flag are static, so they are cleared for the tests that follow.
    PyramidController::atlas = {};
    PyramidController::_atlasRequestRegistered = false;
}

}  // namespace
}  // namespace quibb
