#pragma once
// The full-screen placeholder that the local ad stand-in shows in place of an ad, drawn over the whole game: a
// rewarded ad counts down to its reward and then offers to close, an interstitial has a close button at once. The
// component owns the stand-in (LocalAdService) and advances it once a frame, after every component's update, so the
// stand-in's events reach the ads manager between frames, as a real service's do. While a placeholder is up the
// game's ad-loader canvas is on, so the back key waits.
#include <memory>
#include <string_view>

#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/outside/LocalAdService.h"

namespace quibb {

class Button;
class Image;
class Label;
class Panel;

class AdPlaceholderScreen : public Behaviour, public LocalAdService::Presenter {
public:
    AdPlaceholderScreen();

    // The stand-in, shared with the ads manager that uses it.
    const std::shared_ptr<LocalAdService>& Service() const { return service_; }

    // Builds the screen, switched off, on its own canvas under `parent`; gameAdLoader is the game's ad-loader canvas.
    void Build(Node& parent, Node* gameAdLoader);

    void Start() override;
    void OnDestroy() override;

    // LocalAdService::Presenter.
    bool Present(AdFormat format, std::string_view placement) override;
    void Dismiss() override;

    bool IsShown() const;

    // Scene references, set by Build.
    Node* canvas = nullptr;
    Panel* panel = nullptr;
    Label* title = nullptr;
    Label* text = nullptr;
    Image* icon = nullptr;
    Panel* countdownBadge = nullptr;
    Label* countdownNumber = nullptr;
    Label* countdownText = nullptr;
    Panel* progressTrack = nullptr;
    Panel* progressFill = nullptr;
    Button* closeBtn = nullptr;
    Button* doneBtn = nullptr;

private:
    // Shows the countdown or the earned reward of the placeholder up now.
    void Refresh();

    std::shared_ptr<LocalAdService> service_;
    Node* gameAdLoader_ = nullptr;
    TaskHandle tick_;
    int shownSeconds_ = -1;
    bool shownEarned_ = false;
};

}  // namespace quibb
