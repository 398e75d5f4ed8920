#pragma once
// Textures of the art on one SDL renderer. An SVG is rasterised at the size it is drawn at, rounded up to a step
// of half an octave (so a sprite drawn a little bigger or smaller reuses its texture and nothing is blurred by
// upscaling); a PNG is loaded once. Where a drawing's file is and how big it is are looked up once. The sizes
// of the frame a drawing first appears in are made at once (its screen is appearing); a further size (a zoom or a tween
// reaching the next step) is rasterised on the worker thread while the nearest size kept is drawn scaled, and
// takes over once it is ready, so an animation never waits for a rasterisation or for the file system. Sizes not
// drawn for a while are freed only when the textures kept pass a memory budget, so the art of the screen being
// shown stays. A missing or broken file is logged once and draws nothing.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/RasterWorker.h"

struct SDL_Renderer;
struct SDL_Surface;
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
    // The budget for a screen of width x height pixels: ScreensOfArt screenfuls of pixels, at least MinBudgetBytes.
    static constexpr size_t ScreensOfArt = 16;
    static constexpr size_t MinBudgetBytes = size_t{32} << 20;
    static size_t BudgetFor(int width, int height);
    void SetBudget(size_t bytes) { budget_ = bytes; }
    size_t Budget() const { return budget_; }

    explicit SdlTextureCache(SDL_Renderer* renderer, size_t budgetBytes = DefaultBudgetBytes);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The art drawn at `scale` times its natural size (for a while the nearest size kept, see above); nullptr when
    // it cannot be loaded. A drawing appearing whose size is already being made on the worker (made ahead, see
    // Prepare) waits for that rather than rasterising it again.
    const Entry* Get(std::string_view name, float scale);
    // Makes the art at `scale` ready before it is drawn: the size is asked of the worker, and what the worker made
    // becomes a texture within the frame's upload time. Never rasterises in the frame. True once the size is kept
    // (or the drawing cannot be loaded: there is nothing more to do).
    bool Prepare(std::string_view name, float scale);
    // Where the drawing's file is and its natural size, looked up once; nullptr when there is no such drawing.
    struct FileInfo {
        std::filesystem::path file;
        int naturalWidth = 0, naturalHeight = 0;
        bool svg = false;
    };
    const FileInfo* Info(std::string_view name);
    // The drawing rasterised at k times its natural size (a PNG at its own); nullptr when the file cannot be read.
    // Touches no state but its own surface, so it runs on the worker as well as in the frame.
    static SDL_Surface* Rasterise(const FileInfo& info, float k);
    // The worker that rasterises away from the frame (also used for masked cards' foregrounds).
    RasterWorker& Worker() { return worker_; }
    // Waits for the sizes being rasterised; the next frame takes every one of them, whatever its time.
    void Finish() {
        worker_.Finish();
        uploadMs_ = -1e9;
    }
    // Frees sizes unused for a few seconds of frames while the textures kept, with otherBytes that the renderer
    // keeps beside them, pass the budget.
    void EndFrame(size_t otherBytes = 0);

    // What the worker made becomes textures (art sizes, masked cards' foregrounds) within a little time of each
    // frame, the time the frame spent making text counted in; the rest wait ready for the next frames while the
    // nearest kept texture stands in, so results landing together never make one long frame.
    static constexpr double UploadMsPerFrame = 1.0;
    bool MayUpload() const { return uploadMs_ + (elsewhereMs_ ? elsewhereMs_() : 0.0) < UploadMsPerFrame; }
    void SpendUpload(double ms) { uploadMs_ += ms; }
    // The frame's time spent elsewhere on work of the same kind (the text laid out and rendered).
    void CountAlso(std::function<double()> elsewhereMs) { elsewhereMs_ = std::move(elsewhereMs); }

    // The time a frame may spend looking up drawings it is asked to prepare (reading their files for their sizes).
    static constexpr double FindMsPerFrame = 0.75;
    // The time this frame spent rasterising drawings in the frame (sizes of drawings appearing), and how many.
    double MadeMs() const { return madeMs_; }
    int Made() const { return made_; }
    // The time this frame spent making textures of what the worker made.
    double UploadMs() const { return std::max(0.0, uploadMs_); }

    // Bytes of the textures kept (four a pixel).
    size_t Bytes() const { return bytes_; }
    // How many textures were made so far: drawing the same frame again makes none.
    long Loads() const { return loads_; }

    // The rasterisation steps: the smallest step at or above scale, from 1/4 to 8.
    static float Step(float scale);
    // The step for a drawing whose longer natural side is naturalSide pixels: above FineStepsAbove pixels at its
    // half-octave step it goes in eighths of an octave, so a large drawing is never made much larger than drawn
    // (a texture's making costs in proportion to its pixels).
    static float Step(float scale, int naturalSide);
    static constexpr float FineStepsAbove = 1024;

private:
    // A size being rasterised on the worker: the surface is the worker's until the ticket is done.
    struct Pending {
        float step = 1;
        std::shared_ptr<RasterWorker::Ticket> ticket;
        std::shared_ptr<SDL_Surface*> surface;
        bool reported = false;
        // The frame it was asked for in.
        long posted = 0;
        // The texture being filled from the surface, a band of rows at a time, and the rows in it so far.
        SDL_Texture* texture = nullptr;
        int rowsDone = 0;
    };
    struct Art {
        FileInfo info;
        bool failed = false;
        // The frame it was first asked for in.
        long firstFrame = 0;
        std::vector<Entry> sizes;
        std::vector<Pending> pending;
    };

    Art& Find(std::string_view name);
    static float StepOf(const Art& art, float scale);
    Entry* Load(Art& art, float step);
    // The size being made on the worker, if asked for.
    Pending* PendingOf(Art& art, float step);
    // Asks the worker for the size.
    void Post(Art& art, float step);
    // Makes the texture of a size the worker has made, a band of rows at a time within the frame's upload time (all
    // of it when `whole`), so a large drawing never fills one frame: the entry once its last band is in, nullptr
    // before that, and nullptr with `failed` set when it cannot be made (logged once).
    Entry* Take(Art& art, Pending& pending, bool whole, bool& failed);
    // Frees what a pending size holds.
    static void Release(Pending& pending);
    // Makes the texture of a rasterised surface (and frees the surface); nullptr on failure.
    Entry* Install(Art& art, float step, SDL_Surface* surface);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    long loads_ = 0;
    std::map<std::string, Art, std::less<>> art_;
    long frame_ = 0;
    // Sizes being made or made and not yet taken, over all drawings.
    long pendingCount_ = 0;
    double uploadMs_ = 0;
    double madeMs_ = 0;
    double findMs_ = 0;
    int made_ = 0;
    std::function<double()> elsewhereMs_;
    // Last: its jobs end before the rest goes.
    RasterWorker worker_;
};

}  // namespace quibb
