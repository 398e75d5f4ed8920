/*
 * Holds the fixed list of layer names and turns a name into its position by linear search.
 */
#include "platform/engine/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/base/Log.h"

namespace quibb {

const std::vector<std::string>& SortingLayers::Names() {
    // "Default" must stay first, because IndexOf returns 0 for an unknown name.
    static const std::vector<std::string> names{"Default", "MainMenu", "AdLoader"};
    return names;
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& n = Names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    // insert reports true only for a name not seen before, so repeated lookups of it stay silent.
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\"; it is drawn as \"Default\"");
    return 0;
}

}  // namespace quibb
