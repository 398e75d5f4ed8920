#include "platform/engine/BlockLayer.h"

namespace quibb {

BlockLayer::BlockLayer(std::string name) : Graphic(std::move(name)) {
    Rect().anchorMin = {0, 0};
    Rect().anchorMax = {1, 1};
    Rect().sizeDelta = {0, 0};
    SetColor(quibb::Color::Clear());
    SetEnabled(false);
}

}  // namespace quibb
