#pragma once
// Textures of the art on one SDL renderer. An SVG is rasterised at the size it is drawn at, rounded up to a step
// of half an octave (so a sprite drawn a little bigger or smaller reuses its texture and nothing is blurred by
// upscaling); a PNG is loaded once. Sizes not drawn for a while are freed. A missing or broken file is logged once
// and draws nothing.
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace quibb {

class SdlTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        // Texture pixels per natural pixel of the drawing.
        float scale = 1;
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The art drawn at `scale` times its natural size; nullptr when it cannot be loaded.
    const Entry* Get(const std::string& name, float scale);
    // Frees sizes unused for a few seconds of frames.
    void EndFrame();

    // The rasterisation steps: the smallest step at or above scale, from 1/4 to 8.
    static float Step(float scale);

private:
    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, float>, Entry> entries_;
    std::unordered_set<std::string> failed_;
    long frame_ = 0;
};

}  // namespace quibb
