#include "platform/engine/MaskTexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/engine/ScratchMaterial.h"

namespace quibb {
namespace {

TEST(MaskTexture, BlocksReadAndWriteRowsFromTheBottomAndClipAtTheEdges) {
    MaskTexture mask(8, 4, 255);
    // A 3 x 2 block at (1, 1): first row of bytes is mask row 1.
    const std::vector<uint8_t> block = {1, 2, 3, 4, 5, 6};
    mask.WriteBlock({1, 1, 3, 2}, block);
    EXPECT_EQ(mask.GetPixel(1, 1), 1);
    EXPECT_EQ(mask.GetPixel(3, 1), 3);
    EXPECT_EQ(mask.GetPixel(1, 2), 4);
    EXPECT_EQ(mask.GetPixel(0, 1), 255);

    std::vector<uint8_t> back(6);
    mask.ReadBlock({1, 1, 3, 2}, back);
    EXPECT_EQ(back, block);

    // Hanging over the right edge: the outside reads 0 and is not written.
    std::vector<uint8_t> edge(4, 9);
    mask.WriteBlock({7, 0, 2, 2}, edge);
    mask.ReadBlock({7, 0, 2, 2}, edge);
    EXPECT_EQ(edge, (std::vector<uint8_t>{9, 0, 9, 0}));
    EXPECT_EQ(mask.GetPixel(8, 0), 0);

    std::vector<uint8_t> tooSmall(3);
    EXPECT_THROW(mask.ReadBlock({0, 0, 2, 2}, tooSmall), std::invalid_argument);
    EXPECT_THROW(MaskTexture(0, 4), std::invalid_argument);
}

TEST(MaskTexture, DirtyRectsMergeNearbyChangesAndKeepDistantOnesApart) {
    MaskTexture mask(512, 512);
    EXPECT_EQ(mask.DirtyRects(), (std::vector<IntRect>{{0, 0, 512, 512}}));
    mask.ClearDirty();
    EXPECT_TRUE(mask.DirtyRects().empty());
    EXPECT_EQ(mask.DirtyBaseRevision(), mask.Revision());

    const uint64_t before = mask.Revision();
    mask.Fill({10, 10, 64, 64}, 0);
    mask.Fill({20, 15, 64, 64}, 0);    // overlapping stamp: one rectangle
    mask.Fill({400, 400, 64, 64}, 0);  // far away: its own rectangle
    EXPECT_EQ(mask.DirtyRects(), (std::vector<IntRect>{{10, 10, 74, 69}, {400, 400, 64, 64}}));
    EXPECT_EQ(mask.Revision(), before + 3);

    // Many scattered changes collapse into their bounding box instead of growing without bound.
    for (int i = 0; i < 40; ++i) mask.SetPixel((i * 97) % 512, (i * 131) % 512, 0);
    EXPECT_LE(mask.DirtyRects().size(), 16u);
    for (int i = 0; i < 40; ++i) {
        const int x = (i * 97) % 512, y = (i * 131) % 512;
        bool covered = false;
        for (const IntRect& r : mask.DirtyRects()) covered |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        EXPECT_TRUE(covered) << x << "," << y;
    }
}

TEST(MaskTexture, ResizeKeepsTheHandleAndRefills) {
    auto mask = MaskTexture::Create(512, 256);
    std::shared_ptr<MaskTexture> heldByCard = mask;
    mask->Fill(0);
    mask->Resize(512, 1024);
    EXPECT_EQ(heldByCard.get(), mask.get());
    EXPECT_EQ(heldByCard->Width(), 512);
    EXPECT_EQ(heldByCard->Height(), 1024);
    EXPECT_EQ(heldByCard->GetPixel(511, 1023), 255);
    EXPECT_EQ(heldByCard->DirtyRects(), (std::vector<IntRect>{{0, 0, 512, 1024}}));
}

// NoneClear says, without a scan, that every pixel is above zero: true after a whole fill (or a size) above zero,
// false once a block is written or a zero goes anywhere.
TEST(MaskTexture, NoneClearHoldsFromAWholeCoverUntilSomethingMayClearAPixel) {
    struct Case {
        const char* what;
        void (*change)(MaskTexture&);
        bool noneClear;
    };
    const Case cases[] = {
        {"fresh and covered", [](MaskTexture&) {}, true},
        {"a pixel above zero", [](MaskTexture& m) { m.SetPixel(3, 3, 7); }, true},
        {"a pixel cleared", [](MaskTexture& m) { m.SetPixel(3, 3, 0); }, false},
        {"a part filled above zero",
         [](MaskTexture& m) {
             m.Fill(IntRect{0, 0, 4, 4}, 9);
         },
         true},
        {"a part cleared",
         [](MaskTexture& m) {
             m.Fill(IntRect{0, 0, 4, 4}, 0);
         },
         false},
        {"a block written",
         [](MaskTexture& m) {
             m.WriteBlock(IntRect{0, 0, 1, 1}, std::vector<uint8_t>{255});
         },
         false},
        {"cleared, then covered whole", [](MaskTexture& m) { m.Fill(0), m.Fill(255); }, true},
        {"cleared, then covered in part",
         [](MaskTexture& m) {
             m.Fill(0), m.Fill(IntRect{0, 0, 8, 4}, 255);
         },
         false},
        {"cleared, then resized covered", [](MaskTexture& m) { m.Fill(0), m.Resize(4, 4, 200); }, true},
    };
    for (const Case& c : cases) {
        MaskTexture m(8, 8, 255);
        c.change(m);
        EXPECT_EQ(m.NoneClear(), c.noneClear) << c.what;
    }
    EXPECT_FALSE(MaskTexture(8, 8, 0).NoneClear());
}

TEST(MaskTexture, PixelForUVPutsTheOriginAtTheBottomLeft) {
    MaskTexture mask(512, 1024);
    EXPECT_EQ(mask.PixelForUV(0, 0), Vec2(0, 0));
    EXPECT_EQ(mask.PixelForUV(1, 1), Vec2(512, 1024));
    EXPECT_EQ(mask.PixelForUV(0.25f, 0.75f), Vec2(128, 768));
}

// A foreground of distinct opaque pixels: red = column, green = row from the top.
std::vector<uint8_t> Foreground(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    return px;
}

uint32_t OutputAt(const ScratchMaterial& m, int x, int topRow) {
    uint32_t v;
    std::memcpy(&v, m.Output() + static_cast<size_t>(topRow) * m.Pitch() + x * 4, 4);
    return v;
}

uint32_t ForegroundAt(const std::vector<uint8_t>& fg, int w, int x, int topRow) {
    uint32_t v;
    std::memcpy(&v, &fg[(static_cast<size_t>(topRow) * w + x) * 4], 4);
    return v;
}

TEST(ScratchMaterial, ShowsTheForegroundOnlyWhereTheMaskIsAboveZero) {
    for (int scale : {1, 2}) {  // the mask at the foreground's resolution and at half of it
        SCOPED_TRACE(scale);
        const int w = 8 * scale, h = 4 * scale;
        const auto fg = Foreground(w, h);
        auto mask = MaskTexture::Create(8, 4, 255);
        ScratchMaterial mat;
        mat.SetForeground(w, h, fg);
        mat.SetMask(mask);
        EXPECT_TRUE(mat.Composite());
        EXPECT_EQ(mat.OutputDirtyRects(), (std::vector<IntRect>{{0, 0, w, h}}));
        EXPECT_EQ(OutputAt(mat, 0, 0), ForegroundAt(fg, w, 0, 0));
        mat.ClearOutputDirty();
        EXPECT_FALSE(mat.Composite());  // nothing changed

        // Mask pixel (0, 0) is the card's bottom-left: the last image rows, first columns. Alpha 1 still shows.
        mask->SetPixel(0, 0, 0);
        mask->SetPixel(1, 0, 1);
        EXPECT_TRUE(mat.Composite());
        EXPECT_TRUE(mask->DirtyRects().empty());
        EXPECT_EQ(mat.OutputDirtyRects(), (std::vector<IntRect>{{0, h - scale, 2 * scale, scale}}));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool hidden = x < scale && y >= h - scale;
                EXPECT_EQ(OutputAt(mat, x, y), hidden ? 0u : ForegroundAt(fg, w, x, y)) << x << "," << y;
            }
    }
}

TEST(ScratchMaterial, ATextureResizedInPlaceOrClearedElsewhereIsCompositedWhole) {
    const auto fg = Foreground(8, 8);
    auto mask = MaskTexture::Create(8, 4, 255);
    ScratchMaterial mat;
    mat.SetForeground(8, 8, fg);
    mat.SetMask(mask);
    mat.Composite();
    mat.ClearOutputDirty();

    mask->Resize(8, 8, 0);  // same handle, new size: every pixel hidden
    EXPECT_TRUE(mat.Composite());
    EXPECT_EQ(OutputAt(mat, 7, 0), 0u);

    // Someone else took the dirty list: the material cannot trust it and takes the whole mask.
    mask->Fill({2, 2, 1, 1}, 255);
    mask->ClearDirty();
    mat.ClearOutputDirty();
    EXPECT_TRUE(mat.Composite());
    EXPECT_EQ(mat.OutputDirtyRects(), (std::vector<IntRect>{{0, 0, 8, 8}}));
    EXPECT_EQ(OutputAt(mat, 2, 5), ForegroundAt(fg, 8, 2, 5));
}

}  // namespace
}  // namespace quibb
