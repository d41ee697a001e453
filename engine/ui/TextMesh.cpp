/*
 * Builds a quad for each glyph with ink and caches the result under a key of the text, its look
 * and the atlas generation. A changed key triggers a fresh layout, after which each glyph is
 * rasterised and its corners are scaled from layout units to world units. Callers get a reference
 * to the one mesh_, which the next rebuild overwrites.
 */
#include "engine/ui/TextMesh.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

const TextMesh::MeshData& TextMesh::Mesh() { return Mesh(UiSystem::Instance().Fonts()); }

const TextMesh::MeshData& TextMesh::Mesh(FontAtlas& fonts) {
    const auto keyNow = [&] {
        return Key{text, fontSize, characterSize, lineSpacing, alignment, color, &fonts, fonts.Generation()};
    };
    if (keyNow() == key_) return mesh_;
    // Rasterising new glyphs may grow the atlas and move the earlier ones; go again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Taken before any glyph is rasterised, so the check at the end of the pass can tell
        // whether texture coordinates written earlier in it went stale.
        const uint32_t generation = fonts.Generation();
        mesh_.vertices.clear();
        mesh_.indices.clear();
        mesh_.texture = fonts.Texture();
        const float size = float(std::max(fontSize, 1));
        const int pixelSize = FontAtlas::PixelSizeFor(size);
        const float perPixel = size / float(pixelSize);
        // A box of zero size puts the origin at the alignment point: two centred lines with a
        // total height of 80 start at (0 - 80) * 0.5 = -40. Wrapping is off, so only explicit
        // breaks split lines.
        const TextLayout layout = LayoutText(fonts, text, TextStyle{size, alignment, false, lineSpacing}, 0, 0);
        for (const TextGlyph& g : layout.glyphs) {
            if (!g.visible) continue;
            const FontAtlas::AtlasGlyph a = fonts.Rasterize(g.glyph, pixelSize);
            if (a.width <= 0 || a.height <= 0) continue;
            // Read after Rasterize, which may have grown the image; the size from before would
            // give wrong texture coordinates.
            const float atlasW = float(fonts.Image().width), atlasH = float(fonts.Image().height);
            const float x0 = g.x + a.left * perPixel, y0 = layout.lines[size_t(g.line)].baseline + a.top * perPixel;
            const float x1 = x0 + float(a.width) * perPixel, y1 = y0 + float(a.height) * perPixel;
            const float u0 = a.x / atlasW, v0 = a.y / atlasH;
            const float u1 = (a.x + a.width) / atlasW, v1 = (a.y + a.height) / atlasH;
            const float s = characterSize;
            // Layout runs y down; the world runs y up.
            const auto base = uint32_t(mesh_.vertices.size());
            mesh_.vertices.push_back({{x0 * s, -y0 * s, 0}, u0, v0, color});
            mesh_.vertices.push_back({{x1 * s, -y0 * s, 0}, u1, v0, color});
            mesh_.vertices.push_back({{x1 * s, -y1 * s, 0}, u1, v1, color});
            mesh_.vertices.push_back({{x0 * s, -y1 * s, 0}, u0, v1, color});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh_.indices.push_back(base + i);
        }
        if (fonts.Generation() == generation) break;
    }
    ++mesh_.version;
    // Built again because the generation may have moved during the loop; the earlier value would
    // force another rebuild on the next call.
    key_ = keyNow();
    return mesh_;
}

REFLECT_TYPE(TextMesh) {
    FIELD(text);
    FIELD(fontSize);
    FIELD(characterSize);
    FIELD(alignment);
    FIELD(color);
    FIELD(lineSpacing);
}

} // namespace engine
