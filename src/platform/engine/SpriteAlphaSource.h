#pragma once
// Where the UI's alpha hit test reads sprite pixels: the backend that loads the textures fills it in. Without one
// (or for a texture it does not know) every pixel counts as opaque.
#include <optional>
#include <string>

namespace quibb {

class SpriteAlphaSource {
public:
    virtual ~SpriteAlphaSource() = default;
    // Alpha (0..1) of pixel (x, y) of the texture, origin at its top left like Sprite::rect; nullopt when the
    // texture's pixels are not known.
    virtual std::optional<float> AlphaAt(const std::string& texture, int x, int y) const = 0;
};

}  // namespace quibb
