#pragma once
// Random picks from lists and the shuffle the card layouts rely on.
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/base/Random.h"

namespace quibb {

class GameUtils {
public:
    template <class List>
    static auto GetRandomItemFromList(const List& list) -> decltype(list[0]) {
        if (list.size() == 0) throw std::invalid_argument("List is empty");
        return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    }

    // numberOfRandomItems elements at distinct random indices, in the order their indices were first drawn.
    template <class List>
    static auto GetRandomItemsFromList(const List& list, int numberOfRandomItems) {
        using T = std::decay_t<decltype(list[0])>;
        if (static_cast<int>(list.size()) < numberOfRandomItems) throw std::runtime_error("List too short");
        std::vector<int> indices;
        std::vector<bool> taken(list.size(), false);
        while (static_cast<int>(indices.size()) < numberOfRandomItems) {
            int i = Random::Range(0, static_cast<int>(list.size()));
            if (!taken[static_cast<size_t>(i)]) {
                taken[static_cast<size_t>(i)] = true;
                indices.push_back(i);
            }
        }
        std::vector<T> out;
        out.reserve(indices.size());
        for (int i : indices) out.push_back(list[static_cast<size_t>(i)]);
        return out;
    }

    // Sattolo's algorithm: a single-cycle permutation, so no element stays at its place.
    template <class List>
    static void Shuffle(List& list) {
        using std::swap;
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            int j = Random::Range(0, i);
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};

}  // namespace quibb
