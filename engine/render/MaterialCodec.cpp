/*
 * Turns scene JSON into a Material and back. Reading takes null, a bare colour or an object; an
 * object is walked key by key, each value going to the codec of its own type with a context that
 * names the field. Writing produces the object form for any material, whichever form it was read
 * from. Transparency ties the two together: it follows the colour's alpha unless the data states
 * it.
 */
#include "engine/render/MaterialCodec.h"

#include "engine/render/ImageCodec.h"

namespace engine {

void FieldCodec<MaterialRef>::Read(const Json& j, MaterialRef& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    auto material = std::make_shared<Material>();
    if (j.is_string() || j.is_array()) {
        Color c;
        FieldCodec<Color>::Read(j, c, ctx);
        material->SetColor(c);
        // "#FFFFFF80" has alpha 128/255, about 0.5, so it blends; a colour with full alpha stays
        // opaque.
        material->transparent = c.a < 1.0f;
        out = std::move(material);
        return;
    }
    if (!j.is_object()) ctx.Fail(std::string("expected a material (a colour or an object), found ") + JsonKindName(j));
    bool transparentGiven = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        LoadContext inner = ctx;
        // Errors carry the whole path: with the field "material", a bad rotation is reported at
        // "material.floats._Rotation".
        inner.field = ctx.field + "." + key;
        if (key == "color") {
            Color c;
            FieldCodec<Color>::Read(*it, c, inner);
            material->SetColor(c);
        } else if (key == "shader") {
            std::string name;
            FieldCodec<std::string>::Read(*it, name, inner);
            if (!ParseShaderKind(name, material->shader)) inner.Fail("unknown shader '" + name + "'; expected lit, unlit or sky");
        } else if (key == "transparent") {
            FieldCodec<bool>::Read(*it, material->transparent, inner);
            transparentGiven = true;
        } else if (key == "texture") {
            ImageRef texture;
            FieldCodec<ImageRef>::Read(*it, texture, inner);
            material->SetMainTexture(std::move(texture));
        } else if (key == "doubleSided") {
            FieldCodec<bool>::Read(*it, material->doubleSided, inner);
        } else if (key == "colors" || key == "floats") {
            if (!it->is_object()) inner.Fail(std::string("expected an object of named values, found ") + JsonKindName(*it));
            for (auto p = it->begin(); p != it->end(); ++p) {
                LoadContext property = inner;
                property.field = inner.field + "." + p.key();
                if (key == "colors") {
                    Color c;
                    FieldCodec<Color>::Read(*p, c, property);
                    material->SetColor(p.key(), c);
                } else {
                    float v = 0;
                    FieldCodec<float>::Read(*p, v, property);
                    material->SetFloat(p.key(), v);
                }
            }
        } else {
            inner.Fail("unknown material key");
        }
    }
    // Decided after the loop because the colour may be read after other keys, and may also arrive
    // as "_Color" inside "colors". With no colour at all, color() falls back to white and the
    // material is opaque.
    if (!transparentGiven) material->transparent = material->color().a < 1.0f;
    // `out` changes only here, once every key has been read, so it never points to a half-filled
    // material.
    out = std::move(material);
}

Json FieldCodec<MaterialRef>::Write(const MaterialRef& material) {
    if (!material) return nullptr;
    Json out = Json::object();
    out["color"] = FieldCodec<Color>::Write(material->color());
    out["shader"] = ShaderKindName(material->shader);
    // Written even when false: a translucent colour with transparency switched off would otherwise
    // read back as transparent.
    out["transparent"] = material->transparent;
    if (material->doubleSided) out["doubleSided"] = true;
    if (ImageRef texture = material->mainTexture()) out["texture"] = FieldCodec<ImageRef>::Write(texture);
    Json colors = Json::object();
    for (const auto& [name, c] : material->Colors())
        if (name != "_Color") colors[name] = FieldCodec<Color>::Write(c);
    if (!colors.empty()) out["colors"] = colors;
    Json floats = Json::object();
    for (const auto& [name, v] : material->Floats()) floats[name] = v;
    if (!floats.empty()) out["floats"] = floats;
    return out;
}

} // namespace engine
