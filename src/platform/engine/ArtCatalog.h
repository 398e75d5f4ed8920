#pragma once
// The game's art by name: the drawings in content/art/ (SVG, or PNG) with their natural sizes, sprites made from
// them, and the sprite assets that rich-text sprite tags name (content/art/sprites.json: asset name -> art names by
// index). Game code asks here for sprites; the backend loads and rasterises the files.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Sprite.h"

namespace quibb {

class ArtCatalog {
public:
    // The folder of the art files; content/art of the source tree unless set.
    static std::filesystem::path Folder();
    static void SetFolder(std::filesystem::path folder);

    // The file of an art name ("coin" -> .../coin.svg, else .png); nullopt when there is none. A name is plain
    // segments (letters, digits, '_', '-') joined by '/', for the art in subfolders ("Graphics/Stats/panel");
    // anything else (an absolute path, "..", an empty segment) finds nothing.
    static std::optional<std::filesystem::path> FileOf(std::string_view name);
    // The art names of the drawings directly in a subfolder ("Graphics/Stats"), sorted by name; empty when the
    // folder is missing or its name is not plain.
    static std::vector<std::string> NamesUnder(std::string_view folder);
    // Natural size in pixels (the SVG's width and height, the PNG's size); nullopt when the file is missing or
    // unreadable.
    static std::optional<IntRect> SizeOf(std::string_view name);
    // A sprite covering the whole drawing, named after it, pivot at the centre. Throws std::runtime_error naming
    // the art and the folder when the drawing is missing.
    static Sprite SpriteFor(std::string_view name, float pixelsPerUnit = 100);

    // The art name of entry `index` of a sprite asset ("IconPackMasterBar", 2 -> "coin"); an empty asset name is
    // the default asset. nullopt for an unknown asset or an index out of range.
    static std::optional<std::string> SpriteAssetArt(std::string_view asset, int index);
    static const std::map<std::string, std::vector<std::string>, std::less<>>& SpriteAssets();

private:
    static void LoadAssets();
};

}  // namespace quibb
