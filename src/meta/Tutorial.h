#pragma once
// The first-run tutorial and the feature tutorials. Placeholder until built: it never starts a stage.
#include <functional>
#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {

class Tutorial : public Behaviour {
public:
    static inline GameStatic<bool> TUTORIAL_IN_PROGRESS{false, "Tutorial::TUTORIAL_IN_PROGRESS"};
    void SetStage(int stage) { currentStage = stage; }
    void SetStage_Bingo(int /*stage*/) {}
    void SetStage_Pyramid(int /*stage*/) {}
    int Stage() const { return currentStage; }
    std::function<void()> onFirstStep;
    int currentStage = -1;
};

}  // namespace quibb
