/*
 * Draws a full-screen panel in place of a rewarded or interstitial ad and keeps it in step with
 * the local ad service. Build creates the nodes once and must run before an ad can be presented.
 * The service then drives the screen through Present and Dismiss, while a per-frame task started
 * in Start advances the service and refreshes the countdown. The buttons only ask the service to
 * close; hiding the canvas is left to Dismiss.
 */
#include "services/AdPlaceholderScreen.h"

#include "core/LocalizedText.h"
#include "core/SceneSteps.h"
#include "core/UiKit.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/text/Localization.h"
#include "platform/text/TextFormat.h"

namespace quibb {

namespace {

std::string Tr(std::string_view term) {
    return Localization::Shared().Translate(term);
}

}  // namespace

AdPlaceholderScreen::AdPlaceholderScreen()
    : service_(std::make_shared<LocalAdService>(LocalAdService::ProfileFromSettings())) {
    // The service gets a plain pointer to this component but is shared and may outlive it, which
    // is why OnDestroy clears the presenter again.
    service_->SetPresenter(this);
}

void AdPlaceholderScreen::Build(Node& parent, Node* gameAdLoader) {
    gameAdLoader_ = gameAdLoader;
    // Above everything, the full-screen block layer included: an ad covers the whole game.
    Node& c = UiKit::MakeCanvas(parent, "AdPlaceholder", "AdLoader", 110, false);
    canvas = &c;

    Panel& backdrop = UiKit::MakeBackdrop(c, "AdBackdrop", UiKit::BackdropTop, UiKit::BackdropBottom);
    // The backdrop takes the touches so that they do not reach the game underneath; the glow is
    // only decoration and lets them through.
    backdrop.SetRaycastTarget(true);
    Image& glow = UiKit::MakeIcon(c, "AdGlow", "glow", {1500, 1500});
    glow.SetRaycastTarget(false);
    UiKit::Place(glow, UiKit::Center, {0, -20});
    // One full turn in 24 seconds, 15 degrees a second. Linear easing keeps the speed even where
    // one loop joins the next.
    Tweens::RotateLocal(glow, {0, 0, -360}, 24.0f, RotateMode::FastBeyond360)
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear);

    Panel& p = UiKit::MakePanel(c, "AdPanel", {900, 1180});
    UiKit::Place(p, UiKit::Center, {0, -20});
    panel = &p;

    Panel& badge = UiKit::MakePill(p, "AdBadge", {150, 70}, UiKit::PanelBorder, UiKit::PanelBorder);
    UiKit::Place(badge, UiKit::TopLeft, {40, -40});
    Label& badgeText = UiKit::MakeLabel(badge, "AdBadgeText", "AD", UiKit::Small, true, UiKit::PanelFill);
    badgeText.SetSizeDelta({150, 70});
    UiKit::Place(badgeText, UiKit::Center);

    Label& t = UiKit::MakeLabel(p, "AdTitle", "", UiKit::Heading, true, UiKit::Gold);
    t.SetSizeDelta({820, 90});
    UiKit::Place(t, UiKit::Top, {0, -140});
    title = &t;

    Image& icon = UiKit::MakeIcon(p, "AdIcon", "gift", {260, 260});
    this->icon = &icon;
    UiKit::Place(icon, UiKit::Top, {0, -260});
    Tweens::Scale(icon, 1.06f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);

    Label& body = UiKit::MakeLabel(p, "AdText", "", UiKit::Body, false, UiKit::MutedText);
    body.SetSizeDelta({780, 130});
    body.SetWordWrap(true);
    UiKit::Place(body, UiKit::Top, {0, -550});
    text = &body;

    Panel& ring = UiKit::MakePill(p, "AdCountdown", {210, 210}, UiKit::BackdropTop, UiKit::Gold);
    ring.SetBorderWidth(10);
    UiKit::Place(ring, UiKit::Bottom, {0, 290});
    countdownBadge = &ring;
    Label& number = UiKit::MakeLabel(ring, "AdCountdownNumber", "", UiKit::Title, true, UiKit::Gold);
    number.SetSizeDelta({210, 210});
    UiKit::Place(number, UiKit::Center);
    countdownNumber = &number;
    Label& below = UiKit::MakeLabel(p, "AdCountdownText", "", UiKit::Body, true);
    below.SetSizeDelta({800, 70});
    UiKit::Place(below, UiKit::Bottom, {0, 200});
    countdownText = &below;
    // The progress track and the close button below belong to the foot of the panel and are never
    // active together once an ad is presented: Present picks one, and Refresh swaps the track for
    // the button when the reward is earned.
    Panel& track = UiKit::MakePill(p, "AdProgress", {640, 44}, UiKit::BackdropTop, UiKit::MutedText);
    UiKit::Place(track, UiKit::Bottom, {0, 88});
    progressTrack = &track;
    Panel& fill = UiKit::MakePill(track, "AdProgressFill", {640, 44}, UiKit::Gold, Color::FromHex(0xB8860B));
    UiKit::Place(fill, UiKit::Left);
    progressFill = &fill;

    Button& done = UiKit::MakeButton(p, "AdDoneBtn", UiKit::ButtonStyle::Primary, "", UiKit::Wide);
    UiKit::Place(done, UiKit::Bottom, {0, 50});
    // The button is made with an empty label; its text comes from the LocalizedText component
    // under the key CLOSE.
    if (auto* label = static_cast<Label*>(done.Find("Label"))) label->AddComponent<LocalizedText>("CLOSE", true);
    done.OnClick().AddListener([this] { service_->Close(); });
    doneBtn = &done;

    // The close cross in the screen's corner: an interstitial closes at once, a rewarded ad closed before its
    // countdown ends earns nothing.
    Button& close = UiKit::MakeButton(c, "AdCloseBtn", UiKit::ButtonStyle::Secondary, "\u2715", {120, 120});
    UiKit::Place(close, UiKit::TopRight, {-40, -60});
    close.OnClick().AddListener([this] { service_->Close(); });
    closeBtn = &close;
}

void AdPlaceholderScreen::Start() {
    // The task captures `this`, so OnDestroy must cancel it. Tick comes before Refresh so that the
    // countdown drawn is this frame's and not the previous one's.
    tick_ = Engine::Get().GetScheduler().EveryFrame(*this, [this] {
        service_->Tick(Engine::Get().GetTime().time);
        Refresh();
        return true;
    });
}

void AdPlaceholderScreen::OnDestroy() {
    tick_.Cancel();
    service_->SetPresenter(nullptr);
}

bool AdPlaceholderScreen::IsShown() const {
    return shell::CanvasEnabled(canvas);
}

bool AdPlaceholderScreen::Present(AdFormat format, std::string_view /*placement*/) {
    // Returning false tells the service that nothing is shown: either Build has not run yet or the
    // format is a banner, which this screen does not draw. Nothing has been changed at this point.
    if (!canvas || format == AdFormat::Banner) return false;
    const bool rewarded = format == AdFormat::Rewarded;
    title->SetText(Tr(rewarded ? "AD_REWARDED_TITLE" : "AD_LABEL"));
    icon->SetSprite(ArtCatalog::SpriteFor(rewarded ? "gift" : "star"));
    text->SetText(Tr(rewarded ? "AD_REWARDED_TEXT" : "AD_INTERSTITIAL_TEXT"));
    countdownBadge->SetActive(rewarded);
    countdownText->SetActive(rewarded);
    progressTrack->SetActive(rewarded);
    // An interstitial can be closed from the panel at once; for a rewarded ad this button stays
    // hidden until Refresh sees the reward earned.
    doneBtn->SetActive(!rewarded);
    // The interstitial's panel is shorter: it has no countdown.
    panel->SetSizeDelta({900, rewarded ? 1180.0f : 940.0f});
    // Forgets what the last ad displayed. A countdown of 0 or more differs from -1, so the next
    // Refresh writes its text even if the previous ad stopped on the same number.
    shownSeconds_ = -1;
    shownEarned_ = false;
    // Must come before the Refresh call below, which returns at once while the canvas is off.
    shell::SetCanvasEnabled(canvas, true);
    shell::SetCanvasEnabled(gameAdLoader_, true);
    panel->SetLocalScale({0.85f, 0.85f, 1});
    Tweens::Scale(*panel, 1.0f, 0.25f).SetEase(Ease::OutBack);
    Refresh();
    return true;
}

void AdPlaceholderScreen::Dismiss() {
    // Closing within the 0.25 seconds of the opening animation would otherwise leave it running on
    // a hidden panel. Present sets the starting scale anew each time.
    if (panel) Tweens::KillTweensOf(*panel);
    shell::SetCanvasEnabled(canvas, false);
    shell::SetCanvasEnabled(gameAdLoader_, false);
}

void AdPlaceholderScreen::Refresh() {
    // Interstitials have no countdown, so only a rewarded ad on screen goes further.
    if (!IsShown() || service_->ShowingFormat() != AdFormat::Rewarded) return;
    const bool earned = service_->RewardEarned();
    const int seconds = service_->RewardSecondsLeft();
    // The bar fills smoothly, from a pill's width (its round ends) to the whole track.
    const float progress = static_cast<float>(service_->RewardProgress());
    // The width runs from 44, equal to the height, to 640: a progress of 0.5 gives 44 + 596 * 0.5
    // = 342.
    progressFill->SetSizeDelta({44 + (640 - 44) * progress, 44});
    // The bar moves within a second and is set before this check; the texts change only with the
    // seconds or the reward. Leaving here avoids translating and formatting the same text every
    // frame, and keeps the punch animation from restarting each frame once the reward is earned.
    if (earned == shownEarned_ && seconds == shownSeconds_) return;
    shownEarned_ = earned;
    shownSeconds_ = seconds;
    if (earned) {
        countdownNumber->SetText("\u2713");
        countdownText->SetText(Tr("AD_REWARD_EARNED"));
        progressTrack->SetActive(false);
        doneBtn->SetActive(true);
        Tweens::PunchScale(*countdownBadge, {0.2f, 0.2f, 0}, 0.35f);
    } else {
        countdownNumber->SetText(std::to_string(seconds));
        countdownText->SetText(Format(Tr("AD_REWARD_IN"), seconds));
    }
}

}  // namespace quibb
