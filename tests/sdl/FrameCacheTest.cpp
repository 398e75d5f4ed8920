// A renderer kept from frame to frame (as a window's is) draws the ticket list, the zoom and a scratched ticket
// exactly as a fresh renderer draws the same frame, and does not remake what has not changed: no masked card is
// rebuilt while the zoom scales it, and a still frame lays out no text and loads no art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/MaskTexture.h"
#include "platform/engine/Material.h"
#include "platform/engine/Node.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UISystem.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextureCache.h"
#include "support/MainSceneRig.h"

namespace quibb {
namespace {

struct Frames {
    Engine& engine;
    HeadlessBackend& backend;
    SdlScreenshot::Target kept;
    Frames(HeadlessBackend& b, int w, int h) : engine(b.GetEngine()), backend(b), kept(w, h) {}

    SdlScreenshot::Picture Kept() {
        return kept.Render(engine.UI().BuildDrawList(), engine.MainCamera().BackgroundColor(), engine.MainCamera());
    }
    // A frame stepped and drawn by the kept renderer, as the window does.
    void Step() {
        backend.Step();
        Kept();
    }
    // Frames that only play a change out to its rest, stepped without drawing but for the last two: the caches
    // see the size the change ends at, then see it hold still (which is when a card's texture for it is asked of
    // the worker). Nothing drawn before is old enough to be freed, so the frames between change nothing kept.
    void Settle(int frames) {
        backend.StepFrames(frames - 2);
        Step();
        Step();
    }
    // The kept renderer's picture of this frame against a fresh renderer's, once the art being rasterised away
    // from the frame is ready (until then a kept size stands in, scaled).
    void ExpectSameAsFresh(const std::string& what) {
        kept.Renderer().Finish();
        const SdlScreenshot::Picture a = Kept();
        const SdlScreenshot::Picture b = SdlScreenshot::Render(engine);
        ASSERT_EQ(a.rgb.size(), b.rgb.size()) << what;
        size_t differ = 0;
        for (size_t i = 0; i < a.rgb.size(); ++i) differ += a.rgb[i] != b.rgb[i];
        if (differ == 0) return;
        int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (std::memcmp(a.At(x, y), b.At(x, y), 3) != 0)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ADD_FAILURE() << what << ": " << differ << " bytes differ, within (" << x0 << ", " << y0 << ") - (" << x1
                      << ", " << y1 << ")";
    }
};

TEST(FrameCache, KeptCachesDrawTheListZoomAndScratchAsAFreshRendererDoes) {
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        test::RoundRig rig;
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        Prefs::Obscured().SetULong("penezi_ulong", 100000);
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        rig.backend = std::make_unique<HeadlessBackend>();
        Engine& engine = rig.backend->GetEngine();
        engine.GetScreen().SetSize(w, h);
        engine.Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        engine.Scenes().LoadScene(1);
        rig.game = GameController::game;
        rig.backend->StepFrames(10);
        TicketsMenu& menu = *rig.game->ticketsMenu;
        menu.Init({});
        menu.SetHighlightedTicketAuto(menu.GetTicketByID(0));
        rig.game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        rig.backend->Advance(1.0);

        Frames f(*rig.backend, w, h);
        SdlRenderer& r = f.kept.Renderer();
        f.Step();
        f.ExpectSameAsFresh("the list");
        // A still frame makes nothing new.
        const long layouts = r.Text().Layouts(), loads = r.Art().Loads(), builds = r.MaskedBuilds();
        f.Step();
        EXPECT_EQ(r.Text().Layouts(), layouts);
        EXPECT_EQ(r.Art().Loads(), loads);
        EXPECT_EQ(r.MaskedBuilds(), builds);

        // The zoom scales the cards over a quarter of a second without rebuilding one.
        rig.game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
        for (int frame = 1; frame <= 14; ++frame) {
            f.Step();
            // While the card is no wider than its mask, a scaled frame is the very picture of a rebuilt one.
            if (w == 540 && frame % 4 == 2) f.ExpectSameAsFresh("zoom frame " + std::to_string(frame));
        }
        EXPECT_EQ(r.MaskedBuilds(), builds);
        f.Settle(60);
        f.ExpectSameAsFresh("the zoomed ticket");

        // Bought, the card is covered by its mask; scratches change the mask's pixels, and the kept texture takes
        // them through its dirty rectangles.
        rig.backend->TapNode("BuyTicketBtn");
        f.Settle(80);
        ASSERT_EQ(rig.game->gameState, GameState::GAME_SCRATCH);
        f.ExpectSameAsFresh("the bought ticket");
        const MaterialTexture* tex = rig.Selected().foregroundImage->GetMaterial().GetTexture("_MaskTex");
        ASSERT_TRUE(tex && tex->mask);
        MaskTexture& mask = *tex->mask;
        const long zoomedBuilds = r.MaskedBuilds();
        mask.Fill(IntRect{40, mask.Height() / 2, 200, 60}, 0);
        f.Step();
        f.ExpectSameAsFresh("one scratch");
        mask.Fill(IntRect{100, 20, 300, 40}, 0);
        mask.Fill(IntRect{300, mask.Height() - 90, 150, 80}, 0);
        f.Step();
        f.ExpectSameAsFresh("three scratches");
        EXPECT_EQ(r.MaskedBuilds(), zoomedBuilds);
        // Back to the list: the scratched card zooms out under its mask, scaled, not rebuilt.
        rig.game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        for (int frame = 1; frame <= 14; ++frame) f.Step();
        EXPECT_EQ(r.MaskedBuilds(), zoomedBuilds);
        f.Settle(30);
        f.ExpectSameAsFresh("the list after the round");
        rig.backend->Shutdown();
    }
}

// A kept renderer's picture of a draw list against a fresh renderer's, byte for byte.
void ExpectSame(const SdlScreenshot::Picture& kept, const DrawList& list, const Camera& camera,
                const std::string& what) {
    const SdlScreenshot::Picture fresh =
        SdlScreenshot::RenderList(list, kept.width, kept.height, Color::Black(), camera);
    EXPECT_TRUE(kept.rgb == fresh.rgb) << what;
}

// A screen and a kept renderer that draws a list of one white item.
struct OneItem {
    Screen screen;
    Camera camera{screen};
    SdlScreenshot::Target kept;
    DrawList list;
    DrawItem& it;

    OneItem(int width, int height, DrawKind kind) : kept(width, height), it(list.items.emplace_back()) {
        screen.SetSize(width, height);
        it.kind = kind;
        it.color = Color::White();
    }
    // The item shows the whole of the sprite.
    void Show(const Sprite& sprite) {
        it.sprite = &sprite;
        it.source = {0, 0, static_cast<float>(sprite.rect.w), static_cast<float>(sprite.rect.h)};
    }
    SdlScreenshot::Picture Draw() { return kept.Render(list, Color::Black(), camera); }
    void ExpectFresh(const std::string& what) { ExpectSame(Draw(), list, camera, what); }
};

TEST(FrameCache, AFadeOrAScaleKeepsALabelsLayoutAndItsPictureAtRestIsTheFreshOne) {
    OneItem f(240, 160, DrawKind::Text);
    SdlText& text = f.kept.Renderer().Text();
    const Node owner("label");
    const std::string words = "Scratch three <color=#FFD000>gold</color> coins and win";
    DrawItem& it = f.it;
    it.node = &owner;
    it.text = &words;
    it.fontSize = 20;
    it.rect = {20, 60, 200, 50};

    f.Draw();
    const long layouts = text.Layouts();
    // A fade colours the kept pieces again, the markup's colour faded with the rest.
    it.color = Color::White().WithAlpha(0.4f);
    f.ExpectFresh("faded");
    EXPECT_EQ(text.Layouts(), layouts);

    // Frames of a scale: the kept layout is drawn scaled, a new one is made only once the size holds.
    for (float k : {1.1f, 1.2f, 1.3f}) {
        it.fontSize = 20 * k;
        it.rect = {20, 60, 200 * k, 50 * k};
        f.Draw();
        EXPECT_EQ(text.Layouts(), layouts) << k;
    }
    f.ExpectFresh("at rest after the scale");
    EXPECT_EQ(text.Layouts(), layouts + 1);
}

TEST(FrameCache, AFurtherSizeOfADrawingIsMadeOnTheWorkerAndTakesOverWhenReady) {
    OneItem f(200, 200, DrawKind::Image);
    SdlTextureCache& art = f.kept.Renderer().Art();
    const Sprite coin = ArtCatalog::SpriteFor("coin");
    f.Show(coin);
    f.it.rect = {50, 50, 40, 40};

    // The first frame makes its sizes at once: its picture is the fresh one.
    f.ExpectFresh("first frame");
    const long loads = art.Loads();
    // A later, larger size is asked of the worker; the frame draws the size it has, scaled.
    f.it.rect = {20, 20, 160, 160};
    f.Draw();
    EXPECT_EQ(art.Loads(), loads);
    f.kept.Renderer().Finish();
    f.ExpectFresh("once the worker's size is taken");
    EXPECT_EQ(art.Loads(), loads + 1);
}

// A masked card zoomed in and out: the zoomed size's foreground is made on the worker while the kept texture is
// drawn scaled; back at the size it had, it takes its earlier texture back (with the scratches made meanwhile)
// instead of making it again. At rest every picture is the fresh renderer's.
TEST(FrameCache, AMaskedCardTakesBackTheTextureOfASizeItHadBefore) {
    OneItem f(300, 300, DrawKind::WorldSprite);
    SdlRenderer& r = f.kept.Renderer();
    const Node card("Card");
    auto mask = MaskTexture::Create(64, 64, 255);
    Material material;
    material.SetTexture("_MaskTex", mask);
    const Sprite foil = ArtCatalog::SpriteFor("scratch_foil");
    f.it.node = &card;
    f.it.material = &material;
    f.Show(foil);
    auto at = [&](float w) {
        f.it.rect = {10, 10, w, w};
        return f.Draw();
    };

    // Appearing under a mask that hides none of it, the card shows its plain art while its foreground is made on
    // the worker, and builds nothing in the frame (the worker's may be taken in that frame if it is quick).
    at(60);
    EXPECT_EQ(r.LastFrame().cardsMade, 0);
    r.Finish();
    ExpectSame(at(60), f.list, f.camera, "small");
    const long builds = r.MaskedBuilds();
    EXPECT_EQ(builds, 1);
    // The zoom: sizes that change every frame, then one that holds.
    for (float w : {100.0f, 160.0f, 220.0f, 280.0f}) at(w);
    at(280);
    EXPECT_EQ(r.MaskedBuilds(), builds);
    r.Finish();
    ExpectSame(at(280), f.list, f.camera, "zoomed, once its size is made");
    EXPECT_EQ(r.MaskedBuilds(), builds + 1);
    // Scratched while zoomed, then back to the first size.
    mask->Fill(IntRect{0, 0, 32, 40}, 0);
    at(280);
    for (float w : {200.0f, 120.0f, 60.0f}) at(w);
    ExpectSame(at(60), f.list, f.camera, "small again, with the scratch");
    EXPECT_EQ(r.MaskedBuilds(), builds + 1);
}

// A screen asked for ahead (UISystem::PrepareDrawings) while hidden, faded out and partly off the screen has its
// art and text made over the frames before it shows, and its first frame makes nothing: the same picture as a
// fresh renderer's, with no drawing rasterised and no label laid out in it.
TEST(FrameCache, AScreenPreparedAheadMakesNothingInItsFirstFrame) {
    Engine engine;
    engine.GetScreen().SetSize(320, 480);
    Node& screen = engine.SceneRoot().AddChild<Node>("Screen");
    Canvas& canvas = screen.AddCanvas();
    canvas.SetEnabled(false);
    screen.AddCanvasGroup().SetAlpha(0);
    Image& coin = screen.AddChild<Image>("Coin");
    coin.SetSprite(ArtCatalog::SpriteFor("coin"));
    coin.SetSizeDelta({300, 300});
    Image& star = screen.AddChild<Image>("Star");
    star.SetSprite(ArtCatalog::SpriteFor("star"));
    star.SetSizeDelta({200, 200});
    star.SetAnchoredPosition({0, 1400});  // above the screen until it slides in
    Label& words = screen.AddChild<Label>("Words");
    words.SetText("Ready before it shows");
    words.SetFontSize(60);
    words.SetSizeDelta({900, 120});
    words.SetAnchoredPosition({0, -400});

    SdlScreenshot::Target kept(320, 480);
    SdlRenderer& r = kept.Renderer();
    engine.UI().PrepareDrawings(screen);
    engine.UI().PrepareDrawings(screen);
    ASSERT_EQ(engine.UI().PreparationRequests().size(), 1u) << "asked once while it stands";
    for (int frame = 0; frame < 30 && !engine.UI().PreparationRequests().empty(); ++frame) {
        kept.Render(engine.UI().BuildDrawList(), Color::Black(), engine.MainCamera());
        kept.Prepare(engine.UI());
        r.Finish();
    }
    EXPECT_TRUE(engine.UI().PreparationRequests().empty()) << "dropped once all of it is ready";

    canvas.SetEnabled(true);
    screen.AddCanvasGroup().SetAlpha(1);
    star.SetAnchoredPosition({0, 100});
    const long loads = r.Art().Loads(), layouts = r.Text().Layouts();
    const SdlScreenshot::Picture first = kept.Render(engine.UI().BuildDrawList(), Color::Black(), engine.MainCamera());
    EXPECT_EQ(r.Art().Loads(), loads) << "no drawing made in the first frame";
    EXPECT_EQ(r.Text().Layouts(), layouts) << "no label laid out in the first frame";
    EXPECT_EQ(r.LastFrame().artMade, 0);
    ExpectSame(first, engine.UI().BuildDrawList(), engine.MainCamera(), "the first frame");
}

}  // namespace
}  // namespace quibb
