// The shell's full-screen layers: the backdrops, the ad loader's dim and the block layer.
#include "core/GameUIReferences.h"
#include "core/UiKit.h"
#include "game/ShellViews.h"
#include "platform/engine/BlockLayer.h"

namespace quibb {

void BuildBackdrops(Node& canvas, GameUIReferences& ui) {
    ui.mainBG = &UiKit::MakeBackdrop(canvas, "MainBG", UiKit::BackdropTop, UiKit::BackdropBottom);
    ui.pyramidBG = &UiKit::MakeBackdrop(canvas, "PyramidBG", UiKit::PyramidTop, UiKit::PyramidBottom);
    ui.pyramidBG->SetActive(false);
}

void BuildAdLoader(Node& canvas, GameUIReferences& ui) {
    Node& adLoader = UiKit::MakeCanvas(canvas, "AdLoader", "AdLoader", 40, false);
    UiKit::MakeDim(adLoader, "Dim", 0.7f);
    ui.adLoader = &adLoader;
}

void BuildBlockLayer(Node& canvas, GameUIReferences& ui) {
    Node& block = UiKit::MakeCanvas(canvas, "FullBlockUI", "AdLoader", 100, true);
    // The canvas is the switch (GameShell::SetBlockUI); the layer under it stays on, so whenever the canvas is on
    // every ray stops there.
    BlockLayer& layer = block.AddChild<BlockLayer>("Block");
    layer.SetOn(true);
    layer.SetColor(Color::Clear());
    UiKit::Stretch(layer, -200);
    ui.fullBlockUI = &block;
}

}  // namespace quibb
