/*
 * Sets up a clear graphic anchored to its parent's corners, disabled at first.
 */
#include "platform/engine/BlockLayer.h"

namespace quibb {

BlockLayer::BlockLayer(std::string name) : Graphic(std::move(name)) {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetColor(quibb::Color::Clear());
    SetEnabled(false);
}

}  // namespace quibb
