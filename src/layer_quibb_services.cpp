// Anchor of the quibb_services library, so the layer links even before it has sources of its own.
namespace quibb {
int quibb_services_anchor = 0;
}
