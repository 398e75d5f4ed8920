// The storage-full dialog in the main scene: its motion, its buttons, and a picture of it to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/StorageFullDialog.h"
#include "game/GameController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Screen.h"
#include "platform/sdl/SdlScreenshot.h"
#include "support/MainSceneRig.h"

namespace quibb {
namespace {

// Inheriting the rig lets the test body use its backend and game directly, and gives each test a
// fresh rig.
struct StorageFullDialogTest : ::testing::Test, test::RoundRig {};

TEST_F(StorageFullDialogTest, ShowSlidesItInAShowDuringAHideKeepsItUpAndCancelClosesIt) {
    Start(1000);
    backend->GetEngine().GetScreen().SetSize(540, 960);
    StorageFullDialog& d = *game->storageFullUI;
    EXPECT_FALSE(d.IsVisible());
    d.Show();
    // The slide runs on simulated time, so the resting position and dim are checked only once it
    // has had half a second to finish.
    backend->Advance(0.5);
    EXPECT_TRUE(d.IsVisible());
    EXPECT_FLOAT_EQ(d.panel->AnchoredPosition().y, 0);
    EXPECT_NEAR(d.background->Color().a, 0.7f, 1e-4);
    SdlScreenshot::Save(SdlScreenshot::Render(backend->GetEngine()),
                        (std::filesystem::path(QUIBB_BUILD_DIR) / "storage-full.png").string());

    // Show arrives 0.1 s into the hide; the 0.6 s that follow outlast the hide's 0.31, so a
    // closing step left pending would have fired before the check.
    d.Hide(0.31f);
    backend->Advance(0.1);
    d.Show();
    backend->Advance(0.6);
    EXPECT_TRUE(d.IsVisible()) << "the hide that was running does not close the dialog shown again";
    EXPECT_FLOAT_EQ(d.panel->AnchoredPosition().y, 0);

    int retries = 0;
    // The handler runs inside Click, as the count is checked with no frame in between.
    d.SetYesClick([&] { ++retries; });
    d.yesBtn->Click();
    EXPECT_EQ(retries, 1);
    d.cancelBtn->Click();
    // Cancel closes through the hide motion, so visibility is read only after time has passed.
    backend->Advance(0.5);
    EXPECT_FALSE(d.IsVisible());
}

}  // namespace
}  // namespace quibb
