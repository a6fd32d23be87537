/*
 * Keeps a material's named properties in one map per value type, so the same name can hold a
 * float, an int and a texture at once, and looking a name up doesn't add it.
 */
#include "engine/render/Material.h"

#include <utility>

namespace eng {

Material::Material(ShadingMode mode, std::string name) : name_(std::move(name)), mode_(mode) {}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

int Material::GetInt(const std::string& property, int fallback) const {
    auto it = ints_.find(property);
    return it == ints_.end() ? fallback : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    textures_[property] = std::move(texture);
}

// Null means the name is unset or was set to null.
std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace eng
