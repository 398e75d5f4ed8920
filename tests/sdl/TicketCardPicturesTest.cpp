// Draws every ticket of the catalogue as the window would, scratched clear: laid out for its top prize
// (build/cards/<id>-win.png) and for a loss (<id>-loss.png; a free ticket, which never loses, for its lowest
// prize), so that a reviewer sees each card as a player would.
#include <gtest/gtest.h>

#include "support/TicketArt.h"

#include <filesystem>
#include <set>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/text/Localization.h"
#include "support/QuietLog.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCardBuilder.h"
#include "tickets/TicketCatalog.h"

namespace quibb {
namespace {

TEST(TicketCardPictures, EveryCatalogueTicketIsDrawnForItsTopPrizeAndForALoss) {
    test::QuietLog quiet;
    const TicketCatalog catalogue = TicketCatalog::Load(TicketCatalog::DefaultPath());
    ASSERT_TRUE(catalogue.Ok());
    const std::filesystem::path dir = std::filesystem::path(QUIBB_BUILD_DIR) / "cards";
    std::filesystem::create_directories(dir);
    Random::Seed(42);
    HeadlessBackend backend;
    Engine& engine = backend.GetEngine();
    engine.GetScreen().SetSize(540, 960);
    for (const TicketEntry& e : catalogue.tickets) {
        Ticket& t = TicketCardBuilder::Build(engine.SceneRoot(), e);
        test::GiveShippedArt(t);
        t.foregroundImage->SetEnabled(false);
        t.scratchCallLabel->SetEnabled(false);
        const auto& prizes = e.data.winPrices;
        for (bool win : {true, false}) {
            const int32_t level = win ? 0 : e.data.IsFree() ? static_cast<int32_t>(prizes.size()) - 1 : -1;
            // A number from the drawn level's own block, or one past every win for a loss.
            const int64_t number = level >= 0 ? t.GetTicketStartIDForLevel(level) : e.data.totalCount() - 1;
            t.GenerateGridForTicket(number, level, e.data.PrizeOf(level));
            backend.StepFrames(45);
            const SdlScreenshot::Picture pic = SdlScreenshot::Render(engine);
            ASSERT_EQ(pic.width, 540);
            std::set<uint32_t> colours;
            for (int y = 200; y < 800; y += 3)
                for (int x = 40; x < 500; x += 3) {
                    const uint8_t* p = pic.At(x, y);
                    colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
                }
            EXPECT_GT(colours.size(), 200u) << "ticket " << e.data.ID << " looks flat";
            SdlScreenshot::Save(pic, (dir / (std::to_string(e.data.ID) + (win ? "-win.png" : "-loss.png"))).string());
        }
        t.Destroy();
        backend.Step();
    }
    backend.Shutdown();
}

}  // namespace
}  // namespace quibb
