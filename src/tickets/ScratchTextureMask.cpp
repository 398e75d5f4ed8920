/*
 * Turns touch positions into brush stamps that lower a mask's alpha and keeps a running count of
 * the pixels that reach zero. Init has to copy the brush before a mask is sized or painted, since
 * both steps use the brush size. A hit becomes a clamped brush corner, PaintTexture fills the gap
 * since the last point, and WriteBrushToTexture reads a block, subtracts the brush and writes it
 * back through CustomSetPixels. previousPaintPoint carries a stroke from call to call, and
 * pyramidTicket decides whether a row band limits the writing.
 */
#include "tickets/ScratchTextureMask.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Time.h"
#include "tickets/Ticket.h"

namespace quibb {

namespace {
constexpr uint8_t kCovered = 255;
constexpr uint8_t kClear = 0;
constexpr int kDefaultBrush = 64;
}  // namespace

// Copies the brush once, so a brush set later has no effect until Init runs again. Until then
// brushTextureColors is empty and painting returns at once.
void ScratchTextureMask::Init() {
    if (!brushTexture) {
        Log::Error("ScratchTextureMask: no brush set; using a round brush of " + std::to_string(kDefaultBrush) +
                   " pixels");
        brushTexture = MakeRoundBrush(kDefaultBrush);
    }
    brushTextureSize = {brushTexture->Width(), brushTexture->Height()};
    brushTextureColors.assign(brushTexture->Data(), brushTexture->Data() + brushTexture->PixelCount());
    if (scratchParticles) scratchParticles->Play();
    pyramidTicket = false;
}

void ScratchTextureMask::InitPyramid() {
    Init();
    // Init switches Pyramid mode off, so the flag has to be set after it.
    pyramidTicket = true;
}

std::shared_ptr<MaskTexture> ScratchTextureMask::CreateMaskTexture(Vec3 foregroundSize) {
    // A new card never continues the last card's stroke.
    PaintTexture_InputCanceled();
    const int w = kMaskWidth;
    const float aspect = foregroundSize.y / foregroundSize.x;
    const float h = aspect * static_cast<float>(kMaskWidth);
    // A zero width divides to infinity or NaN, which must be turned away before h is cast to int;
    // the upper limit also keeps the pixel total within an int. A 4 x 3 foreground gives 0.75 *
    // 512 = 384 rows.
    const bool usable = foregroundSize.x > 0 && std::isfinite(h) && h > static_cast<float>(brushTextureSize.y) &&
                        h < 65536.0f && w > brushTextureSize.x;
    if (!usable) {
        Log::Error("ScratchTextureMask: a foreground of " + std::to_string(foregroundSize.x) + " x " +
                   std::to_string(foregroundSize.y) + " gives no mask larger than the brush; the mask keeps its size");
        if (maskTexture) {
            ClearTexture();
            // ClearTexture leaves the counters alone, so the clear count is reset here. The
            // pointer returned below is null while there is no mask yet.
            textureTransparentPixels = 0;
        }
        return maskTexture;
    }
    const int height = static_cast<int>(h);
    maskTextureSize = {w, height};
    if (!maskTexture) maskTexture = MaskTexture::Create(w, height, kCovered);
    textureTotalPixels = w * height;
    textureTransparentPixels = 0;
    if (maskTexture->Width() != w || maskTexture->Height() != height) maskTexture->Resize(w, height, kCovered);
    ClearTexture();
    return maskTexture;
}

void ScratchTextureMask::ClearTexture() {
    if (maskTexture) maskTexture->Fill(kCovered);
}

void ScratchTextureMask::SetParticleColor(Color color) {
    if (!scratchParticles) return;
    scratchParticles->startColorMin = color;
    scratchParticles->startColorMax = color;
}

void ScratchTextureMask::PaintTexture(const RaycastHit& hit, bool emitParticles) {
    if (scratchParticles) scratchParticles->GetNode().SetWorldPosition(hit.point);
    PaintTexture(hit.textureCoord.x, hit.textureCoord.y, emitParticles);
}

void ScratchTextureMask::PaintTexturePyramid(const RaycastHit& hit, Color /*color*/) {
    PaintTexture(hit, true);
}

// Limits a brush corner, not a touch point: with a 512 wide mask and a 64 wide brush, x stays
// within 0 to 447.
Vec2 ScratchTextureMask::Clamp(Vec2 p) const {
    const float maxX = static_cast<float>(maskTextureSize.x - brushTextureSize.x - 1);
    const float maxY = static_cast<float>(maskTextureSize.y - brushTextureSize.y - 1);
    p.x = p.x < 0 ? 0 : std::min(p.x, maxX);
    p.y = p.y < 0 ? 0 : std::min(p.y, maxY);
    return p;
}

// Scales the hit to pixels and steps back half a brush, so the stamp is centred on the touch: u
// 0.5 gives 256 - 32 = 224.
Vec2 ScratchTextureMask::BrushCornerFor(float u, float v) const {
    const float bw = static_cast<float>(brushTextureSize.x);
    const float bh = static_cast<float>(brushTextureSize.y);
    return Clamp(
        {u * static_cast<float>(maskTextureSize.x) - bw * 0.5f, v * static_cast<float>(maskTextureSize.y) - bh * 0.5f});
}

void ScratchTextureMask::PlayScratch(float distance) const {
    GameShell* game = GameShell::current;
    if (!game) return;
    if (distance > 0)
        game->Sounds().PlayScratch(0);
    else
        game->Sounds().StopScratch();
}

void ScratchTextureMask::PaintTexture(float u, float v, bool emitParticles) {
    if (!maskTexture || brushTextureColors.empty()) return;
    const Vec2 p = BrushCornerFor(u, v);
    const float d = (previousPaintPoint - p).Length();
    const IntPair band = GetPyramidRangeY(pyramidLevel);
    const float bw = static_cast<float>(brushTextureSize.x);

    if (previousPaintPoint.x != kNoStroke) {
        if (!pyramidTicket) PlayScratch(d);
        // A fast move: stamps along the way back toward the previous point, so the stroke has no gaps.
        if (d > bw * 0.5f) {
            // Example with a 64 wide brush and d 100: (100 - 32) / 9.6 rounds up to k 8, the step
            // is 100 / 9, about 11.1, and seven extra stamps land 11 to 78 pixels back from p.
            const int k = static_cast<int>(std::ceil((d - bw * 0.5f) / (bw * 0.15f)));
            if (k - 1 >= 1) {
                const Vec2 delta = previousPaintPoint - p;
                const float len = delta.Length();
                const Vec2 dir = len > 1e-5f ? delta / len : Vec2{};
                const float step = d / static_cast<float>(k + 1);
                for (int i = 1; i <= k - 1; ++i) {
                    const Vec2 q = Clamp(p + dir * (step * static_cast<float>(i)));
                    WriteBrushToTexture(static_cast<int>(q.x), static_cast<int>(q.y), band.x, band.y);
                }
            }
        }
    }
    // At the start of a stroke d is measured from the far-off kNoStroke point, so the first touch
    // passes this test; later, a move of two pixels or less stamps nothing.
    if (d > 2) {
        const bool visible = WriteBrushToTexture(static_cast<int>(p.x), static_cast<int>(p.y), band.x, band.y);
        if (visible && emitParticles) ParticleEmission();
    }
    previousPaintPoint = p;
}

void ScratchTextureMask::PaintTextureTo(float u, float v) {
    if (!maskTexture || brushTextureColors.empty() || !StrokeInProgress() || !std::isfinite(u) || !std::isfinite(v))
        return;
    const float w = static_cast<float>(maskTextureSize.x), h = static_cast<float>(maskTextureSize.y);
    const float bw = static_cast<float>(brushTextureSize.x), bh = static_cast<float>(brushTextureSize.y);
    // The brush corner for the lift point, not clamped; the last paint's corner lies within the clamp's box.
    const Vec2 from = previousPaintPoint;
    const Vec2 to{u * w - bw * 0.5f, v * h - bh * 0.5f};
    const float maxCorner[2] = {w - bw - 1, h - bh - 1};
    // The share of the way that stays in the clamp's box. From x 347 toward 547 with a limit of
    // 447 it is 100 / 200 = 0.5. Shortening the whole way keeps its direction, whereas clamping
    // each axis alone would bend the stroke along the edge.
    float t = 1;
    for (int axis = 0; axis < 2; ++axis) {
        const float a = axis == 0 ? from.x : from.y, b = axis == 0 ? to.x : to.y;
        if (b > maxCorner[axis] && b != a) t = std::min(t, (maxCorner[axis] - a) / (b - a));
        if (b < 0 && b != a) t = std::min(t, -a / (b - a));
    }
    const Vec2 end = from + (to - from) * std::max(t, 0.0f);
    // Turns the corner back into u and v, because PaintTexture subtracts half a brush again.
    PaintTexture((end.x + bw * 0.5f) / w, (end.y + bh * 0.5f) / h, false);
}

void ScratchTextureMask::PaintTexture_VIP(const RaycastHit& hit) {
    if (scratchParticles) scratchParticles->GetNode().SetWorldPosition(hit.point);
    const bool wasPyramid = pyramidTicket;
    // The VIP mask is never banded and always plays the scratch sound.
    pyramidTicket = false;
    PaintTexture(hit.textureCoord.x, hit.textureCoord.y, true);
    pyramidTicket = wasPyramid;
}

void ScratchTextureMask::PaintTexture_Stop() {
    if (!scratchParticles) return;
    scratchParticles->Clear();
    scratchParticles->Stop();
}

// Reads the running counters, not the pixels, and gives 0 until a mask has been sized. A texture
// handed to SetVipMaskTexture changes neither counter.
float ScratchTextureMask::GetTextureFillRatio() const {
    if (textureTotalPixels <= 0) return 0;
    const float r = static_cast<float>(textureTransparentPixels) / static_cast<float>(textureTotalPixels);
    return std::clamp(r, 0.0f, 1.0f);
}

IntPair ScratchTextureMask::GetPyramidRangeY(int level) const {
    const float h = static_cast<float>(maskTextureSize.y);
    // Scales marks on a height of 1026 to the mask and cuts the fraction off. At 513 rows level 1
    // is {80, 150} and level 2 {150, 220}; neighbouring bands share their border row, since
    // painting treats both ends as inclusive.
    auto at = [h](float mark) { return static_cast<int32_t>(mark * h / 1026.0f); };
    switch (level) {
        case 0:
            return {0, static_cast<int32_t>(h * 0.15594542f)};
        case 1:
            return {at(160), at(301)};
        case 2:
            return {at(301), at(441)};
        case 3:
            return {at(441), at(582)};
        case 4:
            return {at(582), at(723)};
        case 5:
            return {at(723), at(864)};
        case 6:
            return {at(864), maskTextureSize.y};
        default:
            return {0, 0};
    }
}

void ScratchTextureMask::ClearTextureLevel(int level) {
    if (!maskTexture) return;
    const int top = GetPyramidRangeY(level).y;
    maskTexture->Fill({0, 0, maskTexture->Width(), top}, kClear);
    // Set, not added, so pixels already scratched in these rows are not counted twice. At 513 rows
    // level 1 clears rows 0 to 149 and counts 512 * 150 = 76800.
    textureTransparentPixels = maskTexture->Width() * top;
}

// Relies on the bands below being clear, because the count comes from the row number alone. For
// level 7 the top is 0, so nothing is covered and the count is the full mask.
void ScratchTextureMask::ClearTextureLevelPrevious(int level) {
    if (!maskTexture) return;
    const int bottom = level == 0 ? 0 : GetPyramidRangeY(level - 1).y;
    const int top = GetPyramidRangeY(level).y;
    if (top > bottom) maskTexture->Fill({0, bottom, maskTexture->Width(), top - bottom}, kCovered);
    textureTransparentPixels = maskTexture->Width() * bottom;
}

bool ScratchTextureMask::WriteBrushToTexture(int x, int y, int minY, int maxY) {
    const int bw = brushTextureSize.x;
    const int bh = brushTextureSize.y;
    block_.resize(static_cast<size_t>(bw) * static_cast<size_t>(bh));
    maskTexture->ReadBlock({x, y, bw, bh}, block_);
    int cleared = 0;
    for (int row = 0; row < bh; ++row) {
        // In Pyramid mode a row outside the band is not written, so nothing there is counted either.
        const bool written = !pyramidTicket || (y + row >= minY && y + row <= maxY);
        if (!written) continue;
        uint8_t* px = block_.data() + static_cast<size_t>(row) * bw;
        const uint8_t* brush = brushTextureColors.data() + static_cast<size_t>(row) * bw;
        // Branch-free so the compiler vectorises it: a pixel turns clear when it had alpha and the brush takes all.
        int rowCleared = 0;
        for (int i = 0; i < bw; ++i) {
            const uint8_t alpha = px[i];
            const uint8_t take = brush[i];
            // A pixel counts on the stamp that brings it to zero: alpha 200 under a brush value of
            // 180 drops to 20 uncounted, the next stamp clears and counts it, and after that alpha
            // 0 fails the first test.
            rowCleared += static_cast<int>(alpha != 0) & static_cast<int>(alpha <= take);
            px[i] = static_cast<uint8_t>(alpha > take ? alpha - take : 0);
        }
        cleared += rowCleared;
    }
    textureTransparentPixels += cleared;
    CustomSetPixels(x, y, bw, bh, block_, minY, maxY);
    return static_cast<float>(cleared) > 0.05f * static_cast<float>(bw * bh);
}

void ScratchTextureMask::CustomSetPixels(int x, int y, int width, int height, const std::vector<uint8_t>& colors,
                                         int minY, int maxY) {
    if (!pyramidTicket) {
        maskTexture->WriteBlock({x, y, width, height}, colors);
        return;
    }
    // Both ends are inclusive like the row test in WriteBrushToTexture, so counted and written
    // rows match. A 64 row block at y 130 against the band 150 to 220 writes rows 150 to 193,
    // starting 20 rows into colors.
    const int from = std::max(y, minY);
    const int to = std::min(y + height - 1, maxY);
    if (to < from) return;
    const std::span<const uint8_t> rows(colors.data() + static_cast<size_t>(from - y) * width,
                                        static_cast<size_t>(to - from + 1) * width);
    maskTexture->WriteBlock({x, from, width, to - from + 1}, rows);
}

void ScratchTextureMask::ParticleEmission() {
    if (scratchParticles && Engine::Get().GetTime().frameCount % 2 == 0) scratchParticles->Emit(10);
}

void ScratchTextureMask::CreateMaskTexture(Ticket* ticket, std::function<void()> onReady) {
    // Without a ticket the callback still runs, so the caller's sequence goes on.
    if (!ticket) {
        if (onReady) onReady();
        return;
    }
    const Vec2 size = ticket->ForegroundBoundsSize();
    ticket->SetMaskTexture(CreateMaskTexture(Vec3{size.x, size.y, 0}), std::move(onReady));
}

void ScratchTextureMask::ResetToStaticMask(Ticket* ticket) {
    if (!ticket) return;
    // Made only when none was set, then kept for later calls; the live maskTexture and its
    // counters are not touched.
    if (!staticMaskTexture) staticMaskTexture = MaskTexture::Create(1, 1, kCovered);
    ticket->SetMaskTexture(staticMaskTexture);
}

std::shared_ptr<MaskTexture> ScratchTextureMask::MakeRoundBrush(int size) {
    auto brush = MaskTexture::Create(size, size, 0);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r;
            const float dy = static_cast<float>(y) + 0.5f - r;
            // The distance from the centre as a share of the radius. At 0.85 the strength is about
            // one half, so a rim pixel needs repeated stamps to clear; in the corners it passes 1
            // and the strength is held at 0.
            const float t = std::sqrt(dx * dx + dy * dy) / r;
            // Full strength to 70 % of the radius, then a soft rim.
            const float a = t <= 0.7f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.7f) / 0.3f);
            brush->SetPixel(x, y, static_cast<uint8_t>(std::lround(a * 255.0f)));
        }
    }
    brush->ClearDirty();
    return brush;
}

}  // namespace quibb
