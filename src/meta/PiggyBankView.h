#pragma once
// Builders of the piggy bank's scene objects: the floating button and the page.
#include "platform/engine/Node.h"

namespace quibb {

class PiggyBankFloatButton;
class PiggyBankPopupUI;

// The floating button on its own canvas (off until the game core enables it), at the right edge under the
// missions button, peeking.
PiggyBankFloatButton& BuildPiggyBankFloatButton(Node& canvas);
// The page on its own canvas (off until shown): a dim and the frame with the contents, the piggy and the break
// button; wired to the float button both ways.
PiggyBankPopupUI& BuildPiggyBankPopup(Node& canvas, PiggyBankFloatButton& floatButton);

}  // namespace quibb
