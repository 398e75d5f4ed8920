/*
 * Draws the engine's UI draw list into a surface in memory and returns it as packed RGB bytes, or
 * writes those bytes to a PNG file. A Target owns the SDL objects for this: it submits a list,
 * presents it so that queued drawing reaches the surface, and copies the pixels out. RenderList
 * makes a target for one picture and drops it, while a caller that holds a Target can draw frame
 * after frame on the same renderer. Failures are reported as std::runtime_error.
 */
#include "platform/sdl/SdlScreenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UISystem.h"
#include "platform/sdl/FontFiles.h"
#include "platform/sdl/SdlRenderer.h"

namespace quibb {

SdlScreenshot::Picture SdlScreenshot::Render(Engine& engine) {
    const Screen& screen = engine.GetScreen();
    Camera& camera = engine.MainCamera();
    return RenderList(engine.UI().BuildDrawList(), screen.Width(), screen.Height(), camera.BackgroundColor(), camera);
}

// A constructor that throws does not run the destructor, so what was made before a failure is
// freed here. window_ is set only for a batched target, and Release tells the two kinds apart by
// it.
SdlScreenshot::Target::Target(int width, int height, bool batched) {
    if (batched) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("Screenshot: no video system: ") + SDL_GetError());
        window_ = SDL_CreateWindow("Quibb", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        // SDL reads the hint when a renderer is created, so it is set just before and reset right
        // after, leaving later renderers alone.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
        if (renderer_) surface_ = SDL_GetWindowSurface(window_);
        if (!surface_) {
            const std::string error = SDL_GetError();
            if (renderer_) SDL_DestroyRenderer(renderer_);
            if (window_) SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("Screenshot: no software window renderer: " + error);
        }
    } else {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_)
            throw std::runtime_error(std::string("Screenshot: no memory for the picture: ") + SDL_GetError());
        // The renderer draws straight into surface_, so Read finds the pixels there and the
        // surface must outlive the renderer.
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            SDL_FreeSurface(surface_);
            throw std::runtime_error(std::string("Screenshot: no software renderer: ") + SDL_GetError());
        }
    }
    try {
        draw_ = std::make_unique<SdlRenderer>(renderer_, FontFiles::Find());
    } catch (...) {
        Release();
        throw;
    }
}

void SdlScreenshot::Target::Release() {
    // draw_ was built on renderer_, and SDL destroys a renderer's textures with it, so draw_ has
    // to let go first.
    draw_.reset();
    SDL_DestroyRenderer(renderer_);
    if (window_) {
        // The window owns its surface.
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
        SDL_FreeSurface(surface_);
    }
}

SdlScreenshot::Target::~Target() {
    Release();
}

void SdlScreenshot::Target::Draw(const DrawList& list, Color clear, const Camera& camera) {
    draw_->Draw(list, surface_->h, clear, camera);
}

void SdlScreenshot::Target::Prepare(UISystem& ui) {
    draw_->PrepareRequested(ui);
}

void SdlScreenshot::Target::Present() {
    SDL_RenderPresent(renderer_);
    draw_->EndFrame();
}

SdlScreenshot::Picture SdlScreenshot::Target::Read() const {
    // A window's surface has the display's pixel format; the picture is read in RGBA byte order.
    SDL_Surface* rgba = surface_->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface_
                            : SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) throw std::runtime_error(std::string("Screenshot: no memory for the picture: ") + SDL_GetError());
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgb.resize(static_cast<size_t>(rgba->w) * rgba->h * 3);
    // The picture is opaque, as a window is.
    for (int y = 0; y < rgba->h; ++y) {
        // Rows may be padded, so the source steps by pitch and the packed output by width * 3. In
        // a picture 2 wide, pixel 1 goes from byte 4 of its row to byte 3.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        uint8_t* out = picture.rgb.data() + static_cast<size_t>(y) * rgba->w * 3;
        for (int x = 0; x < rgba->w; ++x) std::memcpy(out + x * 3, row + x * 4, 3);
    }
    if (rgba != surface_) SDL_FreeSurface(rgba);
    return picture;
}

SdlScreenshot::Picture SdlScreenshot::Target::Render(const DrawList& list, Color clear, const Camera& camera) {
    Draw(list, clear, camera);
    // Read has to follow the present, since queued calls may not have reached the surface before
    // it.
    SDL_RenderPresent(renderer_);
    Picture picture = Read();
    draw_->EndFrame();
    return picture;
}

SdlScreenshot::Picture SdlScreenshot::RenderList(const DrawList& list, int width, int height, Color clear,
                                                 const Camera& camera) {
    // A fresh target each time: nothing is kept from an earlier picture, and everything is made for this one.
    Target target(width, height);
    target.Renderer().SetOneShot(true);
    return target.Render(list, clear, camera);
}

void SdlScreenshot::Save(const Picture& picture, const std::string& path) {
    // Wraps the picture's bytes without copying them, so picture must outlive s. The cast is there
    // because SDL takes a non-const pointer; saving only reads. The pitch of width * 3 matches the
    // unpadded rows that Read makes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgb.data()), picture.width,
                                                        picture.height, 24, picture.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) throw std::runtime_error(std::string("Screenshot: ") + SDL_GetError());
    // Written beside the file and renamed over it, so a reader (or a second run writing the same file) never sees
    // half a picture.
    std::string temp = path;
    temp += ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        // Kept before SDL_FreeSurface, which may change errno.
        const int error = errno;
        SDL_FreeSurface(s);
        throw std::runtime_error("Screenshot: cannot write " + path + ": " + std::strerror(error));
    }
    // mkstemp makes the file private; a picture is as readable as any other file the user writes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    // Opens the file by name and overwrites the empty one made above, so the permissions set on it
    // stay.
    const int rc = IMG_SavePNG(s, temp.c_str());
    SDL_FreeSurface(s);
    std::string error;
    if (rc != 0)
        error = IMG_GetError();
    else if (::rename(temp.c_str(), path.c_str()) != 0)
        error = std::strerror(errno);
    // A failed save and a failed rename end alike: the temporary file is removed and whatever was
    // at path stays as it was.
    if (!error.empty()) {
        ::unlink(temp.c_str());
        throw std::runtime_error("Screenshot: cannot write " + path + ": " + error);
    }
}

void SdlScreenshot::Write(Engine& engine, const std::string& path) {
    Save(Render(engine), path);
}

}  // namespace quibb
