/*
 * Checks how the desktop options are parsed and how the game area is fitted into a window of a
 * given size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/sdl/SdlDesktop.h"

namespace quibb {
namespace {

TEST(AppOptions, WindowFullscreenAndScreenshot) {
    std::string error;
    auto o = AppOptions::Parse({"--window", "720x1280", "--fullscreen"}, error);
    ASSERT_TRUE(o) << error;
    ASSERT_TRUE(o->window);
    EXPECT_EQ(*o->window, std::make_pair(720, 1280));
    EXPECT_TRUE(o->fullscreen);

    o = AppOptions::Parse({"--headless", "--screenshot=shot.png", "--seconds", "0.6"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshot, "shot.png");
    EXPECT_FALSE(o->window);

    // Each entry pairs arguments that must be refused with text the error must contain. The sizes
    // cover a missing height, a zero, a missing width, a number too large and a negative one.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--window", "720"}, "--window needs a size WxH"},
        {{"--window", "0x100"}, "--window needs a size WxH"},
        {{"--window", "x100"}, "--window needs a size WxH"},
        {{"--window", "99999x100"}, "--window needs a size WxH"},
        {{"--window", "-5x100"}, "--window needs a size WxH"},
        {{"--fullscreen=yes"}, "takes no value"},
        {{"--screenshot", "a.png"}, "--screenshot works with --headless"},
        {{"--headless", "--seconds", "1", "--screenshot="}, "--screenshot needs a file name"},
    };
    for (const auto& [args, message] : bad) {
        EXPECT_FALSE(AppOptions::Parse(args, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    }
}

TEST(SdlDesktop, TheGameAreaIsTheLargestCentred9By16Box) {
    struct Case {
        int w, h;
        IntRect area;
    };
    // The tighter side sets the scale: at 1280x1024 the height gives a width of 1024 * 9 / 16 =
    // 576, leaving (1280 - 576) / 2 = 352 on the left. At 540x2000 the width decides, so the bars
    // are (2000 - 960) / 2 = 520 high. A 0x0 window still yields a 1x1 area.
    for (const Case& c : {Case{540, 960, {0, 0, 540, 960}}, Case{1280, 1024, {352, 0, 576, 1024}},
                          Case{540, 2000, {0, 520, 540, 960}}, Case{0, 0, {0, 0, 1, 1}}})
        EXPECT_EQ(SdlDesktop::GameArea(c.w, c.h), c.area) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace quibb
