/*
 * Stores shader properties in three separate lists, one each for floats, vectors and textures, and
 * looks them up by name from front to back. Setters share SetIn, which overwrites an existing
 * entry or appends a new one, so a name occurs once per list and entries keep the order in which
 * they were first set.
 */
#include "platform/engine/Material.h"

#include <algorithm>

namespace quibb {

namespace {
template <class T>
T* FindIn(std::vector<std::pair<std::string, T>>& v, std::string_view name) {
    for (auto& p : v)
        if (p.first == name) return &p.second;
    return nullptr;
}
template <class T>
const T* FindIn(const std::vector<std::pair<std::string, T>>& v, std::string_view name) {
    for (auto& p : v)
        if (p.first == name) return &p.second;
    return nullptr;
}
template <class T>
void SetIn(std::vector<std::pair<std::string, T>>& v, std::string_view name, T value) {
    if (T* slot = FindIn(v, name))
        *slot = std::move(value);
    else
        v.emplace_back(std::string(name), std::move(value));
}
}  // namespace

void Material::SetFloat(std::string_view name, float value) {
    SetIn(floats_, name, value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    // The null pointer marks absence, so a stored 0 is returned as 0 and not replaced by the
    // fallback.
    const float* v = FindIn(floats_, name);
    return v ? *v : fallback;
}

void Material::SetVector(std::string_view name, Vec4 value) {
    SetIn(vectors_, name, value);
}

Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
    const Vec4* v = FindIn(vectors_, name);
    return v ? *v : fallback;
}

void Material::SetTexture(std::string_view name, std::string textureName) {
    // Replaces the whole entry, so a mask set earlier under this name is released here.
    SetIn(textures_, name, MaterialTexture{std::move(textureName), nullptr});
}

void Material::SetTexture(std::string_view name, std::shared_ptr<MaskTexture> mask) {
    SetIn(textures_, name, MaterialTexture{{}, std::move(mask)});
}

// The pointer leads into the vector: setting a new texture property can reallocate it and leave
// the pointer dangling.
const MaterialTexture* Material::GetTexture(std::string_view name) const {
    return FindIn(textures_, name);
}

bool Material::HasProperty(std::string_view name) const {
    return FindIn(floats_, name) || FindIn(vectors_, name) || FindIn(textures_, name);
}

}  // namespace quibb
