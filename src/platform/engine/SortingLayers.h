#pragma once
// The named sorting layers, bottom to top: "Default", "MainMenu" (the menus), "AdLoader" (the top layer, above the
// tutorial's dimming and the full-screen ad). Draw order is layer, then order within the layer, then tree order.
#include <string>
#include <string_view>
#include <vector>

namespace quibb {

class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    static bool Exists(std::string_view name);
    // Position from the bottom. An unknown name sorts as "Default"; the first use of each unknown name logs a
    // warning.
    static int IndexOf(std::string_view name);
};

}  // namespace quibb
