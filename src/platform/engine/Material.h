#pragma once
// A material: a shader name with named float, vector and texture properties, as the renderer and effects read
// them ("_ShineLocation", "_UvOffsetY", the scratch mask of a card's foreground, ...). Renderers share a material
// until one asks for its own copy.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Vec4.h"

namespace quibb {

class MaskTexture;

// A texture property: a texture loaded by name, or an in-memory mask.
struct MaterialTexture {
    std::string name;
    std::shared_ptr<MaskTexture> mask;
};

class Material {
public:
    explicit Material(std::string shader = "Sprites/Default") : shader_(std::move(shader)) {}

    const std::string& Shader() const { return shader_; }

    void SetFloat(std::string_view name, float value);
    // fallback when the property was never set.
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetVector(std::string_view name, Vec4 value);
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const;
    void SetTexture(std::string_view name, std::string textureName);
    void SetTexture(std::string_view name, std::shared_ptr<MaskTexture> mask);
    // nullptr when the property was never set.
    const MaterialTexture* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }
    const std::vector<std::pair<std::string, Vec4>>& Vectors() const { return vectors_; }
    const std::vector<std::pair<std::string, MaterialTexture>>& Textures() const { return textures_; }

private:
    std::string shader_;
    // Few properties each: a linear search beats a map here.
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Vec4>> vectors_;
    std::vector<std::pair<std::string, MaterialTexture>> textures_;
};

}  // namespace quibb
