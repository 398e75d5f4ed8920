/*
 * Builds small scenes of canvases, UI parts and world sprites, then checks the flat list that
 * BuildDrawList makes of them: its order, what is left out, and each item's rectangle, colour and
 * clip in screen pixels. The fixture holds the engine, and its helpers add sorted canvases and
 * sprites under the scene root. Scene changes show up only at the next build. BuildDrawList
 * returns a reference to a list that is refilled in place, so items must be checked before
 * building again.
 */
#include "platform/engine/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SortingLayers.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UISystem.h"

namespace quibb {
namespace {

Sprite MakeSprite(std::string texture, int w, int h) {
    Sprite s;
    // The name is copied before the next line moves the string away; swapping the two would take
    // the name from a moved-from string.
    s.name = texture;
    s.texture = std::move(texture);
    s.rect = {0, 0, w, h};
    return s;
}

// GoogleTest makes a new fixture for each test, so no scene or screen size carries over. The
// helpers named Canvas and Sprite hide the types of the same name, which is why the code here
// writes quibb::Canvas and quibb::Sprite.
struct DrawListTest : ::testing::Test {
    Engine engine;

    // Returns the node, not its canvas, so that callers can add children; the canvas is reached
    // through GetCanvas(). On a nested canvas the layer and order given here count only once
    // override sorting is on.
    Node& Canvas(Node& parent, const std::string& name, const std::string& layer, int order) {
        Node& n = parent.AddChild<Node>(name);
        quibb::Canvas& c = n.AddCanvas();
        c.SetSortingLayer(layer);
        c.SetSortingOrder(order);
        return n;
    }
    Node& Canvas(const std::string& name, const std::string& layer, int order) {
        return Canvas(engine.SceneRoot(), name, layer, order);
    }
    SpriteRenderer& Sprite(const std::string& name, const std::string& layer, int order) {
        auto& s = engine.SceneRoot().AddChild<SpriteRenderer>(name);
        s.SetSprite(MakeSprite("tex", 100, 100));
        s.SetSortingLayer(layer);
        s.SetSortingOrder(order);
        return s;
    }
    // Rebuilds the list on each call and copies the names out, so the result stays valid after
    // later builds. Nodes that draw nothing themselves, such as plain canvas nodes, do not appear.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const DrawItem& i : engine.UI().BuildDrawList().items) names.push_back(i.node->Name());
        return names;
    }
};

TEST_F(DrawListTest, OrderIsLayerThenOrderThenTree) {
    LogCapture log;
    Node& menu = Canvas("menu", "MainMenu", 0);
    menu.AddChild<Image>("menu.a");
    // Raised above the dim: its own sorting on the top layer.
    Node& raised = Canvas(menu, "raised", "AdLoader", 2);
    raised.GetCanvas()->SetOverrideSorting(true);
    raised.AddChild<Image>("raised.a");
    menu.AddChild<Image>("menu.b");
    Node& back = Canvas("back", "Default", 5);
    back.AddChild<Image>("back.a");
    // Without override sorting a nested canvas draws with its parent.
    Node& nested = Canvas(back, "nested", "AdLoader", 99);
    nested.AddChild<Image>("nested.a");
    Sprite("card", "Default", 2);
    Sprite("top", "AdLoader", -3);
    Node& first = Canvas("first", "Default", 0);
    first.AddChild<Image>("first.a");
    // An unknown layer is reported once per process: each run of this test (--gtest_repeat) names its own.
    static int run = 0;
    const std::string unknown = "NoSuchLayer" + std::to_string(++run);
    Sprite("odd", unknown, 1);
    Sprite("odd2", unknown, 3);

    // Default holds orders 0, 1, 2, 3 and 5, then come MainMenu and AdLoader, where -3 puts "top"
    // before "raised.a" at 2. The sprites on the unknown layer sort as if on Default, at their own
    // orders 1 and 3.
    EXPECT_EQ(Names(), (std::vector<std::string>{"first.a", "odd", "card", "odd2", "back.a", "nested.a", "menu.a",
                                                 "menu.b", "top", "raised.a"}));
    EXPECT_EQ(log.Count("Unknown sorting layer \"" + unknown + "\""), 1);

    // Lowered again: the raised part sorts with the menu.
    raised.GetCanvas()->SetOverrideSorting(false);
    // "raised.a" is back at its place in the tree, between its two siblings, and its canvas's
    // layer and order 2 no longer matter.
    EXPECT_EQ(Names(), (std::vector<std::string>{"first.a", "odd", "card", "odd2", "back.a", "nested.a", "menu.a",
                                                 "raised.a", "menu.b", "top"}));
    // Two sprites and two builds still give a single report.
    EXPECT_EQ(log.Count("Unknown sorting layer"), 1);
    EXPECT_EQ(SortingLayers::IndexOf("AdLoader"), 2);
}

TEST_F(DrawListTest, HiddenPartsDrawNothingAndGroupsMultiplyAlpha) {
    Node& c = Canvas("c", "Default", 0);
    Node& off = Canvas(c, "off", "Default", 0);
    off.AddChild<Image>("in-disabled-canvas");
    // The image inside is itself enabled and active; the disabled canvas alone removes it.
    off.GetCanvas()->SetEnabled(false);
    c.AddChild<Image>("inactive").SetActive(false);
    c.AddChild<Image>("disabled").SetEnabled(false);
    c.AddChild<Image>("clear").SetColor(Color::Clear());
    Node& faded = c.AddChild<Node>("faded");
    faded.AddCanvasGroup().SetAlpha(0);
    faded.AddChild<Image>("in-faded-group");
    Node& half = c.AddChild<Node>("half");
    half.AddCanvasGroup().SetAlpha(0.5f);
    // The group's 0.5 times the image's own 0.8 gives the alpha of 0.4 expected below.
    half.AddChild<Image>("shown").SetColor(Color{1, 0, 0, 0.8f});
    Button& b = c.AddChild<Button>("button");
    b.AddChild<Image>("disabled-button-face");
    // A button that cannot be pressed still draws its face, but at alpha 0.5, so it is dimmed and
    // not dropped.
    b.SetInteractable(false);

    const DrawList& list = engine.UI().BuildDrawList();
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.items[0].node->Name(), "shown");
    EXPECT_NEAR(list.items[0].color.a, 0.4f, 1e-6);
    // Red stays at 1, so fading changes only the alpha and does not premultiply the colour.
    EXPECT_EQ(list.items[0].color.r, 1.0f);
    EXPECT_NEAR(list.items[1].color.a, 0.5f, 1e-6);
}

TEST_F(DrawListTest, ItemsCarryTheirLookInScreenPixels) {
    engine.GetScreen().SetSize(540, 960);  // half the reference size
    Node& c = Canvas("c", "Default", 0);
    auto& panel = c.AddChild<Panel>("panel");
    // At half scale 640 x 120 becomes 320 x 60, centred on (270, 480); the radius 60 and border 6
    // halve to 30 and 3 in the same way.
    panel.SetSizeDelta({640, 120});
    panel.SetGradient(Color::FromHex(0x34C759), Color::FromHex(0x1E8E34));
    panel.SetCornerRadius(60);
    panel.SetBorderColor(Color::FromHex(0xF5C542));
    panel.SetBorderWidth(6);
    auto& sliced = c.AddChild<Image>("sliced");
    quibb::Sprite frame = MakeSprite("frame", 64, 64);
    frame.border = {20, 20, 20, 20};
    sliced.SetSprite(frame);
    sliced.SetType(ImageType::Sliced);
    // On screen the height is 15 pixels, while the top and bottom borders want 10 each. They
    // shrink to 7.5; left and right keep 10, as the width of 200 has room for both.
    sliced.SetSizeDelta({400, 30});  // too low for both borders: they shrink
    auto& label = c.AddChild<Label>("label", "<b>Play</b>");
    label.SetFontSize(56);
    label.SetOutlineWidth(3);
    auto& fill = c.AddChild<Image>("fill");
    fill.SetSprite(MakeSprite("bar", 200, 20));
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    // A quarter fill cuts the rectangle and the texture area alike: 25 of 100 screen pixels are
    // drawn from 50 of the 200 texture pixels, so the picture is cropped and not squeezed.
    fill.SetFillAmount(0.25f);
    fill.SetSizeDelta({200, 20});
    // Order 1 on the same layer puts the card after the canvas at order 0, hence its place as the
    // fifth item.
    SpriteRenderer& card = Sprite("card", "Default", 1);
    card.SetSprite(MakeSprite("ticket", 200, 100));
    // The 960-pixel screen shows 10 world units from top to bottom, which gives 96 pixels per
    // unit.
    card.SetLocalPosition({1, 0, 0});
    card.GetMaterial().SetFloat("_ShineLocation", 0.5f);

    const DrawList& list = engine.UI().BuildDrawList();
    ASSERT_EQ(list.Size(), 5u);
    const DrawItem& p = list.items[0];
    EXPECT_EQ(p.kind, DrawKind::Panel);
    EXPECT_EQ(p.rect, (Rect{270 - 160, 480 - 30, 320, 60}));
    EXPECT_TRUE(p.gradient);
    EXPECT_EQ(p.gradientBottom, Color::FromHex(0x1E8E34));
    EXPECT_FLOAT_EQ(p.cornerRadius, 30);
    EXPECT_FLOAT_EQ(p.borderWidth, 3);

    const DrawItem& s = list.items[1];
    EXPECT_EQ(s.kind, DrawKind::NineSlice);
    EXPECT_FLOAT_EQ(s.sliceBorder.left, 10);
    EXPECT_FLOAT_EQ(s.sliceBorder.top, 7.5f);
    EXPECT_FLOAT_EQ(s.sliceBorder.bottom, 7.5f);

    const DrawItem& t = list.items[2];
    EXPECT_EQ(t.kind, DrawKind::Text);
    EXPECT_EQ(*t.text, "<b>Play</b>");
    EXPECT_FLOAT_EQ(t.fontSize, 28);
    EXPECT_FLOAT_EQ(t.outlineWidth, 1.5f);

    const DrawItem& f = list.items[3];
    EXPECT_EQ(f.kind, DrawKind::Image);
    EXPECT_EQ(f.rect, (Rect{270 - 50, 480 - 5, 25, 10}));
    EXPECT_EQ(f.source, (Rect{0, 0, 50, 20}));

    const DrawItem& w = list.items[4];
    EXPECT_EQ(w.kind, DrawKind::WorldSprite);
    // 2 x 1 world units at 96 pixels per unit, one unit right of the centre.
    EXPECT_EQ(w.rect, (Rect{270 + 96 - 96, 480 - 48, 192, 96}));
    ASSERT_NE(w.material, nullptr);
    EXPECT_EQ(w.material->GetFloat("_ShineLocation"), 0.5f);
}

TEST_F(DrawListTest, RotationMirroringAndViewportClipping) {
    Node& c = Canvas("c", "Default", 0);
    auto& turned = c.AddChild<Image>("turned");
    turned.SetSizeDelta({200, 100});
    turned.SetLocalEulerAngles({0, 0, 30});
    auto& mirrored = c.AddChild<Image>("mirrored");
    // A negative x scale has to come out as flipX with rotation 0, not as a half turn.
    mirrored.SetLocalScale({-1, 1, 1});
    auto& viewport = c.AddChild<RectMask>("viewport");
    viewport.SetSizeDelta({400, 400});
    auto& inside = viewport.AddChild<Image>("inside");
    inside.SetAnchoredPosition({150, 0});
    auto& outside = viewport.AddChild<Image>("outside");
    // 500 units from the centre is far beyond the mask's half height of 200, so the item is
    // dropped altogether and not merely marked as clipped.
    outside.SetAnchoredPosition({0, 500});
    SpriteRenderer& offscreen = Sprite("offscreen", "Default", 0);
    // The default camera sees about 2.8 units to either side, so a sprite at x = 50 is culled.
    offscreen.SetLocalPosition({50, 0, 0});

    const DrawList& list = engine.UI().BuildDrawList();
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_NEAR(list.items[0].rotation, 30, 1e-3);
    EXPECT_NEAR(list.items[0].rect.w, 200, 1e-3);
    // The rectangle is the one before turning: 540 - 100 = 440, with the full width of 200. The
    // angle travels separately in rotation.
    EXPECT_NEAR(list.items[0].rect.x, 440, 1e-3);
    EXPECT_TRUE(list.items[1].flipX);
    EXPECT_NEAR(list.items[1].rotation, 0, 1e-3);
    EXPECT_EQ(list.items[2].node, &inside);
    EXPECT_TRUE(list.items[2].clipped);
    // The screen is 1080 x 1920 here, so the 400 x 400 mask starts at 540 - 200 = 340 and 960 -
    // 200 = 760.
    EXPECT_EQ(list.items[2].clip, (Rect{340, 760, 400, 400}));
}

TEST_F(DrawListTest, TheListIsRefilledInPlace) {
    Node& c = Canvas("c", "Default", 0);
    for (int i = 0; i < 50; ++i) c.AddChild<Image>(std::to_string(i));
    const DrawList& first = engine.UI().BuildDrawList();
    const DrawItem* storage = first.items.data();
    // One item fewer than before fits the storage already there, so a changed data pointer would
    // mean that the list was allocated anew.
    c.Children()[0]->SetActive(false);
    const DrawList& second = engine.UI().BuildDrawList();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Size(), 49u);
    EXPECT_EQ(second.items.data(), storage);
}

}  // namespace
}  // namespace quibb
