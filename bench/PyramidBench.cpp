// The Pyramid's hot paths: laying out the card with five chests, and the desktop frame while a finger scratches the
// bottom row, drawn by the SDL renderer on its software target (the target and the counters are those of
// DesktopFrameBench: game_ms is the game's own CPU per frame, step, draw list and submission; raster_ms the
// software rasteriser's share, a GPU's work on a real desktop).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/Prefs.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "minigames/pyramid/PyramidController.h"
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
#include "tickets/PyramidLayout.h"
#include "tickets/ScratchTextureMask.h"

namespace quibb {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_PyramidLayout(benchmark::State& state) {
    Random::Seed(7);
    PyramidLayout layout;
    for (auto _ : state) {
        layout.Generate(5, PyramidRules::kSymbols, 5, false);
        benchmark::DoNotOptimize(layout.symbols.data());
    }
}
BENCHMARK(BM_PyramidLayout)->Unit(benchmark::kMicrosecond);

void BM_DesktopPyramidScratchingRow(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    // Points as a 540-wide screen's from its top (the backend's points run from the bottom).
    const float k = static_cast<float>(w) / 540.0f;
    auto at = [k, h](float x, float y) { return Vec2{x * k, static_cast<float>(h) - y * k}; };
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
    backend->TapNode("PyramidBtn");
    backend->StepFrames(90);
    backend->Tap(at(325, 737));  // the start menu's play button
    backend->StepFrames(60);
    backend->Tap(at(270, 234));
    backend->StepFrames(150);
    PyramidController& pyramid = *GameController::game->pyramidController;
    if (pyramid.game.phase() != PyramidGame::Phase::Scratching) {
        state.SkipWithError("the Pyramid card did not start");
        return;
    }
    // A finger sweeps along the bottom edge of row 0, back and forth: it paints every second frame and never
    // clears enough of the row to reveal it.
    backend->Press(at(40, 790));
    double step = 0, list = 0, submit = 0, raster = 0, slowest = 0;
    int frames = 0;
    for (auto _ : state) {
        const float phase = static_cast<float>(frames % 60) / 30.0f;
        const float x = 40 + 460 * (phase < 1 ? phase : 2 - phase);
        backend->MoveTo(at(x, 790));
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
    state.counters["cleared"] = pyramid.stm ? pyramid.stm->GetTextureFillRatio() : 0;
    state.counters["row"] = static_cast<int32_t>(ScratchTextureMask::pyramidLevel);
    backend->Release();
    target.reset();
    backend->Shutdown();
}
BENCHMARK(BM_DesktopPyramidScratchingRow)
    ->Arg(540)
    ->Arg(1080)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(900);

}  // namespace
}  // namespace quibb
