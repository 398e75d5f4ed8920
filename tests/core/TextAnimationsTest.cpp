/*
 * Checks the label animations of TextUtils and TimeUtils: counting numbers, sprite digits and
 * countdowns. Each test starts an animation on a label in a bare engine, steps that engine in
 * fixed frames of a sixtieth of a second, and reads the label's text and the callbacks in between.
 * No real time passes, so frame counts stand for durations.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "core/TimeUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"

namespace quibb {
namespace {

constexpr float kFrame = 1.0f / 60;

struct AnimationTest : ::testing::Test {
    Engine engine;
    Label& label = engine.SceneRoot().AddChild<Label>("Text");
    void SetUp() override { engine.Step(kFrame); }  // a frame has a length from here on
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
};

TEST_F(AnimationTest, CountsUpOverItsTimeAndEndsOnTheExactValue) {
    bool done = false;
    TextUtils::AnimateValue(label, uint64_t{1000000}, 1.0f, [&] { done = true; });
    EXPECT_EQ(label.Text(), "0");
    Frames(30);
    EXPECT_FALSE(done);
    // Halfway through its second the count shows about half the target: neither still 0 nor already at the end.
    const std::string halfway = label.Text();
    // The commas are removed because from_chars stops at the first character that is not a digit:
    // 499,999 would read as 499. A failed parse leaves -1, which the range check rejects.
    int64_t shown = -1;
    std::string digits;
    for (char c : halfway)
        if (c != ',') digits += c;
    std::from_chars(digits.data(), digits.data() + digits.size(), shown);
    EXPECT_GE(shown, 450000) << halfway;
    EXPECT_LE(shown, 550000) << halfway;
    // With these, 61 frames have run, one more than the second needs, which leaves room for
    // rounding in the summed frame times.
    Frames(31);
    EXPECT_TRUE(done);
    EXPECT_EQ(label.Text(), "1,000,000");
}

TEST_F(AnimationTest, CountingFromTheShownTextIgnoresItsPrefixAndSuffix) {
    label.SetText("x 2,000 pts");
    TextUtils::AnimateValue(label, int32_t{1000}, 0.1f, {}, true, "x ", true, " pts");
    EXPECT_EQ(label.Text(), "x 2,000 pts") << "starts from the shown number";
    Frames(10);
    EXPECT_EQ(label.Text(), "x 1,000 pts");

    label.SetText("not a number");
    TextUtils::AnimateValue(label, int32_t{5}, 0.0f, {}, true, "", false, "");
    EXPECT_EQ(label.Text(), "5") << "an unreadable text counts from 0";
}

TEST_F(AnimationTest, SpriteDigitCountReportsEveryStepAndTheEnd) {
    int updates = 0;
    bool done = false;
    TextUtils::AnimateValue_SpecialFont(
        label, 12, 5 * kFrame, [&] { done = true; }, 0, false, [&] { ++updates; });
    Frames(10);
    EXPECT_TRUE(done);
    // Five frames of counting give six updates, and the spare frames after the end must add none.
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(label.Text(), "<sprite=\"numbers\" index=1/><sprite=\"numbers\" index=2/>");
}

TEST_F(AnimationTest, CountdownShowsEverySecondDownToZeroThenCompletes) {
    std::vector<std::string> shown;
    bool done = false;
    TimeUtils::TimerWithText(
        label, 2, [&] { done = true; }, "Ends in", true, [&] { shown.push_back(label.Text()); });
    Frames(125);  // about 2.08 s
    EXPECT_EQ(shown, (std::vector<std::string>{"Ends in 02", "Ends in 01", "Ends in 00"}));
    EXPECT_FALSE(done) << "completes one second after showing 0";
    Frames(60);
    EXPECT_TRUE(done);

    bool cancelledDone = false;
    TaskHandle h = TimeUtils::TimerWithText(label, 3, [&] { cancelledDone = true; });
    EXPECT_EQ(label.Text(), "00:00:03");
    // 70 frames are about 1.17 s, so one second has been counted off before the cancel; the label
    // must then keep that text.
    Frames(70);
    h.Cancel();
    Frames(300);
    EXPECT_FALSE(cancelledDone);
    EXPECT_EQ(label.Text(), "00:00:02");
}

}  // namespace
}  // namespace quibb
