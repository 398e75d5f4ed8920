// Draws every ticket of the catalogue as the window would, scratched clear: laid out for its top prize
// (build/cards/<id>-win.png) and for a loss (<id>-loss.png; a free ticket, which never loses, for its lowest
// prize), so that a reviewer sees each card as a player would. Each picture is checked cell by cell: what the cell
// shows is drawn on the cell's own tile, and the picture holds it there as it looks drawn alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UISystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlScreenshot.h"
#include "support/QuietLog.h"
#include "support/TicketArt.h"
#include "tickets/SingleWinItem.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCardBuilder.h"
#include "tickets/TicketCatalog.h"

namespace quibb {
namespace {

using Picture = SdlScreenshot::Picture;

bool IsUnder(const Node* node, const Node& top) {
    for (; node; node = node->Parent())
        if (node == &top) return true;
    return false;
}

bool Contains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

bool Near(const uint8_t* a, const uint8_t* b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 2) return false;
    return true;
}

// One cell of the card: the parts of it that are drawn, and what its state says it shows.
struct CellView {
    const SingleWinItemParent* cell = nullptr;
    std::vector<const DrawItem*> parts;
    std::vector<const Node*> shown;  // the parts the cell's state says are showing
    std::string symbol;              // the art of its symbol, when it shows one
};

std::vector<CellView> CellsOf(const Ticket& t, const DrawList& list) {
    std::vector<const SingleWinItemParent*> all(t.singleWinItems.begin(), t.singleWinItems.end());
    if (t.centerItemFind3) all.push_back(t.centerItemFind3);
    std::vector<CellView> cells;
    for (const SingleWinItemParent* c : all) {
        CellView v{c, {}, {}, {}};
        for (const DrawItem& item : list.items)
            if (IsUnder(item.node, *c)) v.parts.push_back(&item);
        if (const auto* plain = dynamic_cast<const SingleWinItem*>(c)) {
            v.symbol = plain->ShownSymbol();
            if (!v.symbol.empty()) v.shown.push_back(plain->winSprite);
        } else if (const auto* poker = dynamic_cast<const SingleWinItemPoker*>(c); poker && poker->shownRank >= 0) {
            v.symbol = poker->pokerSymbolSprites[static_cast<size_t>(poker->shownRank)].name;
            v.shown.push_back(poker->pokerCardSymbol);
        }
        if (!c->shownValue.empty()) v.shown.push_back(c->valueText);
        if (c->shownPrize) v.shown.push_back(c->winText);
        cells.push_back(std::move(v));
    }
    return cells;
}

// Checks one laid-out card in the picture.
void CheckCells(Engine& engine, const Ticket& t, const Picture& pic) {
    const DrawList list = engine.UI().BuildDrawList();
    const Node& tiles = *t.Children()[1]->Children()[0];
    ASSERT_EQ(tiles.Name(), "Tiles");
    std::vector<Rect> tileRects;
    for (const DrawItem& item : list.items)
        if (IsUnder(item.node, tiles)) tileRects.push_back(item.rect);
    const std::vector<CellView> cells = CellsOf(t, list);

    // The cells' parts alone, over black and over white: where the two agree the parts are opaque.
    DrawList alone;
    for (const DrawItem& item : list.items)
        if (std::any_of(cells.begin(), cells.end(), [&item](const CellView& v) { return IsUnder(item.node, *v.cell); }))
            alone.items.push_back(item);
    const Camera& camera = engine.MainCamera();
    const Picture black = SdlScreenshot::RenderList(alone, pic.width, pic.height, Color{0, 0, 0, 1}, camera);
    const Picture white = SdlScreenshot::RenderList(alone, pic.width, pic.height, Color{1, 1, 1, 1}, camera);

    for (const CellView& v : cells) {
        SCOPED_TRACE(v.cell->Name());
        ASSERT_FALSE(v.shown.empty()) << "the cell shows nothing";
        for (const Node* part : v.shown) {
            const bool drawn = std::any_of(v.parts.begin(), v.parts.end(),
                                           [part](const DrawItem* item) { return item->node == part; });
            EXPECT_TRUE(drawn) << part->Name() << " is shown but not drawn";
        }
        if (!v.symbol.empty()) {
            const bool symbolDrawn = std::any_of(v.parts.begin(), v.parts.end(), [&v](const DrawItem* item) {
                return item->sprite && item->sprite->name == v.symbol;
            });
            EXPECT_TRUE(symbolDrawn) << "no part draws " << v.symbol;
        }
        // Its place: the tile under the cell's centre holds the middle of every part; a cell without a tile (a
        // prize beside a row or under a board) draws each part over its centre.
        const Vec3 centre = camera.WorldToScreenPoint(v.cell->WorldPosition());
        const auto tile = std::find_if(tileRects.begin(), tileRects.end(), [&centre](const Rect& r) {
            return Contains(r, {centre.x, centre.y});
        });
        for (const DrawItem* item : v.parts) {
            if (tile != tileRects.end())
                EXPECT_TRUE(Contains(*tile, item->rect.Center())) << item->node->Name() << " is off its tile";
            else
                EXPECT_TRUE(Contains(item->rect, {centre.x, centre.y})) << item->node->Name() << " is off its place";
        }
        // In the picture, every opaque pixel of the parts is as the parts alone draw it.
        int opaque = 0, wrong = 0;
        for (const DrawItem* item : v.parts) {
            const int x0 = std::max(0, static_cast<int>(item->rect.x));
            const int x1 = std::min(pic.width - 1, static_cast<int>(item->rect.x + item->rect.w));
            const int y0 = std::max(0, static_cast<int>(item->rect.y));
            const int y1 = std::min(pic.height - 1, static_cast<int>(item->rect.y + item->rect.h));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const int row = pic.height - 1 - y;  // pictures run from the top row
                    if (!Near(black.At(x, row), white.At(x, row))) continue;
                    ++opaque;
                    if (!Near(pic.At(x, row), black.At(x, row))) ++wrong;
                }
        }
        EXPECT_GT(opaque, 50) << "hardly anything of the cell is opaque";
        EXPECT_EQ(wrong, 0) << "of " << opaque << " opaque pixels, drawn otherwise in the card";
    }
}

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
            SCOPED_TRACE(testing::Message() << "ticket " << e.data.ID << (win ? " top prize" : " loss"));
            const int32_t level = win ? 0 : e.data.IsFree() ? static_cast<int32_t>(prizes.size()) - 1 : -1;
            // A number from the drawn level's own block, or one past every win for a loss.
            const int64_t number = level >= 0 ? t.GetTicketStartIDForLevel(level) : e.data.totalCount() - 1;
            t.GenerateGridForTicket(number, level, e.data.PrizeOf(level));
            backend.StepFrames(45);
            const Picture pic = SdlScreenshot::Render(engine);
            ASSERT_EQ(pic.width, 540);
            SdlScreenshot::Save(pic, (dir / (std::to_string(e.data.ID) + (win ? "-win.png" : "-loss.png"))).string());
            CheckCells(engine, t, pic);
        }
        t.Destroy();
        backend.Step();
    }
    backend.Shutdown();
}

}  // namespace
}  // namespace quibb
