#include "platform/sdl/SdlDesktop.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/audio/AudioBackend.h"
#include "platform/base/Log.h"
#include "platform/base/StopSignal.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UISystem.h"
#include "platform/sdl/FontFiles.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSpriteAlpha.h"

namespace quibb {

namespace {

// The letterbox bars: the darkest backdrop colour, so the game area seems to continue into them.
constexpr Uint8 BarR = 0x0D, BarG = 0x08, BarB = 0x26;

Key KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_s:
            return Key::S;
        default:
            return Key::Unknown;
    }
}

}  // namespace

// Tries the full width first and falls back to the full height when that is too tall. For 1920 x
// 1080 the full width would need a height of 3413, so the height stays 1080, the width becomes 608
// (607.5 rounded) and the area starts at x = 656. Sizes below 1 are raised to 1, so the result is
// never empty.
IntRect SdlDesktop::GameArea(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    // 9:16, as large as fits, centred.
    int gw = w, gh = static_cast<int>(std::lround(w * 16.0 / 9.0));
    if (gh > h) {
        gh = h;
        gw = std::max(1, static_cast<int>(std::lround(h * 9.0 / 16.0)));
    }
    return {(w - gw) / 2, (h - gh) / 2, gw, gh};
}

SdlDesktop::SdlDesktop(Engine& engine, Options options) : engine_(engine) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Quibb", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
                               std::max(1, options.height), flags);
    if (!window_) throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 180, 320);
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (engine_.GetTime().vSyncCount > 0) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("Cannot draw into the window: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    try {
        draw_ = std::make_unique<SdlRenderer>(renderer_, FontFiles::Find());
    } catch (...) {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        throw;
    }
    audio_ = SdlAudioBackend::Open(&audioSystem_);
    if (audio_) AudioBackend::SetCurrent(audio_.get());
    alpha_ = std::make_unique<SdlSpriteAlpha>();
    engine_.UI().SetSpriteAlphaSource(alpha_.get());
    SDL_StartTextInput();
    UpdateScreen();
}

SdlDesktop::~SdlDesktop() {
    SDL_StopTextInput();
    if (engine_.UI().GetSpriteAlphaSource() == alpha_.get()) engine_.UI().SetSpriteAlphaSource(nullptr);
    if (audio_) AudioBackend::SetCurrent(nullptr);
    audio_.reset();
    audioSystem_.reset();
    draw_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlDesktop::UpdateScreen() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    // On a high-density display, 1080 drawable pixels across 540 window points give 2. A zero
    // width falls back to 1 to avoid dividing by zero.
    pointScale_ = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
    area_ = GameArea(dw, dh);
    Screen& screen = engine_.GetScreen();
    if (screen.Width() != area_.w || screen.Height() != area_.h) screen.SetSize(area_.w, area_.h);
    // A desktop window has no notches: the safe area is the whole game area (SetSize made it so).
}

// Mouse events come in window points with y down. With a scale of 2 and the area {656, 0, 608,
// 1080}, point (328, 540) becomes (0, 0), the bottom left corner. Points over the bars are not
// clamped, so they fall outside the area.
Vec2 SdlDesktop::ToScreen(int x, int y) const {
    const float px = x * pointScale_ - static_cast<float>(area_.x);
    const float py = y * pointScale_ - static_cast<float>(area_.y);
    return {px, static_cast<float>(area_.h) - py};
}

void SdlDesktop::HandleEvents(bool& quit) {
    Input& input = engine_.GetInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (pointerDown_) {
                            input.QueuePointerCancel();
                            pointerDown_ = false;
                        }
                        engine_.SendFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine_.SendFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!minimised_) {
                            minimised_ = true;
                            AudioBackend::Current().PauseAll(true);
                            engine_.SendPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (minimised_) {
                            minimised_ = false;
                            AudioBackend::Current().PauseAll(false);
                            engine_.SendPause(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateScreen();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    input.QueuePointerDown(ToScreen(e.button.x, e.button.y));
                    pointerDown_ = true;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.QueuePointerMove(ToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                    input.QueuePointerUp(ToScreen(e.button.x, e.button.y));
                    pointerDown_ = false;
                }
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                    // The wheel acts where the pointer is; a flipped wheel turns the other way.
                    input.QueuePointerMove(ToScreen(e.wheel.mouseX, e.wheel.mouseY));
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    input.QueueScroll(Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip);
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat || KeyOf(e.key.keysym.sym) == Key::Backspace)
                    if (Key k = KeyOf(e.key.keysym.sym); k != Key::Unknown) input.QueueKeyDown(k);
                break;
            case SDL_KEYUP:
                if (Key k = KeyOf(e.key.keysym.sym); k != Key::Unknown) input.QueueKeyUp(k);
                break;
            case SDL_TEXTINPUT:
                input.QueueText(e.text.text);
                break;
            default:
                break;
        }
    }
}

void SdlDesktop::Present() {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, BarR, BarG, BarB, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect vp{area_.x, area_.y, area_.w, area_.h};
    SDL_RenderSetViewport(renderer_, &vp);
    Camera& camera = engine_.MainCamera();
    draw_->Draw(engine_.UI().BuildDrawList(), area_.h, camera.BackgroundColor(), camera);
    draw_->PrepareRequested(engine_.UI());
    SDL_RenderPresent(renderer_);
    draw_->EndFrame();
}

bool SdlDesktop::Frame(float dt) {
    bool quit = false;
    HandleEvents(quit);
    // A stop signal ends the run as closing the window does.
    if (quit || StopSignal::Requested()) return false;
    engine_.Step(dt);
    if (engine_.QuitRequested()) return false;
    // While minimised the engine still steps, but nothing is drawn.
    if (!minimised_) Present();
    return true;
}

int64_t SdlDesktop::Run(std::optional<double> seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    int64_t frames = 0;
    for (;;) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // Frame returns false both before a step and after one that asked to quit, so steps are
        // counted by the engine's own counter.
        const int64_t before = engine_.GetTime().frameCount;
        const bool more = Frame(dt);
        frames += engine_.GetTime().frameCount - before;
        if (!more) break;
        // Checked after the frame, so even a limit of 0 runs Frame once.
        if (seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *seconds) break;
        // Pace to the target frame rate when vertical sync does not (asked off, not granted, or the window is
        // hidden).
        const Time& t = engine_.GetTime();
        if (t.targetFrameRate > 0 && (t.vSyncCount == 0 || !vsync_ || minimised_)) {
            // Measured from the start of the frame, so work already done counts: at 60 frames per
            // second, 5 ms of work leaves about 11.7 ms of sleep. A late frame does not wait.
            const auto due = now + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(1.0 / t.targetFrameRate));
            std::this_thread::sleep_until(due);
        }
    }
    engine_.Shutdown();
    return frames;
}

}  // namespace quibb
