#pragma once
// The first-run tutorial and the feature tutorials. Placeholder until built: it never starts a stage.
#include <functional>
#include <string_view>
#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {

class Tutorial : public Behaviour {
public:
    static inline GameStatic<bool> TUTORIAL_IN_PROGRESS{false, "Tutorial::TUTORIAL_IN_PROGRESS"};
    void SetStage(int stage) { currentStage = stage; }
    void SetStage_Bingo(int /*stage*/) {}
    void SetStage_Pyramid(int /*stage*/) {}
    void SetStage_DailyTask(int /*stage*/) {}
    // The slot machine's tutorial stage, -1 when none runs.
    int stageID_Slot = -1;
    // The tutorial's own canvas, and whether a sequence of its speech boxes is running (a mini-game left by the back
    // key stops it).
    Node* canvas = nullptr;
    bool DialogSequenceRunning() const { return false; }
    void StopDialogSequence() {}
    int Stage() const { return currentStage; }
    std::function<void()> onFirstStep;
    // The speech box: hides, or shows a term's translation at one of the tutorial's target rects; the placeholder
    // completes at once.
    void HideDialog(std::function<void()> onHidden = {}) {
        if (onHidden) onHidden();
    }
    void ShowDialog(Node* /*target*/, std::string_view /*term*/, std::function<void()> onShown = {}) {
        if (onShown) onShown();
    }
    Node* step_3 = nullptr;
    int currentStage = -1;
};

}  // namespace quibb
