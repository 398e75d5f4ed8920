#include "tickets/ResultScreenNew2.h"

#include "core/GameController.h"

namespace quibb {

void ResultScreenNew2::ShowResultTickets(uint64_t /*winValue*/, int32_t /*winLevel*/, int /*mode*/) {
    GameController::SetBlockUI(false);
    if (auto done = onComplete) done();
}

}  // namespace quibb
