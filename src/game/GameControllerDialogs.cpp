// The rating prompt: the rating dialog shown with input locked, and its two answers.
#include <memory>
#include <string>
#include <utility>

#include "core/InputManager.h"
#include "core/RateDialog.h"
#include "game/GameController.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "services/AnalyticsEvents.h"
#include "services/UrlOpener.h"

namespace quibb {

namespace {

// The game's own page in the store; configuration, since it depends on where the game is published.
void OpenStorePage() {
    const std::string page = Settings::Shared().GetString("store.page", "");
    if (page.empty()) {
        Log::Warning("Rating: no store page is configured (store.page); nothing is opened");
        return;
    }
    UrlOpener::Open(page);
}

}  // namespace

void GameController::ShowRatingDialog() {
    InputManager::BLOCK_INPUT = true;
    if (!rateDialog) {
        InputManager::BLOCK_INPUT = false;
        return;
    }
    RateDialog& dialog = *rateDialog;
    // One answer per prompt: a second tap while the dialog slides away reports and opens nothing more.
    auto answered = std::make_shared<bool>(false);
    dialog.SetNoClick([&dialog, answered] {
        if (std::exchange(*answered, true)) return;
        dialog.Hide(0.31f);
        AnalyticsEvents::RateDialog("no");
        InputManager::BLOCK_INPUT = false;
    });
    dialog.SetYesClick([&dialog, answered] {
        if (std::exchange(*answered, true)) return;
        AnalyticsEvents::RateDialog("yes");
        InputManager::BLOCK_INPUT = false;
        OpenStorePage();
        dialog.Hide(0.31f);
    });
    dialog.Show();
}

}  // namespace quibb
