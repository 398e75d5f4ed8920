// Rays reuse the last collection of the scene while nothing it was made from has changed. Every kind of change
// that can move, hide, reorder or let rays through a graphic must be seen: after each one the kept answer must be
// what a system that has never collected answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UISystem.h"

namespace quibb {
namespace {

constexpr Vec2 Centre{540, 960};
// Inside both images, off their centres.
constexpr Vec2 Probe{600, 960};

// Hits are reduced to names in the order given, topmost first, so a comparison catches a changed
// order as well as a missing graphic.
std::vector<std::string> Names(const std::vector<UIHit>& hits) {
    std::vector<std::string> out;
    for (const UIHit& h : hits) out.push_back(h.name);
    return out;
}

// Two canvases of the same order, so the later one in the tree is drawn above; the upper one holds "top" over the
// centre, the lower one "bottom" there too.
struct RayCacheScene {
    Engine engine;
    Node* lowerCanvas = nullptr;
    Node* upperCanvas = nullptr;
    Image* bottom = nullptr;
    Image* top = nullptr;
    Node* group = nullptr;

    RayCacheScene() {
        lowerCanvas = &engine.SceneRoot().AddChild<Node>("Lower");
        lowerCanvas->AddCanvas();
        upperCanvas = &engine.SceneRoot().AddChild<Node>("Upper");
        upperCanvas->AddCanvas();
        bottom = &lowerCanvas->AddChild<Image>("bottom");
        bottom->SetSizeDelta({400, 400});
        group = &upperCanvas->AddChild<Node>("group");
        group->AddCanvasGroup();
        // Stretched anchors with no extra size make the group fill its canvas, so "top" is centred
        // on the same point as "bottom".
        group->SetAnchors({0, 0}, {1, 1});
        group->SetSizeDelta({0, 0});
        top = &group->AddChild<Image>("top");
        top->SetSizeDelta({200, 200});
    }

    // Asks the engine's own UISystem, which carries its collection over from one call to the next.
    std::vector<std::string> Kept(Vec2 p) { return Names(engine.UI().RaycastAll(p)); }
    std::vector<std::string> Fresh(Vec2 p) {
        // A system built for this one call has no earlier collection to reuse, so it must read the
        // scene as it is now.
        UISystem fresh(engine);
        return Names(fresh.RaycastAll(p));
    }
};

TEST(RayCache, AStillSceneIsCollectedOnceForAnyNumberOfRaysAndItsDrawingServesThem) {
    RayCacheScene s;
    UISystem& ui = s.engine.UI();
    ui.BuildDrawList();
    // Read after the drawing, so that the drawing's own collection is already counted and any
    // further one shows up as a difference.
    const uint64_t before = ui.Collections();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.Kept(Centre), (std::vector<std::string>{"top", "bottom"}));
        EXPECT_TRUE(ui.IsPointerOverGameObject(Centre));
    }
    // A frame in which nothing changes must not cost a new collection either.
    s.engine.Step(1.0f / 60);
    EXPECT_EQ(s.Kept(Centre), (std::vector<std::string>{"top", "bottom"}));
    EXPECT_EQ(ui.Collections(), before) << "nothing changed since the drawing's collection";

    // Writing a value a node already has is no change.
    s.top->SetAnchoredPosition(s.top->AnchoredPosition());
    s.top->SetEnabled(true);
    s.group->GetCanvasGroup()->SetAlpha(1);
    EXPECT_EQ(s.Kept(Centre), (std::vector<std::string>{"top", "bottom"}));
    EXPECT_EQ(ui.Collections(), before);
}

TEST(RayCache, EveryChangeARayDependsOnIsSeenAtOnce) {
    struct Case {
        const char* what;
        std::function<void(RayCacheScene&)> change;
        // Off-centre by default, because an image that only shrinks about its centre would still
        // be hit there.
        Vec2 at = Probe;
    };
    const Case cases[] = {
        {"anchored position",
         [](RayCacheScene& s) {
             s.top->SetAnchoredPosition({1000, 0});
         }},
        {"size",
         [](RayCacheScene& s) {
             // At 20 wide, the image reaches only 10 to each side of its centre and no longer
             // covers the probe.
             s.top->SetSizeDelta({20, 20});
         }},
        {"anchors",
         [](RayCacheScene& s) {
             s.top->SetAnchors({0, 0}, {0, 0});
         }},
        {"pivot",
         [](RayCacheScene& s) {
             // A pivot of 3 lies outside the rect: at 200 wide, the image runs from 600 to 400
             // left of its anchor point.
             s.top->SetPivot({3, 3});
         }},
        {"whole rect",
         [](RayCacheScene& s) {
             s.top->SetRect({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
         }},
        {"scale",
         [](RayCacheScene& s) {
             // The scale of the group reaches its child: 200 x 0.01 leaves "top" 2 wide.
             s.group->SetLocalScale({0.01f, 0.01f, 1});
         }},
        {"rotation",
         [](RayCacheScene& s) {
             // A quarter turn about y sets the group edge-on to the viewer, so its image covers no
             // width on the screen.
             s.group->SetLocalEulerAngles({0, 90, 0});
         }},
        {"active flag", [](RayCacheScene& s) { s.group->SetActive(false); }},
        {"destruction", [](RayCacheScene& s) { s.top->Destroy(); }},
        {"move in the tree", [](RayCacheScene& s) { s.bottom->SetParent(*s.group); }},
        {"sibling order", [](RayCacheScene& s) { s.upperCanvas->SetAsFirstSibling(); }},
        {"a new graphic",
         [](RayCacheScene& s) {
             // The new image covers the probe too, so the answer gains a name instead of losing
             // one.
             s.lowerCanvas->AddChild<Image>("new").SetSizeDelta({500, 500});
         }},
        {"graphic enabled", [](RayCacheScene& s) { s.top->SetEnabled(false); }},
        {"ray target", [](RayCacheScene& s) { s.top->SetRaycastTarget(false); }},
        {"canvas enabled", [](RayCacheScene& s) { s.upperCanvas->GetCanvas()->SetEnabled(false); }},
        {"canvas takes rays", [](RayCacheScene& s) { s.upperCanvas->GetCanvas()->SetReceivesRays(false); }},
        {"canvas order", [](RayCacheScene& s) { s.upperCanvas->GetCanvas()->SetSortingOrder(-1); }},
        {"nested canvas sorting",
         [](RayCacheScene& s) {
             // The order of -5 counts once overriding is on, and it takes the group below the
             // Lower canvas, so "bottom" comes first.
             Canvas& c = s.group->AddCanvas();
             c.SetSortingOrder(-5);
             c.SetOverrideSorting(true);
         }},
        {"canvas removed", [](RayCacheScene& s) { s.upperCanvas->RemoveCanvas(); }},
        {"canvas scaler",
         [](RayCacheScene& s) {
             // Scaler() is copied, edited and handed back, so the change goes through SetScaler.
             // This case aims at x = 700, where "top" (up to 540 + 100 = 640) is not hit at first
             // but "bottom" (up to 740) is; the enlarged upper canvas then brings "top" under the
             // point. At the usual probe both are hit already, and the answer would not change.
             CanvasScaler scaler = s.upperCanvas->GetCanvas()->Scaler();
             scaler.referenceResolution = {100, 100};
             s.upperCanvas->GetCanvas()->SetScaler(scaler);
         },
         {700, 960}},
        {"group blocks rays", [](RayCacheScene& s) { s.group->GetCanvasGroup()->SetBlocksRaycasts(false); }},
        {"screen size", [](RayCacheScene& s) { s.engine.GetScreen().SetSize(200, 200); }},
        {"scene replaced", [](RayCacheScene& s) { s.engine.ReplaceScene(std::make_unique<Node>("Next")); }},
        {"camera viewport",
         [](RayCacheScene& s) {
             s.engine.MainCamera().SetViewport({0.5f, 0.5f, 0.5f, 0.5f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own scene, so one change cannot mask or cause the next.
        RayCacheScene s;
        const std::vector<std::string> before = s.Kept(c.at);
        // Asking twice makes sure a kept answer exists before the change; otherwise the change
        // could be seen merely because nothing had been collected yet.
        ASSERT_EQ(s.Kept(c.at), before);
        c.change(s);
        const std::vector<std::string> after = s.Kept(c.at);
        EXPECT_EQ(after, s.Fresh(c.at));
        EXPECT_NE(after, before) << "the change must alter the answer, or the case shows nothing";
    }
}

}  // namespace
}  // namespace quibb
