#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "core/Prefs.h"
#include "minigames/slots/SlotMachine.h"
#include "minigames/slots/SlotSingleBar.h"
#include "platform/base/Random.h"
#include "platform/engine/Image.h"
#include "record/PlayerManager.h"
#include "support/MainSceneRig.h"

namespace quibb {
namespace {

// The machine in the real main scene, opened over the zoomed ticket.
struct SlotMachineScene : ::testing::Test {
    test::RoundRig rig;
    SlotMachine* slots = nullptr;
    void SetUp() override {
        Random::Seed(21);
        rig.Start(10000);
        slots = rig.game->slotMachine;
        slots->Show();
        rig.backend->Advance(0.5);
        ASSERT_TRUE(slots->IsVisible());
    }
    PlayerData& Data() { return PlayerManager::Data(); }
    bool Spinning() { return slots->CheckSpinning(); }
    void UntilStopped() {
        ASSERT_TRUE(rig.backend->AdvanceUntil([this] { return !Spinning(); }, 20));
    }
    // A press on the spin button held for `seconds`, then let go over it.
    void HoldSpin(double seconds) {
        const Vec2 at = rig.backend->ScreenCenterOf(*slots->spinButton);
        rig.backend->Press(at);
        rig.backend->Advance(seconds);
        rig.backend->Release(at);
        rig.backend->StepFrames(1);
    }
};

// A new player's first spin wins 0.2, 0.5 or 1 times 5,000: one spin is taken, the reels show the line in their
// middle row, and the coins come once the third reel has stopped and the count has run, with the locks lifted.
TEST_F(SlotMachineScene, ASpinTakesOneSpinAndPaysItsLineWhenTheReelsStop) {
    Data().slot_AvailableSpins = 5;
    Data().slot_RoiRatio = 1.0f;
    const uint64_t before = Data().currentMoney.Get();
    rig.backend->TapNode("SlotSpinBtn");
    EXPECT_EQ(Data().slot_AvailableSpins, 4);
    EXPECT_TRUE(Spinning());
    EXPECT_TRUE(GameController::BlockUI());
    const int32_t won = slots->winValue;
    EXPECT_TRUE(won == 1000 || won == 2500 || won == 5000) << won;
    EXPECT_FLOAT_EQ(Data().slot_RoiRatio, 0.5f + (won == 5000 ? 0.5f : 0.0f));
    UntilStopped();
    rig.backend->Advance(1.0);
    EXPECT_EQ(Data().currentMoney.Get(), before + static_cast<uint64_t>(won));
    EXPECT_FALSE(GameController::BlockUI());
    EXPECT_FALSE(InputManager::BLOCK_INPUT);
    for (int reel = 0; reel < 3; ++reel) {
        const Sprite* shown = slots->slotSingleBars[static_cast<size_t>(reel)]->CenterImage()->GetSprite();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name,
                  slots->symbolSprites[static_cast<size_t>(slots->resultSymbols[static_cast<size_t>(reel)])].name)
            << "reel " << reel;
        EXPECT_NEAR(slots->slotSingleBars[static_cast<size_t>(reel)]->rt->AnchoredPosition().y, -408, 0.5f);
    }
}

// With the stock at 0 nothing spins and the stock stays at 0, whatever calls for a spin.
TEST_F(SlotMachineScene, NoSpinIsTakenFromAnEmptyStock) {
    Data().slot_AvailableSpins = 0;
    slots->ReloadTexts();
    EXPECT_FALSE(slots->spinButton->ActiveSelf());
    EXPECT_EQ(slots->MakeRotation(), nullptr);
    slots->Autospin();
    rig.backend->Advance(1.0);
    EXPECT_EQ(Data().slot_AvailableSpins, 0);
    EXPECT_FALSE(Spinning());
    EXPECT_FALSE(slots->AUTO_SPIN);
    EXPECT_FALSE(GameController::BlockUI());
}

// A hold is timed from the press on the spin button itself: a press elsewhere long before, then a quick tap, spins
// once; a hold of one second starts autospin, which runs until the stock is spent.
TEST_F(SlotMachineScene, AHoldOnTheSpinButtonStartsAutospinAndAStalePressDoesNot) {
    Data().slot_AvailableSpins = 3;
    rig.backend->Press({20, 20});
    rig.backend->Advance(2.0);
    rig.backend->Release();
    HoldSpin(0.1);
    EXPECT_FALSE(slots->AUTO_SPIN);
    EXPECT_EQ(Data().slot_AvailableSpins, 2);
    UntilStopped();
    rig.backend->Advance(1.0);

    HoldSpin(1.0);
    EXPECT_TRUE(slots->AUTO_SPIN);
    EXPECT_TRUE(slots->autoSpinCancelBtn->ActiveSelf());
    EXPECT_EQ(Data().slot_AvailableSpins, 1);
    ASSERT_TRUE(rig.backend->AdvanceUntil([this] { return !slots->AUTO_SPIN; }, 30));
    EXPECT_EQ(Data().slot_AvailableSpins, 0);
    rig.backend->Advance(1.0);
    EXPECT_FALSE(GameController::BlockUI());
    EXPECT_FALSE(slots->autoSpinCancelBtn->ActiveSelf());
}

// The cancel button sits above the UI block: pressed during autospin it lets the running spin end and starts no
// other.
TEST_F(SlotMachineScene, CancelStopsAutospinAfterTheRunningSpin) {
    Data().slot_AvailableSpins = 10;
    HoldSpin(1.0);
    ASSERT_TRUE(slots->AUTO_SPIN);
    rig.backend->Advance(0.5);
    rig.backend->TapNode("SlotCancelBtn");
    EXPECT_FALSE(slots->AUTO_SPIN);
    EXPECT_TRUE(GameController::BlockUI()) << "the running spin keeps the block until it ends";
    UntilStopped();
    rig.backend->Advance(3.0);
    EXPECT_EQ(Data().slot_AvailableSpins, 9);
    EXPECT_FALSE(GameController::BlockUI());
    EXPECT_TRUE(slots->spinButton->ActiveSelf());
}

}  // namespace
}  // namespace quibb
