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

SdlScreenshot::Picture SdlScreenshot::RenderList(const DrawList& list, int width, int height, Color clear,
                                                 const Camera& camera) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("Screenshot: no memory for the picture: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("Screenshot: no software renderer: ") + SDL_GetError());
    }
    Picture picture;
    std::string error;
    try {
        SdlRenderer draw(renderer, FontFiles::Find());
        draw.Draw(list, height, clear, camera);
        SDL_RenderPresent(renderer);
        picture.width = surface->w;
        picture.height = surface->h;
        picture.rgb.resize(static_cast<size_t>(surface->w) * surface->h * 3);
        // The picture is opaque, as a window is.
        for (int y = 0; y < surface->h; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            uint8_t* out = picture.rgb.data() + static_cast<size_t>(y) * surface->w * 3;
            for (int x = 0; x < surface->w; ++x) std::memcpy(out + x * 3, row + x * 4, 3);
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    if (!error.empty()) throw std::runtime_error(error);
    return picture;
}

void SdlScreenshot::Save(const Picture& picture, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgb.data()), picture.width,
                                                        picture.height, 24, picture.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) throw std::runtime_error(std::string("Screenshot: ") + SDL_GetError());
    // Written beside the file and renamed over it, so a reader (or a second run writing the same file) never sees
    // half a picture.
    std::string temp = path;
    temp += ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int error = errno;
        SDL_FreeSurface(s);
        throw std::runtime_error("Screenshot: cannot write " + path + ": " + std::strerror(error));
    }
    // mkstemp makes the file private; a picture is as readable as any other file the user writes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    const int rc = IMG_SavePNG(s, temp.c_str());
    SDL_FreeSurface(s);
    std::string error;
    if (rc != 0)
        error = IMG_GetError();
    else if (::rename(temp.c_str(), path.c_str()) != 0)
        error = std::strerror(errno);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        throw std::runtime_error("Screenshot: cannot write " + path + ": " + error);
    }
}

void SdlScreenshot::Write(Engine& engine, const std::string& path) {
    Save(Render(engine), path);
}

}  // namespace quibb
