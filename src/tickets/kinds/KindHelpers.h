#pragma once
// What the ticket kinds share: the cell names and columns of the card templates, and the helpers of the layouts
// (the cells and symbols of a card, its prize table, the writes over the frames after a layout).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tickets/Ticket.h"
#include "tickets/TicketKind.h"

namespace quibb::kinds {

// --- templates ---

// A cell name from a prefix, up to two numbers and the text between them: ("R", 1, 2, "C") gives "R1C2".
std::string CellName(const char* prefix, int a = -1, int b = -1, const char* mid = "");
CellSpec CellAt(std::string name, float x, float y, float size = 1.2f, CellSpec::Kind kind = CellSpec::Kind::Plain);
// The columns of the cards with three and with four cells in a row.
inline constexpr float Columns3[3] = {-1.55f, 0.0f, 1.55f};
inline constexpr float Columns4[4] = {-1.71f, -0.57f, 0.57f, 1.71f};

// --- layouts ---

// Runs the write now (frame 0) or frames end-of-frame steps later, hosted on the card.
void WriteAt(Ticket& t, int frame, std::function<void()> write);
// The cell at an index of singleWinItems; nullptr past the end or for a cell of the other sort.
SingleWinItem* Cell(const Ticket& t, size_t i);
SingleWinItemPoker* PokerCell(const Ticket& t, size_t i);
// The symbol at an index of winSpriteSymbols; an empty sprite outside it.
const Sprite& Symbol(const Ticket& t, int index);
// The prize table of the definition ({0} without one).
std::vector<uint64_t> Table(const Ticket& t);
// The prizes a losing part of the card may show: for a win the table without the win level's prize (unless that
// would leave it empty), for a loss the whole table.
std::vector<uint64_t> PrizesBesidesWin(const Ticket& t, int32_t winLevel);
// Up to count different prizes of the table, in the order drawn, with at most Ticket::MaxDrawTries draws; a draw
// equal to except counts as a try and is dropped.
std::vector<uint64_t> DrawDifferentPrizes(const std::vector<uint64_t>& table, size_t count,
                                          std::optional<uint64_t> except = std::nullopt);

bool StartsWith(const std::string& s, char c);
// The row token of a grid cell name: the digits after the leading "R" ("R10C2" -> "10").
std::string RowToken(const std::string& name);
// Logs a draw that gave up after Ticket::MaxDrawTries tries.
void GaveUp(std::string_view what, int32_t id);

}  // namespace quibb::kinds
