/*
 * Caches a label's laid-out glyphs and hands them to the painter. OnLayout rebuilds layout_ when
 * the stored key no longer matches the text, style, rectangle size or font, and Populate draws
 * that cached layout, so layout has to run first.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Text::OnLayout(UiSystem& ui, const UiNode& node) {
    const TextStyle style = Style();
    if (key_.text == text && key_.style == style && key_.width == node.rect.width && key_.height == node.rect.height &&
        key_.font == &ui.Fonts())
        return;
    Key key{text, style, node.rect.width, node.rect.height, &ui.Fonts()};
    layout_ = LayoutText(ui.Fonts(), text, key.style, node.rect.width, node.rect.height);
    key_ = std::move(key);
}

// The rectangle and the typeface are the UI's to watch; the words and their style are ours.
bool Text::LayoutOutdated() const { return !(key_.style == Style()) || key_.text != text; }

void Text::Populate(UiPainter& painter) {
    // Remembering the drawn colour makes PaintOutdated false until color changes again.
    paintedColor_ = color;
    painter.Text(layout_, color, painter.Node().rect.Min());
}

REFLECT_TYPE(Text) {
    t.Base<Graphic>();
    FIELD(text);
    FIELD(fontSize);
    FIELD(alignment);
    FIELD(wrap);
    FIELD(lineSpacing);
}

} // namespace engine
