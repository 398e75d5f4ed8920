// The loading overlay's scene objects.
#include "core/UiKit.h"
#include "game/ShellViews.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Tweens.h"

namespace quibb {

// The loading overlay: a dim with a spinning coin and the loading text, above everything but the block layer.
Node& BuildLoadingOverlay(Node& canvas) {
    Node& overlay = UiKit::MakeCanvas(canvas, "MenuLoader", "AdLoader", 50, false);
    UiKit::MakeDim(overlay, "Dim", 0.75f);
    Image& spinner = UiKit::MakeIcon(overlay, "Spinner", "coin", {180, 180});
    UiKit::Place(spinner, UiKit::Center, {0, 60});
    Tweens::RotateLocal(spinner, {0, 0, -360}, 1.2f, RotateMode::FastBeyond360)
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear);
    Label& text = UiKit::MakeLabel(overlay, "LoadingText", "", UiKit::Heading);
    text.SetSizeDelta({900, 90});
    UiKit::Place(text, UiKit::Center, {0, -110});
    UiKit::Localized(text, "Loading");
    return overlay;
}

}  // namespace quibb
