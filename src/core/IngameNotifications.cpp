/*
 * Carries a notice from a static call through a string queue to a sliding banner. Queue appends an
 * entry and calls ShowFront only if the queue was empty; after that the tween completions drive
 * the chain, removing the shown entry and showing the next until none is left. The queues are
 * static while the banners belong to the instance in i, which is therefore checked before use.
 * ForceHide ends the chain by emptying the queue and killing the slide.
 */
#include "core/IngameNotifications.h"

#include "platform/base/Log.h"
#include "platform/engine/Tweens.h"
#include "platform/text/TextCase.h"

namespace quibb {

void IngameNotifications::Awake() {
    i = this;
}

void IngameNotifications::OnDestroy() {
    // An instance that registered later keeps its place when an older one is destroyed.
    if (i == this) i = nullptr;
}

IngameNotifications::Banner IngameNotifications::Top() {
    return {notificationsQueue,    notificationTransform, notificationText,
            notificationImage_Top, hiddenYposition,       visibleYposition};
}

IngameNotifications::Banner IngameNotifications::Bottom() {
    return {notificationsQueue_Bottom, notificationTransform_Bottom, notificationText_Bottom,
            notificationImage,         hiddenYposition_Bottom,       visibleYposition_Bottom};
}

void IngameNotifications::ShowNotification(std::string_view text, float hideDelay) {
    ShowNotification_Top(text, hideDelay, DefaultPicture);
}

void IngameNotifications::ShowNotification_Top(std::string_view text, float hideDelay, int spriteIdx) {
    Queue(true, text, hideDelay, spriteIdx);
}

void IngameNotifications::ShowNotification_Bottom(std::string_view text, float hideDelay, int spriteIdx) {
    Queue(false, text, hideDelay, spriteIdx);
}

void IngameNotifications::Queue(bool top, std::string_view text, float hideDelay, int spriteIdx) {
    Log::Info("Notice: " + std::string(text));
    IngameNotifications* self = i;
    if (!self || !self->Of(top).transform) return;  // no banner in this scene: the log line is all
    // The index must fit one character: '0' + 10 would store ':' instead of a digit.
    if (spriteIdx < 0 || spriteIdx > 9) {
        Log::Warning("Notice picture " + std::to_string(spriteIdx) + " is not 0 to 9; picture 0 shows");
        spriteIdx = 0;
    }
    std::vector<std::string>& queue = self->Of(top).queue;
    const std::string folded = TextCase::FoldCase(text);
    for (const std::string& entry : queue)
        if (TextCase::FoldCase(entry).find(folded) != std::string::npos) return;
    queue.push_back(std::string(text) + static_cast<char>('0' + spriteIdx));
    // With more than one entry a slide is already under way, and its completion reaches this one.
    if (queue.size() == 1) self->ShowFront(top, hideDelay);
}

void IngameNotifications::ShowFront(bool top, float hideDelay) {
    Banner b = Of(top);
    if (b.queue.empty() || !b.transform) return;
    const std::string& entry = b.queue.front();
    // "Hi" with picture 1 is queued as "Hi1": the text is all but the last character, the picture
    // is '1' - '0' = 1.
    if (b.text) b.text->SetText(entry.substr(0, entry.size() - 1));
    if (b.image) {
        const size_t picture = static_cast<size_t>(entry.back() - '0');
        if (picture < sprites.size()) {
            b.image->SetSprite(sprites[picture]);
            b.image->SetActive(true);
        } else {
            b.image->SetActive(false);
        }
    }
    Node& banner = *b.transform;
    // A forced hide may still be sliding the banner away.
    Tweens::KillTweensOf(banner);
    // Copied because the completion callback runs after the local Banner is gone.
    const float hidden = b.hidden;
    Tweens::MoveAnchoredY(banner, b.visible, SlideTime)
        .SetEase(Ease::OutBack)
        .OnComplete([top, hidden, hideDelay, &banner] {
            Tweens::MoveAnchoredY(banner, hidden, SlideTime)
                .SetDelay(hideDelay)
                .SetEase(Ease::InBack)
                .OnComplete([top] {
                    // The entry leaves the queue only once the banner is hidden again, so it
                    // blocks duplicates until then. The instance is looked up afresh, as it may
                    // have changed during the slide.
                    std::vector<std::string>& queue = top ? notificationsQueue : notificationsQueue_Bottom;
                    if (!queue.empty()) queue.erase(queue.begin());
                    if (IngameNotifications* self = i; self && !queue.empty()) self->ShowFront(top, QueuedDelay);
                });
        });
}

void IngameNotifications::ForceHideTop() {
    ForceHide(true);
}

void IngameNotifications::ForceHideBottom() {
    ForceHide(false);
}

void IngameNotifications::ForceHide(bool top) {
    IngameNotifications* self = i;
    if (!self) {
        (top ? notificationsQueue : notificationsQueue_Bottom).clear();
        return;
    }
    Banner b = self->Of(top);
    b.queue.clear();
    if (!b.transform) return;
    // Left running, the old slide would on completion remove the front entry of whatever was
    // queued since.
    Tweens::KillTweensOf(*b.transform);
    Tweens::MoveAnchoredY(*b.transform, b.hidden, ForceHideTime);
}

}  // namespace quibb
