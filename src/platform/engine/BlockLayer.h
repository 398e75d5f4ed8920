#pragma once
// The full-screen blocking layer: an invisible graphic that fills its parent's rect and, while on, takes every UI
// ray, so no button, toggle or scroll view below it reacts. Put it on the top canvas ("AdLoader", a high order).
// A press made before it came on does not click either: the release then lands on the layer, not on the button.
#include "platform/engine/Graphic.h"

namespace quibb {

class BlockLayer : public Graphic {
public:
    // Starts off.
    explicit BlockLayer(std::string name = "BlockLayer");

    bool IsOn() const { return Enabled(); }
    void SetOn(bool on) { SetEnabled(on); }
};

}  // namespace quibb
