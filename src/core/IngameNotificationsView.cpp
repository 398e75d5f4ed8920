// The notice banners' scene objects.
#include "core/IngameNotifications.h"
#include "core/UiKit.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"

namespace quibb {

// One notice banner: a panel across the top (or bottom) of the screen with a picture on the left and the text
// beside it, out of sight at its hidden position. Rays pass through it.
static Panel& BuildBanner(Node& canvas, const char* name, UiKit::Anchor anchor, float hiddenY, Label*& text,
                          Image*& image) {
    Panel& banner = UiKit::MakePanel(canvas, name, {1000, 130});
    banner.SetRaycastTarget(false);
    UiKit::Place(banner, anchor, {0, hiddenY});
    Image& picture = banner.AddChild<Image>("Picture");
    picture.SetPreserveAspect(true);
    picture.SetSizeDelta({92, 92});
    picture.SetRaycastTarget(false);
    UiKit::Place(picture, UiKit::Left, {34, 0});
    image = &picture;
    Label& label = UiKit::MakeLabel(banner, "Text", "", UiKit::Body);
    label.SetSizeDelta({820, 110});
    label.SetWordWrap(true);
    UiKit::BestFit(label);
    UiKit::Place(label, UiKit::Right, {-36, 0});
    text = &label;
    return banner;
}

// The notice banners on their own canvas, above the ad dim and under the loading overlay.
void BuildNotifications(Node& systems, Node& canvas) {
    IngameNotifications& n = systems.AddChild<Node>("IngameNotifications").AddComponent<IngameNotifications>();
    Node& layer = UiKit::MakeCanvas(canvas, "NotificationsCanvas", "AdLoader", 45);
    n.notificationTransform = &BuildBanner(layer, "NotificationTop", UiKit::Top, n.hiddenYposition, n.notificationText,
                                           n.notificationImage_Top);
    // The bottom banner comes up from below the screen.
    n.hiddenYposition_Bottom = -146;
    n.visibleYposition_Bottom = 17;
    n.notificationTransform_Bottom = &BuildBanner(layer, "NotificationBottom", UiKit::Bottom, n.hiddenYposition_Bottom,
                                                  n.notificationText_Bottom, n.notificationImage);
    for (const char* art : {"coin", "star", "diamond", "gift", "padlock", "trophy", "chest", "piggy", "hand", "gear"})
        n.sprites.push_back(ArtCatalog::SpriteFor(art));
}

}  // namespace quibb
