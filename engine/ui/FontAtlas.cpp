/*
 * Supplies glyph metrics and packs glyph bitmaps into one growing texture. GlyphFor turns a code
 * point into a glyph number, which Advance, Kerning and Rasterize then take. Metrics are cached in
 * font units and scaled per call, while bitmaps are cached per pixel size. Rasterize asks Place
 * for room, and Place may grow or wipe the atlas, which raises the generation and makes earlier
 * texture coordinates stale. Without a usable font the same calls return box shapes and sizes.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/log/Log.h"

// The rasteriser is compiled into this file alone, with internal linkage, so no other part of
// the game can clash with it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {
constexpr int kPadding = 1; // keeps linear filtering from bleeding a neighbour in
// Fractions of the em size; the box has 0.05 free on its left and 0.6 - 0.5 - 0.05 = 0.05 on its
// right.
constexpr float kBoxAdvance = 0.6f, kBoxWidth = 0.5f, kBoxHeight = 0.7f, kBoxLeft = 0.05f;

// The uint32_t casts stop a negative value such as kBoxGlyph from sign-extending into the other
// half of the key.
uint64_t Key(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }
} // namespace

// info points into data, so both live and die together and data must not change after the font is
// initialised.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitScale = 0; // em of 1 per font unit
    int ascent = 0, descent = 0, lineGap = 0;
    bool missingGlyphHasShape = false;
};

FontAtlas::FontAtlas(std::filesystem::path file, int initialSize, int maxSize)
    : file_(std::move(file)), maxSize_(std::max(maxSize, 16)) {
    // maxSize_ is at least 16 by now, so the clamp's bounds are in order.
    Resize(std::clamp(initialSize, 16, maxSize_));
}

// Defined here because destroying face_ needs the complete Face type.
FontAtlas::~FontAtlas() = default;

void FontAtlas::Load() {
    // Set before anything can fail, so a bad file is tried and logged only once.
    triedLoad_ = true;
    // Opened at the end so that tellg gives the file size.
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    auto face = std::make_unique<Face>();
    if (in.is_open()) {
        const std::streamoff size = in.tellg();
        in.seekg(0);
        if (size > 0) {
            face->data.resize(size_t(size));
            if (!in.read(reinterpret_cast<char*>(face->data.data()), size)) face->data.clear();
        }
    }
    std::error_code ec;
    if (!in.is_open()) {
        error_ = std::filesystem::exists(file_, ec) ? "the file cannot be opened" : "no such file";
    } else if (face->data.empty()) {
        error_ = "the file is empty or unreadable";
    } else {
        const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) error_ = "not a TrueType font";
    }
    if (!error_.empty()) {
        Log::Error("UI font " + file_.string() + ": " + error_ + "; text is drawn as boxes");
        return;
    }
    face->unitScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    face->missingGlyphHasShape = !stbtt_IsGlyphEmpty(&face->info, 0);
    // Assigned only on success, so a non-null face_ is what marks the font as usable.
    face_ = std::move(face);
}

bool FontAtlas::Loaded() {
    if (!triedLoad_) Load();
    return face_ != nullptr;
}

const std::string& FontAtlas::Error() {
    Loaded();
    return error_;
}

FontAtlas::LineMetrics FontAtlas::Metrics(float size) {
    if (!Loaded()) return {0.8f * size, 0.2f * size, 0.1f * size};
    const float s = face_->unitScale * size;
    // The font's descent is normally negative, below the baseline; the sign is flipped to give a
    // positive distance.
    return {face_->ascent * s, -face_->descent * s, face_->lineGap * s};
}

int FontAtlas::GlyphFor(uint32_t cp) {
    if (!Loaded()) return kBoxGlyph;
    auto it = glyphOf_.find(cp);
    if (it != glyphOf_.end()) return it->second;
    int glyph = stbtt_FindGlyphIndex(&face_->info, int(cp));
    // Glyph 0 is the font's missing-glyph shape. If it is blank, the box stands in so that the
    // character stays visible.
    if (glyph == 0 && !face_->missingGlyphHasShape) glyph = kBoxGlyph;
    glyphOf_.emplace(cp, glyph);
    return glyph;
}

bool FontAtlas::HasGlyph(uint32_t cp) { return Loaded() && stbtt_FindGlyphIndex(&face_->info, int(cp)) != 0; }

// One cached value in font units serves all sizes of a glyph.
float FontAtlas::Advance(int glyph, float size) {
    if (glyph == kBoxGlyph || !Loaded()) return kBoxAdvance * size;
    auto it = advance_.find(glyph);
    if (it == advance_.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
        it = advance_.emplace(glyph, advance).first;
    }
    return float(it->second) * face_->unitScale * size;
}

float FontAtlas::Kerning(int left, int right, float size) {
    // Boxes have a negative glyph number and are never kerned.
    if (left < 0 || right < 0 || !Loaded()) return 0;
    const uint64_t key = Key(left, right);
    auto it = kerning_.find(key);
    if (it == kerning_.end()) it = kerning_.emplace(key, stbtt_GetGlyphKernAdvance(&face_->info, left, right)).first;
    return float(it->second) * face_->unitScale * size;
}

// Rounds to whole pixels so that near sizes share a raster: 15.6 gives 16, 0.3 gives 1 and 300
// gives 256.
int FontAtlas::PixelSizeFor(float size) { return std::clamp(int(std::lround(size)), 1, kMaxPixelSize); }

// Returns the cached placement or draws the glyph now. A call may move or drop glyphs placed
// earlier, so compare Generation() before reusing their coordinates.
FontAtlas::AtlasGlyph FontAtlas::Rasterize(int glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const uint64_t key = Key(glyph, pixelSize);
    if (auto it = placed_.find(key); it != placed_.end()) return it->second;

    AtlasGlyph g;
    std::vector<unsigned char> coverage;
    if (glyph == kBoxGlyph || !Loaded()) {
        // An outlined box standing on the baseline, one pixel thick at least.
        g.width = std::max(3, int(std::lround(kBoxWidth * pixelSize)));
        g.height = std::max(3, int(std::lround(kBoxHeight * pixelSize)));
        g.left = std::round(kBoxLeft * pixelSize);
        g.top = -float(g.height);
        const int t = std::max(1, pixelSize / 16);
        coverage.assign(size_t(g.width) * size_t(g.height), 0);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (x < t || y < t || x >= g.width - t || y >= g.height - t) coverage[size_t(y * g.width + x)] = 255;
    } else {
        const float s = face_->unitScale * float(pixelSize);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The y axis points down here, so y0 is negative above the baseline, matching the box's
        // negative top.
        stbtt_GetGlyphBitmapBox(&face_->info, glyph, s, s, &x0, &y0, &x1, &y1);
        g.width = std::max(0, x1 - x0);
        g.height = std::max(0, y1 - y0);
        g.left = float(x0);
        g.top = float(y0);
        // Blank glyphs such as a space take no atlas room but are still cached with zero size.
        if (g.width > 0 && g.height > 0) {
            coverage.assign(size_t(g.width) * size_t(g.height), 0);
            stbtt_MakeGlyphBitmap(&face_->info, coverage.data(), g.width, g.height, g.width, s, s, glyph);
        }
    }
    if (g.width > 0 && g.height > 0) {
        if (!Place(g.width, g.height, g.x, g.y)) {
            // Larger than the whole atlas may ever be: drawn as nothing rather than overflowing.
            g.width = g.height = 0;
        } else {
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    uint8_t* p = image_.Pixel(g.x + x, g.y + y);
                    // Colour stays white and only alpha carries the coverage, so filtering at the
                    // edges blends in no dark fringe.
                    p[0] = p[1] = p[2] = 255;
                    p[3] = coverage[size_t(y * g.width + x)];
                }
            image_.MarkChanged();
        }
    }
    // Stored after Place, because a wipe there clears placed_ and would lose an entry added
    // earlier.
    return placed_.emplace(key, g).first->second;
}

// Tries the current shelf, then a new one, then a larger atlas, then a wipe. The size check up
// front guarantees an end: an empty atlas of maxSize_ can hold the glyph.
bool FontAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    if (w > maxSize_ || h > maxSize_) return false;
    for (;;) {
        // With 250 of 256 pixels used, a 10-pixel slot does not fit (260 > 256), so the next shelf
        // starts below the tallest glyph of this one.
        if (shelfX_ + w > image_.width) {
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        // Width is tested again because even an empty shelf can be too narrow before the atlas has
        // grown.
        if (shelfX_ + w <= image_.width && shelfY_ + h <= image_.height) break;
        if (image_.width < maxSize_) {
            Resize(std::min(image_.width * 2, maxSize_));
        } else {
            Wipe();
        }
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Growing keeps every glyph's pixels where they were; their texture coordinates still change.
void FontAtlas::Resize(int size) {
    // Copied row by row into a new buffer, since a wider image changes where each row starts.
    Image2D grown;
    grown.width = grown.height = size;
    grown.rgba.assign(size_t(size) * size_t(size) * 4, 0);
    for (size_t i = 0; i < grown.rgba.size(); i += 4) grown.rgba[i] = grown.rgba[i + 1] = grown.rgba[i + 2] = 255;
    for (int y = 0; y < image_.height; ++y)
        std::copy_n(image_.Pixel(0, y), size_t(image_.width) * 4, grown.Pixel(0, y));
    // Earlier shelves ran the old width; new ones start below them.
    if (image_.width > 0 && shelfX_ > 0) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    image_.width = image_.height = size;
    image_.rgba = std::move(grown.rgba);
    image_.MarkChanged();
    ++generation_;
}

// Forgets the placements but keeps the glyph, advance and kerning caches, which do not depend on
// the atlas. Clearing alpha alone is enough because the colour is white throughout.
void FontAtlas::Wipe() {
    Log::Warning("UI font atlas is full at " + std::to_string(image_.width) + " pixels; starting it over");
    placed_.clear();
    for (size_t i = 0; i < image_.rgba.size(); i += 4) image_.rgba[i + 3] = 0;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    image_.MarkChanged();
    ++generation_;
}

} // namespace engine
