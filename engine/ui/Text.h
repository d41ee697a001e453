#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text label, UTF-8, laid out in its rectangle.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 28; // pixels at the canvas's reference resolution (720p by default)
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true; // break lines to fit the rectangle's width
    float lineSpacing = 1;

    // The lines as the last layout broke them.
    const TextLayout& CurrentLayout() const { return layout_; }
    std::vector<std::string> LineTexts() const { return layout_.LineTexts(); }

    void OnLayout(UiSystem& ui, const UiNode& node) override;
    bool LayoutOutdated() const override;
    void Populate(UiPainter& painter) override;
    bool PaintOutdated() const override { return !(paintedColor_ == color); }

private:
    TextStyle Style() const { return TextStyle{float(fontSize), alignment, wrap, lineSpacing}; }

    TextLayout layout_;
    Color paintedColor_;
    // What layout_ was made from; most frames nothing changed and the layout is reused.
    struct Key {
        std::string text;
        TextStyle style;
        float width = -1, height = -1;
        const void* font = nullptr;
        bool operator==(const Key&) const = default;
    } key_;
};

} // namespace engine
