#pragma once
// The first-run tutorial and the feature tutorials. Placeholder until built: its stages have nothing to show, so
// the first run's tutorial ends as soon as it starts (as its last stage ends it: the locks lifted, the record saved)
// and the player lands on the main menu; the feature tutorials never start.
#include <functional>
#include <string_view>

#include "core/TutorialGuide.h"
#include "platform/engine/Node.h"

namespace quibb {

class Tutorial : public TutorialGuide {
public:
    void SetStage(TutorialStage stage) override;
    TutorialStage Stage() const override { return currentStage; }
    // Keeps the first run's tutorial at its first stage instead of ending it (for checks of the first-run locks).
    bool holdFirstStage = false;
    void SetStage_Bingo(int /*stage*/) {}
    void SetStage_Pyramid(int /*stage*/) {}
    void SetStage_Slot(int /*stage*/) {}
    void SetStage_DailyTask(int stage);
    // The slot machine's tutorial stage, -1 when none runs.
    int stageID_Slot = -1;
    // The tutorial's own canvas, and whether a sequence of its speech boxes is running (a mini-game left by the back
    // key stops it).
    Node* canvas = nullptr;
    bool DialogSequenceRunning() const { return false; }
    void StopDialogSequence() {}
    std::function<void()> onFirstStep;
    // The placeholder's speech box completes at once.
    void HideDialog(std::function<void()> onHidden = {}) override {
        if (onHidden) onHidden();
    }
    void ShowDialog(Node* /*target*/, std::string_view /*term*/, std::function<void()> onShown = {}) override {
        if (onShown) onShown();
    }
    TutorialStage currentStage = TutorialStage::None;
    // The VIP cards may open from the bar: the first run is over or has reached its VIP steps.
    bool CanShowVip() const {
        return !TUTORIAL_IN_PROGRESS ||
               static_cast<int32_t>(currentStage) > static_cast<int32_t>(TutorialStage::SecondTicketBought);
    }
    // A VIP card piece costs nothing: the first run's tutorial runs and has not yet bought its piece.
    static bool VipFree();
};

}  // namespace quibb
