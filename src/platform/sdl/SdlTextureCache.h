#pragma once
// Textures of the art on one SDL renderer. An SVG is rasterised at the size it is drawn at, rounded up to a step
// of half an octave (so a sprite drawn a little bigger or smaller reuses its texture and nothing is blurred by
// upscaling); a PNG is loaded once. Where a drawing's file is and how big it is are looked up once, so drawing a
// frame never touches the file system. Sizes not drawn for a while are freed only when the textures kept pass a
// memory budget, so the art of the screen being shown stays. A missing or broken file is logged once and draws
// nothing.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
        // The rasterisation step it was made for.
        float step = 1;
    };

    // Textures unused for longer than this many frames may be freed once the budget is passed.
    static constexpr long EvictAfterFrames = 300;
    static constexpr size_t DefaultBudgetBytes = size_t{256} << 20;

    explicit SdlTextureCache(SDL_Renderer* renderer, size_t budgetBytes = DefaultBudgetBytes);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The art drawn at `scale` times its natural size; nullptr when it cannot be loaded.
    const Entry* Get(std::string_view name, float scale);
    // Frees sizes unused for a few seconds of frames while the textures kept pass the budget.
    void EndFrame();

    // Bytes of the textures kept (four a pixel).
    size_t Bytes() const { return bytes_; }
    // How many textures were made so far: drawing the same frame again makes none.
    long Loads() const { return loads_; }

    // The rasterisation steps: the smallest step at or above scale, from 1/4 to 8.
    static float Step(float scale);

private:
    struct Art {
        std::filesystem::path file;
        int naturalWidth = 0, naturalHeight = 0;
        bool svg = false;
        bool failed = false;
        std::vector<Entry> sizes;
    };

    Art& Find(std::string_view name);
    Entry* Load(Art& art, float step);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    long loads_ = 0;
    std::map<std::string, Art, std::less<>> art_;
    long frame_ = 0;
};

}  // namespace quibb
