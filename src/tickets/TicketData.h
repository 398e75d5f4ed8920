#pragma once
// One ticket definition: name, id, price, unlock level, the prize table and the win counts from which each
// ticket's outcome is drawn, and the kinds of ticket grid. Definitions are content (content/tickets.json, read by
// TicketCatalog); the code never invents one.
//
// The pool: tickets of a definition are numbered 0 to totalCount() - 1. With the counts c0, c1, ... in force, win
// level i owns the numbers from c0 + ... + c(i-1) up to but not including that sum plus c(i) and pays
// winPrices[i]; every number at or above the sum of all counts loses (win level -1, prize 0).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Obscured.h"

namespace quibb {

enum class TicketType : int32_t {
    FIND_3_NUMBER_RANDOM = 0,
    FIND_3_IMAGES_RANDOM = 1,
    POKER = 2,
    FIND_NUMBER_IN_GRID = 3,
    FIND_3_IMAGES_ROW = 4,
    FIND_ONE_IMAGE = 5,
    PYRAMID = 6,
    TIC_TAC_TOE = 7,
    ONE_IMAGE_ONLY = 8,
    ROLL_THE_DICE = 9,
    FIND_ALL_LETTERS_IN_GRID = 10,
};

// "FIND_3_NUMBER_RANDOM" for 0 ...; "?" outside 0 to 10.
std::string_view TicketTypeName(TicketType type);
// The type of a name as TicketTypeName writes it; nullopt for anything else.
std::optional<TicketType> TicketTypeFromName(std::string_view name);

class TicketData {
public:
    // The standard pool of a paid ticket and its counts (78000 winning numbers in 200000).
    static constexpr int32_t StandardPool = 200000;
    static std::vector<int32_t> StandardCounts() { return {1, 4, 20, 50, 125, 800, 2000, 5000, 40000, 30000}; }

    std::string ticketName;
    int32_t ID = 0;
    // 0 marks a free ticket (played after a rewarded ad).
    Obscured<uint64_t> price{0};
    int32_t unlockedAtLevel = 1;
    // Index 0 is the top prize; the prizes fall with the index.
    std::vector<uint64_t> winPrices;
    std::vector<int32_t> winCounts_ = StandardCounts();
    std::vector<int32_t> winSearchValue_ = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    // When not empty these are the counts in force (a free ticket lists all its outcomes here).
    std::vector<int32_t> winCounts_Override;
    // Pool size of a paid ticket; -1 means the standard pool.
    int32_t totalCount_Override = -1;

    bool IsFree() const { return price.Get() == 0; }
    // A paid ticket: totalCount_Override, or 200000 when that is -1. A free ticket: the sum of the override counts.
    int32_t totalCount() const;
    const std::vector<int32_t>& winCounts() const {
        return winCounts_Override.empty() ? winCounts_ : winCounts_Override;
    }
    // The top prize (0 for an empty table).
    uint64_t maxWin() const { return winPrices.empty() ? 0 : winPrices.front(); }
    // winSearchValue_ when it has one value per prize, else n, n-1, ..., 1 for n prizes.
    std::vector<int32_t> winSearchValue() const;

    // The win level of a drawn ticket number: the level whose block holds it, -1 when it loses.
    int32_t WinLevelOf(int64_t ticketNumber) const;
    // The prize of a level; 0 for -1 or a level outside the table.
    uint64_t PrizeOf(int32_t winLevel) const;

    // Installs a remote win table (counts and pool size). Only a definition with exactly ten counts in force and
    // ten prizes takes it, and only a table of ten non-negative counts that fit its pool; returns whether it was
    // installed. The installed counts stay in force for the run; the pool of a paid ticket becomes the remote one.
    bool InstallOverride(const std::vector<int32_t>& counts, int32_t total);
};

}  // namespace quibb
