/*
 * Turns a drawn ticket number into a win level and the level into a prize, and gives the size of
 * the pool. The counts in force set where each level's block of numbers ends, so after
 * InstallOverride both WinLevelOf and a free ticket's pool size follow the new counts. Ticket
 * types are also turned into names and back here.
 */
#include "tickets/TicketData.h"

#include <array>
#include <numeric>

namespace quibb {

namespace {
// The position of a name is its enum value; both lookups below depend on that order.
constexpr std::array<std::string_view, 11> TypeNames = {
    "FIND_3_NUMBER_RANDOM",
    "FIND_3_IMAGES_RANDOM",
    "POKER",
    "FIND_NUMBER_IN_GRID",
    "FIND_3_IMAGES_ROW",
    "FIND_ONE_IMAGE",
    "PYRAMID",
    "TIC_TAC_TOE",
    "ONE_IMAGE_ONLY",
    "ROLL_THE_DICE",
    "FIND_ALL_LETTERS_IN_GRID",
};
}  // namespace

std::string_view TicketTypeName(TicketType type) {
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i < static_cast<int32_t>(TypeNames.size()) ? TypeNames[static_cast<size_t>(i)] : "?";
}

std::optional<TicketType> TicketTypeFromName(std::string_view name) {
    for (size_t i = 0; i < TypeNames.size(); ++i)
        if (TypeNames[i] == name) return static_cast<TicketType>(i);
    return std::nullopt;
}

int32_t TicketData::totalCount() const {
    if (!IsFree()) return totalCount_Override == -1 ? StandardPool : totalCount_Override;
    int64_t sum = std::accumulate(winCounts_Override.begin(), winCounts_Override.end(), int64_t{0});
    return static_cast<int32_t>(sum);
}

std::vector<int32_t> TicketData::winSearchValue() const {
    if (winSearchValue_.size() == winPrices.size()) return winSearchValue_;
    std::vector<int32_t> out(winPrices.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int32_t>(out.size() - i);
    return out;
}

int32_t TicketData::WinLevelOf(int64_t ticketNumber) const {
    if (ticketNumber < 0) return -1;
    int64_t start = 0;
    const auto& counts = winCounts();
    // With counts 1, 4, 20, number 0 is level 0, numbers 1 to 4 are level 1 and 5 to 24 level 2.
    for (size_t i = 0; i < counts.size(); ++i) {
        if (ticketNumber < start + counts[i]) return static_cast<int32_t>(i);
        start += counts[i];
    }
    return -1;
}

uint64_t TicketData::PrizeOf(int32_t winLevel) const {
    if (winLevel < 0 || static_cast<size_t>(winLevel) >= winPrices.size()) return 0;
    return winPrices[static_cast<size_t>(winLevel)];
}

bool TicketData::InstallOverride(const std::vector<int32_t>& counts, int32_t total) {
    if (winCounts().size() != 10 || winPrices.size() != 10 || counts.size() != 10 || total <= 0) return false;
    int64_t sum = 0;
    for (int32_t c : counts) {
        if (c < 0) return false;
        sum += c;
    }
    if (sum > total) return false;
    winCounts_Override = counts;
    // A free ticket's pool is the sum of its counts, so there total serves only as the upper bound
    // checked above.
    if (!IsFree()) totalCount_Override = total;
    return true;
}

}  // namespace quibb
