#pragma once
// Builders of the daily missions' scene objects.
#include <memory>

#include "platform/engine/Node.h"

namespace quibb {

class DailyMissionFloatButton;
class DailyMissionsUI;
class MainMenuUI;
class Material;
class TicketsMenu;
class Tutorial;

// What the missions panel is wired to.
struct DailyMissionsScene {
    MainMenuUI* mainMenu = nullptr;
    DailyMissionFloatButton* floatButton = nullptr;
    TicketsMenu* ticketsMenu = nullptr;
    Tutorial* tutorial = nullptr;
    // The shared material of the rows' striped bars.
    std::shared_ptr<Material> stripes;
};

// The panel on its own canvas (off until shown): a dim, and the frame that slides down from above with its title,
// the countdown to the next window and the four rows; the main menu's row gets the panel as its owner.
DailyMissionsUI& BuildDailyMissions(Node& canvas, const DailyMissionsScene& scene);
// The floating mission button on its own canvas (off until the game core enables it), at the right edge, peeking.
DailyMissionFloatButton& BuildDailyMissionFloatButton(Node& canvas, Tutorial* tutorial);

}  // namespace quibb
