// The start menus' selector tiles: their looks and the chest picture's delayed swap.
#include <gtest/gtest.h>

#include "minigames/common/SelectorTiles.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"

namespace quibb {
namespace {

struct ChestTile {
    Engine engine;
    Node root;
    MenuCaseSelector& tile = root.AddComponent<MenuCaseSelector>();
    Image& chest = root.AddChild<Image>("Chest");
    ChestTile() { tile.chestImg = &chest; }
    // Steps of 1 ms are fine enough to tell the two sides of a swap due at 52.5 ms, which the
    // tests check at 50 and 55 ms.
    void Step(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 1000 + 0.5f); i < n; ++i) tile.Step(0.001f);
    }
};

TEST(SelectorTiles, TheChestPictureSwapsAfterItsShareOfTheTimeAndInstantlyWhenInstant) {
    ChestTile t;
    t.tile.Select(true);
    EXPECT_TRUE(t.tile.chestShowsSelected) << "instant: no delay";
    t.tile.UnSelect(false);
    t.Step(0.050f);
    EXPECT_TRUE(t.tile.chestShowsSelected);
    t.Step(0.005f);
    EXPECT_FALSE(t.tile.chestShowsSelected) << "0.15 x 0.35 s after the unselect";
    t.tile.Select(false);
    t.Step(0.295f);
    EXPECT_FALSE(t.tile.chestShowsSelected);
    t.Step(0.005f);
    EXPECT_TRUE(t.tile.chestShowsSelected) << "0.85 x 0.35 s after the select";
    // The select has now run for 0.4 s, longer than its 0.35 s, so the picture has its full scale.
    t.Step(0.1f);
    EXPECT_FLOAT_EQ(t.chest.LocalScale().x, 1.25f);
}

TEST(SelectorTiles, ANewSelectOrUnselectCancelsThePendingSwap) {
    ChestTile t;
    t.tile.UnSelect(true);
    t.tile.Select(false);
    t.Step(0.1f);
    // This comes before the select's swap is due. If both swaps stayed pending, the unselect's
    // would run first, 0.0525 s from here, and the older one would then leave the selected picture
    // on an unselected tile.
    t.tile.UnSelect(false);
    t.Step(1.0f);
    EXPECT_FALSE(t.tile.chestShowsSelected) << "the select's swap, due at 0.2975 s, never comes";
    EXPECT_FALSE(t.tile.selected);
}

}  // namespace
}  // namespace quibb
