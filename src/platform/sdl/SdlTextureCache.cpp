#include "platform/sdl/SdlTextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/ArtCatalog.h"

namespace quibb {

namespace {
constexpr long EvictAfterFrames = 300;
}

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlTextureCache::~SdlTextureCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

float SdlTextureCache::Step(float scale) {
    if (!(scale > 0.25f)) return 0.25f;
    if (scale >= 8) return 8;
    const float halfOctaves = std::ceil(std::log2(scale) * 2 - 1e-4f);
    return std::pow(2.0f, halfOctaves / 2);
}

const SdlTextureCache::Entry* SdlTextureCache::Get(const std::string& name, float scale) {
    if (failed_.count(name)) return nullptr;
    auto file = ArtCatalog::FileOf(name);
    auto size = ArtCatalog::SizeOf(name);
    if (!file || !size) {
        failed_.insert(name);
        Log::Warning("Art: no drawing named \"" + name + "\" in " + ArtCatalog::Folder().string());
        return nullptr;
    }
    const bool svg = file->extension() == ".svg";
    const float step = svg ? Step(scale) : 1.0f;
    auto key = std::make_pair(name, step);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    SDL_Surface* surface = nullptr;
    if (svg) {
        SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
        if (rw) {
            const int w = std::max(1, static_cast<int>(std::lround(size->w * step)));
            const int h = std::max(1, static_cast<int>(std::lround(size->h * step)));
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(file->c_str());
    }
    if (!surface) {
        failed_.insert(name);
        Log::Warning("Art: cannot load " + file->string() + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Entry e;
    e.texture = texture;
    e.width = surface->w;
    e.height = surface->h;
    e.scale = static_cast<float>(surface->w) / static_cast<float>(size->w);
    e.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!texture) {
        failed_.insert(name);
        Log::Warning("Art: cannot make a texture of " + file->string() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return &entries_.emplace(key, e).first->second;
}

void SdlTextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > EvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quibb
