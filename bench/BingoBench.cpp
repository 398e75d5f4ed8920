// Bingo's hot paths: laying out four cards with their planned patterns and drawing the balls of the game, and the
// desktop frame of a four-card game with its balls rolling, drawn by the SDL renderer on its software target (the
// target and the counters are those of DesktopFrameBench: game_ms is the game's own CPU per frame, step, draw list
// and submission; raster_ms the software rasteriser's share, a GPU's work on a real desktop).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>

#include "core/Prefs.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "minigames/bingo/BingoController.h"
#include "minigames/bingo/BingoRules.h"
#include "platform/base/Random.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UISystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlScreenshot.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_BingoGenerateFourCards(benchmark::State& state) {
    Random::Seed(7);
    std::array<BingoCard, 4> cards;
    size_t balls = 0;
    for (auto _ : state) {
        std::set<int32_t> planned;
        for (BingoCard& card : cards) {
            card.Generate(5);
            card.AddPlannedNumbers(planned);
        }
        const auto drawn = BingoBalls::DrawNumbers(planned, BingoTables::kBallsMin);
        balls += drawn.size();
        benchmark::DoNotOptimize(drawn.data());
    }
    state.counters["balls"] =
        static_cast<double>(balls) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_BingoGenerateFourCards)->Unit(benchmark::kMicrosecond);

void BM_DesktopBingoFourCards(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    test::QuietLog quiet;
    test::GameDataFolder data;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    Prefs::Plain().SetInt("gdpr_consent_answered", 1);
    Prefs::Obscured().SetULong("penezi_ulong", 1000000000);
    Random::Seed(4);
    auto backend = std::make_unique<HeadlessBackend>();
    Engine& engine = backend->GetEngine();
    engine.GetScreen().SetSize(w, h);
    engine.Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
    engine.Scenes().LoadScene(1);
    auto target = std::make_unique<SdlScreenshot::Target>(w, h, true);
    backend->StepFrames(200);
    backend->TapNode("BingoBtn");
    backend->StepFrames(60);
    backend->TapNode("CardTile2");
    backend->StepFrames(30);
    backend->TapNode("PlayBtn");
    // Into the ball run: the panel gone, the first balls rolled in.
    backend->StepFrames(60 * 12);
    if (GameController::game->bingoController->game.ballsCount() == 0) {
        state.SkipWithError("Bingo did not start");
        return;
    }
    double step = 0, list = 0, submit = 0, raster = 0, slowest = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        backend->Step();
        const auto t1 = Clock::now();
        const DrawList& drawList = engine.UI().BuildDrawList();
        const auto t2 = Clock::now();
        target->Draw(drawList, engine.MainCamera().BackgroundColor(), engine.MainCamera());
        const auto t3 = Clock::now();
        target->Present();
        const auto t4 = Clock::now();
        step += Ms(t1 - t0), list += Ms(t2 - t1), submit += Ms(t3 - t2), raster += Ms(t4 - t3);
        slowest = std::max(slowest, Ms(t3 - t0));
        ++frames;
        state.SetIterationTime(Ms(t3 - t0) / 1000.0);
    }
    const double n = std::max(1, frames);
    state.counters["game_ms"] = (step + list + submit) / n;
    state.counters["step_ms"] = step / n;
    state.counters["drawlist_ms"] = list / n;
    state.counters["submit_ms"] = submit / n;
    state.counters["raster_ms"] = raster / n;
    state.counters["slowest_ms"] = slowest;
    state.counters["balls"] = GameController::game->bingoController->game.ballsCount();
    target.reset();
    backend->Shutdown();
}
BENCHMARK(BM_DesktopBingoFourCards)
    ->Arg(540)
    ->Arg(1080)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(900);

}  // namespace
}  // namespace quibb
