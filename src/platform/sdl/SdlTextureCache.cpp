/*
 * Keeps a drawing's rendered sizes as textures, each under a step that the asked scale is rounded
 * to. A draw through Get and a request ahead through Prepare both find the drawing, turn the scale
 * into a step and look for a kept size; on a miss, the size is rendered at once or posted to the
 * worker. Finished surfaces become textures on the renderer's side, in bands of rows charged to
 * the frame's upload time. EndFrame has to run once a frame: it advances the frame number that
 * ages are measured by, resets the time counters and evicts.
 */
#include "platform/sdl/SdlTextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/sdl/SdlClock.h"

namespace quibb {

namespace {
// Used both when a size is added and when it is evicted, so bytes_ stays balanced; 512 x 256
// pixels count as 524288 bytes.
size_t BytesOf(const SdlTextureCache::Entry& e) {
    return static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
}
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

SdlTextureCache::~SdlTextureCache() {
    // Release reads the surface slots that the jobs write, so the worker stops before anything is
    // freed.
    worker_.Stop();
    for (auto& [name, art] : art_) {
        for (Entry& e : art.sizes) SDL_DestroyTexture(e.texture);
        for (Pending& p : art.pending) Release(p);
    }
}

float SdlTextureCache::Step(float scale) {
    // Written as a negation so that NaN also ends here, at the smallest step, instead of reaching
    // log2.
    if (!(scale > 0.25f)) return 0.25f;
    if (scale >= 8) return 8;
    // The small tolerance keeps a scale a rounding error above a step on that step. Scale 1.2
    // gives 0.53 half octaves, rounded up to 1, so the step is about 1.41.
    const float halfOctaves = std::ceil(std::log2(scale) * 2 - 1e-4f);
    return std::pow(2.0f, halfOctaves / 2);
}

float SdlTextureCache::Step(float scale, int naturalSide) {
    const float step = Step(scale);
    if (!(scale > 0.25f) || scale >= 8 || static_cast<float>(naturalSide) * step <= FineStepsAbove) return step;
    // A large drawing in finer steps: the half octave above could almost double its pixels.
    const float eighths = std::ceil(std::log2(scale) * 8 - 1e-4f);
    // For a side of 1000 at scale 1.1, the half-octave step 1.41 would make 1414 pixels; two
    // eighths give 1.19, so 1189. The minimum matters just above a half-octave step, where the
    // coarser tolerance rounds down but the finer one rounds up.
    return std::min(step, std::pow(2.0f, eighths / 8));
}

// A drawing that is not an SVG has the single step 1, so every scale shares one texture.
float SdlTextureCache::StepOf(const Art& art, float scale) {
    return art.info.svg ? Step(scale, std::max(art.info.naturalWidth, art.info.naturalHeight)) : 1.0f;
}

// Names that are not found are stored too, so the catalog is asked and the warning logged once.
// The reference stays good while other drawings are added, because map nodes do not move.
SdlTextureCache::Art& SdlTextureCache::Find(std::string_view name) {
    if (auto it = art_.find(name); it != art_.end()) return it->second;
    const Uint64 start = SDL_GetPerformanceCounter();
    Art art;
    art.firstFrame = frame_;
    auto file = ArtCatalog::FileOf(name);
    auto size = ArtCatalog::SizeOf(name);
    if (!file || !size) {
        art.failed = true;
        Log::Warning("Art: no drawing named \"" + std::string(name) + "\" in " + ArtCatalog::Folder().string());
    } else {
        art.info.file = *file;
        art.info.naturalWidth = size->w;
        art.info.naturalHeight = size->h;
        art.info.svg = file->extension() == ".svg";
    }
    Art& found = art_.emplace(std::string(name), std::move(art)).first->second;
    findMs_ += MsSince(start);
    return found;
}

const SdlTextureCache::FileInfo* SdlTextureCache::Info(std::string_view name) {
    Art& art = Find(name);
    return art.info.file.empty() ? nullptr : &art.info;
}

// Comparing floats exactly works because steps come from the same calculation. The pointer goes
// stale once art.pending grows or shrinks.
SdlTextureCache::Pending* SdlTextureCache::PendingOf(Art& art, float step) {
    auto it = std::find_if(art.pending.begin(), art.pending.end(), [&](const Pending& p) { return p.step == step; });
    return it == art.pending.end() ? nullptr : &*it;
}

void SdlTextureCache::Post(Art& art, float step) {
    // Rasterised on the worker, from the file it reads itself.
    Pending p;
    p.step = step;
    p.posted = frame_;
    p.surface = std::make_shared<SDL_Surface*>(nullptr);
    // The job gets its own copy of the file info and a share of the surface slot, so it depends on
    // neither the Art nor the place of the Pending in its vector.
    p.ticket = worker_.Post([info = art.info, step, out = p.surface] { *out = Rasterise(info, step); });
    art.pending.push_back(std::move(p));
    ++pendingCount_;
}

// Call it only when the job can no longer write the slot. Removing the entry and lowering
// pendingCount_ is left to the caller.
void SdlTextureCache::Release(Pending& pending) {
    SDL_DestroyTexture(pending.texture);
    pending.texture = nullptr;
    if (pending.surface) {
        SDL_FreeSurface(*pending.surface);
        *pending.surface = nullptr;
    }
}

// The ticket must be done before this is called. A nullptr without failed means that rows remain,
// and a later call goes on from rowsDone.
SdlTextureCache::Entry* SdlTextureCache::Take(Art& art, Pending& pending, bool whole, bool& failed) {
    failed = false;
    SDL_Surface* surface = *pending.surface;
    if (!surface) {
        // A size that could not be made stays pending, so it is not tried again every frame.
        failed = true;
        if (!pending.reported) {
            pending.reported = true;
            Log::Warning("Art: cannot rasterise " + art.info.file.string() + " at " + std::to_string(pending.step) +
                         " times its size");
        }
        return nullptr;
    }
    // Copied because done() erases the element that pending refers to; after that call the
    // reference must not be used.
    const float step = pending.step;
    auto done = [&] {
        art.pending.erase(art.pending.begin() + (&pending - art.pending.data()));
        --pendingCount_;
    };
    if (!pending.texture) {
        // Making the texture counts too: its memory is cleared as it is made.
        const Uint64 start = SDL_GetPerformanceCounter();
        pending.texture =
            SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
        SpendUpload(MsSince(start));
        if (!pending.texture) {
            // Made the plain way, whole.
            *pending.surface = nullptr;
            done();
            const Uint64 start = SDL_GetPerformanceCounter();
            Entry* e = Install(art, step, surface);
            SpendUpload(MsSince(start));
            failed = !e;
            return e;
        }
    }
    // Bands of about a quarter of a megabyte.
    const int band = std::max(1, (256 << 10) / std::max(1, surface->pitch));
    // Time is checked before each band, so a frame can overrun by one band at most. A pitch of
    // 8192 bytes gives bands of 32 rows.
    while (pending.rowsDone < surface->h && (whole || MayUpload())) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const int rows = whole ? surface->h - pending.rowsDone : std::min(band, surface->h - pending.rowsDone);
        const SDL_Rect r{0, pending.rowsDone, surface->w, rows};
        SDL_UpdateTexture(pending.texture, &r,
                          static_cast<const uint8_t*>(surface->pixels) +
                              static_cast<size_t>(pending.rowsDone) * static_cast<size_t>(surface->pitch),
                          surface->pitch);
        pending.rowsDone += rows;
        SpendUpload(MsSince(start));
    }
    if (pending.rowsDone < surface->h) return nullptr;
    Entry e;
    e.texture = pending.texture;
    e.width = surface->w;
    e.height = surface->h;
    // Taken from the real width, which was rounded to whole pixels, so it can differ slightly from
    // step.
    e.scale = static_cast<float>(surface->w) / static_cast<float>(art.info.naturalWidth);
    e.lastUsed = frame_;
    e.step = step;
    // The entry owns the texture from here on.
    pending.texture = nullptr;
    SDL_FreeSurface(surface);
    *pending.surface = nullptr;
    done();
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    ++loads_;
    bytes_ += BytesOf(e);
    art.sizes.push_back(e);
    return &art.sizes.back();
}

const SdlTextureCache::Entry* SdlTextureCache::Get(std::string_view name, float scale) {
    Art& art = Find(name);
    if (art.failed) return nullptr;
    const float step = StepOf(art, scale);
    for (Entry& e : art.sizes)
        if (e.step == step) {
            e.lastUsed = frame_;
            return &e;
        }
    Pending* pending = PendingOf(art, step);
    // The sizes of the frame a drawing first appears in are made now: its screen is appearing. One already being
    // made on the worker is waited for: it is done sooner than a new one.
    if (art.sizes.empty() || art.firstFrame == frame_) {
        // A job that ended without a surface offers nothing to wait for, so Load tries in the
        // frame instead.
        if (pending && !*pending->surface && pending->ticket->done.load(std::memory_order_acquire)) pending = nullptr;
        if (pending) {
            worker_.Wait(*pending->ticket);
            bool failed = false;
            if (Entry* e = Take(art, *pending, true, failed)) return e;
        } else if (Entry* e = Load(art, step)) {
            return e;
        }
        // With no size kept there is nothing to stand in, so the caller draws nothing.
        if (art.sizes.empty()) return nullptr;
        pending = PendingOf(art, step);
    }
    if (pending && pending->ticket->done.load(std::memory_order_acquire) && MayUpload()) {
        bool failed = false;
        if (Entry* e = Take(art, *pending, false, failed)) return e;
        if (art.sizes.empty()) return nullptr;
    } else if (!pending) {
        Post(art, step);
    }
    // Meanwhile the nearest size kept stands in, scaled: the next larger one, else the largest.
    Entry* best = nullptr;
    // With 0.5, 1 and 2.83 kept and 1.41 wanted, the choice moves up to 2.83; with only 0.5 and 1
    // kept it ends at 1.
    for (Entry& e : art.sizes)
        if (!best || (best->step < step ? e.step > best->step : (e.step >= step && e.step < best->step))) best = &e;
    best->lastUsed = frame_;
    return best;
}

bool SdlTextureCache::Prepare(std::string_view name, float scale) {
    // A drawing not looked up yet is found (its file read for its size) only while the frame's time for that lasts:
    // a screen of new drawings is found over a few frames.
    if (findMs_ >= FindMsPerFrame && art_.find(name) == art_.end()) return false;
    Art& art = Find(name);
    if (art.failed) return true;
    const float step = StepOf(art, scale);
    for (Entry& e : art.sizes)
        if (e.step == step) {
            e.lastUsed = std::max(e.lastUsed, frame_);
            return true;
        }
    Pending* pending = PendingOf(art, step);
    if (!pending) {
        Post(art, step);
        return false;
    }
    // Kept asked for, so the frames' clean-up leaves it until it is taken.
    pending->posted = frame_;
    // False asks the caller to try again in a later frame; bands already uploaded are kept.
    if (!pending->ticket->done.load(std::memory_order_acquire) || !MayUpload()) return false;
    // Made (or not to be made: the worker could not, or the drawing is given up).
    bool failed = false;
    // Failure also counts as finished, so the caller stops asking for a size that cannot be made.
    return Take(art, *pending, false, failed) != nullptr || failed || art.failed;
}

SDL_Surface* SdlTextureCache::Rasterise(const FileInfo& info, float k) {
    if (!info.svg) return IMG_Load(info.file.c_str());
    SDL_RWops* rw = SDL_RWFromFile(info.file.c_str(), "rb");
    if (!rw) return nullptr;
    // Sides are rounded and kept to at least one pixel: 24 x 10 at 0.25 becomes 6 x 3.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::lround(info.naturalWidth * k))),
                                               std::max(1, static_cast<int>(std::lround(info.naturalHeight * k))));
    // The sized SVG loader leaves the stream open, so it is closed here whether or not loading
    // worked.
    SDL_RWclose(rw);
    return surface;
}

// Its time goes to madeMs_, not to the upload time, so drawings appearing do not by themselves
// hold back the worker's results.
SdlTextureCache::Entry* SdlTextureCache::Load(Art& art, float step) {
    const Uint64 start = SDL_GetPerformanceCounter();
    Entry* e = Install(art, step, Rasterise(art.info, step));
    madeMs_ += MsSince(start);
    ++made_;
    return e;
}

// Owns the surface from the call on and frees it on success and failure alike.
SdlTextureCache::Entry* SdlTextureCache::Install(Art& art, float step, SDL_Surface* surface) {
    if (!surface) {
        // The drawing is given up only if no other size is kept; otherwise those go on standing
        // in.
        art.failed = art.sizes.empty();
        Log::Warning("Art: cannot load " + art.info.file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Entry e;
    e.texture = texture;
    e.width = surface->w;
    e.height = surface->h;
    e.scale = static_cast<float>(surface->w) / static_cast<float>(art.info.naturalWidth);
    e.lastUsed = frame_;
    e.step = step;
    SDL_FreeSurface(surface);
    if (!texture) {
        art.failed = art.sizes.empty();
        Log::Warning("Art: cannot make a texture of " + art.info.file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++loads_;
    bytes_ += BytesOf(e);
    art.sizes.push_back(e);
    return &art.sizes.back();
}

size_t SdlTextureCache::BudgetFor(int width, int height) {
    const size_t screen = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4;
    // 1920 x 1080 gives 132710400 bytes; 640 x 360 would give 14745600, so the 32 MiB minimum
    // applies.
    return std::max(MinBudgetBytes, screen * ScreensOfArt);
}

void SdlTextureCache::EndFrame(size_t otherBytes) {
    ++frame_;
    // This also ends the unlimited upload time granted by Finish.
    uploadMs_ = 0;
    findMs_ = 0;
    madeMs_ = 0;
    made_ = 0;
    // A size made on the worker that nobody asked for again since (the animation went past it) is let go.
    if (pendingCount_ > 0)
        for (auto& [name, art] : art_)
            for (auto it = art.pending.begin(); it != art.pending.end();) {
                // A job still running is left alone however old, since the worker may yet write
                // its surface.
                if (frame_ - it->posted > EvictAfterFrames && it->ticket->done.load(std::memory_order_acquire)) {
                    Release(*it);
                    it = art.pending.erase(it);
                    --pendingCount_;
                } else {
                    ++it;
                }
            }
    // Sizes are unsigned, so a plain subtraction would wrap to a huge budget when otherBytes is
    // larger.
    const size_t budget = otherBytes < budget_ ? budget_ - otherBytes : 0;
    if (bytes_ <= budget) return;
    // Over the budget: free what has not been drawn for a while, the longest unused first.
    struct Candidate {
        long lastUsed;
        Art* art;
        // The step identifies the entry, because erasing from sizes shifts the others and would
        // spoil a pointer.
        float step;
    };
    std::vector<Candidate> old;
    for (auto& [name, art] : art_)
        for (const Entry& e : art.sizes)
            if (frame_ - e.lastUsed > EvictAfterFrames) old.push_back({e.lastUsed, &art, e.step});
    std::sort(old.begin(), old.end(), [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (const Candidate& c : old) {
        // Stops as soon as the total fits. If the candidates run out first, the cache stays over
        // budget rather than lose recently used sizes.
        if (bytes_ <= budget) break;
        auto it =
            std::find_if(c.art->sizes.begin(), c.art->sizes.end(), [&](const Entry& e) { return e.step == c.step; });
        bytes_ -= BytesOf(*it);
        SDL_DestroyTexture(it->texture);
        c.art->sizes.erase(it);
    }
}

}  // namespace quibb
