#include "meta/Tutorial.h"

#include "core/GameShell.h"
#include "core/InputManager.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"

namespace quibb {

void Tutorial::SetStage(TutorialStage stage) {
    currentStage = stage;
    if (stage != TutorialStage::PickAssistant || !TUTORIAL_IN_PROGRESS || holdFirstStage) return;
    // The first run's tutorial has no stages to show yet: it ends here, the way its last stage ends.
    GameShell::SetBlockUI(false);
    InputManager::BLOCK_INPUT = false;
    TUTORIAL_IN_PROGRESS = false;
    AnalyticsEvents::Tutorial(-2);
    PlayerManager::Save();
}

bool Tutorial::VipFree() {
    if (!TUTORIAL_IN_PROGRESS) return false;
    GameShell* shell = GameShell::current;
    return !shell || static_cast<int32_t>(shell->Guide().Stage()) < static_cast<int32_t>(TutorialStage::VipPieceBought);
}

void Tutorial::SetStage_DailyTask(int stage) {
    // The floating mission button hands its first spin over with the UI and input locked; with no stages to show,
    // the tutorial gives them back at once.
    if (stage != 0) return;
    GameShell::SetBlockUI(false);
    InputManager::BLOCK_INPUT = false;
}

}  // namespace quibb
