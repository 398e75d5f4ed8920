#pragma once
// The card templates: for each ticket type the cells of its card (names, places, kinds) and the card around them
// (background, cover, texts, locks, back side), built from a catalogue entry as a scene file would build them.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCatalog.h"

namespace quibb {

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

class TicketCardBuilder {
public:
    // The card's size in world units (the scratch layer covers the play area inside it).
    static constexpr float CardWidth = 5.2f, CardHeight = 8.4f;
    static constexpr float PlayWidth = 4.8f, PlayHeight = 5.9f, PlayCentreY = -0.45f;

    static CardTemplate TemplateFor(TicketType type);
    // A sprite of the art scaled to the height (or, when it is wider than high, the width) in world units.
    static Sprite SpriteSized(const std::string& art, float worldSize);

    // Builds the card of an entry under the parent and sets it up; the card keeps a copy of the definition.
    static Ticket& Build(Node& parent, const TicketEntry& entry);
};

}  // namespace quibb
