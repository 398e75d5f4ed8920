// The earlier result screens in the main scene, drawn as the window would show them, to look at: the step-up
// screen during its climb and at its end (result-new-*.png) and the sliding banner (result-banner.png).
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameController.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Screen.h"
#include "platform/sdl/SdlScreenshot.h"
#include "support/MainSceneRig.h"
#include "tickets/ResultScreen.h"
#include "tickets/ResultScreenNew.h"
#include "tickets/Ticket.h"
#include "tickets/TicketData.h"

namespace quibb {
namespace {

struct EarlierResultPictures : ::testing::Test, test::RoundRig {
    void Shot(const char* name) {
        SdlScreenshot::Save(SdlScreenshot::Render(backend->GetEngine()),
                            (std::filesystem::path(QUIBB_BUILD_DIR) / name).string());
    }
};

TEST_F(EarlierResultPictures, TheStepUpScreenAndTheBannerAreDrawn) {
    Start(100000);
    backend->GetEngine().GetScreen().SetSize(540, 960);
    ResultScreenNew& stepUp = *game->resultScreenNew;
    const TicketData& d = *Selected().ticketData;
    const int32_t n = static_cast<int32_t>(d.winPrices.size());
    stepUp.ShowResultTickets(d.winPrices[static_cast<size_t>(n - 6)], n - 6, 1);
    backend->Advance(0.3);
    Shot("result-new-opening.png");
    backend->Advance(4.0);
    Shot("result-new-climb.png");
    backend->Advance(6.0);
    EXPECT_TRUE(stepUp.tapToContinueText->ActiveSelf());
    Shot("result-new-end.png");
    stepUp.HideResult();
    backend->Advance(0.5);

    ResultScreen& banner = *game->resultScreenOld;
    banner.SetResultTitleText("BIG WIN");
    banner.ShowResult(45000);
    backend->Advance(1.5);
    Shot("result-banner.png");
    backend->Advance(3.0);
    EXPECT_FALSE(banner.c->GetCanvas()->Enabled());
}

}  // namespace
}  // namespace quibb
