#pragma once
// The ticket cards: the cells of a card's template (its kind's, see TicketKind.h) and the card around them
// (background, cover, texts, locks, back side), built from a catalogue entry as a scene file would build them.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCatalog.h"
#include "tickets/TicketKind.h"

namespace quibb {

class TicketCardBuilder {
public:
    // The card's size in world units (the scratch layer covers the play area inside it).
    static constexpr float CardWidth = 5.2f, CardHeight = 8.4f;
    static constexpr float PlayWidth = 4.8f, PlayHeight = 5.9f, PlayCentreY = -0.45f;

    // The kind's template; an empty one for a type without a kind (PYRAMID).
    static CardTemplate TemplateFor(TicketType type);
    // A sprite of the art scaled to the height (or, when it is wider than high, the width) in world units.
    static Sprite SpriteSized(const std::string& art, float worldSize);

    // Builds the card of an entry under the parent and sets it up; the card keeps a copy of the definition.
    static Ticket& Build(Node& parent, const TicketEntry& entry);
    // A look-alike copy for the carousel: a card with the pictures, the name, price, code and bottom text, and no
    // cells, locks or back side; SetupLightweightTicket makes it look like a given card.
    static Ticket& BuildLightweight(Node& parent, const std::string& name);
    // Gives a card its two pictures from the art package, sized to the card and to its play area.
    static void ApplyArt(Ticket& t, const Sprite& background, const Sprite& cover);
};

}  // namespace quibb
