#pragma once
// The Pyramid climb. Placeholder until the mini-games are built.
#include <functional>
#include "core/GameState.h"
#include "core/GameStatic.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace quibb {
struct Ray;

class PyramidController : public Behaviour {
public:
    static inline GameStatic<float> LAST_CHANCE_PROBABILITY{0, "PyramidController::LAST_CHANCE_PROBABILITY"};
    void Init(std::function<void()> onComplete) {
        if (onComplete) onComplete();
    }
    void Hide() {}
    // The start, result or game-over panel is up; the back key reads it.
    static inline GameStatic<bool> submenuVisible{false, "PyramidController::submenuVisible"};
    bool GameOverDialogShown() const { return false; }
    void PrepareInputForTicket() {}
    void OnLeftMouseDown(const Ray& /*ray*/, Vec3 /*position*/, GameState /*state*/) {}
    void OnLeftMouse(const Ray& /*ray*/, Vec3 /*position*/, GameState /*state*/) {}
    void OnLeftMouseUp(const Ray& /*ray*/, GameState /*state*/) {}
    Node* pickSymbolText = nullptr;
};

}  // namespace quibb
