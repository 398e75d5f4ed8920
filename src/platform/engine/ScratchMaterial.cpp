/*
 * Keeps a foreground image and an output copy in which pixels are cleared to 0 wherever the mask
 * is 0. Composite brings the output up to date, redoing everything when full_ is set and otherwise
 * only what the mask's dirty rects cover. The setters just store their input and set full_. Image
 * rows run from the top and mask rows from the bottom, so row lookups are flipped.
 */
#include "platform/engine/ScratchMaterial.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quibb {

namespace {
constexpr size_t kMaxOutputRects = 16;

// Covers both rects and the gap between them. An empty rect would still stretch the result to its
// corner, which is why AddOutputDirty drops those first.
IntRect Union(const IntRect& a, const IntRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void ScratchMaterial::SetForeground(int width, int height, std::span<const uint8_t> rgba) {
    // Negative sizes are refused before the product, where the cast to size_t would wrap them to
    // huge values. Zero sizes pass with an empty span.
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        throw std::invalid_argument("ScratchMaterial: foreground of " + std::to_string(rgba.size()) + " bytes for " +
                                    std::to_string(width) + " x " + std::to_string(height));
    width_ = width;
    height_ = height;
    foreground_.resize(static_cast<size_t>(width) * height);
    if (!rgba.empty()) std::memcpy(foreground_.data(), rgba.data(), rgba.size());
    output_.assign(foreground_.size(), 0);
    // No mask has this size, so the next Composite with a mask rebuilds the maps, which depend on
    // the image size as well.
    mapMaskW_ = mapMaskH_ = -1;
    full_ = true;
}

void ScratchMaterial::SetMask(std::shared_ptr<MaskTexture> mask) {
    if (mask == mask_) return;
    mask_ = std::move(mask);
    full_ = true;
}

void ScratchMaterial::RebuildMaps() {
    const int mw = mask_->Width(), mh = mask_->Height();
    // For 8 pixels over a mask 4 wide the map is 0,0,1,1,2,2,3,3: pixel 2 gives 5 * 4 / 16 = 1.
    // The last pixel stays below the mask size, so lookups remain in range.
    mapX_.resize(static_cast<size_t>(width_));
    mapY_.resize(static_cast<size_t>(height_));
    // Nearest sample at the pixel centre: floor((i + 0.5) * maskSize / size), in integers.
    for (int x = 0; x < width_; ++x)
        mapX_[x] = static_cast<int>((static_cast<int64_t>(2 * x + 1) * mw) / (2 * static_cast<int64_t>(width_)));
    for (int y = 0; y < height_; ++y)
        mapY_[y] = static_cast<int>((static_cast<int64_t>(2 * y + 1) * mh) / (2 * static_cast<int64_t>(height_)));
    mapMaskW_ = mw;
    mapMaskH_ = mh;
}

bool ScratchMaterial::Composite() {
    if (width_ == 0 || height_ == 0) {
        if (mask_) mask_->ClearDirty();
        return false;
    }
    if (!mask_) {
        if (!full_) return false;
        output_ = foreground_;
        full_ = false;
        outputDirty_.assign(1, IntRect{0, 0, width_, height_});
        return true;
    }
    if (mask_->Width() != mapMaskW_ || mask_->Height() != mapMaskH_) {
        RebuildMaps();
        full_ = true;
    }
    const uint64_t revision = mask_->Revision();
    if (!full_ && revision == seenRevision_) return false;
    // The mask's dirty list holds every change since we last looked only when nobody else cleared it meanwhile.
    if (!full_ && seenRevision_ != mask_->DirtyBaseRevision()) full_ = true;

    if (full_) {
        CompositeAll();
    } else {
        // These rects add to those already in outputDirty_, while a full pass replaces the list.
        // They must be read before ClearDirty below.
        for (const IntRect& r : mask_->DirtyRects()) AddOutputDirty(CompositeMaskRect(r));
    }
    full_ = false;
    seenRevision_ = revision;
    mask_->ClearDirty();
    return true;
}

void ScratchMaterial::CompositeAll() {
    CompositeRows(0, height_, 0, width_);
    outputDirty_.assign(1, IntRect{0, 0, width_, height_});
}

IntRect ScratchMaterial::CompositeMaskRect(IntRect m) {
    // The maps never decrease, so the output pixels sampling [m.x, m.x + m.w) form one run of columns (rows alike).
    const int x0 = static_cast<int>(std::lower_bound(mapX_.begin(), mapX_.end(), m.x) - mapX_.begin());
    // With the map 0,0,1,1,2,2,3,3 and mask columns 1 and 2, x0 = 2 and x1 = 6. A mask finer than
    // the image can have columns that no pixel samples; the run is then empty.
    const int x1 = static_cast<int>(std::lower_bound(mapX_.begin(), mapX_.end(), m.x + m.w) - mapX_.begin());
    const int b0 = static_cast<int>(std::lower_bound(mapY_.begin(), mapY_.end(), m.y) - mapY_.begin());
    const int b1 = static_cast<int>(std::lower_bound(mapY_.begin(), mapY_.end(), m.y + m.h) - mapY_.begin());
    if (x1 <= x0 || b1 <= b0) return {};
    // Rows counted from the bottom b0..b1 are the image rows height - b1 .. height - b0.
    const int top0 = height_ - b1, top1 = height_ - b0;
    CompositeRows(top0, top1, x0, x1);
    return {x0, top0, x1 - x0, top1 - top0};
}

void ScratchMaterial::CompositeRows(int top0, int top1, int x0, int x1) {
    const uint8_t* mask = mask_->Data();
    const int mw = mask_->Width();
    const bool sameWidth = mw == width_;
    for (int top = top0; top < top1; ++top) {
        const uint8_t* mrow = mask + static_cast<size_t>(mapY_[height_ - 1 - top]) * mw;
        const uint32_t* fg = foreground_.data() + static_cast<size_t>(top) * width_;
        uint32_t* out = output_.data() + static_cast<size_t>(top) * width_;
        // At equal widths the column map is the identity, so the lookup can be left out.
        if (sameWidth) {
            for (int x = x0; x < x1; ++x) out[x] = mrow[x] ? fg[x] : 0u;
        } else {
            const int* mapX = mapX_.data();
            for (int x = x0; x < x1; ++x) out[x] = mrow[mapX[x]] ? fg[x] : 0u;
        }
    }
}

void ScratchMaterial::AddOutputDirty(IntRect r) {
    if (r.Empty()) return;
    for (IntRect& d : outputDirty_)
        if (Union(d, r) == d) return;
    outputDirty_.push_back(r);
    // Past the limit the list collapses into one bounding rect, which may also cover unchanged
    // pixels but keeps the list short.
    if (outputDirty_.size() > kMaxOutputRects) {
        IntRect all = outputDirty_.front();
        for (const IntRect& d : outputDirty_) all = Union(all, d);
        outputDirty_.assign(1, all);
    }
}

}  // namespace quibb
