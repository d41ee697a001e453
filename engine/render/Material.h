#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Image2D.h"

namespace engine {

enum class ShaderKind {
    Lit,   // directional light, ambient and fog
    Unlit, // colour and texture as they are, fogged
    Sky,   // the gradient sky with its sun; used by RenderSettings
};

const char* ShaderKindName(ShaderKind kind);
bool ParseShaderKind(const std::string& name, ShaderKind& kind);

// How a surface looks. Properties are named the way the game's data names them: "_Color" is
// the main colour, "_MainTex" the main texture, other names belong to particular shaders (the sky's
// "_Rotation" in degrees, "_TopColor"...). Materials are shared by pointer, so changing one
// changes every renderer using it, which is how the game tints and animates things.
class Material {
public:
    Material() = default;
    explicit Material(const Color& color, ShaderKind kind = ShaderKind::Lit) : shader(kind) { SetColor(color); }

    ShaderKind shader = ShaderKind::Lit;
    // Blended with the colour's alpha and drawn after the opaque world, back to front.
    bool transparent = false;
    // Draws both sides: for single planes such as signs and windows.
    bool doubleSided = false;

    Color GetColor(const std::string& name = "_Color", const Color& fallback = Color::White()) const;
    void SetColor(const std::string& name, const Color& color) { colors_[name] = color; }
    void SetColor(const Color& color) { colors_["_Color"] = color; }
    Color color() const { return GetColor("_Color"); }

    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    bool HasFloat(const std::string& name) const { return floats_.contains(name); }

    ImageRef GetTexture(const std::string& name = "_MainTex") const;
    void SetTexture(const std::string& name, ImageRef image);
    ImageRef mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(ImageRef image) { SetTexture("_MainTex", std::move(image)); }

    const std::map<std::string, Color>& Colors() const { return colors_; }
    const std::map<std::string, float>& Floats() const { return floats_; }
    const std::map<std::string, ImageRef>& Textures() const { return textures_; }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, ImageRef> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

} // namespace engine
