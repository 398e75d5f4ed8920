#pragma once
// The first-run tutorial as the screens below it see it: whether it runs, its stage, and its speech box. The
// tutorial itself (meta/Tutorial) implements it; screens reach it through the game shell.
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {

// The first run's stages, in the order the player meets them. The numbers are the tutorial's own (its analytics
// steps follow them); None is the stage before the first and the request to hide the overlay.
enum class TutorialStage : int32_t {
    None = -1,
    PickAssistant = 1,
    FirstTicketBought = 2,
    ScratchFirstTicket = 3,
    FirstWinCollected = 4,
    AfterFirstTicket = 5,
    BackToTheList = 6,
    SecondTicketZoomed = 7,
    CarouselTurned = 8,
    SecondTicketBought = 9,
    VipBarShown = 10,
    VipCardsOpened = 11,
    VipPieceOffered = 12,
    VipPieceBought = 13,
    BackOnTheMainMenu = 14,
};

class TutorialGuide : public Behaviour {
public:
    // Set while the first-run tutorial runs: saving, the back key, interstitials and more hold back.
    static inline GameStatic<bool> TUTORIAL_IN_PROGRESS{false, "Tutorial::TUTORIAL_IN_PROGRESS"};

    virtual TutorialStage Stage() const = 0;
    virtual void SetStage(TutorialStage stage) = 0;
    // The speech box: shows a term's translation at one of the tutorial's places, or hides.
    virtual void ShowDialog(Node* target, std::string_view term, std::function<void()> onShown = {}) = 0;
    virtual void HideDialog(std::function<void()> onHidden = {}) = 0;

    // The speech box's place beside the ticket list.
    Node* step_3 = nullptr;
};

}  // namespace quibb
