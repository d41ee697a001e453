#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Image2D.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class FontAtlas;

// Text standing in the world: shop signs, distance boards. It builds glyph quads in its
// object's space for the renderer: x right, y up, on the z = 0 plane, read from the -z side,
// the object's origin at the point `alignment` names (MiddleCenter: the text's centre).
class TextMesh : public Behaviour {
public:
    std::string text;
    int fontSize = 64;            // raster size in pixels
    float characterSize = 0.01f;  // world units per font pixel
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color color = Color::White();
    float lineSpacing = 1;

    struct Vertex {
        Vec3 position;
        float u = 0, v = 0; // into the font atlas, v down
        Color color;
    };
    struct MeshData {
        std::vector<Vertex> vertices;    // four a glyph: top-left, top-right, bottom-right, bottom-left
        std::vector<uint32_t> indices;   // two triangles a glyph
        const Image2D* texture = nullptr; // the font atlas
        uint32_t version = 0;            // moves on with every rebuild
    };

    // The mesh for the current text, rebuilt only when the text, its look or the atlas
    // changed; the world's UI system owns the atlas.
    const MeshData& Mesh();
    const MeshData& Mesh(FontAtlas& fonts);

private:
    MeshData mesh_;
    struct Key {
        std::string text;
        int fontSize = -1;
        float characterSize = 0, lineSpacing = 0;
        TextAlignment alignment{};
        Color color;
        const FontAtlas* fonts = nullptr;
        uint32_t generation = 0;
        bool operator==(const Key&) const = default;
    } key_;
};

} // namespace engine
