// The level-up overlay on its own: what Play shows with and without an unlocked ticket, and Stop's single
// completion once the "end" animation has ended.
#include "core/LevelUpScreen.h"

#include <gtest/gtest.h>

#include "core/SlotCounter.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/SkeletonAnimation.h"

namespace quibb {
namespace {

// Builds the overlay out of bare parts and wires them to the screen's fields by hand. The raw
// pointers lead into the engine's scene, so they last as long as the engine member.
struct LevelUpScreenTest : ::testing::Test {
    Engine engine;
    Node* canvas = nullptr;
    Image* dim = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    SlotCounter* counter = nullptr;
    Label *level = nullptr, *title = nullptr, *name = nullptr, *none = nullptr;
    LevelUpScreen* screen = nullptr;

    void SetUp() override {
        Node& c = engine.SceneRoot().AddChild<Node>("LevelUpScreen");
        c.AddCanvas();
        canvas = &c;
        dim = &c.AddChild<Image>("Dim");
        skeleton = &c.AddChild<Node>("Skeleton").AddComponent<SkeletonAnimation>();
        // The waits in the tests follow from these lengths: "start" is over after 0.5 s and "end"
        // after 0.4 s.
        skeleton->DefineAnimation("start", 0.5f);
        skeleton->DefineAnimation("loop", 1.0f);
        skeleton->DefineAnimation("end", 0.4f);
        counter = &c.AddChild<Node>("Counter").AddComponent<SlotCounter>();
        level = &c.AddChild<Label>("LevelUp");
        title = &c.AddChild<Label>("UnlockedTitle");
        name = &c.AddChild<Label>("UnlockedName");
        none = &c.AddChild<Label>("NoneUnlocked");
        screen = &c.AddComponent<LevelUpScreen>();
        screen->c = canvas;
        screen->i = dim;
        screen->skeletonGraphic = skeleton;
        screen->slotCounter = counter;
        screen->levelUpText = level;
        screen->ticketUnlockedText_title = title;
        screen->ticketUnlockedText_name = name;
        screen->noTicketUnlockedText = none;
        // The fields must be set before this frame, the first in which the screen runs. The tests
        // then expect it hidden.
        Run(1.0f / 60);
    }
    // Steps whole frames, so the time run can exceed the time asked for by part of a frame. Checks
    // should keep some distance from the exact end of an animation.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) engine.Step(1.0f / 60);
    }
    // Both conditions count, since a label can be hidden through its node or by being disabled,
    // and Stop does the latter.
    bool Shown(const Label* l) { return l->ActiveSelf() && l->Enabled(); }
};

TEST_F(LevelUpScreenTest, PlayShowsTheUnlockedTicketOrTheLineForNoneAndLoopsAfterItsStart) {
    EXPECT_FALSE(screen->IsVisible()) << "hidden from the start";
    EXPECT_FALSE(skeleton->Enabled());

    screen->Play("Cherry Pop");
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ(name->Text(), "Cherry Pop");
    EXPECT_TRUE(Shown(level) && Shown(title) && Shown(name));
    EXPECT_FALSE(Shown(none));
    EXPECT_EQ(dim->Color().a, 0.0f) << "the dim starts transparent";
    Run(0.3f);
    EXPECT_NEAR(dim->Color().a, LevelUpScreen::kDimAlpha, 1e-4f);
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "start");
    // This makes 0.7 s since Play, past the 0.5 s of "start", so the looping animation must have
    // taken over by itself.
    Run(0.4f);
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "loop");
    EXPECT_TRUE(skeleton->GetCurrent(0)->loop);

    // Played again without a Stop in between, so the labels of the first showing have to be taken
    // down by Play itself.
    screen->Play("");
    EXPECT_TRUE(Shown(level) && Shown(none));
    EXPECT_FALSE(Shown(title) || Shown(name));
}

TEST_F(LevelUpScreenTest, StopShrinksTheTextsAndRunsItsCompletionOnceWhenTheEndHasPlayed) {
    screen->Play("Cherry Pop");
    Run(1.0f);
    int completed = 0;
    screen->Stop([&] { ++completed; });
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "end");
    // At 0.3 s of the 0.4 s the texts must already be gone while the completion is still to come.
    // The next 0.3 s pass the end.
    Run(0.3f);
    EXPECT_EQ(completed, 0) << "the end animation is still playing";
    // The line for no ticket was not showing in this run, yet Stop shrinks and disables it like
    // the others.
    for (const Label* l : {level, title, name, none}) {
        EXPECT_FALSE(l->Enabled()) << l->Name();
        EXPECT_EQ(l->LocalScale().x, 0.0f) << l->Name();
    }
    Run(0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_FALSE(skeleton->Enabled());
    EXPECT_NEAR(dim->Color().a, 0.0f, 1e-4f);
    // Another second passes to show that the completion is not called again once the screen is
    // hidden.
    Run(1.0f);
    EXPECT_EQ(completed, 1);

    screen->Play("");
    EXPECT_TRUE(Shown(level) && Shown(none)) << "a second Play shows the texts again";
    // Stop left the scale at 0, so Play has to restore it as well as enable the label, or the text
    // would be enabled but invisible.
    EXPECT_EQ(level->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace quibb
