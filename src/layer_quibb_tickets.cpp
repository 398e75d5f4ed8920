// Anchor of the quibb_tickets library, so the layer links even before it has sources of its own.
namespace quibb {
int quibb_tickets_anchor = 0;
}
