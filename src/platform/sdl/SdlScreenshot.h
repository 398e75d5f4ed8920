#pragma once
// Pictures of what the window would show, without a window: the engine's draw list drawn by SDL's software
// renderer into an offscreen surface of the engine's screen size, kept as RGB or written as PNG. Needs no display.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace quibb {

class Camera;
class DrawList;
class Engine;

class SdlScreenshot {
public:
    struct Picture {
        int width = 0, height = 0;
        // RGB bytes, top row first.
        std::vector<uint8_t> rgb;
        const uint8_t* At(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
    };

    // Draws the current frame. Throws std::runtime_error with the reason (no fonts, no memory).
    static Picture Render(Engine& engine);
    // Draws a draw list on a picture of the given size cleared to the colour (the camera places particles).
    static Picture RenderList(const DrawList& list, int width, int height, Color clear, const Camera& camera);
    // Writes a picture as PNG, whole or not at all (a temporary file beside it is renamed over it); throws
    // std::runtime_error when the file cannot be written.
    static void Save(const Picture& picture, const std::string& path);
    // Render, then Save.
    static void Write(Engine& engine, const std::string& path);
};

}  // namespace quibb
