// The top bar's scene objects.
#include "core/GameUIReferences.h"
#include "core/UiKit.h"
#include "game/ShellViews.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/Panel.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleRenderer.h"
#include "platform/engine/RectMask.h"

namespace quibb {

// The top bar: coins and diamonds counters, the level badge with its experience bar, the settings button.
void BuildTopBar(Node& canvas, GameUIReferences& ui) {
    // Its own canvas on the menus' layer, so the ticket cards scroll under it.
    Node& barCanvas = UiKit::MakeCanvas(canvas, "TopBarCanvas", "MainMenu", 10);
    Node& bar = barCanvas.AddChild<Node>("TopBar");
    UiKit::StretchTop(bar, kTopBarHeight);
    // A strip of the backdrop behind the counters, so the cards scrolling under the bar stay out of sight; it
    // reaches above the screen for letterboxed windows.
    Panel& strip = bar.AddChild<Panel>("TopBarStrip");
    strip.SetGradient(UiKit::BackdropTop, UiKit::BackdropTop.WithAlpha(0.94f));
    strip.SetRaycastTarget(false);
    UiKit::Stretch(strip);
    strip.SetSizeDelta({400, 200});
    strip.SetAnchoredPosition({0, 100});

    Panel& coins = UiKit::MakePill(bar, "CoinsCounter", {330, 96}, Color(0, 0, 0, 0.35f), UiKit::Gold);
    UiKit::Place(coins, UiKit::Left, {40, -10});
    UiKit::Place(UiKit::MakeIcon(coins, "CoinIcon", "coin", {104, 104}), UiKit::Left, {-18, 0});
    ui.coinsText = &UiKit::MakeLabel(coins, "CoinsText", "0", UiKit::Body, true, UiKit::Gold);
    UiKit::Stretch(*ui.coinsText);
    ui.coinsText->SetAnchoredPosition({34, 0});
    ui.coinsText->SetSizeDelta({-90, 0});
    // Past a billion the count is set smaller to stay inside its pill.
    UiKit::BestFit(*ui.coinsText);

    Panel& gems = UiKit::MakePill(bar, "DiamondsCounter", {260, 96}, Color(0, 0, 0, 0.35f), UiKit::Cyan);
    UiKit::Place(gems, UiKit::Left, {410, -10});
    UiKit::Place(UiKit::MakeIcon(gems, "DiamondIcon", "diamond", {96, 96}), UiKit::Left, {-14, 0});
    ui.diamondsText = &UiKit::MakeLabel(gems, "DiamondsText", "0", UiKit::Body, true, UiKit::Cyan);
    UiKit::Stretch(*ui.diamondsText);
    ui.diamondsText->SetAnchoredPosition({30, 0});
    ui.diamondsText->SetSizeDelta({-80, 0});

    Node& level = bar.AddChild<Node>("LevelBadge");
    level.SetSizeDelta({kXpBarWidth, 130});
    UiKit::Place(level, UiKit::Right, {-150, -10});
    ui.currentLevel = &UiKit::MakeLabel(level, "LevelText", "", UiKit::Small);
    ui.currentLevel->SetSizeDelta({kXpBarWidth, 50});
    UiKit::Place(*ui.currentLevel, UiKit::Top);
    Panel& track =
        UiKit::MakePill(level, "XpBarTrack", {kXpBarWidth, kXpBarHeight}, Color(0, 0, 0, 0.45f), Color(1, 1, 1, 0.25f));
    UiKit::Place(track, UiKit::Bottom, {0, 10});
    Panel& fill = track.AddChild<Panel>("XpBarFill");
    fill.SetGradient(Color::FromHex(0xFFE27A), Color::FromHex(0xF5A623));
    fill.SetCornerRadius(28);
    fill.SetRaycastTarget(false);
    UiKit::Place(fill, UiKit::Left);
    fill.SetSizeDelta({0, kXpBarHeight});
    ui.xpProgressBar_Mask = &fill;
    // The stripes span the whole track and show only inside the fill, so they keep their spacing as it grows; the
    // material's offset scrolls them.
    RectMask& clip = fill.AddChild<RectMask>("XpBarStripesClip");
    clip.SetRaycastTarget(false);
    UiKit::Stretch(clip, 6);
    Image& sheen = clip.AddChild<Image>("XpBarStripes");
    sheen.SetSprite(ArtCatalog::SpriteFor("xp_stripes"));
    sheen.SetColor(Color(1, 1, 1, 0.18f));
    sheen.SetRaycastTarget(false);
    sheen.SetAnchors({0, 0}, {0, 1});
    sheen.SetPivot({0, 0.5f});
    sheen.SetAnchoredPosition({0, 0});
    sheen.SetSizeDelta({kXpBarWidth - 12, 0});
    sheen.GetMaterial().SetFloat("_UvOffsetX", 0);
    ui.xpProgressLoadingBars = &sheen;
    // Sparks at the fill's moving end while a level-up fills the bar; under the canvas its units are reference
    // units and the particles travel with the end.
    ParticleRenderer& sparks = fill.AddChild<ParticleRenderer>("LevelUpParticles");
    UiKit::Place(sparks, UiKit::Right);
    sparks.SetSortingLayer("MainMenu");
    sparks.SetSortingOrder(11);  // above the top bar
    ParticleEmitter& levelUp = sparks.AddComponent<ParticleEmitter>();
    levelUp.playOnAwake = false;
    levelUp.looping = true;
    levelUp.duration = 1;
    levelUp.rateOverTime = 40;
    levelUp.bursts = {{0, 12}};
    levelUp.maxParticles = 90;
    levelUp.startLifetimeMin = 0.35f;
    levelUp.startLifetimeMax = 0.8f;
    levelUp.startSpeedMin = 40;
    levelUp.startSpeedMax = 140;
    levelUp.startSizeMin = 36;
    levelUp.startSizeMax = 64;
    levelUp.coneHalfAngleDegrees = 180;
    levelUp.startColorMin = Color::FromHex(0xFFE27A);
    levelUp.startColorMax = Color::White();
    levelUp.sizeAtEnd = 0.5f;
    levelUp.colorAtEnd = Color::White().WithAlpha(0);
    ui.levelUpParticles = &levelUp;

    Button& settings = bar.AddChild<Button>("SettingsBtn");
    settings.SetSizeDelta({110, 110});
    UiKit::Place(settings, UiKit::Right, {-20, -10});
    Image& gear = UiKit::MakeIcon(settings, "Gear", "gear", {100, 100});
    gear.SetRaycastTarget(true);
    settings.SetTargetGraphic(&gear);
    ui.settingsBtn = &settings;

    Image& online = UiKit::MakeIcon(bar, "InternetStatus", "star", {36, 36});
    UiKit::Place(online, UiKit::TopRight, {-12, -12});
    online.SetActive(false);
    ui.internetStatus = &online;
}

}  // namespace quibb
