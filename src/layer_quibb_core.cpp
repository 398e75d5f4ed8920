// Anchor of the quibb_core library, so the layer links even before it has sources of its own.
namespace quibb {
int quibb_core_anchor = 0;
}
