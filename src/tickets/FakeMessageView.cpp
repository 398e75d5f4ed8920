// The fake-win banner's scene objects: a panel at the bottom left, just above the bottom panel, out of sight at its
// hidden x, with the flag on the left and the sentence beside it. Rays pass through it, and it sorts under the
// bottom panel, so the check-win button that may come while it shows stays on top.
#include <cctype>
#include <string>

#include "core/GameUIReferences.h"
#include "core/UiKit.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Panel.h"
#include "tickets/FakeMessageGameplay.h"

namespace quibb {

namespace {
// Just above the bottom panel, over the lower edge of the card.
constexpr float kBannerY = kBottomPanelHeight + 6;
constexpr Vec2 kBannerSize{690, 120};
}  // namespace

FakeMessageGameplay& BuildFakeMessage(Node& systems, Node& canvas) {
    FakeMessageGameplay& f = systems.AddChild<Node>("FakeMessageGameplay").AddComponent<FakeMessageGameplay>();
    Node& layer = UiKit::MakeCanvas(canvas, "FakeMessageCanvas", "MainMenu", 15);
    Panel& banner = UiKit::MakePanel(layer, "FakeMessage", kBannerSize);
    banner.SetRaycastTarget(false);
    UiKit::Place(banner, UiKit::BottomLeft, {FakeMessageGameplay::HiddenX, kBannerY});
    Image& flag = banner.AddChild<Image>("Flag");
    flag.SetPreserveAspect(true);
    flag.SetSizeDelta({110, 76});
    flag.SetRaycastTarget(false);
    UiKit::Place(flag, UiKit::Left, {28, 0});
    Label& text = UiKit::MakeLabel(banner, "Message", "", UiKit::Small);
    text.SetSizeDelta({510, 108});
    text.SetWordWrap(true);
    UiKit::Place(text, UiKit::Right, {-26, 0});
    f.rt = &banner;
    f.flagsImg = &flag;
    f.messageText = &text;
    for (std::string_view country : FakeMessageGameplay::Countries) {
        std::string art = "flag_";
        for (char c : country) art += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        f.flags.push_back(ArtCatalog::SpriteFor(art));
    }
    return f;
}

}  // namespace quibb
