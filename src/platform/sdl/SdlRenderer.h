#pragma once
// Draws a frame's draw list with an SDL_Renderer: panels (rounded, graded, bordered) as triangle geometry, images
// whole, filled or nine-sliced, labels through SdlText, world sprites (a card's foreground composited with its
// scratch mask on the CPU and streamed into a texture), and particle systems as sprites. The same code draws into
// a window and, with SDL's software renderer, into an offscreen surface for screenshots.
//
// Draw-list rects are screen pixels with the origin at the bottom left; the renderer's target (its viewport, the
// letterboxed game area) has the origin at the top left, so y is flipped here and nowhere else. Particles in world
// space are placed through the camera, those in a node's own units through the item's local-to-screen transform.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/sdl/FontFiles.h"
#include "platform/sdl/RasterWorker.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextureCache.h"

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

namespace quibb {

class Camera;
class SdlText;
class ScratchMaterial;
class MaskTexture;
class UISystem;

class SdlRenderer {
public:
    // Throws std::runtime_error when the fonts cannot be opened.
    SdlRenderer(SDL_Renderer* renderer, const FontFiles& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the target with the clear colour and draws the items in order. screenHeight is the height of the
    // game area in pixels (the y flip); the camera places particles.
    void Draw(const DrawList& list, int screenHeight, Color clear, const Camera& camera);
    // Makes what the items draw ready without drawing them: art asked of the worker and made a texture within the
    // frame's upload time, labels laid out within the frame's time for text, a masked card's plain art. Never
    // rasterises in the frame. True once every item is ready.
    bool Prepare(const DrawList& list);
    // Prepares the parts of the scene the game asked to have ready before they show (UISystem::PrepareDrawings),
    // dropping each request once all of it is ready; call once a frame, after Draw.
    void PrepareRequested(UISystem& ui);
    // A renderer that draws one picture (a screenshot) has no later frame to finish anything in: it makes
    // everything in the frame, as a drawing's first appearance always was.
    void SetOneShot(bool oneShot) { oneShot_ = oneShot; }
    // Frees textures not drawn for a while; call once per presented frame.
    void EndFrame();

    SDL_Renderer* Renderer() const { return renderer_; }
    // How often a masked card's texture was made from its drawing (a scale or a move makes none).
    long MaskedBuilds() const { return maskedBuilds_; }
    SdlTextureCache& Art() { return *art_; }
    // Bytes the masked cards keep (their textures and their materials' pixels).
    size_t MaskedBytes() const;
    SdlText& Text() { return *text_; }
    // Waits for the art being rasterised away from the frame; the next Draw shows it.
    void Finish();

    // What the last frame spent its time on beside drawing what it had (milliseconds), for the benchmarks.
    struct FrameWork {
        // Drawings rasterised in the frame (their screen appearing) and how many.
        double artMs = 0;
        int artMade = 0;
        // Masked cards' foregrounds made in the frame (a card appearing) and how many.
        double cardMs = 0;
        int cardsMade = 0;
        // Labels laid out and their words rendered.
        double textMs = 0;
        // What the worker made, turned into textures.
        double uploadMs = 0;
    };
    const FrameWork& LastFrame() const { return lastFrame_; }

private:
    // A masked card's foreground at a new size, being made on the worker.
    struct PendingForeground {
        std::shared_ptr<RasterWorker::Ticket> ticket;
        std::shared_ptr<std::vector<uint8_t>> rgba;
        int width = 0, height = 0;
        std::string art;
    };
    // A masked card's composited foreground at one resolution.
    struct MaskedTexture {
        std::unique_ptr<ScratchMaterial> material;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        const MaskTexture* mask = nullptr;
    };
    struct Masked : MaskedTexture {
        // The resolution it had before the last one (the list's, while the card is zoomed, or the other way
        // round), kept so that going back to it makes nothing.
        MaskedTexture previous;
        std::string art;
        long lastUsed = 0;
        // The on-screen size of the last draw: a size that changes from frame to frame is an animation.
        float shownWidth = -1, shownHeight = -1;
        PendingForeground pending;
    };

    void DrawPanel(const DrawItem& item);
    void DrawImage(const DrawItem& item);
    // An image whose material shifts its texture sideways ("_UvOffsetX") or upward ("_UvOffsetY"), wrapping: the
    // texture repeats, so the image is drawn as up to four pieces that meet where the texture wraps.
    void DrawScrolled(const DrawItem& item, const SdlTextureCache::Entry& texture, float offsetX, float offsetY);
    void DrawNineSlice(const DrawItem& item);
    void DrawRadial(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void DrawWorldSprite(const DrawItem& item);
    // Makes the card's material and texture from its foreground pixels; false when the texture cannot be made.
    bool InstallForeground(Masked& m, const std::string& art, int width, int height, const std::vector<uint8_t>& rgba);
    // Frees the textures of a masked card.
    static void Release(Masked& m);
    void DrawParticles(const DrawItem& item, const Camera& camera);
    // One item's part of Prepare.
    bool PrepareItem(const DrawItem& item);
    // The style of a text item.
    const SdlText::Style& StyleOf(const DrawItem& item);
    // Asks the worker for a masked card's foreground at a size (unless it is being made already).
    void PostForeground(PendingForeground& p, const SdlTextureCache::FileInfo& info, const std::string& art,
                        Rect source, int width, int height);
    // The bytes a masked card keeps (its textures and its material's pixels).
    static size_t BytesOf(const Masked& m);
    // The item's rect in target pixels (y down).
    struct Box {
        float x, y, w, h;
    };
    Box ToTarget(const Rect& r) const;

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlTextureCache> art_;
    std::unique_ptr<SdlText> text_;
    std::map<const Node*, Masked> masked_;
    // Geometry buffers reused by every panel and radial fill.
    std::vector<SDL_FPoint> outline_;
    std::vector<SDL_FPoint> innerOutline_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    SdlText::Style textStyle_;
    int screenHeight_ = 0;
    long frame_ = 0;
    long maskedBuilds_ = 0;
    bool oneShot_ = false;
    // Reused by PrepareRequested.
    DrawList preparing_;
    FrameWork frameWork_;
    FrameWork lastFrame_;
};

}  // namespace quibb
