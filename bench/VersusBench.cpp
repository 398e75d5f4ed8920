// The Versus match's desktop frame while its cards are scratched: the player's card under a sweeping finger (checked
// once the check-win button shows) and the opponent's card under its scripted zig-zag, turn after turn, drawn by the
// SDL renderer on its software target (the target and the counters are those of DesktopFrameBench: game_ms is the
// game's own CPU per frame, step, draw list and submission; raster_ms the software rasteriser's share).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "core/AntiCheatUtils.h"
#include "core/InputManager.h"
#include "core/Prefs.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "minigames/versus/MultiplayerController.h"
#include "platform/base/Random.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UISystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlScreenshot.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_DesktopVersusScratching(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    const float k = static_cast<float>(w) / 540.0f;
    auto at = [k, h](float x, float y) { return Vec2{x * k, static_cast<float>(h) - y * k}; };
    test::QuietLog quiet;
    test::GameDataFolder data;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    Prefs::Plain().SetInt("gdpr_consent_answered", 1);
    Prefs::Plain().SetInt("unlockedVersusTap", 1);
    Prefs::Obscured().SetInt("current_level", 50);
    Prefs::Obscured().SetULong("diamanty", 1000000);
    Random::Seed(4);
    auto backend = std::make_unique<HeadlessBackend>();
    Engine& engine = backend->GetEngine();
    engine.GetScreen().SetSize(w, h);
    engine.Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
    engine.Scenes().LoadScene(1);
    auto target = std::make_unique<SdlScreenshot::Target>(w, h, true);
    backend->StepFrames(200);
    GameController& game = *GameController::game;
    MultiplayerController& mp = *game.mp;
    AntiCheatUtils::IS_ONLINE = true;
    backend->TapNode("TicketsBtn");
    backend->StepFrames(60);
    // Matches of the top tier, its most tickets, one after another: the bench never runs out of turns.
    auto startMatch = [&] {
        mp.ui->SelectTier(3, true);
        for (int i = 0; i < 10; ++i) mp.ui->AddRow(i % 3);
        mp.Play();
    };
    mp.ShowStartMenu_Click();
    backend->StepFrames(40);
    startMatch();
    if (!mp.IsMpRunning()) {
        state.SkipWithError("the Versus match did not start");
        return;
    }
    double step = 0, list = 0, submit = 0, raster = 0, slowest = 0;
    double scratchGame = 0, scratchSlowest = 0;
    int frames = 0, scratched = 0, scratchFrames = 0;
    bool down = false;
    for (auto _ : state) {
        const bool playerScratch = mp.IsMpRunning() && mp.PlayerTurn() && MultiplayerController::nextStepWait &&
                                   !InputManager::BLOCK_INPUT && game.CurrentState() == GameState::GAME_SCRATCH_VERSUS;
        if (game.PanelState() == BottomButtonsState::CHECK_WIN && playerScratch) {
            if (down) backend->Release();
            down = false;
            game.ui.checkWinBtn->Click();
        } else if (playerScratch) {
            // Rows across the card, 40 points apart, each swept in 20 frames.
            const int row = (scratched / 20) % 13, along = scratched % 20;
            const float t = static_cast<float>(along) / 19.0f;
            const float x = row % 2 ? 440 - 340 * t : 100 + 340 * t, y = 250 + 40.0f * static_cast<float>(row);
            if (!down) backend->Press(at(x, y));
            down = true;
            backend->MoveTo(at(x, y));
            ++scratched;
        } else if (down) {
            backend->Release();
            down = false;
        }
        if (mp.ui->IsVisible_Result()) {
            mp.ui->PressRetry();
            backend->StepFrames(60);
            startMatch();
        }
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
        if (playerScratch || mp.Scratching()) {
            scratchGame += Ms(t3 - t0);
            scratchSlowest = std::max(scratchSlowest, Ms(t3 - t0));
            ++scratchFrames;
        }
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
    state.counters["player_frames"] = scratched;
    // The frames in which a card is being scratched, by the finger or by the opponent's zig-zag.
    state.counters["scratch_frames"] = scratchFrames;
    state.counters["scratch_game_ms"] = scratchGame / std::max(1, scratchFrames);
    state.counters["scratch_slowest_ms"] = scratchSlowest;
    state.counters["turns_played"] = static_cast<int32_t>(MultiplayerController::myTicketIdx) +
                                     static_cast<int32_t>(MultiplayerController::enemyTicketIdx);
    if (down) backend->Release();
    target.reset();
    backend->Shutdown();
}
BENCHMARK(BM_DesktopVersusScratching)
    ->Arg(540)
    ->Arg(1080)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1800);

}  // namespace
}  // namespace quibb
