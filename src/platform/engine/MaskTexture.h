#pragma once
// A writable 8-bit alpha texture kept in memory: the truth of a scratch-off layer, exact and testable without a GPU.
// Objects share it through a std::shared_ptr handle and keep that handle while the texture is resized in place.
//
// Orientation: pixel (0, 0) is the bottom-left corner of the card and rows grow upwards, like the texture
// coordinates of a raycast hit (u to the right, v up, both 0..1). PixelForUV converts between the two, so painting
// code never mirrors an axis by hand.
//
// Changes are tracked for the renderer: a list of dirty rectangles (overlapping or nearby changes are merged) that
// the uploader clears after it has taken them, and a revision counter that grows with every change.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Math.h"

namespace quibb {

class MaskTexture {
public:
    // A texture of width x height pixels (each at least 1), all set to fill.
    MaskTexture(int width, int height, uint8_t fill = 255);
    static std::shared_ptr<MaskTexture> Create(int width, int height, uint8_t fill = 255);

    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t PixelCount() const { return pixels_.size(); }

    // Re-initialises the texture in place to the new size, every pixel set to fill. Handles stay valid.
    void Resize(int width, int height, uint8_t fill = 255);

    // A pixel outside the texture reads as 0 and ignores writes.
    uint8_t GetPixel(int x, int y) const {
        return InBounds(x, y) ? pixels_[static_cast<size_t>(y) * width_ + x] : uint8_t{0};
    }
    void SetPixel(int x, int y, uint8_t alpha);

    // A block of rect.w x rect.h bytes, row by row from the rect's bottom row (rect.y) upwards. Parts of the rect
    // outside the texture read as 0 and are not written. The span must hold at least w x h bytes
    // (std::invalid_argument otherwise).
    void ReadBlock(IntRect rect, std::span<uint8_t> out) const;
    void WriteBlock(IntRect rect, std::span<const uint8_t> in);

    void Fill(uint8_t alpha);
    // Fills the part of the rect inside the texture.
    void Fill(IntRect rect, uint8_t alpha);

    // Position in pixels (continuous: pixel (i, j) covers [i, i + 1) x [j, j + 1)) of the texture coordinates.
    Vec2 PixelForUV(float u, float v) const {
        return {u * static_cast<float>(width_), v * static_cast<float>(height_)};
    }

    // Rows of Width() bytes, bottom row first.
    const uint8_t* Data() const { return pixels_.data(); }
    // Whether every pixel is known to be above zero without a scan: from a fill of the whole texture (or a size)
    // with a value above zero until a write of a block or of a zero anywhere, which may clear some.
    bool NoneClear() const { return noneClear_; }

    // Rectangles changed since the last ClearDirty, in pixels, disjoint enough to upload one by one.
    const std::vector<IntRect>& DirtyRects() const { return dirty_; }
    void ClearDirty();
    // The revision at the last ClearDirty: a reader that saw exactly this revision finds every change after it in
    // DirtyRects; one that saw an older revision must take the whole texture.
    uint64_t DirtyBaseRevision() const { return dirtyBase_; }
    // Grows with every change (pixels, size).
    uint64_t Revision() const { return revision_; }

private:
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    IntRect Clip(IntRect r) const;
    void MarkDirty(IntRect r);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<IntRect> dirty_;
    uint64_t revision_ = 0;
    uint64_t dirtyBase_ = 0;
    bool noneClear_ = false;
};

}  // namespace quibb
