// The daily missions' refresh, which runs every 0.25 s for the whole run: the countdown, the four panel rows checked
// against their stored texts (unchanged, so not rebound) and the main menu's row rebound in full (texts translated
// and upper-cased, the look applied), in the real main scene of a returning player on the main menu.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "core/Prefs.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "meta/DailyMissionsUI.h"
#include "meta/MainMenuUI.h"
#include "meta/SingleMissionUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

void BM_MissionRefresh(benchmark::State& state) {
    test::QuietLog quiet;
    test::GameDataFolder data;
    Prefs::Plain().SetInt("gdpr_consent_answered", 1);
    (void)Prefs::Plain().Flush();
    auto backend = std::make_unique<HeadlessBackend>(540, 960);
    backend->GetEngine().Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
    backend->GetEngine().Scenes().LoadScene(1);
    backend->StepFrames(30);
    GameController& game = *GameController::game;
    DailyMissionsUI& ui = *game.dailyMissionsUI;
    const PlayerData& p = PlayerManager::Data();
    const std::array<const std::string*, 4> texts = {&p.dailyMission1, &p.dailyMission2, &p.dailyMission3,
                                                     &p.dailyMission4};
    for (auto _ : state) {
        std::array<DailyMission, 4> stored;
        benchmark::DoNotOptimize(DailyMissionsUI::ReadStored(stored));
        for (size_t i = 0; i < 4; ++i) ui.Rows()[i]->SetMission(*texts[i]);
        game.mainMenu->UpdateDailyMissionMenu(&stored[0], 0);
        benchmark::DoNotOptimize(ui.GetDailyMissionsRemainingTime());
    }
    backend.reset();
}
BENCHMARK(BM_MissionRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quibb
