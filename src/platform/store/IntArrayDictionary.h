#pragma once
// The one shape the game keeps in MS-NRBF: a map from a 32-bit id to an array of 32-bit counters (the
// opened-tickets statistics).
#include <cstdint>
#include <map>
#include <vector>

namespace quibb {

using IntArrayDictionary = std::map<std::int32_t, std::vector<std::int32_t>>;

}  // namespace quibb
