// Anchor of the quibb_platform_sdl library, so the layer links even before it has sources of its own.
namespace quibb {
int quibb_platform_sdl_anchor = 0;
}
