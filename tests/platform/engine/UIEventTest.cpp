#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/BlockLayer.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Label.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/SpriteAlphaSource.h"
#include "platform/engine/TextInput.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/ToggleGroup.h"
#include "platform/engine/UISystem.h"

namespace quibb {
namespace {

constexpr float Frame = 1.0f / 60;
// The middle of the screen in pixels, which is also where a centre-anchored node with no offset
// lies.
constexpr Vec2 Centre{540, 960};

struct UIEventTest : ::testing::Test {
    Engine engine;
    Node* canvas = nullptr;

    // The canvas is made in the constructor body, when the engine it is added to already exists.
    UIEventTest() { canvas = &MakeCanvas("Canvas", "Default", 0); }

    Node& MakeCanvas(const std::string& name, const std::string& layer, int order) {
        Node& n = engine.SceneRoot().AddChild<Node>(name);
        Canvas& c = n.AddCanvas();
        c.SetSortingLayer(layer);
        c.SetSortingOrder(order);
        return n;
    }
    // A button with its face (an image) and a label, at a place in the canvas.
    Button& MakeButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size = {300, 120}) {
        auto& b = parent.AddChild<Button>(name);
        b.SetAnchoredPosition(pos);
        b.SetSizeDelta(size);
        auto& face = b.AddChild<Image>(name + ".face");
        // Anchors at both corners with a zero size delta stretch the face over the whole button.
        // The face is what rays hit, since labels let them through, so the tappable area equals
        // the size passed in.
        face.SetAnchorMin({0, 0});
        face.SetAnchorMax({1, 1});
        face.SetSizeDelta({0, 0});
        b.SetTargetGraphic(&face);
        b.AddChild<Label>(name + ".label", "OK");
        return b;
    }
    // The event is only queued here; the Step delivers it, so its effects are visible once this
    // returns.
    void Press(Vec2 p) {
        engine.GetInput().QueuePointerDown(p);
        engine.Step(Frame);
    }
    void MoveTo(Vec2 p) {
        engine.GetInput().QueuePointerMove(p);
        engine.Step(Frame);
    }
    void Release(Vec2 p) {
        engine.GetInput().QueuePointerUp(p);
        engine.Step(Frame);
    }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    // Down and up go into separate frames, so each call is one complete key stroke.
    void PressKey(Key k) {
        engine.GetInput().QueueKeyDown(k);
        engine.Step(Frame);
        engine.GetInput().QueueKeyUp(k);
        engine.Step(Frame);
    }
    // Turns an offset from the canvas centre into a screen point. It fits nodes that keep centre
    // anchors; y grows upwards.
    static Vec2 Screen(Vec2 anchored) { return Centre + anchored; }
};

TEST_F(UIEventTest, RaysHitInDrawOrderTopmostFirst) {
    auto& low = canvas->AddChild<Image>("low");
    low.SetSizeDelta({400, 400});
    low.SetLayer(5);
    // The sorting layer is compared before the order: this canvas has order 0 and still lies above
    // the menu canvas with order 3.
    Node& top = MakeCanvas("Dim", "AdLoader", 0);
    auto& dim = top.AddChild<Image>("dim IGNORE");
    dim.SetSizeDelta({300, 300});
    dim.SetLayer(9);
    Node& menu = MakeCanvas("Menu", "MainMenu", 3);
    menu.AddChild<Image>("menu");
    menu.AddChild<Label>("text", "no rays");  // labels let rays through
    auto& passive = menu.AddChild<Image>("passive");
    passive.SetRaycastTarget(false);
    Node& deaf = MakeCanvas("Deaf", "AdLoader", 5);
    deaf.GetCanvas()->SetReceivesRays(false);  // drawn above, but not a ray receiver
    deaf.AddChild<Image>("deaf");
    Node& open = canvas->AddChild<Node>("open");
    open.AddCanvasGroup().SetBlocksRaycasts(false);
    open.AddChild<Image>("through");

    const std::vector<UIHit> hits = engine.UI().RaycastAll(Centre);
    std::vector<std::string> names;
    for (const UIHit& h : hits) names.push_back(h.name);
    EXPECT_EQ(names, (std::vector<std::string>{"dim IGNORE", "menu", "low"}));
    EXPECT_EQ(hits[0].layer, 9);
    EXPECT_EQ(hits[2].layer, 5);
    EXPECT_EQ(hits[0].node, &dim);

    // The same order as drawing, reversed.
    std::vector<const Node*> drawn;
    // The draw list runs from bottom to top. Inserting at the front reverses it, and keeping only
    // the nodes that were hit makes it comparable with the ray result.
    for (const DrawItem& i : engine.UI().BuildDrawList().items)
        for (const UIHit& h : hits)
            if (i.node == h.node) drawn.insert(drawn.begin(), i.node);
    ASSERT_EQ(drawn.size(), hits.size());
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(drawn[i], hits[i].node);

    // At 180 from the centre the dim image, 150 to each side, is already left behind, while low
    // reaches 200. At 250 that one is passed too.
    EXPECT_TRUE(engine.UI().IsPointerOverGameObject(Screen({180, 0})));   // only "low" reaches there
    EXPECT_FALSE(engine.UI().IsPointerOverGameObject(Screen({250, 0})));  // nothing
    top.GetCanvas()->SetEnabled(false);
    EXPECT_EQ(engine.UI().RaycastAll(Centre).front().name, "menu");
}

TEST_F(UIEventTest, AButtonClicksOnReleaseOverItself) {
    Button& b = MakeButton(*canvas, "buy", {0, 0});
    int clicks = 0;
    b.OnClick().AddListener([&] { ++clicks; });

    Press(Centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b.IsPressed());
    // The ray strikes the face image, but the press belongs to the button above it in the tree.
    EXPECT_EQ(engine.UI().PressedNode(), &b);
    // The button is 300 by 120, so it reaches 150 sideways and 60 up; an offset of 100 and 30
    // stays inside.
    Release(Centre + Vec2{100, 30});  // still on the button
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.IsPressed());

    // Released off the button: no click.
    Press(Centre);
    // The pointer is moved in a frame of its own before the release, as a real finger would be.
    MoveTo(Centre + Vec2{0, 400});
    Release(Centre + Vec2{0, 400});
    EXPECT_EQ(clicks, 1);

    // Pressed elsewhere and released on it: no click either.
    Press(Centre + Vec2{0, 400});
    MoveTo(Centre);
    Release(Centre);
    EXPECT_EQ(clicks, 1);

    // A cancelled touch never clicks.
    Press(Centre);
    engine.GetInput().QueuePointerCancel();
    engine.Step(Frame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventTest, NonInteractableButtonsSwallowTapsWithoutClicking) {
    Button& b = MakeButton(*canvas, "buy", {0, 0});
    auto& behind = canvas->AddChild<Button>("behind");  // drawn below the button
    // Later siblings are drawn on top. Without this the larger button would cover the one under
    // test and take its taps.
    behind.SetAsFirstSibling();
    behind.SetSizeDelta({1000, 1000});
    behind.AddChild<Image>("behind.face").SetSizeDelta({1000, 1000});
    int clicks = 0, behindClicks = 0;
    b.OnClick().AddListener([&] { ++clicks; });
    behind.OnClick().AddListener([&] { ++behindClicks; });

    b.SetInteractable(false);
    Tap(Centre);
    EXPECT_EQ(clicks, 0);
    // The disabled button still stops the ray, so the tap does not fall through to the button
    // behind.
    EXPECT_EQ(behindClicks, 0);
    EXPECT_TRUE(engine.UI().IsPointerOverGameObject(Centre));

    b.SetInteractable(true);
    // The flag sits on the canvas and not on the button, which shows that a group switches off the
    // widgets below it.
    canvas->AddCanvasGroup().SetInteractable(false);
    Tap(Centre);
    EXPECT_EQ(clicks, 0);

    // Game code raises the click itself whatever the flags.
    b.Click();
    EXPECT_EQ(clicks, 1);
    canvas->GetCanvasGroup()->SetInteractable(true);
    Tap(Centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIEventTest, ListenersCanBeReplacedClearedAndChangedWhileRunning) {
    Button& b = MakeButton(*canvas, "b", {0, 0});
    std::vector<std::string> log;
    b.OnClick().AddListener([&] { log.push_back("first"); });
    b.OnClick().AddListener([&] { log.push_back("second"); });
    b.OnClick().ReplaceListeners([&] {
        // The listener replaces itself while it runs and then goes on using its captures, so the
        // event has to keep the running function alive until it returns.
        log.push_back("only");
        // Rebinding from inside a click, as screens do: applies from the next click.
        b.OnClick().ReplaceListeners([&] { log.push_back("rebound"); });
        b.OnClick().AddListener([&] { log.push_back("extra"); });
    });
    Tap(Centre);
    EXPECT_EQ(log, (std::vector<std::string>{"only"}));
    b.Click();
    EXPECT_EQ(log, (std::vector<std::string>{"only", "rebound", "extra"}));
    b.OnClick().RemoveAllListeners();
    Tap(Centre);
    EXPECT_EQ(log.size(), 3u);

    // A listener that destroys its own button: the next listener still runs, nothing dangles.
    b.OnClick().AddListener([&] { b.Destroy(); });
    b.OnClick().AddListener([&] { log.push_back("after destroy"); });
    Tap(Centre);
    EXPECT_EQ(log.back(), "after destroy");
    engine.Step(Frame);
    EXPECT_FALSE(engine.UI().IsPointerOverGameObject(Centre));
}

// Counts pointer clicks from a component on the same node as a button. The counter belongs to the
// test, which must keep it alive while clicks can arrive.
struct ClickSound : Behaviour, PointerClickHandler {
    int* count;
    explicit ClickSound(int* c) : count(c) {}
    void OnPointerClick(const PointerEventData&) override { ++*count; }
};

TEST_F(UIEventTest, ClickHandlersOnTheButtonsNodeHearTheClick) {
    Button& b = MakeButton(*canvas, "b", {0, 0});
    int sounds = 0, clicks = 0;
    b.AddComponent<ClickSound>(&sounds);
    b.OnClick().AddListener([&] { ++clicks; });
    // 50 above the centre is still on the button, which reaches 60.
    Tap(Centre + Vec2{0, 50});
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(clicks, 1);
    b.Click();  // a raised click is not a pointer click
    EXPECT_EQ(sounds, 1);
}

TEST_F(UIEventTest, TheBlockLayerSwallowsEveryTapFromTheNextEventOn) {
    Button& b = MakeButton(*canvas, "b", {0, 0});
    int clicks = 0;
    b.OnClick().AddListener([&] { ++clicks; });
    Node& top = MakeCanvas("AdLoaderCanvas", "AdLoader", 100);
    auto& block = top.AddChild<BlockLayer>("fullBlockUI");
    EXPECT_FALSE(block.IsOn());

    Tap(Centre);
    EXPECT_EQ(clicks, 1);

    // No step is needed between switching and tapping; the very next event already meets the
    // layer.
    block.SetOn(true);
    Tap(Centre);
    EXPECT_EQ(clicks, 1);
    // The layer was given no size, yet it covers even the corner pixel.
    EXPECT_TRUE(engine.UI().IsPointerOverGameObject(Vec2{1, 1}));  // the whole screen
    EXPECT_EQ(engine.UI().RaycastAll(Centre).front().name, "fullBlockUI");

    // Switched on while a press is held: the release does not click.
    block.SetOn(false);
    Press(Centre);
    // The press began on the button, but the release ray now meets the layer first. Press and
    // release no longer share a target, so no click follows.
    block.SetOn(true);
    Release(Centre);
    EXPECT_EQ(clicks, 1);
    // The layer's canvas has the highest order, so if it drew anything that item would come last
    // in the list.
    EXPECT_TRUE(engine.UI().BuildDrawList().items.back().node != &block);  // it draws nothing

    block.SetOn(false);
    Tap(Centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIEventTest, APressedButtonShrinksAndComesBack) {
    Button& b = MakeButton(*canvas, "b", {0, 0});
    Press(Centre);
    for (int i = 0; i < 6; ++i) engine.Step(Frame);  // 0.1 s
    EXPECT_FLOAT_EQ(b.VisualScale(), 0.95f);
    const Rect pressed = engine.UI().ScreenRectOf(b);
    // The screen rectangle includes the pressed scale: 300 * 0.95 = 285.
    EXPECT_NEAR(pressed.w, 285, 1e-3);
    Release(Centre);
    for (int i = 0; i < 6; ++i) engine.Step(Frame);
    EXPECT_FLOAT_EQ(b.VisualScale(), 1);
}

TEST_F(UIEventTest, PressingAgainBeforeTheButtonIsBackKeepsItsPace) {
    Button& b = MakeButton(*canvas, "b", {0, 0});
    for (int round = 0; round < 3; ++round) {
        Press(Centre);
        for (int i = 0; i < 6; ++i) engine.Step(Frame);
        // An assertion that stops the test, because the check after the release counts from
        // exactly this scale.
        ASSERT_FLOAT_EQ(b.VisualScale(), 0.95f);
        Release(Centre);  // pressed again in the next round while still on its way back
        // Back up at 0.05 per 0.08 s: one frame later it stands at 0.95 + 0.05 / 0.08 / 60.
        EXPECT_NEAR(b.VisualScale(), 0.960417f, 1e-4) << "round " << round;
    }
}

TEST_F(UIEventTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto& group = canvas->AddChild<ToggleGroup>("group");
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        auto& t = canvas->AddChild<Toggle>("t" + std::to_string(i));
        // Toggles of 150 set 200 apart leave gaps, so each tap hits just one.
        t.SetAnchoredPosition({0, 200.0f * i});
        t.SetSizeDelta({150, 150});
        t.AddChild<Image>("bg").SetSizeDelta({150, 150});
        auto& check = t.AddChild<Image>("check");
        t.SetCheckmark(&check);
        // The index is captured by value because the loop variable is gone by the time the
        // listener runs.
        t.OnValueChanged().AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    Tap(Centre);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[0]->Checkmark()->Enabled());
    EXPECT_FALSE(toggles[1]->Checkmark()->Enabled());
    Tap(Centre);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-"}));

    log.clear();
    for (Toggle* t : toggles) t->SetGroup(&group);
    Tap(Centre);
    Tap(Screen({0, 200}));
    // The group turns the old toggle off before the new one reports on, hence 0- ahead of 1+.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
    Tap(Screen({0, 200}));  // the last one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    group.SetAllowSwitchOff(true);
    Tap(Screen({0, 200}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UIEventTest, AScrollViewDragsWithInertiaAndCancelsTheButtonUnderTheFinger) {
    auto& sv = canvas->AddChild<ScrollView>("list");
    sv.SetSizeDelta({800, 1000});
    sv.SetHorizontal(false);
    Node& content = *sv.Content();
    content.SetSizeDelta({0, 3000});
    Button& item = MakeButton(content, "item", {0, -150}, {600, 200});
    // Anchors the item to the top edge of the content, so its centre lies 150 below that edge and
    // scrolls along with it.
    item.SetAnchors({0.5f, 1}, {0.5f, 1});
    int clicks = 0;
    item.OnClick().AddListener([&] { ++clicks; });
    std::vector<Vec2> reported;
    sv.OnValueChanged().AddListener([&](Vec2 p) { reported.push_back(p); });
    // The first frame reports the initial position. The list is cleared afterwards so that later
    // entries come from scrolling.
    engine.Step(Frame);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 1, 1e-4);  // at the top
    reported.clear();

    // The view is 1000 high, so its top edge is 500 above the centre, and the item's centre is 150
    // below that.
    const Vec2 onItem = Screen({0, 500 - 150});
    Press(onItem);
    EXPECT_TRUE(item.IsPressed());
    for (int i = 1; i <= 10; ++i) MoveTo(onItem + Vec2{0, 40.0f * i});
    EXPECT_FALSE(item.IsPressed());
    EXPECT_TRUE(sv.IsDragging());
    // The content follows the finger from where the drag began (10 pixels in).
    EXPECT_NEAR(content.AnchoredPosition().y, 400 - 40, 1);
    Release(onItem + Vec2{0, 400});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(sv.IsDragging());
    // 40 pixels per frame at 60 frames a second is about 2400 pixels per second, well above the
    // limit checked here.
    EXPECT_GT(sv.Velocity().y, 1000);
    const float atRelease = content.AnchoredPosition().y;
    for (int i = 0; i < 30; ++i) engine.Step(Frame);
    EXPECT_GT(content.AnchoredPosition().y, atRelease + 100);  // it coasts on
    EXPECT_LT(sv.Velocity().y, 1000);
    ASSERT_FALSE(reported.empty());
    EXPECT_LT(reported.back().y, 1);

    // A tap that stops the coasting list does not scroll it.
    Press(onItem);
    EXPECT_EQ(sv.Velocity(), (Vec2{0, 0}));
    Release(onItem);

    sv.SetNormalizedPosition({0, 0});
    // The content overhangs the view by 3000 - 1000 = 2000. Position 1 is the top and 0 the
    // bottom, so 0 puts the content at 2000, and 0.93 puts it at 0.07 * 2000 = 140.
    EXPECT_NEAR(content.AnchoredPosition().y, 2000, 1e-2);
    EXPECT_NEAR(sv.NormalizedPosition().y, 0, 1e-4);
    sv.SetVerticalNormalizedPosition(0.93f);
    EXPECT_NEAR(content.AnchoredPosition().y, 140, 1e-2);
}

TEST_F(UIEventTest, AScrollViewSpringsBackPastItsEdgeAndIgnoresDragsWhenDisabled) {
    auto& sv = canvas->AddChild<ScrollView>("list");
    sv.SetSizeDelta({800, 1000});
    sv.Content()->SetSizeDelta({0, 3000});
    Press(Centre);
    for (int i = 1; i <= 5; ++i) MoveTo(Centre + Vec2{0, -100.0f * i});  // pull down past the top
    const float pulled = sv.Content()->AnchoredPosition().y;
    // Negative means the content has been pulled below its resting place at the top.
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -490);  // it resists
    Release(Centre + Vec2{0, -500});
    // One second of frames gives the spring time to bring the content back.
    for (int i = 0; i < 60; ++i) engine.Step(Frame);
    EXPECT_NEAR(sv.Content()->AnchoredPosition().y, 0, 0.5);

    sv.SetEnabled(false);
    Press(Centre);
    MoveTo(Centre + Vec2{0, 300});
    Release(Centre + Vec2{0, 300});
    EXPECT_NEAR(sv.Content()->AnchoredPosition().y, 0, 0.5);
}

// The mouse wheel moves the scroll view under the pointer by its sensitivity a notch (a turn towards the user shows
// what lies below), stops at the content's edges, and leaves a disabled view and the rest of the screen alone.
TEST_F(UIEventTest, TheMouseWheelScrollsTheScrollViewUnderThePointerWithinItsEdges) {
    auto& sv = canvas->AddChild<ScrollView>("list");
    sv.SetSizeDelta({800, 1000});
    sv.SetHorizontal(false);
    sv.Content()->SetSizeDelta({0, 3000});
    MakeButton(*sv.Content(), "item", {0, -150}, {600, 200}).SetAnchors({0.5f, 1}, {0.5f, 1});
    engine.Step(Frame);
    auto wheel = [&](Vec2 at, float notches) {
        engine.GetInput().QueuePointerMove(at);
        engine.GetInput().QueueScroll({0, notches});
        engine.Step(Frame);
        return sv.Content()->AnchoredPosition().y;
    };
    const float step = sv.ScrollSensitivity();
    struct Case {
        Vec2 at;
        float notches;
        float y;  // the content's position after the turn
    };
    const std::vector<Case> cases = {
        {Centre, -2, 2 * step},                  // towards the user: the content moves up
        {Screen({0, 500 - 150}), -1, 3 * step},  // over an item of the content too
        {Centre, 1.5f, 1.5f * step},             // away: back down, fractions of a notch as they come
        {Screen({0, 700}), -5, 1.5f * step},     // beside the view: nothing
        {Centre, -40, 2000},                     // never past the bottom edge
        {Centre, 40, 0},                         // nor the top
    };
    for (const Case& c : cases) EXPECT_NEAR(wheel(c.at, c.notches), c.y, 1e-2) << c.notches;
    EXPECT_EQ(sv.Velocity(), (Vec2{0, 0}));
    // Two turns queued before a frame add up in it.
    engine.GetInput().QueueScroll({0, -1});
    engine.GetInput().QueueScroll({0, -1});
    engine.Step(Frame);
    EXPECT_NEAR(sv.Content()->AnchoredPosition().y, 2 * step, 1e-2);
    EXPECT_EQ(engine.GetInput().ScrollDelta(), (Vec2{0, -2}));
    engine.Step(Frame);
    EXPECT_EQ(engine.GetInput().ScrollDelta(), (Vec2{0, 0})) << "a frame's turn is gone the frame after";
    sv.SetEnabled(false);
    EXPECT_NEAR(wheel(Centre, -1), 2 * step, 1e-2);
}

TEST_F(UIEventTest, ATextInputTakesTypedTextWhileFocused) {
    auto& input = canvas->AddChild<TextInput>("name");
    input.SetSizeDelta({600, 100});
    input.SetCharacterLimit(5);
    input.SetPlaceholder("Your name");
    std::vector<std::string> changes, ends;
    input.OnValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    input.OnEndEdit().AddListener([&](const std::string& t) { ends.push_back(t); });
    EXPECT_TRUE(input.PlaceholderLabel()->ActiveSelf());

    // Text that arrives without focus is dropped, not saved up: it does not appear once the field
    // gains focus either.
    engine.GetInput().QueueText("ignored");  // not focused yet
    engine.Step(Frame);
    EXPECT_EQ(input.Text(), "");

    Tap(Centre);
    EXPECT_TRUE(input.IsFocused());
    EXPECT_TRUE(input.TextLabel()->CaretVisible());
    // The limit counts characters, not bytes. The three letters take four bytes, the newline is
    // skipped, and < and b fill places four and five, so the rest is cut off.
    engine.GetInput().QueueText("Zo\xC3\xAB\n<b>x");  // "Zoë", a newline, then markup
    engine.Step(Frame);
    EXPECT_EQ(input.Text(), "Zo\xC3\xAB<b");  // five characters, the newline dropped
    EXPECT_FALSE(input.PlaceholderLabel()->ActiveSelf());
    // With markup off, a typed tag shows as plain characters and cannot style the field.
    EXPECT_FALSE(input.TextLabel()->RichText());
    // Removes b, < and the accented letter, one whole character per key stroke.
    for (int i = 0; i < 3; ++i) PressKey(Key::Backspace);
    EXPECT_EQ(input.Text(), "Zo");  // the two-byte letter went whole
    PressKey(Key::Enter);
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Zo"}));
    EXPECT_EQ(changes.front(), "Zo\xC3\xAB<b");
    EXPECT_EQ(changes.back(), "Zo");

    // A tap elsewhere ends the edit too.
    Tap(Centre);
    EXPECT_TRUE(input.IsFocused());
    Tap(Screen({0, 600}));
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ends.size(), 2u);

    // FF never occurs in UTF-8, and C3 needs a continuation byte but is followed by x. Both are
    // dropped and the x is kept.
    input.SetTextWithoutNotify("bad\xFF\xC3x");  // malformed bytes are dropped
    EXPECT_EQ(input.Text(), "badx");
}

// Left half of the texture clear, right half opaque.
struct HalfClear : SpriteAlphaSource {
    // An empty result means there is no pixel data for that texture, which is different from an
    // alpha of 0.
    std::optional<float> AlphaAt(const std::string& texture, int x, int) const override {
        if (texture != "coin") return std::nullopt;
        return x < 50 ? 0.0f : 1.0f;
    }
};

TEST_F(UIEventTest, AlphaThresholdLetsTapsThroughClearPixels) {
    Button& under = MakeButton(*canvas, "under", {0, 0}, {400, 400});
    // Made second, so it is drawn over the larger button and gets the first chance at each tap.
    Button& coin = MakeButton(*canvas, "coin", {0, 0}, {200, 200});
    // The cast holds because MakeButton sets an Image as the target graphic.
    auto* face = static_cast<Image*>(coin.TargetGraphic());
    Sprite s;
    s.texture = "coin";
    s.rect = {0, 0, 100, 100};
    face->SetSprite(s);
    face->SetAlphaHitTestMinimumThreshold(0.7f);
    int underClicks = 0, coinClicks = 0;
    under.OnClick().AddListener([&] { ++underClicks; });
    coin.OnClick().AddListener([&] { ++coinClicks; });

    // Without a pixel source every pixel counts as opaque.
    Tap(Screen({-50, 0}));
    EXPECT_EQ(coinClicks, 1);

    HalfClear alpha;
    engine.UI().SetSpriteAlphaSource(&alpha);
    // The 200 wide face shows a sprite 100 pixels wide. A tap at -50 is 50 from the left edge and
    // lands on pixel 25, which is clear and below the 0.7 threshold, so the button underneath gets
    // it. A tap at +50 lands on pixel 75, which is opaque.
    Tap(Screen({-50, 0}));
    EXPECT_EQ(coinClicks, 1);
    EXPECT_EQ(underClicks, 1);
    Tap(Screen({50, 0}));
    EXPECT_EQ(coinClicks, 2);
    // The UI system lives in the fixture and outlasts the local source, so the pointer is cleared
    // before the source goes out of scope.
    engine.UI().SetSpriteAlphaSource(nullptr);
}

}  // namespace
}  // namespace quibb
