/*
 * Reads and switches the full-screen block through the current shell; without one it reads false
 * and switching does nothing.
 */
#include "core/GameShell.h"

#include "core/SceneSteps.h"

namespace quibb {

bool GameShell::BlockUI() {
    return current && shell::CanvasEnabled(current->ui.fullBlockUI);
}

void GameShell::SetBlockUI(bool blocked) {
    if (current) shell::SetCanvasEnabled(current->ui.fullBlockUI, blocked);
}

}  // namespace quibb
