// The desktop frame of the real ticket screens, drawn by the SDL renderer on its software target: the ticket list
// with its cards (at rest, and under a finger that presses, drags and lets go), the zoom from the list to a ticket,
// and a scratch stroke on the zoomed ticket, at 540 x 960 and 1080 x 1920. The target is a window's software renderer
// (under SDL's dummy video driver) with its draw calls queued, as a GPU renderer queues them: the draw submission
// (`SdlRenderer::Draw`: the renderer's own work, art and text kept or made, masks composited and uploaded, and SDL's
// queueing) is timed apart from the present, where the software rasteriser runs what was queued (a GPU's work on a real
// desktop). game_ms is the game's own CPU per frame (step, draw list and submission), slowest_ms the slowest frame of
// it, raster_ms the rasteriser's time, allocs the heap allocations of one submission, and collections the walks of the
// scene per frame (for drawing and rays). The slot machine's frame is timed while its three reels spin.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "AllocationCount.h"
#include "core/Prefs.h"
#include "core/StartupScene.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "game/SDKPart.h"
#include "minigames/slots/SlotMachine.h"
#include "minigames/slots/SlotSingleBar.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/MaskTexture.h"
#include "platform/engine/Material.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UISystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlScreenshot.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Screens {
    test::QuietLog quiet;
    test::GameDataFolder data;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<SdlScreenshot::Target> target;
    double step = 0, list = 0, submit = 0, raster = 0, slowest = 0;
    long allocs = 0;
    uint64_t collections = 0;
    int frames = 0;

    Screens(int w, int h) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        Prefs::Obscured().SetULong("penezi_ulong", 1000000000);
        backend = std::make_unique<HeadlessBackend>();
        Engine& engine = backend->GetEngine();
        engine.GetScreen().SetSize(w, h);
        engine.Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        engine.Scenes().LoadScene(1);
        target = std::make_unique<SdlScreenshot::Target>(w, h, true);
        backend->StepFrames(10);
        TicketsMenu& menu = *Game().ticketsMenu;
        menu.Init({});
        menu.SetHighlightedTicketAuto(menu.GetTicketByID(0));
        Game().SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        Frames(60, false);
    }
    ~Screens() {
        target.reset();
        backend->Shutdown();
    }
    static GameController& Game() { return *GameController::game; }

    // One frame as the window runs it; timed when `count`.
    void Frame(bool count) {
        Engine& engine = backend->GetEngine();
        const uint64_t collectionsBefore = engine.UI().Collections();
        const auto t0 = Clock::now();
        backend->Step();
        const auto t1 = Clock::now();
        const DrawList& drawList = engine.UI().BuildDrawList();
        const auto t2 = Clock::now();
        const long allocsBefore = bench::Allocations();
        target->Draw(drawList, engine.MainCamera().BackgroundColor(), engine.MainCamera());
        target->Prepare(engine.UI());
        const long allocsAfter = bench::Allocations();
        const auto t3 = Clock::now();
        target->Present();
        const auto t4 = Clock::now();
        if (!count) return;
        step += Ms(t1 - t0), list += Ms(t2 - t1), submit += Ms(t3 - t2), raster += Ms(t4 - t3);
        slowest = std::max(slowest, Ms(t3 - t0));
        allocs += allocsAfter - allocsBefore;
        collections += engine.UI().Collections() - collectionsBefore;
        ++frames;
    }
    void Frames(int n, bool count) {
        for (int i = 0; i < n; ++i) Frame(count);
    }
    void Report(benchmark::State& state) {
        const double n = std::max(1, frames);
        state.counters["step_ms"] = step / n;
        state.counters["drawlist_ms"] = list / n;
        state.counters["submit_ms"] = submit / n;
        state.counters["game_ms"] = (step + list + submit) / n;
        state.counters["raster_ms"] = raster / n;
        state.counters["slowest_ms"] = slowest;
        state.counters["allocs"] = static_cast<double>(allocs) / n;
        state.counters["collections"] = static_cast<double>(collections) / n;
    }
};

void Run(benchmark::State& state, int screen) {
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    Screens s(w, h);
    MaskTexture* mask = nullptr;
    if (screen == 2) {
        s.Game().SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
        s.Frames(60, false);
        s.backend->TapNode("BuyTicketBtn");
        s.Frames(80, false);
        if (const MaterialTexture* tex =
                s.Game().ticketsMenu->SelectedTicket()->foregroundImage->GetMaterial().GetTexture("_MaskTex"))
            mask = tex->mask.get();
        if (!mask) {
            state.SkipWithError("the bought ticket has no mask");
            return;
        }
    }
    SlotMachine* slots = nullptr;
    if (screen == 4) {
        s.Game().SetGameState(GameState::MENU_MAIN, true, false);
        s.Frames(30, false);
        slots = s.Game().slotMachine;
        slots->Show();
        s.Frames(40, false);
    }
    auto allSpinning = [&slots] {
        return std::all_of(slots->slotSingleBars.begin(), slots->slotSingleBars.end(),
                           [](const SlotSingleBar* b) { return b && b->IsSpinning; });
    };
    int x = 0;
    for (auto _ : state) {
        const double before = s.step + s.list + s.submit;
        const int framesBefore = s.frames;
        if (screen == 0) {
            s.Frame(true);
        } else if (screen == 3) {
            // A finger on the list: its press, a move past the drag threshold that hands it to the scroll view,
            // and its release (timed), then the list settling (not timed).
            Input& input = s.backend->GetEngine().GetInput();
            const Vec2 at{w * 0.5f, h * 0.5f};
            input.QueuePointerDown(at);
            s.Frame(true);
            input.QueuePointerMove(at + Vec2{0, h * 0.05f});
            s.Frame(true);
            input.QueuePointerUp(at + Vec2{0, h * 0.05f});
            s.Frame(true);
            s.Frames(40, false);
        } else if (screen == 1) {
            // One zoom from the list to the ticket and the frames after it, until the ticket at rest has its art
            // at its size (timed), then back at rest (not timed).
            s.Game().SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
            s.Frames(24, true);
            s.Game().SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
            s.Frames(40, false);
        } else if (screen == 4) {
            // The machine with its three reels turning at full speed (they keep it for the whole run).
            if (!allSpinning()) {
                for (SlotSingleBar* bar : slots->slotSingleBars) bar->timeAtMaxSpeed_Seconds = 1e6f;
                PlayerManager::Data().slot_AvailableSpins = 50;
                slots->MakeRotation();
                s.Frames(70, false);
            }
            s.Frame(true);
        } else {
            // A stroke: a brush-sized stamp a frame across the card, covered again at the end of each row.
            mask->Fill(IntRect{x % (mask->Width() - 64), (x / mask->Width() * 64) % (mask->Height() - 64), 64, 64}, 0);
            x += 24;
            if (x % (mask->Width() * 8) < 24) mask->Fill(255);
            s.Frame(true);
        }
        const int n = std::max(1, s.frames - framesBefore);
        state.SetIterationTime((s.step + s.list + s.submit - before) / 1000.0 / n);
    }
    s.Report(state);
}

void BM_DesktopTicketList(benchmark::State& state) {
    Run(state, 0);
}
void BM_DesktopPressOnList(benchmark::State& state) {
    Run(state, 3);
}
void BM_DesktopZoomToTicket(benchmark::State& state) {
    Run(state, 1);
}
void BM_DesktopScratchStroke(benchmark::State& state) {
    Run(state, 2);
}
void BM_DesktopSlotReelsSpinning(benchmark::State& state) {
    Run(state, 4);
}
// The start of a returning player's run as the window makes it: the boot scene's logo, the main scene loaded
// behind it and let in after the logo's one-second wait, until the main menu takes taps. first_frame_ms is the
// time from nothing (no renderer, no fonts, no scene) to the first frame drawn; after the wait, wait_frames is the
// number of frames from the frame the wait ends in to the first in which the menu is interactive (that frame
// included), and wait_game_ms and wait_raster_ms the game's own CPU and the rasteriser's time over them;
// ready_after_wait_ms is when the menu takes taps after the wait's end in a window paced at 60 frames a second (the
// frames after the wait's own, each taking a sixtieth of a second or its game's own work if longer), and
// wait_slowest_ms the slowest of those frames' game's own work.
void BM_DesktopBootToMainMenu(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    double firstFrame = 0, game = 0, raster = 0, frames = 0, ready = 0, slowest = 0;
    int runs = 0;
    for (auto _ : state) {
        test::QuietLog quiet;
        test::GameDataFolder data;
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        const auto start = Clock::now();
        auto backend = std::make_unique<HeadlessBackend>();
        Engine& engine = backend->GetEngine();
        engine.GetScreen().SetSize(w, h);
        StartupScene* boot = nullptr;
        engine.Scenes().Register(0, "Boot", [&boot](Node& root) { boot = &StartupScene::Build(root); });
        engine.Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        engine.Scenes().LoadScene(0);
        auto target = std::make_unique<SdlScreenshot::Target>(w, h, true);
        const Node* bootRoot = nullptr;
        bool waited = false;
        int waitFrames = 0;
        for (int frame = 0; frame < 600; ++frame) {
            const auto t0 = Clock::now();
            backend->Step();
            const DrawList& drawList = engine.UI().BuildDrawList();
            target->Draw(drawList, engine.MainCamera().BackgroundColor(), engine.MainCamera());
            target->Prepare(engine.UI());
            const auto t1 = Clock::now();
            target->Present();
            const auto t2 = Clock::now();
            if (frame == 0) {
                firstFrame += Ms(t2 - start);
                bootRoot = &engine.SceneRoot();
            }
            // The boot scene goes once the main scene is let in, which needs the wait to have ended.
            if (!waited) waited = &engine.SceneRoot() != bootRoot || (boot && boot->canActivate);
            if (!waited) continue;
            game += Ms(t1 - t0);
            raster += Ms(t2 - t1);
            // The wait's own frame ends the wait; those after it are the time to the taps.
            if (waitFrames++ > 0) ready += std::max(1000.0 / 60, Ms(t1 - t0));
            slowest = std::max(slowest, Ms(t1 - t0));
            ++frames;
            if (GameController::game && SDKPart::calledManual && !GameController::BlockUI()) break;
        }
        ++runs;
        target.reset();
        backend->Shutdown();
    }
    state.counters["first_frame_ms"] = firstFrame / runs;
    state.counters["wait_frames"] = frames / runs;
    state.counters["wait_game_ms"] = game / runs;
    state.counters["wait_raster_ms"] = raster / runs;
    state.counters["ready_after_wait_ms"] = ready / runs;
    state.counters["wait_slowest_ms"] = slowest;
}
BENCHMARK(BM_DesktopBootToMainMenu)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_DesktopTicketList)->Arg(540)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopPressOnList)->Arg(540)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DesktopZoomToTicket)->Arg(540)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_DesktopScratchStroke)->Arg(540)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopSlotReelsSpinning)->Arg(540)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quibb
