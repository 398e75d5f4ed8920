// Anchor of the quibb_minigames library, so the layer links even before it has sources of its own.
namespace quibb {
int quibb_minigames_anchor = 0;
}
