#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextAlignment.h"

namespace engine {

class FontAtlas;

struct TextStyle {
    float fontSize = 28;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;

    bool operator==(const TextStyle&) const = default;
};

// One code point of laid-out text. Every code point of the source gets one, invisible ones
// (spaces, line breaks) included, so a caret can be placed at any byte offset.
struct TextGlyph {
    uint32_t codePoint = 0;
    int glyph = 0;         // the font atlas's glyph id
    bool visible = false;  // has ink to draw
    size_t byteOffset = 0, byteLength = 0;
    float x = 0;           // pen position from the box's left edge
    float advance = 0;
    int line = 0;
};

struct TextLine {
    size_t firstGlyph = 0, glyphCount = 0;
    size_t byteBegin = 0, byteEnd = 0;
    float x = 0;        // left edge, after alignment
    float width = 0;    // spaces where the line was broken do not count
    float baseline = 0; // from the box's top edge
    std::string text;
};

// Text broken into lines and placed in a box (x right, y down, in the units of fontSize).
// Lines break at explicit line breaks and, when wrapping, at the last space that lets the
// line fit; a word wider than the box is broken between letters. Pairs are kerned.
struct TextLayout {
    std::vector<TextLine> lines; // at least one, empty for empty text
    std::vector<TextGlyph> glyphs;
    float fontSize = 0;
    float lineHeight = 0;
    float ascent = 0;
    float width = 0;  // the widest line
    float height = 0; // all lines

    std::vector<std::string> LineTexts() const;
    // Where a caret before `byteOffset` stands, and the line it is on.
    float CaretX(size_t byteOffset) const;
    int CaretLine(size_t byteOffset) const;
};

TextLayout LayoutText(FontAtlas& font, std::string_view text, const TextStyle& style, float boxWidth, float boxHeight);

} // namespace engine
