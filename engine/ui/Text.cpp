#include "ui/Text.h"

#include "reflect/TypeRegistry.h"
#include "ui/UiPainter.h"
#include "ui/UiSystem.h"

namespace engine {

void Text::OnLayout(UiSystem& ui, const UiNode& node) {
    Key key{text, TextStyle{float(fontSize), alignment, wrap, lineSpacing}, node.rect.width, node.rect.height, &ui.Fonts()};
    if (key == key_) return;
    layout_ = LayoutText(ui.Fonts(), text, key.style, node.rect.width, node.rect.height);
    key_ = std::move(key);
}

void Text::Populate(UiPainter& painter) { painter.Text(layout_, color, painter.Node().rect.Min()); }

REFLECT_TYPE(Text) {
    t.Base<Graphic>();
    FIELD(text);
    FIELD(fontSize);
    FIELD(alignment);
    FIELD(wrap);
    FIELD(lineSpacing);
}

} // namespace engine
