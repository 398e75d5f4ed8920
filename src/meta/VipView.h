#pragma once
// Builders of the VIP scene objects: the progress bar under the top bar and the VIP cards screen.
#include "platform/engine/Node.h"

namespace quibb {

class ScratchTextureMask;
class Tutorial;
class VipCardsPopup;
class VipController;

// The progress bar (collapsed until a play screen shows it) on the menus' layer, under the top bar; a tap on it
// opens the cards.
void BuildVipBar(Node& canvas, VipController& vip);
// The main menu's VIP badge, left of the logo: the count of complete cards and the pictures of the scratched ones.
void BuildVipMenuBadge(Node& menu, VipController& vip);
// The cards screen on its own canvas (off until shown), with its own scratch painter and hit plane (the plane goes
// under `world`, outside the interface layers).
VipCardsPopup& BuildVipCards(Node& world, Node& canvas, VipController& vip, Tutorial* tutorial);

}  // namespace quibb
