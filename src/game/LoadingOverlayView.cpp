// The loading overlay's scene objects.
#include <string>

#include "core/MenuLoader.h"
#include "core/UiKit.h"
#include "game/ShellViews.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"

namespace quibb {

// The loading overlay: a dim with a turning coin (the spinner's frames) and the loading text, above everything but
// the block layer.
Node& BuildLoadingOverlay(Node& canvas) {
    Node& overlay = UiKit::MakeCanvas(canvas, "MenuLoader", "AdLoader", 50, false);
    UiKit::MakeDim(overlay, "Dim", 0.75f);
    Image& spinner = UiKit::MakeIcon(overlay, "Spinner", "spinner_0", {180, 180});
    UiKit::Place(spinner, UiKit::Center, {0, 60});
    MenuLoader& loader = overlay.AddComponent<MenuLoader>();
    loader.loadingAnimIMG = &spinner;
    loader.c = &overlay;
    for (int i = 0; i < 12; ++i) loader.frames.push_back(ArtCatalog::SpriteFor("spinner_" + std::to_string(i)));
    Label& text = UiKit::MakeLabel(overlay, "LoadingText", "", UiKit::Heading);
    text.SetSizeDelta({900, 90});
    UiKit::Place(text, UiKit::Center, {0, -110});
    UiKit::Localized(text, "Loading");
    return overlay;
}

}  // namespace quibb
