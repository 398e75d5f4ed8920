#pragma once
// The view of the ticket world in three framings: the list, the zoomed ticket with its carousel, and the ticket
// being scratched. Two scene transforms do it: one is moved so the selected ticket comes to the centre, the other is
// only scaled. While a framing change's scale runs, IsAnimation is set and the back key is ignored.
#include <functional>

#include "core/GameStatic.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace quibb {

class TicketsMenu;

class TicketsZoomer : public Behaviour {
public:
    static constexpr float kListScale = 1.0f;
    static constexpr float kZoomScale = 2.415459f;
    static constexpr float kGameplayScale = 3.1034f;

    static inline GameStatic<bool> IsAnimation{false, "TicketsZoomer::IsAnimation"};

    // Scene references: the moved transform and the scaled one.
    Node* _tPos = nullptr;
    Node* _tScaleOnly = nullptr;
    // The ticket list, whose selected ticket a zoom brings to the centre.
    TicketsMenu* ticketsMenu = nullptr;
    Vec3 _defaultPosition{};
    float AnimTime_ToMenuScroll = 0.25f;
    float AnimTime_ToMenuZoom = 0.35f;

    void SetMenuScrollState();
    void SetMenuZoomState(std::function<void()> OnComplete = {});
    void SetGameplayZoomState(std::function<void()> OnComplete = {}, bool fasterAnim = false);

private:
    // Centres the selected ticket and scales the view to `scale`; OnComplete runs when the scale ends.
    void ZoomToSelected(float scale, float moveTime, float scaleTime, std::function<void()> OnComplete);
};

}  // namespace quibb
