#pragma once
// The main menu with its mode buttons. Placeholder until the meta screens are built.
#include <functional>
#include <memory>

#include "platform/engine/Material.h"
#include "platform/engine/Node.h"

namespace quibb {

class MainMenuUI : public Behaviour {
public:
    void Show(std::function<void()> onComplete, bool /*instant*/) {
        if (canvas) canvas->SetActive(true);
        if (onComplete) onComplete();
    }
    void Hide(std::function<void()> onComplete, bool /*instant*/) {
        if (canvas) canvas->SetActive(false);
        if (onComplete) onComplete();
    }
    void SetOnBingoClick(std::function<void()> action) { onBingo = std::move(action); }
    void SetOnTicketsClick(std::function<void()> action) { onTickets = std::move(action); }
    void SetOnPyramidClick(std::function<void()> action) { onPyramid = std::move(action); }
    bool CanvasEnabled() const { return canvas && canvas->ActiveInHierarchy(); }

    Node* canvas = nullptr;
    // The material of the striped bar of the mission row.
    std::shared_ptr<Material> missionStripeMaterial;
    std::function<void()> onBingo, onTickets, onPyramid;
};

// Builds the main menu's screen (the logo and the three mode buttons) on its own canvas.
MainMenuUI& BuildMainMenu(Node& canvas);

}  // namespace quibb
