#pragma once
// Whether the first-run tutorial is running, kept below the screens: the record holds its saves while it is, and
// the tutorial screen (Tutorial::TUTORIAL_IN_PROGRESS names the same flag) sets it.
#include "core/GameStatic.h"

namespace quibb {

struct TutorialState {
    static inline GameStatic<bool> inProgress{false, "Tutorial::TUTORIAL_IN_PROGRESS"};
};

}  // namespace quibb
