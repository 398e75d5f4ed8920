#pragma once
// Settings and profile. Placeholder until built: nothing is drawn; showing and hiding only keep the open flag, and
// the top bar's button does not open it yet.
#include <cstdint>
#include <string_view>

#include "platform/engine/Node.h"
#include "services/SocialCenter.h"

namespace quibb {
class PlayerData;

// Whether the settings screen exists; the top bar's settings button opens it only then.
inline constexpr bool kSettingsScreenBuilt = false;

class GameSettingsUI : public Behaviour, public ProfileView {
public:
    void Init(PlayerData& /*data*/) {}
    bool IsVisible() const { return shown_; }
    void ShowSettings() { shown_ = true; }
    void HideSettings(float /*time*/) { shown_ = false; }
    // The profile editor's avatar selector and name pop-up, and the button that saves them.
    bool AvatarOrNameSelectorShown() const { return false; }
    void PressAvatarSelectorSave() {}
    // The profile's avatar pictures; none until the screen is built.
    int AvatarCount() const override { return 0; }
    // Shows the profile's avatar and name.
    void SetAvatarAndName(int32_t /*avatarId*/, std::string_view /*name*/) override {}

private:
    bool shown_ = false;
};

}  // namespace quibb
