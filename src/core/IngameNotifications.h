#pragma once
// Short notices ("Not enough money!", "Press again to quit", ...) in a banner that slides down from the top of the
// screen, one at a time, with a picture chosen by a small index. Callers anywhere use the static operations; the
// scene holds one instance, which registers itself as `i` when it is created. A bottom banner with its own queue
// works the same way; nothing shows one in this game, only its forced hide is used.
//
// A queue entry is the notice text with its picture index (one digit) appended; the front entry is the one on
// screen. A notice whose text, ignoring case, is part of an entry already queued is dropped, so a notice waiting
// or on screen is never shown twice. The first notice of a burst stays for the caller's time, each queued one after
// it for QueuedDelay.
#include <string>
#include <string_view>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace quibb {

class IngameNotifications : public Behaviour {
public:
    static constexpr float DefaultDelay = 1.25f;
    static constexpr float QueuedDelay = 1.55f;
    static constexpr float SlideTime = 0.25f;
    static constexpr float ForceHideTime = 0.09f;
    // The picture of the plain ShowNotification.
    static constexpr int DefaultPicture = 1;

    static inline GameStatic<IngameNotifications*> i{nullptr, "IngameNotifications::i"};
    static inline GameStatic<std::vector<std::string>> notificationsQueue{"IngameNotifications::notificationsQueue"};
    static inline GameStatic<std::vector<std::string>> notificationsQueue_Bottom{
        "IngameNotifications::notificationsQueue_Bottom"};

    // The banners, set by the scene.
    Node* notificationTransform = nullptr;
    Label* notificationText = nullptr;
    Image* notificationImage_Top = nullptr;
    Node* notificationTransform_Bottom = nullptr;
    Label* notificationText_Bottom = nullptr;
    Image* notificationImage = nullptr;
    // Anchored y of each banner when hidden and when shown.
    float hiddenYposition = 146;
    float visibleYposition = -17;
    float hiddenYposition_Bottom = 146;
    float visibleYposition_Bottom = -17;
    // The pictures by index; an index without one shows the banner without a picture.
    std::vector<Sprite> sprites;

    void Awake() override;
    void OnDestroy() override;

    // The text is already translated by the caller; the banner stays hideDelay seconds.
    static void ShowNotification(std::string_view text, float hideDelay = DefaultDelay);
    // spriteIdx 0 to 9; another index is logged and shows picture 0.
    static void ShowNotification_Top(std::string_view text, float hideDelay, int spriteIdx);
    static void ShowNotification_Bottom(std::string_view text, float hideDelay, int spriteIdx);
    // Empty the queue and slide the banner away at once; nothing more shows until the next notice.
    static void ForceHideTop();
    static void ForceHideBottom();

private:
    struct Banner {
        std::vector<std::string>& queue;
        Node* transform;
        Label* text;
        Image* image;
        float hidden;
        float visible;
    };
    Banner Top();
    Banner Bottom();
    Banner Of(bool top) { return top ? Top() : Bottom(); }

    static void Queue(bool top, std::string_view text, float hideDelay, int spriteIdx);
    static void ForceHide(bool top);
    void ShowFront(bool top, float hideDelay);
};

// Builds the notice banners on their own canvas, above the ad dim and under the loading overlay, and the component
// that shows them under systems.
void BuildNotifications(Node& systems, Node& canvas);

}  // namespace quibb
