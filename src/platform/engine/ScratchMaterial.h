#pragma once
// The scratch material: composites a card's foreground (the coating) with its mask on the CPU. A foreground pixel
// is shown where the mask's alpha is above zero and is fully transparent elsewhere. Only the parts of the mask that
// changed are composited again, into an RGBA buffer that the renderer streams to a texture; no blend mode is
// involved, so every renderer draws the same picture.
//
// Orientation: the foreground and the output are stored as images are, top row first; the mask's row 0 is the
// bottom of the card (see MaskTexture). The mask may have another resolution than the foreground; it is sampled at
// each output pixel's centre.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/MaskTexture.h"
#include "platform/engine/Math.h"

namespace quibb {

class ScratchMaterial {
public:
    // RGBA bytes, width x height pixels, top row first. Throws std::invalid_argument when the sizes disagree.
    void SetForeground(int width, int height, std::span<const uint8_t> rgba);
    // Without a mask the whole foreground shows.
    void SetMask(std::shared_ptr<MaskTexture> mask);
    const std::shared_ptr<MaskTexture>& Mask() const { return mask_; }

    // Size of the output (that of the foreground; 0 x 0 before one is set).
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Brings the output up to date with the foreground and the mask, taking (and clearing) the mask's dirty
    // rectangles. Returns whether any output pixel was recomputed.
    bool Composite();

    // The output: RGBA bytes, top row first, Pitch() bytes per row.
    const uint8_t* Output() const { return reinterpret_cast<const uint8_t*>(output_.data()); }
    size_t Pitch() const { return static_cast<size_t>(width_) * 4; }
    // Output rectangles (image coordinates, top-left origin) recomputed since the last ClearOutputDirty: what the
    // renderer must stream.
    const std::vector<IntRect>& OutputDirtyRects() const { return outputDirty_; }
    void ClearOutputDirty() { outputDirty_.clear(); }

private:
    void RebuildMaps();
    void CompositeAll();
    // Recomposites the output pixels that sample the mask rect; returns the output rect touched.
    IntRect CompositeMaskRect(IntRect maskRect);
    void CompositeRows(int topRow0, int topRow1, int x0, int x1);
    void AddOutputDirty(IntRect r);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> foreground_;
    std::vector<uint32_t> output_;
    std::shared_ptr<MaskTexture> mask_;
    // Mask column for each output column, mask row for each output row counted from the bottom.
    std::vector<int> mapX_;
    std::vector<int> mapY_;
    int mapMaskW_ = -1;
    int mapMaskH_ = -1;
    bool full_ = true;
    uint64_t seenRevision_ = 0;
    std::vector<IntRect> outputDirty_;
};

}  // namespace quibb
