/*
 * Turns a UTF-8 string into positioned glyphs and lines. LayoutText makes one glyph per code
 * point, splits the glyph indexes into line ranges by measured width, then walks the ranges to set
 * positions, byte spans and alignment. Splitting and placing share kern, so a line is placed with
 * the widths it was measured with. CaretLine and CaretX read the finished result and depend on
 * byte offsets rising along the text.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool IsBreakingSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Code points with no ink and no width of their own.
bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x200B || cp == 0xFEFF; }

} // namespace

std::vector<std::string> TextLayout::LineTexts() const {
    std::vector<std::string> out;
    for (const TextLine& l : lines) out.push_back(l.text);
    return out;
}

int TextLayout::CaretLine(size_t byteOffset) const {
    for (size_t i = 0; i < lines.size(); ++i)
        if (byteOffset < lines[i].byteEnd || i + 1 == lines.size()) return int(i);
    return 0;
}

// Stops at the first glyph that starts at or after the offset; if none does, the caret stands
// after the last glyph's advance. An empty line gives its aligned left edge.
float TextLayout::CaretX(size_t byteOffset) const {
    if (lines.empty()) return 0;
    const TextLine& line = lines[size_t(CaretLine(byteOffset))];
    float x = line.x;
    for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
        const TextGlyph& g = glyphs[i];
        if (g.byteOffset >= byteOffset || g.codePoint == '\n') return g.x;
        x = g.x + g.advance;
    }
    return x;
}

TextLayout LayoutText(FontAtlas& font, std::string_view text, const TextStyle& style, float boxWidth,
                      float boxHeight) {
    TextLayout out;
    const float size = std::max(style.fontSize, 0.0f);
    out.fontSize = size;
    const FontAtlas::LineMetrics metrics = font.Metrics(size);
    out.ascent = metrics.ascent;
    out.lineHeight = metrics.LineHeight() * style.lineSpacing;

    std::vector<TextGlyph>& g = out.glyphs;
    for (size_t pos = 0; pos < text.size();) {
        TextGlyph item;
        item.byteOffset = pos;
        item.codePoint = utf8::Next(text, pos);
        item.byteLength = pos - item.byteOffset;
        if (item.codePoint == '\t') item.codePoint = ' ';
        if (IsControl(item.codePoint)) {
            // Controls keep a zero advance and stay invisible, yet remain in the list so that byte
            // offsets have no gaps.
            item.glyph = FontAtlas::kBoxGlyph;
        } else {
            item.glyph = font.GlyphFor(item.codePoint);
            item.advance = font.Advance(item.glyph, size);
            item.visible = !IsBreakingSpace(item.codePoint);
        }
        g.push_back(item);
    }

    const auto kern = [&](size_t left, size_t right) {
        if (!g[left].visible && !IsBreakingSpace(g[left].codePoint)) return 0.0f;
        if (!g[right].visible && !IsBreakingSpace(g[right].codePoint)) return 0.0f;
        return font.Kerning(g[left].glyph, g[right].glyph, size);
    };

    // Line ranges of glyph indexes, found greedily paragraph by paragraph.
    std::vector<std::pair<size_t, size_t>> ranges;
    const bool wrapping = style.wrap && boxWidth > 0;
    size_t start = 0;
    // The <= gives empty text, or text ending in a line break, its empty last line: "a\n" yields
    // the ranges 0 to 2 and 2 to 2.
    while (start <= g.size()) {
        size_t end = start;
        while (end < g.size() && g[end].codePoint != '\n') ++end;
        size_t lineStart = start, lastSpace = SIZE_MAX;
        float pen = 0;
        for (size_t i = start; i < end;) {
            const float step = (i > lineStart ? kern(i - 1, i) : 0.0f) + g[i].advance;
            const bool space = IsBreakingSpace(g[i].codePoint);
            // Spaces may hang past the edge; the next letter moves down instead.
            if (wrapping && !space && g[i].visible && i > lineStart && pen + step > boxWidth + 1e-3f) {
                // With advances of 10, no kerning and a box of 35, "ab cd" overflows at c (40), so
                // the next line starts at index 3, after the space. Without a space it starts at
                // the overflowing letter; i > lineStart leaves at least one glyph on each line, so
                // the loop advances.
                const size_t next = (lastSpace != SIZE_MAX && lastSpace >= lineStart) ? lastSpace + 1 : i;
                ranges.emplace_back(lineStart, next);
                lineStart = i = next;
                lastSpace = SIZE_MAX;
                pen = 0;
                continue;
            }
            if (space) lastSpace = i;
            pen += step;
            ++i;
        }
        // The line break itself belongs to the line it ends.
        ranges.emplace_back(lineStart, end < g.size() ? end + 1 : end);
        if (end >= g.size()) break;
        start = end + 1;
    }

    const float total = out.lineHeight * float(ranges.size());
    out.height = total;
    // Negative when the lines are taller than the box: a box of 100 and a total of 140 give -20
    // for a middle row, an equal overhang above and below.
    const float top = (boxHeight - total) * VerticalShare(style.alignment);
    for (size_t li = 0; li < ranges.size(); ++li) {
        const auto [first, last] = ranges[li];
        TextLine line;
        line.firstGlyph = first;
        line.glyphCount = last - first;
        line.byteBegin = first < g.size() ? g[first].byteOffset : text.size();
        line.byteEnd = last > first ? g[last - 1].byteOffset + g[last - 1].byteLength : line.byteBegin;
        line.baseline = top + out.ascent + out.lineHeight * float(li);
        float pen = 0;
        for (size_t i = first; i < last; ++i) {
            if (i > first) pen += kern(i - 1, i);
            g[i].x = pen;
            g[i].line = int(li);
            pen += g[i].advance;
            // Stops growing at the last visible glyph, so trailing spaces do not shift the
            // alignment.
            if (g[i].visible) line.width = pen;
            if (g[i].codePoint != '\n') line.text.append(text.substr(g[i].byteOffset, g[i].byteLength));
        }
        // Spaces the wrap broke at stay out of the text a reader sees on the line.
        if (li + 1 < ranges.size())
            while (!line.text.empty() && line.text.back() == ' ') line.text.pop_back();
        line.x = (boxWidth - line.width) * HorizontalShare(style.alignment);
        for (size_t i = first; i < last; ++i) g[i].x += line.x;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
    }
    return out;
}

} // namespace engine
