#pragma once
// The first-run tutorial and the feature tutorials. Placeholder until built: it never starts a stage.
#include <functional>
#include "platform/engine/Node.h"

namespace quibb {

class Tutorial : public Behaviour {
public:
    static inline bool TUTORIAL_IN_PROGRESS = false;
    void SetStage(int stage) { currentStage = stage; }
    void SetStage_Bingo(int /*stage*/) {}
    void SetStage_Pyramid(int /*stage*/) {}
    int Stage() const { return currentStage; }
    std::function<void()> onFirstStep;
    int currentStage = -1;
};

}  // namespace quibb
