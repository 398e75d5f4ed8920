/*
 * Keeps one alpha byte per pixel, row after row, together with a short list of the rectangles
 * changed since the last ClearDirty. The writing methods clip to the texture, change the bytes,
 * update noneClear_, raise revision_ and pass the changed area to MarkDirty. noneClear_ is a
 * cautious flag: true means that no pixel is 0, while false only means that this is not known.
 */
#include "platform/engine/MaskTexture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quibb {

namespace {

// Beyond this many separate rectangles the list collapses into their bounding box: one larger upload is cheaper
// than many small ones.
constexpr size_t kMaxDirtyRects = 16;
constexpr int kMaxSide = 16384;

int64_t Area(const IntRect& r) {
    // Widened before multiplying, since a caller's rectangle is not bound by the texture's size
    // limit.
    return static_cast<int64_t>(r.w) * r.h;
}

IntRect Union(const IntRect& a, const IntRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("MaskTexture: invalid size " + std::to_string(width) + " x " +
                                    std::to_string(height));
}

// The buffer must cover the whole rectangle asked for, not just its part inside the texture. A
// larger buffer is accepted.
void CheckSpan(IntRect rect, size_t size) {
    if (rect.Empty()) return;
    if (size < static_cast<size_t>(Area(rect)))
        throw std::invalid_argument("MaskTexture: block buffer of " + std::to_string(size) + " bytes for a " +
                                    std::to_string(rect.w) + " x " + std::to_string(rect.h) + " rect");
}

}  // namespace

MaskTexture::MaskTexture(int width, int height, uint8_t fill) {
    Resize(width, height, fill);
}

std::shared_ptr<MaskTexture> MaskTexture::Create(int width, int height, uint8_t fill) {
    return std::make_shared<MaskTexture>(width, height, fill);
}

void MaskTexture::Resize(int width, int height, uint8_t fill) {
    // Checked before any member changes, so an invalid size leaves the texture as it was.
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, fill);
    noneClear_ = fill > 0;
    // The old rectangles may lie outside the new size; the full one marked below replaces them.
    dirty_.clear();
    ++revision_;
    MarkDirty({0, 0, width_, height_});
}

void MaskTexture::SetPixel(int x, int y, uint8_t alpha) {
    if (!InBounds(x, y)) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = alpha;
    // A single pixel can only lower the flag. Raising it again takes a fill of the whole texture
    // or a resize.
    noneClear_ = noneClear_ && alpha > 0;
    ++revision_;
    MarkDirty({x, y, 1, 1});
}

// Gives the part inside the texture, or an empty rectangle. On a texture 10 wide, x = -2 with
// width 5 becomes x = 0 with width 3.
IntRect MaskTexture::Clip(IntRect r) const {
    if (r.Empty()) return {};
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, width_), y1 = std::min(r.y + r.h, height_);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void MaskTexture::ReadBlock(IntRect rect, std::span<uint8_t> out) const {
    CheckSpan(rect, out.size());
    if (rect.Empty()) return;
    const IntRect c = Clip(rect);
    // Pixels outside the texture read as 0, so the zero fill is needed only when clipping cut
    // something off. Rows keep the width of the unclipped rectangle: with x = -2 the copied bytes
    // start 2 into each row.
    if (c.Empty() || c.w != rect.w || c.h != rect.h) std::fill_n(out.begin(), Area(rect), uint8_t{0});
    for (int y = c.y; y < c.y + c.h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y - rect.y) * rect.w + (c.x - rect.x),
                    pixels_.data() + static_cast<size_t>(y) * width_ + c.x, static_cast<size_t>(c.w));
}

void MaskTexture::WriteBlock(IntRect rect, std::span<const uint8_t> in) {
    CheckSpan(rect, in.size());
    const IntRect c = Clip(rect);
    if (c.Empty()) return;
    for (int y = c.y; y < c.y + c.h; ++y)
        std::memcpy(pixels_.data() + static_cast<size_t>(y) * width_ + c.x,
                    in.data() + static_cast<size_t>(y - rect.y) * rect.w + (c.x - rect.x), static_cast<size_t>(c.w));
    // The incoming bytes are not scanned for zeros, so the flag has to drop even if none is there.
    noneClear_ = false;
    ++revision_;
    MarkDirty(c);
}

void MaskTexture::Fill(uint8_t alpha) {
    Fill(IntRect{0, 0, width_, height_}, alpha);
}

void MaskTexture::Fill(IntRect rect, uint8_t alpha) {
    const IntRect c = Clip(rect);
    if (c.Empty()) return;
    for (int y = c.y; y < c.y + c.h; ++y)
        std::memset(pixels_.data() + static_cast<size_t>(y) * width_ + c.x, alpha, static_cast<size_t>(c.w));
    const bool whole = c.x == 0 && c.y == 0 && c.w == width_ && c.h == height_;
    // A partial fill above 0 cannot vouch for the pixels around it, so it only keeps a flag that
    // was already true.
    noneClear_ = alpha > 0 && (whole || noneClear_);
    ++revision_;
    MarkDirty(c);
}

void MaskTexture::ClearDirty() {
    dirty_.clear();
    dirtyBase_ = revision_;
}

void MaskTexture::MarkDirty(IntRect r) {
    // Merge with every rectangle whose union wastes no more area than the two cover; repeat, since a grown
    // rectangle may now reach others. Overlapping brush stamps along a stroke thus become one rectangle, while
    // strokes far apart stay separate.
    bool merged = true;
    // Two 10 x 10 squares 5 apart in x have a union of 150, not above 200, and merge; 20 apart the
    // union is 300 and they stay separate. Each merge removes a list entry, so the loop ends.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < dirty_.size(); ++i) {
            const IntRect u = Union(dirty_[i], r);
            if (Area(u) <= Area(dirty_[i]) + Area(r)) {
                r = u;
                dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                // The erase shifted the entries and r has grown, so the scan starts over from the
                // first one.
                break;
            }
        }
    }
    dirty_.push_back(r);
    if (dirty_.size() > kMaxDirtyRects) {
        IntRect all = dirty_.front();
        for (const IntRect& d : dirty_) all = Union(all, d);
        dirty_.assign(1, all);
    }
}

}  // namespace quibb
