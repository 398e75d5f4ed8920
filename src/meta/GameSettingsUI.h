#pragma once
// Settings and profile. Placeholder until built.
#include "platform/engine/Node.h"

namespace quibb {
class PlayerData;

class GameSettingsUI : public Behaviour {
public:
    void Init(PlayerData& /*data*/) {}
    bool IsVisible() const { return false; }
    void HideSettings(float /*time*/) {}
};

}  // namespace quibb
