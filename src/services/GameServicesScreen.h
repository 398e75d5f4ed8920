#pragma once
// The game-services platform's own screens on this build: the achievements with their progress, or the
// leaderboard's best score, drawn over the game until closed. The local game services show it; a real platform
// brings its own.
#include <functional>

#include "platform/engine/Node.h"
#include "platform/outside/GameServices.h"

namespace quibb {

class Label;

class GameServicesScreen {
public:
    // Builds the screen under parent (hidden) on first use and shows what services holds.
    void Show(Node& parent, LocalGameServices::Screen which, GameServices& services);
    void Hide();
    bool IsVisible() const;
    // The text of the list, for the tests.
    const Label* List() const { return list_; }

    // The readable name of an achievement id ("achievement_bingo_baby_steps" -> "Bingo baby steps").
    static std::string DisplayName(std::string_view id);

private:
    void Build(Node& parent);
    Node* root_ = nullptr;
    Label* title_ = nullptr;
    Label* list_ = nullptr;
};

}  // namespace quibb
