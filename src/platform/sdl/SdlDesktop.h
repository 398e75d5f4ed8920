#pragma once
// The desktop backend: a resizable portrait window whose game area is letterboxed to the 9:16 reference, the
// frame loop in real time, input (the left mouse button is touch 0, Escape the back key, typed text), the
// application events (focus, minimising, closing), audio through SDL_mixer, and the art's pixel alpha for the UI's
// alpha hit tests. Closing the window runs the
// engine's shutdown path (focus loss, then quit).
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace quibb {

class Engine;
class SdlRenderer;
class SdlAudioBackend;
class SdlSpriteAlpha;

class SdlDesktop {
public:
    struct Options {
        // Window size in screen points; portrait 540 x 960 unless asked otherwise.
        int width = 540;
        int height = 960;
        bool fullscreen = false;
    };

    // Opens the window, the renderer, the fonts and the sound device (without one the game plays silently).
    // Throws std::runtime_error with the reason when the window or the fonts cannot be had.
    SdlDesktop(Engine& engine, Options options);
    ~SdlDesktop();
    SdlDesktop(const SdlDesktop&) = delete;
    SdlDesktop& operator=(const SdlDesktop&) = delete;

    // Runs frames until the window is closed, the game asks to quit or the given seconds of real time have
    // passed; then runs the shutdown path. Returns the frames run.
    int64_t Run(std::optional<double> seconds);
    // One frame of that loop: the window's pending events (mouse, keys, focus, closing), one engine step of dt
    // seconds and the drawing. False when the window was closed or a stop signal came (nothing is stepped then) or
    // the game asked to quit; the caller then ends the run with Engine::Shutdown, as Run does.
    bool Frame(float dt);

    // The letterboxed game area inside a drawable of the given size (pixels, origin at the top left).
    static IntRect GameArea(int drawableWidth, int drawableHeight);

private:
    void HandleEvents(bool& quit);
    void UpdateScreen();
    // Window point to game-area pixel with the origin at the bottom left.
    Vec2 ToScreen(int x, int y) const;
    void Present();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> draw_;
    std::unique_ptr<SdlAudioBackend> audio_;
    // SDL's sound system after a failed open, ended with the window.
    std::shared_ptr<void> audioSystem_;
    std::unique_ptr<SdlSpriteAlpha> alpha_;
    IntRect area_{};
    float pointScale_ = 1;  // drawable pixels per window point
    bool pointerDown_ = false;
    bool minimised_ = false;
    // Whether presenting waits for the display's refresh.
    bool vsync_ = false;
};

}  // namespace quibb
