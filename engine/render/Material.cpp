/*
 * Looks up material properties by name without adding entries: a missing colour or float gives the
 * caller's fallback, a missing texture null. Shader names convert both ways through one switch.
 */
#include "engine/render/Material.h"

namespace engine {

const char* ShaderKindName(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::Lit: return "lit";
    case ShaderKind::Unlit: return "unlit";
    case ShaderKind::Sky: return "sky";
    }
    return "lit";
}

bool ParseShaderKind(const std::string& name, ShaderKind& kind) {
    // A new kind must join this list as well as the switch, or its name will not parse. `kind`
    // stays untouched on failure.
    for (ShaderKind k : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Sky}) {
        if (name == ShaderKindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

Color Material::GetColor(const std::string& name, const Color& fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

ImageRef Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& name, ImageRef image) {
    // Null removes the entry, so the map holds no empty pictures.
    if (image) textures_[name] = std::move(image);
    else textures_.erase(name);
}

} // namespace engine
