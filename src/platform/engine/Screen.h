#pragma once
// The window's back buffer: its size in pixels and the safe area (the part not covered by notches or rounded
// corners), in pixels with the origin at the bottom left. Backends set both; the engine holds one.
#include "platform/engine/Math.h"

namespace quibb {

class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // A size below one pixel (a minimised window) is kept at one pixel, so nothing divides by zero. The safe area
    // becomes the whole screen; a backend that knows better sets it afterwards.
    void SetSize(int width, int height);

    Rect SafeArea() const { return safeArea_; }
    // Cut to the screen.
    void SetSafeArea(Rect area);

private:
    int width_ = DefaultWidth;
    int height_ = DefaultHeight;
    Rect safeArea_{0, 0, static_cast<float>(DefaultWidth), static_cast<float>(DefaultHeight)};
};

}  // namespace quibb
