#pragma once
// Builders of the game shell's own screens on the main canvas; the main scene calls them in order.
#include "platform/engine/Node.h"

namespace quibb {

struct GameUIReferences;
struct TicketsMenuUI;

// The main and the Pyramid backdrops, at the back of the canvas; the Pyramid's starts hidden.
void BuildBackdrops(Node& canvas, GameUIReferences& ui);
// The dim shown while an ad loads; off.
void BuildAdLoader(Node& canvas, GameUIReferences& ui);
// The full-screen layer that swallows every tap while its canvas is on; on, until the start-up lifts it.
void BuildBlockLayer(Node& canvas, GameUIReferences& ui);
// The top bar: coins and diamonds counters, the level badge with its experience bar, the settings button.
void BuildTopBar(Node& canvas, GameUIReferences& ui);
// The bottom panel: every button and indicator the panel states show; all start hidden. The buy buttons' price
// labels belong to the ticket list's widgets.
void BuildBottomPanel(Node& canvas, GameUIReferences& ui, TicketsMenuUI& tickets);
// The loading overlay: a dim with a spinning coin and the loading text, above everything but the block layer.
Node& BuildLoadingOverlay(Node& canvas);

}  // namespace quibb
