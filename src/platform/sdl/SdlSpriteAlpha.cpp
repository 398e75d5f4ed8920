/*
 * Answers how opaque a pixel of a drawing is, from alpha masks kept by texture name. AlphaAt asks
 * Load, which rasterises the drawing on first use and afterwards returns the stored result.
 */
#include "platform/sdl/SdlSpriteAlpha.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/engine/ArtCatalog.h"

namespace quibb {

const SdlSpriteAlpha::Mask* SdlSpriteAlpha::Load(const std::string& texture) const {
    // An empty entry records a failed load, so an unreadable drawing is not tried again on each
    // query.
    if (auto it = masks_.find(texture); it != masks_.end()) return it->second ? &*it->second : nullptr;
    std::optional<Mask> mask;
    auto file = ArtCatalog::FileOf(texture);
    auto size = ArtCatalog::SizeOf(texture);
    SDL_Surface* raw = nullptr;
    if (file && size) {
        if (file->extension() == ".svg") {
            if (SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb")) {
                raw = IMG_LoadSizedSVG_RW(rw, size->w, size->h);
                // The sized SVG loader leaves the stream open, so it is closed here.
                SDL_RWclose(rw);
            }
        } else {
            raw = IMG_Load(file->c_str());
        }
    }
    if (raw) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0)) {
            Mask m;
            m.width = rgba->w;
            m.height = rgba->h;
            m.alpha.resize(static_cast<size_t>(m.width) * m.height);
            for (int y = 0; y < m.height; ++y) {
                const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
                // Alpha is the fourth byte of each RGBA pixel.
                for (int x = 0; x < m.width; ++x) m.alpha[static_cast<size_t>(y) * m.width + x] = row[x * 4 + 3];
            }
            mask = std::move(m);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(raw);
    }
    auto& slot = masks_[texture];
    slot = std::move(mask);
    return slot ? &*slot : nullptr;
}

std::optional<float> SdlSpriteAlpha::AlphaAt(const std::string& texture, int x, int y) const {
    const Mask* m = Load(texture);
    if (!m) return std::nullopt;
    // Outside the drawing counts as transparent, unlike an unreadable drawing, which gives
    // nullopt.
    if (x < 0 || y < 0 || x >= m->width || y >= m->height) return 0.0f;
    return m->alpha[static_cast<size_t>(y) * m->width + x] / 255.0f;
}

}  // namespace quibb
