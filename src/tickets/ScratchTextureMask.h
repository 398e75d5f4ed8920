#pragma once
// The scratch-off layer of every scratchable card (tickets, Versus, Pyramid, VIP cards): one 8-bit alpha mask,
// 512 pixels wide and as high as the card's foreground proportions give. It starts fully opaque; every touch on the
// card stamps the brush along the finger's path, lowering the alpha under it, and the mask counts exactly how many
// of its pixels have become clear, which callers read as the cleared fraction. It also drives the scratching sound
// and a small particle burst at the finger.
//
// Orientation: mask row 0 is the bottom of the card and column 0 its left edge, the way the hit plane's texture
// coordinates run (u to the right, v up), so a touch clears the coating right under it.
//
// In Pyramid mode the mask knows seven horizontal row bands and lets the brush act only inside the band of the
// current Pyramid row (pyramidLevel).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/MaskTexture.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"

namespace quibb {

class ParticleEmitter;
class Ticket;

struct IntPair {
    int32_t x = 0;
    int32_t y = 0;
    constexpr bool operator==(const IntPair&) const = default;
};

class ScratchTextureMask : public Behaviour {
public:
    static constexpr int kMaskWidth = 512;
    // previousPaintPoint between strokes.
    static constexpr float kNoStroke = -9999;

    // The current Pyramid row (0 to 6, 7 after the last row), shared by every mask; only the Pyramid writes it.
    static inline GameStatic<int32_t> pyramidLevel{0, "ScratchTextureMask::pyramidLevel"};

    std::shared_ptr<MaskTexture> maskTexture;
    // Scene content: a fully covering mask put on the selected ticket when the list shows again; the brush, whose
    // alpha is what each stamp removes; the scratch burst.
    std::shared_ptr<MaskTexture> staticMaskTexture;
    std::shared_ptr<MaskTexture> brushTexture;
    ParticleEmitter* scratchParticles = nullptr;

    IntPair brushTextureSize;
    IntPair maskTextureSize;
    int32_t textureTotalPixels = 0;
    int32_t textureTransparentPixels = 0;
    // The brush's alpha, bw x bh values row by row from its bottom row.
    std::vector<uint8_t> brushTextureColors;
    bool pyramidTicket = false;
    Vec2 previousPaintPoint{kNoStroke, kNoStroke};

    // Reads the brush, starts the particles, leaves Pyramid mode.
    void Init();
    void InitPyramid();

    // Sizes (512 wide, the foreground's aspect), fills and returns the mask, and ends any open stroke. A foreground
    // without a width, or one that would give a mask no larger than the brush, is refused with a log line: the mask
    // keeps its last size (and is filled again).
    std::shared_ptr<MaskTexture> CreateMaskTexture(Vec3 foregroundSize);
    // Every row fully covering; the counters stay.
    void ClearTexture();
    void SetParticleColor(Color color);

    void PaintTexture(const RaycastHit& hit, bool emitParticles);
    void PaintTexture(float u, float v, bool emitParticles);
    void PaintTexturePyramid(const RaycastHit& hit, Color color);
    void PaintTexture_VIP(const RaycastHit& hit);
    // Paints the stroke on from its last paint to the point (u, v) where the pointer lifted, without particles: a
    // lift point off the mask (u or v beyond 0..1) paints up to where the way there leaves the mask. Nothing without
    // a stroke in progress; the stroke goes on (PaintTexture_InputCanceled ends it).
    void PaintTextureTo(float u, float v);
    bool StrokeInProgress() const { return previousPaintPoint.x != kNoStroke; }
    // Ends the stroke.
    void PaintTexture_InputCanceled() { previousPaintPoint = {kNoStroke, kNoStroke}; }
    // Clears the live particles and stops the particle system.
    void PaintTexture_Stop();
    void SetVipMaskTexture(std::shared_ptr<MaskTexture> texture) { maskTexture = std::move(texture); }

    // Cleared pixels over all pixels, 0..1.
    float GetTextureFillRatio() const;
    // The row band (minY, maxY) of a Pyramid row; (0, 0) for any other level.
    IntPair GetPyramidRangeY(int level) const;
    // Clears every row below the top of the band of level, all counted as clear.
    void ClearTextureLevel(int level);
    // Covers the band of level again; the count falls back to the bands below it.
    void ClearTextureLevelPrevious(int level);

    // One stamp with its lower-left corner at (x, y); true when it turned more than 5 % of its block clear.
    bool WriteBrushToTexture(int x, int y, int minY, int maxY);
    // Writes a block back; in Pyramid mode only rows minY..maxY (inclusive) are written.
    void CustomSetPixels(int x, int y, int width, int height, const std::vector<uint8_t>& colors, int minY, int maxY);
    // Ten particles on even frames, none on odd ones.
    void ParticleEmission();

    // The state machine's hand-over: a fresh mask sized by the ticket's foreground, bound to its material; onReady
    // runs once the ticket holds it.
    void CreateMaskTexture(Ticket* ticket, std::function<void()> onReady);
    // Gives the ticket the fully covering static mask.
    void ResetToStaticMask(Ticket* ticket);

    // A soft round brush of size x size pixels: opaque in the middle, fading out at the rim.
    static std::shared_ptr<MaskTexture> MakeRoundBrush(int size);

private:
    // The brush's lower-left corner for a hit, clamped so the brush stays on the mask.
    Vec2 BrushCornerFor(float u, float v) const;
    Vec2 Clamp(Vec2 p) const;
    void PlayScratch(float distance) const;
    // Unused blocks keep their memory between stamps.
    std::vector<uint8_t> block_;
};

}  // namespace quibb
