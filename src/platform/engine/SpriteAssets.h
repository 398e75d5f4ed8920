#pragma once
// The sprite assets of inline sprites: what a text's markup names and the art catalogue maps to pictures.
#include <string_view>

namespace quibb {

// Sprite assets that the game's texts name.
namespace SpriteAssets {
inline constexpr std::string_view Default = "Default";  // used when a label names no asset of its own
inline constexpr std::string_view Numbers = "numbers";
inline constexpr std::string_view Font02New = "Font02_NEW";
inline constexpr std::string_view Font2Bodka = "font2_bodka";
inline constexpr std::string_view CoinIcon = "CoinIcon";
inline constexpr std::string_view IconPackMasterBar = "IconPackMasterBar";
inline constexpr std::string_view IconyZreb = "IconyZreb";
}  // namespace SpriteAssets

}  // namespace quibb
