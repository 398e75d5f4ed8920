#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/MaskTexture.h"
#include "platform/engine/Material.h"
#include "platform/engine/Node.h"
#include "platform/engine/Screen.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlSpriteAlpha.h"

namespace quibb {
namespace {

// Pictures of 200 x 200 pixels on black; draw-list rects have their origin at the bottom left, pictures at the top.
struct Fixture : ::testing::Test {
    Screen screen;
    // Must stay below screen: members are built in the order of declaration, and the camera is
    // built from the screen.
    Camera camera{screen};
    DrawList list;
    Fixture() { screen.SetSize(200, 200); }
    SdlScreenshot::Picture Render() { return SdlScreenshot::RenderList(list, 200, 200, Color::Black(), camera); }
    static bool Near(const uint8_t* p, uint32_t rgb, int tolerance = 30) {
        // Each channel is compared on its own: 0xF5C542 splits into 245, 197 and 66, and with a
        // tolerance of 30 a red of 215 still passes while 214 fails.
        return std::abs(p[0] - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
               std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
               std::abs(p[2] - static_cast<int>(rgb & 0xFF)) <= tolerance;
    }
    // Counts over a half-open box: column x1 and row y1 are left out, so 0, 50, 200, 150 covers
    // the full width and rows 50 to 149.
    static int Count(const SdlScreenshot::Picture& pic, int x0, int y0, int x1, int y1, bool (*pred)(const uint8_t*)) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pred(pic.At(x, y))) ++n;
        return n;
    }
    // Adds an item that shows the whole sprite untinted and returns it for further settings. Only
    // the sprite's address is kept, so a temporary must not be passed.
    DrawItem& Sprite(DrawKind kind, const Sprite& sprite, Rect rect) {
        DrawItem& it = list.items.emplace_back();
        it.kind = kind;
        it.sprite = &sprite;
        it.rect = rect;
        it.source = {0, 0, static_cast<float>(sprite.rect.w), static_cast<float>(sprite.rect.h)};
        it.color = Color::White();
        return it;
    }
};

using SdlRendererDraws = Fixture;

TEST_F(SdlRendererDraws, RoundedGradedPanelsWithABorder) {
    DrawItem& it = list.items.emplace_back();
    it.kind = DrawKind::Panel;
    it.rect = {20, 20, 160, 100};  // picture rows 80..180
    it.color = Color::FromHex(0x34C759);
    it.gradient = true;
    it.gradientBottom = Color::FromHex(0x1E8E34);
    it.cornerRadius = 30;
    it.borderWidth = 6;
    it.borderColor = Color::FromHex(0xF5C542);
    auto pic = Render();
    // The panel starts at row 200 - 20 - 100 = 80 and its border is 6 wide. Row 82 is therefore
    // border, row 90 is the start of the fill, and row 172 is fill just before the lower border
    // begins at 174.
    EXPECT_TRUE(Near(pic.At(100, 82), 0xF5C542)) << "border";
    EXPECT_TRUE(Near(pic.At(100, 90), 0x34C759)) << "top of the fill";
    EXPECT_TRUE(Near(pic.At(100, 172), 0x1E8E34)) << "bottom of the fill";
    // The corner arc is centred at (50, 110) with radius 30; this point lies 28 px away on both
    // axes, about 39.6 px in all, so it is outside the arc although inside the rect.
    EXPECT_TRUE(Near(pic.At(22, 82), 0x000000, 2)) << "the corner is round";
    EXPECT_TRUE(Near(pic.At(100, 60), 0x000000, 2)) << "nothing outside";
}

TEST_F(SdlRendererDraws, SpritesWholeAndRadiallyFilled) {
    const quibb::Sprite coin = ArtCatalog::SpriteFor("coin");
    // Bottom-left origin puts the coin in the picture's upper left quarter, rows 0 to 99, and the
    // die below goes to the lower right quarter.
    Sprite(DrawKind::Image, coin, {0, 100, 100, 100});
    const quibb::Sprite dice = ArtCatalog::SpriteFor("dice_2");
    DrawItem& half = Sprite(DrawKind::Image, dice, {100, 0, 100, 100});
    half.radialFill = true;
    half.fillMethod = FillMethod::Radial360;
    half.fillOrigin = 0;  // from the bottom, clockwise: the left half
    half.fillAmount = 0.5f;
    auto pic = Render();
    EXPECT_GT(pic.At(77, 50)[0], 200) << "gold coin";
    EXPECT_GT(pic.At(77, 50)[1], 130);
    EXPECT_LT(pic.At(77, 50)[2], 120);
    EXPECT_GT(pic.At(125, 170)[0], 180) << "the left half of the die";
    EXPECT_TRUE(Near(pic.At(175, 170), 0x000000, 2)) << "the right half stays empty";
}

// A material's sideways offset scrolls the texture, which repeats: the stripes drawn 200 px wide (their period is
// 50 px) and shifted by a tenth show at every column what the unshifted drawing shows 20 px to the right (to within
// a pixel, as the two are drawn by different paths), wrapping at the edge; whole turns more are the same picture.
TEST_F(SdlRendererDraws, AMaterialsOffsetScrollsTheTextureAroundTheImage) {
    const quibb::Sprite stripes = ArtCatalog::SpriteFor("xp_stripes");
    Sprite(DrawKind::Image, stripes, {0, 100, 200, 50});  // picture rows 50..100
    const auto still = Render();
    // The three offsets differ by whole turns, so all must give the same shift of 0.1 * 200 = 20
    // px.
    for (float offset : {0.1f, 1.1f, -0.9f}) {
        SCOPED_TRACE(offset);
        // The item from the previous pass points to a material that ended with that pass, so it
        // has to go before the next Render.
        list.items.clear();
        Material m;
        m.SetFloat("_UvOffsetX", offset);
        Sprite(DrawKind::Image, stripes, {0, 100, 200, 50}).material = &m;
        const auto shifted = Render();
        int lit = 0, differ = 0;
        // Two rows are left out at each edge of the image, so the neighbour rows y - 1 and y + 1
        // read below stay inside rows 50 to 99.
        for (int y = 52; y < 98; ++y)
            for (int x = 0; x < 200; ++x) {
                const int got = shifted.At(x, y)[0];
                lit += got > 128;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        near = near || std::abs(still.At((x + 20 + dx + 200) % 200, y + dy)[0] - got) <= 60;
                differ += !near;
            }
        // Without this a blank picture could pass for a match; at least a quarter of the 9200
        // sampled pixels must be bright.
        EXPECT_GT(lit, 46 * 200 / 4) << "the stripes are drawn";
        EXPECT_EQ(differ, 0) << "every pixel is the unshifted drawing's 20 px to its right";
        EXPECT_TRUE(Near(shifted.At(100, 40), 0x000000, 2)) << "nothing outside the image";
    }
}

// The upward offset does the same along the height (the slot reels' drums): the machine's picture drawn 100 x 200
// and shifted by a quarter shows at every row what the unshifted drawing shows 50 px higher, wrapping at the edge.
TEST_F(SdlRendererDraws, AMaterialsUpwardOffsetScrollsTheTextureAlongTheHeight) {
    const quibb::Sprite art = ArtCatalog::SpriteFor("slot_machine");
    Sprite(DrawKind::Image, art, {50, 0, 100, 200});  // picture columns 50..150
    const auto still = Render();
    for (float offset : {0.25f, 1.25f, -0.75f}) {
        SCOPED_TRACE(offset);
        list.items.clear();
        Material m;
        m.SetFloat("_UvOffsetY", offset);
        Sprite(DrawKind::Image, art, {50, 0, 100, 200}).material = &m;
        const auto shifted = Render();
        int lit = 0, differ = 0, moved = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 52; x < 148; ++x) {
                const int got = shifted.At(x, y)[0];
                lit += got > 128;
                moved += std::abs(still.At(x, y)[0] - got) > 60;
                // The seam, where the two pieces meet, may blend its one row.
                if (y == 50) continue;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        near = near || std::abs(still.At(x + dx, (y - 50 + dy + 200) % 200)[0] - got) <= 60;
                differ += !near;
            }
        EXPECT_GT(lit, 96 * 200 / 6) << "the picture is drawn";
        EXPECT_GT(moved, 96 * 200 / 20) << "and moved";
        // (the outline's smoothing may differ at a pixel or two, as the two are drawn by different paths)
        EXPECT_LE(differ, 2) << "every pixel is the unshifted drawing's 50 px above it";
        EXPECT_TRUE(Near(shifted.At(20, 100), 0x000000, 2)) << "nothing outside the image";
    }
}

TEST_F(SdlRendererDraws, RichTextWithColoursAndInlineSprites) {
    const std::string text = "Hi <color=#FF0000>RED</color> <sprite=2>";
    DrawItem& it = list.items.emplace_back();
    it.kind = DrawKind::Text;
    it.text = &text;
    it.rect = {0, 50, 200, 100};
    it.fontSize = 40;
    it.bold = true;
    it.color = Color::White();
    auto pic = Render();
    auto white = [](const uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
    auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
    // The green channel keeps gold and red apart: red needs it below 60, gold above 140, so no
    // pixel counts as both.
    auto gold = [](const uint8_t* p) { return p[0] > 200 && p[1] > 140 && p[2] < 110; };
    EXPECT_GT(Count(pic, 0, 50, 200, 150, white), 100);
    EXPECT_GT(Count(pic, 0, 50, 200, 150, red), 100);
    EXPECT_GT(Count(pic, 0, 50, 200, 150, gold), 100) << "the coin sprite";
    EXPECT_EQ(Count(pic, 0, 0, 200, 40, white), 0) << "centred in its box";
}

TEST_F(SdlRendererDraws, AScratchForegroundOnlyWhereItsMaskIsAboveZero) {
    Node card("Card");
    auto mask = MaskTexture::Create(64, 64, 255);
    mask->Fill(IntRect{0, 0, 32, 64}, 0);  // the left half scratched off
    Material material;
    material.SetTexture("_MaskTex", mask);
    const quibb::Sprite foil = ArtCatalog::SpriteFor("scratch_foil");
    DrawItem& it = Sprite(DrawKind::WorldSprite, foil, {0, 0, 200, 200});
    it.node = &card;
    it.material = &material;
    // The 64-wide mask is stretched over 200 px, so picture column 40 falls on mask column 12, in
    // the cleared half, and column 160 on mask column 51, still covered.
    auto pic = Render();
    EXPECT_TRUE(Near(pic.At(40, 20), 0x000000, 2)) << "scratched: the background shows";
    EXPECT_TRUE(Near(pic.At(160, 20), 0xC9CED6, 40)) << "the silver foil";

    // Scratching more shows on the next frame (only the changed part is streamed).
    mask->Fill(IntRect{32, 0, 32, 64}, 0);
    pic = Render();
    EXPECT_TRUE(Near(pic.At(160, 20), 0x000000, 2));
}

}  // namespace
}  // namespace quibb

namespace quibb {
namespace {

TEST(SdlSpriteAlpha, ReadsTheArtsAlphaAtNaturalSize) {
    // AlphaAt gives an optional value: a point outside known art is a real 0, while an unknown
    // name gives no value, so the result may be dereferenced only for names that exist.
    SdlSpriteAlpha alpha;
    EXPECT_NEAR(*alpha.AlphaAt("coin", 128, 128), 1.0f, 0.01f) << "the middle of the coin";
    EXPECT_NEAR(*alpha.AlphaAt("coin", 2, 2), 0.0f, 0.01f) << "the corner outside the circle";
    EXPECT_EQ(*alpha.AlphaAt("coin", 999, 5), 0.0f) << "outside the picture";
    EXPECT_FALSE(alpha.AlphaAt("noSuchArt", 1, 1)) << "unknown art counts as opaque";
}

}  // namespace
}  // namespace quibb
