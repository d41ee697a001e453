#pragma once
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Material.h"

namespace engine {

// A material in scene data is a colour ("#RRGGBB", "#RRGGBBAA" or [r, g, b, a]; translucent
// colours make a transparent material) or an object:
//     {"color": "#FFFFFF80", "shader": "lit" | "unlit" | "sky", "transparent": true,
//      "doubleSided": true, "colors": {"_TopColor": ...}, "floats": {"_Rotation": 30},
//      "texture": <a picture, see ImageCodec.h>}
// null leaves the slot empty (drawn with the renderer's plain white).
template <>
struct FieldCodec<MaterialRef> {
    static constexpr const char* kName = "material";
    static void Read(const Json& j, MaterialRef& out, const LoadContext& ctx);
    static Json Write(const MaterialRef& material);
};

} // namespace engine
