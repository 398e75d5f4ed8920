/*
 * Two scene nodes are tweened here, one moved and one scaled, to switch between the list and the
 * selected ticket. The two zoom calls differ only in scale and times and share one routine; the
 * way back to the list restores the default position and list scale. IsAnimation goes up before
 * the tweens start and comes down when the scale ends, so the end of the move is not waited for.
 */
#include "tickets/TicketsZoomer.h"

#include "platform/engine/Tweens.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

namespace {

// Where the ticket sits in the moved transform's own space (the list's scroll offset included), so that moving the
// transform by minus that point brings the ticket to the centre.
Vec3 PositionIn(const Node& space, const Node& node) {
    // Starts at the node's own origin and applies each local matrix on the way up, stopping before
    // the matrix of space itself.
    Vec3 p{};
    for (const Node* n = &node; n && n != &space; n = n->Parent()) p = n->LocalMatrix().MultiplyPoint(p);
    return p;
}

}  // namespace

void TicketsZoomer::SetMenuScrollState() {
    IsAnimation = true;
    if (_tPos) {
        Tweens::KillTweensOf(*_tPos);
        Tweens::MoveLocal(*_tPos, _defaultPosition, AnimTime_ToMenuScroll);
    }
    if (!_tScaleOnly) {
        IsAnimation = false;
        return;
    }
    Tweens::KillTweensOf(*_tScaleOnly);
    Tweens::Scale(*_tScaleOnly, kListScale, AnimTime_ToMenuScroll).OnComplete([] { IsAnimation = false; });
}

void TicketsZoomer::SetMenuZoomState(std::function<void()> OnComplete) {
    ZoomToSelected(kZoomScale, AnimTime_ToMenuZoom, AnimTime_ToMenuScroll, std::move(OnComplete));
}

void TicketsZoomer::SetGameplayZoomState(std::function<void()> OnComplete, bool fasterAnim) {
    ZoomToSelected(kGameplayScale, fasterAnim ? 0.0f : AnimTime_ToMenuZoom, fasterAnim ? 0.0f : AnimTime_ToMenuScroll,
                   std::move(OnComplete));
}

void TicketsZoomer::ZoomToSelected(float scale, float moveTime, float scaleTime, std::function<void()> OnComplete) {
    IsAnimation = true;
    const Ticket* selected = ticketsMenu ? ticketsMenu->SelectedTicket() : nullptr;
    if (_tPos) {
        // Without a selected ticket the offset is zero and the view goes to the default x and y.
        // With a default of (0, 0), a ticket at (2, -3) gives the target (-2, 3, 0).
        const Vec3 p = selected ? PositionIn(*_tPos, *selected) : Vec3{};
        Tweens::KillTweensOf(*_tPos);
        Tweens::MoveLocal(*_tPos, {_defaultPosition.x - p.x, _defaultPosition.y - p.y, 0}, moveTime);
    }
    auto finish = [OnComplete = std::move(OnComplete)] {
        // The callback runs while IsAnimation is still set.
        if (OnComplete) OnComplete();
        IsAnimation = false;
    };
    if (!_tScaleOnly) return finish();
    Tweens::KillTweensOf(*_tScaleOnly);
    Tweens::Scale(*_tScaleOnly, scale, scaleTime).OnComplete(std::move(finish));
}

}  // namespace quibb
