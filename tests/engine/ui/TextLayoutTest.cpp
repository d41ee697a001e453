/*
 * Lays out short strings with LayoutText and checks the lines, widths, glyph positions and caret
 * stops that come back, then puts FontAtlas itself under pressure. The fixture owns one default
 * atlas, and Width gives the unwrapped width that the wrapping and kerning tests compare with.
 * Most strings are Turkish, since their letters take two bytes in UTF-8 and show up any place
 * where bytes are taken for letters. The last two tests build their own atlas: one from files that
 * are no font, one so small that it has to grow and then start over.
 */
#include <set>

#include "engine/log/Log.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

using engine::FontAtlas;
using engine::LayoutText;
using engine::TextAlignment;
using engine::TextStyle;

// Twelve letters of two bytes each. The count expected in TurkishLettersHaveRealGlyphs has to
// follow any change made here.
const char* const kTurkish = "ğĞıİşŞçÇöÖüÜ";

class TextLayout : public ::testing::Test {
protected:
    FontAtlas font;
    // Measures at size 28, the size the wrapping test also uses, so that its lines can be compared
    // with this width directly.
    float Width(const char* text) { return LayoutText(font, text, {28, TextAlignment::UpperLeft, false}, 0, 0).width; }
};

TEST_F(TextLayout, TurkishLettersHaveRealGlyphs) {
    ASSERT_TRUE(font.Loaded()) << font.Error();
    std::string_view letters = kTurkish;
    std::set<int> glyphs;
    for (size_t pos = 0; pos < letters.size();) {
        // Next moves pos past the letter it reads. The loop has no step of its own and ends only
        // because of that.
        const uint32_t cp = engine::utf8::Next(letters, pos);
        EXPECT_TRUE(font.HasGlyph(cp)) << std::hex << cp;
        // A set keeps equal glyph numbers once, so two letters sharing a glyph would bring the
        // count below twelve.
        glyphs.insert(font.GlyphFor(cp));
    }
    EXPECT_EQ(glyphs.size(), 12u); // twelve different shapes, none the missing-glyph box
    // U+E000 opens Unicode's private use area, which has no standard letters; it checks that
    // HasGlyph can also say no.
    EXPECT_FALSE(font.HasGlyph(0xE000));
}

TEST_F(TextLayout, WrapsAtSpacesAndEveryLineFits) {
    const std::string text = "Çığ düştü şöyle güzel bir İstanbul sabahı";
    const float box = 180;
    const auto layout = LayoutText(font, text, {28, TextAlignment::UpperLeft, true}, box, 400);
    ASSERT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (const engine::TextLine& line : layout.lines) {
        EXPECT_LE(line.width, box) << line.text;
        EXPECT_FALSE(line.text.empty());
        EXPECT_NE(line.text.front(), ' ') << line.text;
        EXPECT_NE(line.text.back(), ' ') << line.text;
        // The line measured alone has to be as wide as it was inside the wrapped text, so the
        // space dropped at the break may not count towards it.
        EXPECT_FLOAT_EQ(line.width, Width(line.text.c_str())) << "kerning or widths differ once wrapped";
        // The space a line was broken at belongs to neither neighbour. Putting one back between
        // lines must rebuild the text exactly, which shows that no word was lost, repeated or
        // reordered.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, text);
    // A line break in the text starts a new line whether or not it fits.
    EXPECT_EQ(LayoutText(font, "a\nb\n", {}, 0, 0).LineTexts(), (std::vector<std::string>{"a", "b", ""}));
}

TEST_F(TextLayout, WordWiderThanTheBoxBreaksBetweenWholeLetters) {
    const auto layout = LayoutText(font, "ŞşŞşŞşŞşŞşŞşŞş", {28, TextAlignment::UpperLeft, true}, 60, 0);
    ASSERT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (const engine::TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 60.0f);
        // Each letter in this text takes two bytes, so a line of three whole letters has 3 * 2 = 6
        // bytes. A line that ended inside a letter would have an odd number.
        EXPECT_EQ(engine::utf8::CountLetters(line.text) * 2, line.text.size()) << "a letter was cut in half";
        // Nothing is put between the pieces here: a break inside a word drops no character.
        joined += line.text;
    }
    EXPECT_EQ(joined, "ŞşŞşŞşŞşŞşŞşŞş");
}

TEST_F(TextLayout, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextAlignment alignment;
        // The part of the free space that goes before the text: 0 puts it at the left or top, 0.5
        // in the middle, 1 at the right or bottom.
        float xShare, yShare;
    };
    for (const Case& c : {Case{TextAlignment::UpperLeft, 0, 0}, Case{TextAlignment::MiddleCenter, 0.5f, 0.5f},
                          Case{TextAlignment::LowerRight, 1, 1}, Case{TextAlignment::UpperRight, 1, 0}}) {
        const auto layout = LayoutText(font, "Gösterge", {20, c.alignment, true}, 300, 100);
        const engine::TextLine& line = layout.lines.at(0);
        EXPECT_NEAR(line.x, (300 - line.width) * c.xShare, 1e-3);
        // The baseline less the ascent is the top of the first line, which is what moves with the
        // free height.
        EXPECT_NEAR(line.baseline - layout.ascent, (100 - layout.height) * c.yShare, 1e-3);
        EXPECT_NEAR(layout.glyphs.front().x, line.x, 1e-3);
    }
}

TEST_F(TextLayout, KerningPullsPairsTogether) {
    const float pair = Width("AV");
    // The half pixel keeps a mere rounding difference from passing as kerning.
    EXPECT_LT(pair, Width("A") + Width("V") - 0.5f);
}

TEST_F(TextLayout, CaretStandsBetweenLetters) {
    const auto layout = LayoutText(font, "ağ", {28, TextAlignment::UpperLeft, false}, 0, 0);
    EXPECT_FLOAT_EQ(layout.CaretX(0), 0);
    // CaretX takes a byte offset, not a letter number. In \"ağ\" the letters start at bytes 0 and
    // 1 and the text ends at 3; offset 2 would be inside the second letter.
    EXPECT_FLOAT_EQ(layout.CaretX(1), layout.glyphs[1].x);
    EXPECT_FLOAT_EQ(layout.CaretX(3), layout.width);
}

TEST(FontAtlas, UnreadableFontLogsOnceAndDrawsBoxes) {
    // Taken before the atlas is built, so that a line logged while loading is counted too.
    const uint64_t mark = engine::Log::NextSequence();
    FontAtlas font("/nonexistent/Missing.ttf");
    EXPECT_FALSE(font.Loaded());
    // Asked a second time on purpose: repeated questions may not add a second log line.
    EXPECT_FALSE(font.Loaded());
    const auto lines = engine::Log::LinesSince(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("/nonexistent/Missing.ttf: no such file"), std::string::npos) << lines[0].text;
    const auto layout = LayoutText(font, "İyi yolculuklar", {}, 400, 50);
    EXPECT_EQ(layout.LineTexts(), (std::vector<std::string>{"İyi yolculuklar"}));
    // Without a font there is still a glyph to rasterise, and it must have a size, so text stays
    // visible as boxes.
    const FontAtlas::AtlasGlyph box = font.Rasterize(layout.glyphs[0].glyph, 28);
    EXPECT_GT(box.width, 0);
    EXPECT_GT(box.height, 0);
    // Not a font at all.
    FontAtlas notAFont("/etc/passwd");
    EXPECT_FALSE(notAFont.Loaded());
    EXPECT_NE(notAFont.Error().find("not a TrueType font"), std::string::npos) << notAFont.Error();
}

TEST(FontAtlas, GrowsThenStartsOverWithoutOverlappingGlyphs) {
    // Starts at 64 pixels and may grow to 256, small enough for the letters below to reach both
    // limits.
    FontAtlas font(FontAtlas::kDefaultFontFile, 64, 256);
    ASSERT_TRUE(font.Loaded());
    const uint32_t start = font.Generation();
    // Holds each position as it was when the glyph was placed. They are compared with the image
    // after it has grown, so growing may not move glyphs already there.
    std::vector<FontAtlas::AtlasGlyph> placed;
    for (uint32_t cp = 'A'; cp <= 'Z'; ++cp) placed.push_back(font.Rasterize(font.GlyphFor(cp), 24));
    EXPECT_GT(font.Image().width, 64);
    EXPECT_GT(font.Generation(), start);
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i];
        EXPECT_LE(a.x + a.width, font.Image().width);
        EXPECT_LE(a.y + a.height, font.Image().height);
        for (size_t j = 0; j < i; ++j) {
            const auto& b = placed[j];
            // Two rectangles are apart if one ends before the other starts in either direction.
            // Touching is allowed: one from 0 to 10 and one from 10 to 20 share no pixel.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
    // Each pixel size is its own raster.
    EXPECT_GT(font.Rasterize(font.GlyphFor('H'), 48).height, font.Rasterize(font.GlyphFor('H'), 24).height);
    // Far more than fits: the atlas is wiped and refilled, never overflowed.
    const uint32_t beforeWipe = font.Generation();
    for (uint32_t cp = 'a'; cp <= 'z'; ++cp) font.Rasterize(font.GlyphFor(cp), 120);
    EXPECT_EQ(font.Image().width, 256);
    EXPECT_GT(font.Generation(), beforeWipe);
    // Before this loop the atlas had been given 27 rasters: 26 capitals at 24 pixels and one H at
    // 48. Had nothing been dropped, the 26 small letters would make it 53.
    EXPECT_LT(font.GlyphCount(), 26u + 27u);
}

} // namespace
} // namespace uitest
