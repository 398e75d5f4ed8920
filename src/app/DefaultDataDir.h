#pragma once
// The desktop's per-user data folder of the game (SDL's preference path for the organisation "Zorvik" and the app
// "Quibb"; on Linux ~/.local/share/Zorvik/Quibb/). SDL creates it on the way.
#include <string>

namespace quibb {

// The folder, or "" with the reason in why when the platform cannot give one.
std::string DefaultDataDir(std::string& why);

}  // namespace quibb
