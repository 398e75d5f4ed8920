#pragma once
// The ticket kinds: everything that differs from one TicketType to the next. A kind is its card template (the
// cells' names, places and kinds), what the catalogue check asks of an entry of that type, and the layout of a
// card for a drawn outcome. Each kind lives in its own file under kinds/ and is reached through TicketKindFor;
// the shared helpers of the templates and layouts are in kinds/KindHelpers.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "tickets/TicketCatalog.h"
#include "tickets/TicketData.h"

namespace quibb {

class Ticket;

struct CellSpec {
    enum class Kind { Plain, PokerLeft, PokerRight, PokerPrize };
    std::string name;
    Vec2 position;
    // The height of the cell's tile in world units; 0 for a cell drawn without a tile.
    float size = 1;
    Kind kind = Kind::Plain;
};

struct CardTemplate {
    std::vector<CellSpec> cells;
    // A FIND_3_IMAGES_RANDOM centre cell, and the big symbol of a FIND_ONE_IMAGE card.
    bool centreCell = false;
    bool bigSymbol = false;
    Vec2 featurePosition{};
    float featureSize = 0;
};

// What a kind's check is given: the entry and its card template with the counts most rules ask about, and the
// list of the rules the entry breaks (the catalogue names the type before each).
struct KindCheck {
    const TicketEntry& entry;
    const CardTemplate& card;
    size_t cells = 0;
    size_t symbols = 0;
    size_t distinctPrizes = 0;
    std::vector<std::string> broken;

    void Need(bool ok, std::string rule) {
        if (!ok) broken.push_back(std::move(rule));
    }
};

struct TicketKind {
    CardTemplate (*cardTemplate)();
    void (*check)(KindCheck& check);
    // Lays the cells out for the outcome (win level -1 for a loss): writes the cells now or over the next frames,
    // and fills the card's reveal lists.
    void (*layout)(Ticket& ticket, int32_t winLevel, uint64_t winValue);
};

// The kind of a type; nullptr for PYRAMID (the Pyramid card lays itself out) and for a value outside 0 to 10.
const TicketKind* TicketKindFor(TicketType type);

// The kinds, one per file under kinds/.
namespace kinds {
extern const TicketKind Find3Numbers;
extern const TicketKind Find3Images;
extern const TicketKind Poker;
extern const TicketKind FindNumberInGrid;
extern const TicketKind Find3ImagesRow;
extern const TicketKind FindOneImage;
extern const TicketKind TicTacToe;
extern const TicketKind OneImageOnly;
extern const TicketKind RollTheDice;
extern const TicketKind FindAllLetters;
}  // namespace kinds

}  // namespace quibb
