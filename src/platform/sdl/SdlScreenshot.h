#pragma once
// Pictures of what the window would show, without a window: the engine's draw list drawn by SDL's software
// renderer into an offscreen surface of the engine's screen size, kept as RGB or written as PNG. Needs no display.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Window;

namespace quibb {

class Camera;
class DrawList;
class Engine;
class SdlRenderer;
class UISystem;

class SdlScreenshot {
public:
    struct Picture {
        int width = 0, height = 0;
        // RGB bytes, top row first.
        std::vector<uint8_t> rgb;
        const uint8_t* At(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
    };

    // An offscreen target that keeps its renderer (and so its caches) from frame to frame, as a window does. With
    // `batched`, it is the software renderer of a hidden window, its draw calls queued and rasterised at Present as
    // a GPU renderer queues them, so the two can be timed apart; that needs a video driver (SDL's "dummy" will do).
    class Target {
    public:
        // Throws std::runtime_error when the surface, the software renderer or the fonts cannot be made.
        Target(int width, int height, bool batched = false);
        ~Target();
        Target(const Target&) = delete;
        Target& operator=(const Target&) = delete;

        // Submits the draw list (cleared to the colour; the camera places particles).
        void Draw(const DrawList& list, Color clear, const Camera& camera);
        // Makes ready what the game asked to have ready before it shows, as the window does after each Draw.
        void Prepare(UISystem& ui);
        // Rasterises what was submitted and ends the frame (the caches' clocks tick).
        void Present();
        // The picture drawn so far.
        Picture Read() const;
        // Draw, Present and Read in one.
        Picture Render(const DrawList& list, Color clear, const Camera& camera);
        SdlRenderer& Renderer() { return *draw_; }

    private:
        void Release();

        SDL_Surface* surface_ = nullptr;
        SDL_Window* window_ = nullptr;
        SDL_Renderer* renderer_ = nullptr;
        std::unique_ptr<SdlRenderer> draw_;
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
