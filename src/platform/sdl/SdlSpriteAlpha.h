#pragma once
// The alpha of the art's pixels for the UI's alpha hit tests: each drawing is rasterised once at its natural size
// and its alpha channel kept. A drawing that cannot be read counts as opaque (nullopt).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/SpriteAlphaSource.h"

namespace quibb {

class SdlSpriteAlpha : public SpriteAlphaSource {
public:
    std::optional<float> AlphaAt(const std::string& texture, int x, int y) const override;

private:
    struct Mask {
        int width = 0, height = 0;
        std::vector<uint8_t> alpha;  // top row first
    };
    const Mask* Load(const std::string& texture) const;

    mutable std::unordered_map<std::string, std::optional<Mask>> masks_;
};

}  // namespace quibb
