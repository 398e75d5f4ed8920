/*
 * Keeps the size of the back buffer and a safe area cut to it; every size change resets the safe
 * area, so SetSize has to come before SetSafeArea.
 */
#include "platform/engine/Screen.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace quibb {

void Screen::SetSize(int width, int height) {
    Node::Assign(width_, std::max(1, width));
    Node::Assign(height_, std::max(1, height));
    Node::Assign(safeArea_, Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

void Screen::SetSafeArea(Rect area) {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    if (!(area.w >= 0) || !(area.h >= 0)) area = {0, 0, w, h};  // also NaN
    // Clamping both edges keeps the far side in place: x -20 with width 100 becomes 0 to 80.
    const float x0 = std::clamp(area.x, 0.0f, w), y0 = std::clamp(area.y, 0.0f, h);
    const float x1 = std::clamp(area.x + area.w, 0.0f, w), y1 = std::clamp(area.y + area.h, 0.0f, h);
    Node::Assign(safeArea_, Rect{x0, y0, x1 - x0, y1 - y0});
}

}  // namespace quibb
