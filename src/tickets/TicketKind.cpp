/*
 * Maps a ticket type to its kind through a table built at compile time, so a lookup is one bounds
 * check and one array read.
 */
#include "tickets/TicketKind.h"

#include <array>

namespace quibb {

namespace {

// A negative value becomes a huge size_t, so the single upper bound in TicketKindFor turns it away
// too.
constexpr size_t Index(TicketType type) {
    return static_cast<size_t>(static_cast<int32_t>(type));
}

// The kinds by TicketType; PYRAMID has none.
constexpr auto Kinds = [] {
    // The empty braces set each slot to nullptr, so a type given no line below has no kind.
    std::array<const TicketKind*, Index(TicketType::FIND_ALL_LETTERS_IN_GRID) + 1> k{};
    k[Index(TicketType::FIND_3_NUMBER_RANDOM)] = &kinds::Find3Numbers;
    k[Index(TicketType::FIND_3_IMAGES_RANDOM)] = &kinds::Find3Images;
    k[Index(TicketType::POKER)] = &kinds::Poker;
    k[Index(TicketType::FIND_NUMBER_IN_GRID)] = &kinds::FindNumberInGrid;
    k[Index(TicketType::FIND_3_IMAGES_ROW)] = &kinds::Find3ImagesRow;
    k[Index(TicketType::FIND_ONE_IMAGE)] = &kinds::FindOneImage;
    k[Index(TicketType::TIC_TAC_TOE)] = &kinds::TicTacToe;
    k[Index(TicketType::ONE_IMAGE_ONLY)] = &kinds::OneImageOnly;
    k[Index(TicketType::ROLL_THE_DICE)] = &kinds::RollTheDice;
    k[Index(TicketType::FIND_ALL_LETTERS_IN_GRID)] = &kinds::FindAllLetters;
    return k;
}();

}  // namespace

const TicketKind* TicketKindFor(TicketType type) {
    const size_t i = Index(type);
    return i < Kinds.size() ? Kinds[i] : nullptr;
}

}  // namespace quibb
