#pragma once
// Builders of the mission rows: the missions panel's four and the main menu's one.
#include <memory>

#include "meta/SingleMissionUI.h"

namespace quibb {

class Material;

struct MissionRowStyle {
    // The row's node and its claim button's names.
    const char* name = "MissionRow";
    const char* claimName = "ClaimBtn";
    // The slot of a panel row (0..3; 3 has the video button).
    int entry = 0;
    // The shared material of the striped bars, whose offset the game scrolls.
    std::shared_ptr<Material> stripes;
};

SingleMissionUI& BuildPanelMissionRow(Node& parent, const MissionRowStyle& style);
SingleMissionUI& BuildMenuMissionRow(Node& parent, const MissionRowStyle& style);

}  // namespace quibb
