/*
 * Turns rectangles and laid-out text into tinted, textured screen quads added to a draw list. Text
 * calls Rect for each glyph and Rect calls Quad, where the current node's transform, tint and clip
 * are applied. SetNode must come before any drawing, since node_ starts null.
 */
#include "engine/ui/UiPainter.h"

#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"

namespace engine {

void UiPainter::Quad(const UiVec2 corners[4], const UiVec2 uv[4], Color color, const Image2D* texture,
                     const UiClipRect* clip) {
    const Color c = Multiply(color, node_->tint);
    if (c.a <= 0) return;
    UiVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const UiVec2 p = node_->toScreen.Apply(corners[i]);
        v[i] = {p.x, p.y, uv[i].x, uv[i].y, c};
    }
    // The caller's clip is not transformed here, so it must already be in screen pixels, like the
    // node's.
    list_.AddQuad(v, texture, clip ? Intersect(*clip, node_->clip) : node_->clip);
}

void UiPainter::Rect(const UiRect& r, const UiRect& uv, Color color, const Image2D* texture, const UiClipRect* clip) {
    const UiVec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    const UiVec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    Quad(corners, uvs, color, texture, clip);
}

const Image2D* UiPainter::Use(const ImageRef& image) {
    // BuildDrawList empties keepAlive_ on each attempt, so a widget has to call this again every
    // time it is populated.
    if (image) keepAlive_.push_back(image);
    return image.get();
}

void UiPainter::Text(const TextLayout& layout, Color color, UiVec2 offset, const UiClipRect* clip) {
    if (layout.fontSize <= 0) return;
    // Rasterised at the size the glyphs cover on screen, so scaled canvases stay sharp.
    const int pixelSize = FontAtlas::PixelSizeFor(layout.fontSize * node_->toScreen.UniformScale());
    // Converts raster pixels back to plane units: size 20 rasterised at 40 gives 0.5, so a
    // 30-pixel-wide glyph spans 15 units.
    const float perPixel = layout.fontSize / float(pixelSize);
    for (const TextGlyph& g : layout.glyphs) {
        if (!g.visible) continue;
        const FontAtlas::AtlasGlyph a = fonts_.Rasterize(g.glyph, pixelSize);
        if (a.width <= 0 || a.height <= 0) continue;
        // Read after Rasterize, which may have grown the atlas; UVs already emitted are then
        // stale, and BuildDrawList repeats the pass.
        const float atlasW = float(fonts_.Image().width), atlasH = float(fonts_.Image().height);
        const float baseline = layout.lines[size_t(g.line)].baseline;
        const UiRect quad{offset.x + g.x + a.left * perPixel, offset.y + baseline + a.top * perPixel,
                          float(a.width) * perPixel, float(a.height) * perPixel};
        const UiRect uv{a.x / atlasW, a.y / atlasH, a.width / atlasW, a.height / atlasH};
        Rect(quad, uv, color, fonts_.Texture(), clip);
    }
}

} // namespace engine
