/*
 * Queues pointer, key and text events on an Input by hand, then calls BeginFrame to turn them into
 * the state its queries report for that frame. Events that would hide one another are spread over
 * successive frames in queue order, so the expected values depend on how often BeginFrame has run.
 * The Frame helper both starts a frame and reads the touch, so a call to it can use up queued
 * events.
 */
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quibb {
namespace {

// Runs one frame and returns touch 0's phase, or nothing when there is no touch.
std::optional<TouchPhase> Frame(Input& in) {
    in.BeginFrame(Time{});
    if (in.TouchCount() == 0) return std::nullopt;
    return in.GetTouch(0).phase;
}

using P = TouchPhase;

TEST(Input, TouchPhasesOverFrames) {
    Input in;
    EXPECT_EQ(Frame(in), std::nullopt);
    in.QueuePointerDown({10, 20});
    EXPECT_EQ(Frame(in), P::Began);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(10, 20));
    EXPECT_EQ(Frame(in), P::Stationary);
    in.QueuePointerMove({15, 20});
    in.QueuePointerMove({18, 24});
    EXPECT_EQ(Frame(in), P::Moved);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(18, 24));
    // Both moves fold into one frame, and the delta is measured from the previous frame's
    // position: 18 - 10 = 8 and 24 - 20 = 4, not from the first move's (15, 20).
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(8, 4));
    EXPECT_EQ(Frame(in), P::Stationary);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(0, 0));
    in.QueuePointerUp({18, 24});
    EXPECT_EQ(Frame(in), P::Ended);
    // A touch is still reported in the frame that ends it and is gone in the next.
    EXPECT_EQ(Frame(in), std::nullopt);
    // The pointer keeps its place between touches.
    EXPECT_EQ(in.PointerPosition(), Vec2(18, 24));
}

TEST(Input, EventsQueuedInOneFrameNeverLoseAPhase) {
    struct Case {
        const char* name;
        std::vector<int> events;  // 0 down, 1 move, 2 up, 3 cancel
        std::vector<std::optional<P>> frames;
    };
    const std::vector<Case> cases = {
        {"tap", {0, 2}, {P::Began, P::Ended, std::nullopt}},
        {"double tap", {0, 2, 0, 2}, {P::Began, P::Ended, P::Began, P::Ended, std::nullopt}},
        {"press, drag, release", {0, 1, 2}, {P::Began, P::Moved, P::Ended, std::nullopt}},
        {"press then cancel", {0, 3}, {P::Began, P::Canceled, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        float x = 0;
        for (int e : c.events) {
            if (e == 0) in.QueuePointerDown({x, 0});
            // x keeps the place of the last move, so a later release happens there: down at 0,
            // move to 5, up at 5.
            if (e == 1) in.QueuePointerMove({x += 5, 0});
            if (e == 2) in.QueuePointerUp({x, 0});
            if (e == 3) in.QueuePointerCancel();
        }
        for (const auto& expected : c.frames) EXPECT_EQ(Frame(in), expected);
        // The listed frames must use up the whole queue.
        EXPECT_EQ(in.PendingEvents(), 0u);
    }
}

TEST(Input, CancelOfAHeldTouchAndStrayEvents) {
    Input in;
    in.QueuePointerUp({1, 1});  // nothing held: only the pointer moves
    EXPECT_EQ(Frame(in), std::nullopt);
    EXPECT_EQ(in.PointerPosition(), Vec2(1, 1));
    in.QueuePointerDown({5, 5});
    Frame(in);
    in.QueuePointerCancel();
    EXPECT_EQ(Frame(in), P::Canceled);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(5, 5));
    EXPECT_EQ(Frame(in), std::nullopt);
    in.QueuePointerCancel();
    EXPECT_EQ(Frame(in), std::nullopt);
}

TEST(Input, KeysAndTextKeepTheirOrderAcrossFrames) {
    Input in;
    in.QueueText("a");
    in.QueueKeyDown(Key::Backspace);
    in.QueueKeyUp(Key::Backspace);
    in.QueueText("b");
    in.QueueKeyDown(Key::Escape);
    // The text and the press share this frame, but the release of the same key cannot, so it and
    // what follows it wait.
    in.BeginFrame(Time{});
    EXPECT_EQ(in.TypedText(), "a");
    EXPECT_TRUE(in.GetKeyDown(Key::Backspace));
    EXPECT_TRUE(in.GetKey(Key::Backspace));
    EXPECT_FALSE(in.GetKeyDown(Key::Escape));  // waits behind the release
    in.BeginFrame(Time{});
    EXPECT_TRUE(in.GetKeyUp(Key::Backspace));
    EXPECT_FALSE(in.GetKey(Key::Backspace));
    EXPECT_EQ(in.TypedText(), "b");
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    in.QueueKeyDown(Key::Escape);  // auto-repeat while held
    in.BeginFrame(Time{});
    EXPECT_FALSE(in.GetKeyDown(Key::Escape));
    EXPECT_TRUE(in.GetKey(Key::Escape));
    EXPECT_EQ(in.TypedText(), "");
    EXPECT_FALSE(in.GetKey(Key::Count));
}

}  // namespace
}  // namespace quibb
