/*
 * Renders the start-up scene without a window and samples the pixels to see that the backdrop and
 * the logo are really drawn, then saves the picture and checks the file's signature.
 * HeadlessBackend drives the engine and its clock, and SdlScreenshot turns the engine's current
 * state into pixels. The shared Localization outlives a single test, so it is shut down at both
 * ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "core/StartupScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/text/Localization.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace quibb {
namespace {

// Adds up the differences of red, green and blue, from 0 for equal to 765 for black against white.
// A limit of 24 thus allows about 8 per channel.
int Distance(const uint8_t* p, uint32_t rgb) {
    return std::abs(p[0] - static_cast<int>((rgb >> 16) & 0xFF)) +
           std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xFF)) + std::abs(p[2] - static_cast<int>(rgb & 0xFF));
}

TEST(BootScreenshot, ShowsTheLogoOnTheBackdropGradient) {
    test::QuietLog quiet;
    Localization::Shared().Shutdown();
    test::TempFolder folder("quibb-boot-shot");
    const auto file = folder / "boot.png";
    {
        HeadlessBackend backend;
        Engine& engine = backend.GetEngine();
        engine.GetScreen().SetSize(540, 960);
        engine.Scenes().Register(0, "Boot", [](Node& root) { StartupScene::Build(root); });
        engine.Scenes().Register(1, "Main", [](Node&) {});
        engine.Scenes().LoadScene(0);
        backend.Advance(0.6);

        const SdlScreenshot::Picture pic = SdlScreenshot::Render(engine);
        // An ASSERT, because the fixed coordinates below are only valid in a picture of this size.
        ASSERT_EQ(pic.width, 540);
        ASSERT_EQ(pic.height, 960);
        // The backdrop: #1B1140 at the top, #3A1C71 at the bottom.
        EXPECT_LT(Distance(pic.At(270, 2), 0x1B1140), 24);
        EXPECT_LT(Distance(pic.At(270, 957), 0x3A1C71), 24);
        // The logo in the middle: bright gold pixels, many colours.
        int gold = 0;
        std::set<uint32_t> colours;
        for (int y = 300; y < 600; ++y)
            for (int x = 0; x < 540; ++x) {
                const uint8_t* p = pic.At(x, y);
                // Packs the three channels into one number, so the set counts distinct colours.
                colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
                // The backdrop's red is only 0x3A, or 58, at its strongest, so the gradient alone
                // cannot reach the 220 asked for here.
                if (p[0] > 220 && p[1] > 150 && p[2] < 120) ++gold;
            }
        EXPECT_GT(gold, 5000) << "the gold letters are missing";
        EXPECT_GT(colours.size(), 500u) << "a flat picture";

        SdlScreenshot::Save(pic, file.string());
        backend.Shutdown();
    }
    std::ifstream in(file, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with one non-text byte before the letters, hence the offset of 1. If the
    // file is missing, sig stays zero and the check fails.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    Localization::Shared().Shutdown();
}

}  // namespace
}  // namespace quibb
