/*
 * Checks how a scratch mask is sized, stamped with a brush and counted, on an engine whose scene
 * holds just the mask's node. A test picks a brush, calls Mask() for a covered texture of 255s,
 * paints at texture coordinates and reads back pixels, the number of clear ones and the revision,
 * which grows by one per stamp. The brush is set before the mask is made.
 * PaintTexture_InputCanceled parts one stroke from the next, because an open stroke ignores tiny
 * moves and fills in long ones.
 */
#include "tickets/ScratchTextureMask.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ScratchMaterial.h"

namespace quibb {
namespace {

// A mask component on a bare engine with a given brush; a 1 x 1 foreground gives a 512 x 512 mask.
struct ScratchTextureMaskTest : ::testing::Test {
    Engine engine;
    // Points into the engine's scene, so it must not be used beyond the engine's lifetime.
    ScratchTextureMask* stm = nullptr;

    ScratchTextureMaskTest() {
        stm = &engine.SceneRoot().AddChild<Node>("Mask").AddComponent<ScratchTextureMask>();
        UseBrush(8, 8, 255);
    }
    // The pyramid level is static, so a band chosen by one test would carry over into the next
    // without this reset.
    ~ScratchTextureMaskTest() override { ScratchTextureMask::pyramidLevel = 0; }
    void UseBrush(int w, int h, uint8_t alpha) {
        stm->brushTexture = MaskTexture::Create(w, h, alpha);
        stm->Init();
    }
    MaskTexture& Mask(Vec3 foreground = {1, 1, 0}) { return *stm->CreateMaskTexture(foreground); }
    // Texture coordinates that put the brush's lower-left corner on pixel (x, y).
    std::pair<float, float> UVFor(float x, float y) const {
        // Painting places the brush by its centre, hence the added half: x = 100 with an 8-pixel
        // brush on a 512-pixel mask gives u = 104 / 512.
        const float bw = static_cast<float>(stm->brushTextureSize.x), bh = static_cast<float>(stm->brushTextureSize.y);
        return {(x + bw * 0.5f) / static_cast<float>(stm->maskTextureSize.x),
                (y + bh * 0.5f) / static_cast<float>(stm->maskTextureSize.y)};
    }
    void PaintAt(float x, float y) {
        auto [u, v] = UVFor(x, y);
        stm->PaintTexture(u, v, false);
    }
};

TEST_F(ScratchTextureMaskTest, TheMaskIs512WideWithTheForegroundsAspectAndReusesItsTexture) {
    MaskTexture& square = Mask({2, 2, 0});
    EXPECT_EQ(square.Width(), 512);
    EXPECT_EQ(square.Height(), 512);
    MaskTexture& tall = Mask({1, 2, 0});
    EXPECT_EQ(&tall, &square) << "the same texture object, re-initialised";
    EXPECT_EQ(tall.Height(), 1024);
    EXPECT_EQ(stm->textureTotalPixels, 512 * 1024);
    // The older reference follows the change back to 512 rows because both names refer to one
    // texture.
    Mask({2, 2, 0});
    EXPECT_EQ(square.Height(), 512);
    EXPECT_EQ(stm->GetTextureFillRatio(), 0.0f);
}

TEST_F(ScratchTextureMaskTest, AForegroundThatGivesNoUsableMaskIsRefusedAndTheMaskKeepsItsSize) {
    MaskTexture& m = Mask({1, 1, 0});
    // In turn: no width, a negative width, a height of only 512 * 0.01 = 5.12 rows, and no height.
    for (Vec3 bad : {Vec3{0, 1, 0}, Vec3{-1, 1, 0}, Vec3{1, 0.01f, 0}, Vec3{1, 0, 0}}) {
        EXPECT_EQ(stm->CreateMaskTexture(bad).get(), &m);
        EXPECT_EQ(m.Width(), 512);
        EXPECT_EQ(m.Height(), 512);
        EXPECT_EQ(stm->textureTotalPixels, 512 * 512);
    }
}

TEST_F(ScratchTextureMaskTest, EachPixelIsCountedOnceWhenItTurnsClear) {
    Mask();
    PaintAt(100, 100);
    EXPECT_EQ(stm->textureTransparentPixels, 64);
    // Without ending the stroke, the second touch would be dropped as an unmoved finger and the
    // double-count rule would go untested.
    stm->PaintTexture_InputCanceled();
    PaintAt(100, 100);
    EXPECT_EQ(stm->textureTransparentPixels, 64) << "the same place again counts nothing";
    stm->PaintTexture_InputCanceled();
    // Columns 104 to 107 are already clear, so the stamp adds 4 new columns of 8 rows: 64 + 32 =
    // 96.
    PaintAt(104, 100);
    EXPECT_EQ(stm->textureTransparentPixels, 96) << "half the brush overlaps";
    EXPECT_FLOAT_EQ(stm->GetTextureFillRatio(), 96.0f / (512 * 512));
}

TEST_F(ScratchTextureMaskTest, AHalfTransparentBrushNeedsTwoStampsAndAnEmptyBrushNeverChangesTheMask) {
    UseBrush(8, 8, 128);
    MaskTexture& m = Mask();
    PaintAt(10, 10);
    // A pixel counts only once it reaches 0. One stamp takes 255 down by 128 to 127, and the
    // second one stops at 0.
    EXPECT_EQ(stm->textureTransparentPixels, 0);
    EXPECT_EQ(m.GetPixel(10, 10), 127);
    stm->PaintTexture_InputCanceled();
    PaintAt(10, 10);
    EXPECT_EQ(stm->textureTransparentPixels, 64);
    EXPECT_EQ(m.GetPixel(10, 10), 0);

    UseBrush(8, 8, 0);
    MaskTexture& again = Mask();
    PaintAt(10, 10);
    EXPECT_EQ(again.GetPixel(10, 10), 255);
    EXPECT_EQ(stm->textureTransparentPixels, 0);
}

TEST_F(ScratchTextureMaskTest, AFingerThatRestsOrCreepsStampsNothingFurther) {
    MaskTexture& m = Mask();
    PaintAt(100, 100);
    // Taken after the first stamp, so any later stamp of the same stroke shows up as a difference.
    const uint64_t after = m.Revision();
    PaintAt(100, 100);
    PaintAt(101, 101);
    PaintAt(102, 102);
    EXPECT_EQ(m.Revision(), after) << "moves of 2 pixels or less never stamp";
    PaintAt(105, 102);
    EXPECT_EQ(m.Revision(), after + 1);
}

TEST_F(ScratchTextureMaskTest, AFastMoveFillsTheGapWithStampsAlongTheWay) {
    // A 64-pixel brush and a 100-pixel move: k = ceil(68 / 9.6) = 8, so 7 stamps fill the gap, then the final one.
    UseBrush(64, 64, 255);
    MaskTexture& m = Mask();
    PaintAt(50, 200);
    const uint64_t first = m.Revision();
    PaintAt(150, 200);
    // The 68 above is the 100-pixel move less half the brush, 32. Seven stamps on the way and one
    // at the end make 8.
    EXPECT_EQ(m.Revision() - first, 8u);
    // Together they leave no gap along the way.
    for (int x = 50; x < 214; ++x) EXPECT_EQ(m.GetPixel(x, 230), 0) << x;

    // A move of no more than half the brush fills nothing.
    stm->PaintTexture_InputCanceled();
    PaintAt(300, 300);
    const uint64_t before = m.Revision();
    // 32 pixels is exactly half the brush, the longest move that still gets a single stamp.
    PaintAt(332, 300);
    EXPECT_EQ(m.Revision() - before, 1u);
}

TEST_F(ScratchTextureMaskTest, ANewMaskEndsTheOpenStrokeSoTheNextCardGetsNoLineFromTheOldOne) {
    UseBrush(64, 64, 255);
    Mask();
    PaintAt(20, 20);
    // The stroke is deliberately not cancelled here. Were it still open, the move from (20, 20) to
    // (400, 400) would be filled with many stamps.
    MaskTexture& m = Mask();
    const uint64_t before = m.Revision();
    PaintAt(400, 400);
    EXPECT_EQ(m.Revision() - before, 1u);
}

TEST_F(ScratchTextureMaskTest, TheBrushIsClampedInsideTheMask) {
    MaskTexture& m = Mask();
    stm->PaintTexture(-5, -5, false);
    EXPECT_EQ(m.GetPixel(0, 0), 0);
    stm->PaintTexture_InputCanceled();
    stm->PaintTexture(5, 5, false);
    // The brush's corner stops at W - bw - 1, so the last row and column stay covered.
    EXPECT_EQ(m.GetPixel(510, 510), 0);
    EXPECT_EQ(m.GetPixel(511, 511), 255);
    // Two corners of 64 pixels each: the far stamp starts at 512 - 8 - 1 = 503 and covers 503 to
    // 510.
    EXPECT_EQ(stm->textureTransparentPixels, 128);
}

// What a player sees: a touch at each corner of the card clears that corner of the composited coating.
TEST_F(ScratchTextureMaskTest, ATouchAtEachCornerClearsThatCornerOnScreen) {
    UseBrush(32, 32, 255);
    // The mask is 512 x 1024 and the picture 40 x 80, so one picture pixel spans 12.8 mask pixels
    // and the 32-pixel brush about 2.5 picture pixels.
    auto mask = stm->CreateMaskTexture({1, 2, 0});
    const int w = 40, h = 80;
    std::vector<uint8_t> coat(static_cast<size_t>(w) * h * 4, 200);
    ScratchMaterial material;
    material.SetForeground(w, h, coat);
    material.SetMask(mask);
    struct Corner {
        float u, v;
        int imageX, imageY;  // image coordinates, top row first
    };
    // v grows upwards while picture rows run downwards, so v = 0 belongs to row h - 1.
    const std::vector<Corner> corners = {{0, 0, 0, h - 1}, {1, 0, w - 1, h - 1}, {0, 1, 0, 0}, {1, 1, w - 1, 0}};
    auto alphaAt = [&](int x, int y) {
        // Four bytes per pixel with alpha last; the pitch is the length of a row in bytes.
        return material.Output()[static_cast<size_t>(y) * material.Pitch() + x * 4 + 3];
    };
    for (const Corner& c : corners) {
        stm->PaintTexture_InputCanceled();
        stm->PaintTexture(c.u, c.v, false);
        // The output has to be composited again after the stamp, before its alpha is read.
        material.Composite();
        // Two pixels in from the corner: the brush never reaches the last row and column of the mask.
        const int x = c.imageX == 0 ? 1 : w - 2;
        const int y = c.imageY == 0 ? 1 : h - 2;
        EXPECT_EQ(alphaAt(x, y), 0) << "corner u=" << c.u << " v=" << c.v;
        EXPECT_NE(alphaAt(w / 2, h / 2), 0) << "the middle stays covered";
    }
}

TEST_F(ScratchTextureMaskTest, PyramidBandsFollowTheTableForBothMaskHeights) {
    // Bands are half-open, each starting where the one before ends. The tall table isn't an exact
    // doubling: 79 becomes 159, not 158.
    const std::vector<std::pair<float, std::vector<std::pair<int, int>>>> heights = {
        {1, {{0, 79}, {79, 150}, {150, 220}, {220, 290}, {290, 360}, {360, 431}, {431, 512}}},
        {2, {{0, 159}, {159, 300}, {300, 440}, {440, 580}, {580, 721}, {721, 862}, {862, 1024}}},
    };
    for (const auto& [aspect, bands] : heights) {
        Mask({1, aspect, 0});
        for (int level = 0; level < 7; ++level) {
            const IntPair b = stm->GetPyramidRangeY(level);
            EXPECT_EQ(std::make_pair(b.x, b.y), bands[level]) << "height " << 512 * aspect << " level " << level;
        }
        // Levels outside 0 to 6 give an empty band.
        EXPECT_EQ(stm->GetPyramidRangeY(-1), (IntPair{0, 0}));
        EXPECT_EQ(stm->GetPyramidRangeY(7), (IntPair{0, 0}));
    }
}

TEST_F(ScratchTextureMaskTest, InPyramidModeOnlyTheCurrentBandIsScratchedAndCounted) {
    stm->brushTexture = MaskTexture::Create(8, 8, 255);
    stm->InitPyramid();
    MaskTexture& m = Mask();
    ScratchTextureMask::pyramidLevel = 0;  // rows 0..79
    // A brush straddling the band's top: rows 76..83, of which 76..79 lie in the band.
    PaintAt(100, 76);
    EXPECT_EQ(m.GetPixel(100, 79), 0);
    EXPECT_EQ(m.GetPixel(100, 80), 255) << "the next band stays covered";
    // Four rows of eight columns lie inside the band.
    EXPECT_EQ(stm->textureTransparentPixels, 32) << "only what was really cleared counts";
    stm->PaintTexture_InputCanceled();
    PaintAt(100, 76);
    EXPECT_EQ(stm->textureTransparentPixels, 32) << "crossing the band again counts nothing again";
}

TEST_F(ScratchTextureMaskTest, BandOperationsClearAndCoverRowsAndSetTheCount) {
    stm->InitPyramid();
    MaskTexture& m = Mask();
    stm->ClearTextureLevel(6);
    EXPECT_EQ(stm->GetTextureFillRatio(), 1.0f);
    // Covers band 6 again and leaves the rows below it clear, so rows 0 to 430 count.
    stm->ClearTextureLevelPrevious(6);
    EXPECT_EQ(stm->textureTransparentPixels, 512 * 431);
    EXPECT_EQ(m.GetPixel(0, 430), 0);
    EXPECT_EQ(m.GetPixel(0, 431), 255);
    EXPECT_EQ(m.GetPixel(0, 511), 255);
    // The count is set anew, not added to: band 1 ends at row 150, giving 512 * 150.
    stm->ClearTextureLevel(1);
    EXPECT_EQ(stm->textureTransparentPixels, 512 * 150);
    // No rows lie below band 0, so the count is 0 even though band 1 is still clear.
    stm->ClearTextureLevelPrevious(0);
    EXPECT_EQ(stm->textureTransparentPixels, 0);
    EXPECT_EQ(m.GetPixel(0, 78), 255);
    EXPECT_EQ(m.GetPixel(0, 79), 0) << "band 1 stays clear";
}

}  // namespace
}  // namespace quibb
