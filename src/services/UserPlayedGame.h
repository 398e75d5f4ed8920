#pragma once
// The record of a played Versus game: the ticket ids played, the wins and the time. The generated opponent carries
// an empty one; nothing fills, reads or stores it.
#include <cstdint>
#include <string>
#include <vector>

namespace quibb {

struct UserPlayedGame {
    std::vector<int32_t> tickets;
    uint64_t wins = 0;
    std::string time;
};

}  // namespace quibb
