/*
 * Draws a texture over the whole rectangle, first recording the colour, texture and uvRect that
 * PaintOutdated compares with the current ones.
 */
#include "engine/ui/RawImage.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void RawImage::Populate(UiPainter& painter) {
    paintedColor_ = color;
    paintedTexture_ = texture.get();
    paintedUv_ = uvRect;
    painter.Rect(painter.Node().rect, uvRect, color, painter.Use(texture));
}

REFLECT_TYPE(RawImage) {
    t.Base<Graphic>();
    FIELD(uvRect);
}

} // namespace engine
