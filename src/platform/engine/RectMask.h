#pragma once
// Clips everything below it in the tree to its rect, for drawing and for UI rays (a scroll view's viewport). It
// draws nothing itself but takes UI rays over its rect, so a drag that starts between the items still reaches the
// scroll view.
#include "platform/engine/Graphic.h"

namespace quibb {

class RectMask : public Graphic {
public:
    explicit RectMask(std::string name = "RectMask");
};

}  // namespace quibb
