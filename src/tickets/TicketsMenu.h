#pragma once
// The ticket list and carousel. Placeholder until the ticket subsystem is built: it holds no tickets yet.
#include <functional>
#include "core/GameState.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace quibb {
class Ticket;
class Label;
struct Ray;

class TicketsMenu : public Behaviour {
public:
    // Builds the list; the placeholder has nothing to build and completes at once.
    void Init(std::function<void()> onInitCompleted) {
        if (onInitCompleted) onInitCompleted();
    }
    void Hide(std::function<void()> onComplete = {}) {
        if (onComplete) onComplete();
    }
    Ticket* SelectedTicket() const { return selectedTicket; }
    void HideZoomUI() {}
    void ShowZoomUI(bool /*showChoose*/) {}
    void HideScrollUI(bool /*instant*/, float /*time*/) {}
    void ShowScrollUI() {}
    void HideWinGrids() {}
    void DestroyTicketsRotator() {}
    void CreateTicketsRotator(float /*scale*/, std::function<void()> /*onComplete*/, bool /*assignPos*/) {}
    void Reparent() {}
    void RescanLocks() {}
    void SetTicketsOutOfScreen(bool /*out*/) {}
    void OnLeftMouseDown(const Ray& /*ray*/, Vec3 /*position*/, GameState /*state*/) {}
    void OnLeftMouse(const Ray& /*ray*/, Vec3 /*position*/, GameState /*state*/) {}
    void OnLeftMouseUp(const Ray& /*ray*/, GameState /*state*/) {}

    bool ticketsListCanvasEnabled = false;
    Ticket* selectedTicket = nullptr;
    Ticket* secondTicket = nullptr;
    Node* ticketsListGO = nullptr;
    Node* menuScrollFollower = nullptr;
    Label* buyTicketWidePriceTxt = nullptr;
    Label* buyTicketNarrowPriceTxt = nullptr;
};

}  // namespace quibb
