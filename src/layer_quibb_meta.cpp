// Anchor of the quibb_meta library, so the layer links even before it has sources of its own.
namespace quibb {
int quibb_meta_anchor = 0;
}
