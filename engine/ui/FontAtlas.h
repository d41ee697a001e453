#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Image2D.h"

namespace engine {

// One typeface and the texture its glyphs are drawn from. Glyphs are rasterised the first
// time they are asked for at a pixel size and packed into shelves of the atlas image; a full
// atlas doubles up to its limit, after which it is wiped and refilled with what is drawn next.
// Sizes are em sizes, in whatever unit the caller lays out in.
//
// The font file is read at first use. If it cannot be read the error is logged once and every
// letter comes out as a box of the usual width, so screens stay usable.
class FontAtlas {
public:
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kBoxGlyph = -1;
    // Bigger text scales up the largest raster rather than filling the atlas with one letter.
    static constexpr int kMaxPixelSize = 256;

    explicit FontAtlas(std::filesystem::path file = kDefaultFontFile, int initialSize = 256, int maxSize = 2048);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    const std::filesystem::path& File() const { return file_; }
    bool Loaded();
    const std::string& Error();

    struct LineMetrics {
        float ascent = 0;  // above the baseline, positive
        float descent = 0; // below the baseline, positive
        float lineGap = 0;
        float LineHeight() const { return ascent + descent + lineGap; }
    };
    LineMetrics Metrics(float size);

    // The glyph drawn for a code point: the font's own, its missing-glyph shape, or kBoxGlyph.
    int GlyphFor(uint32_t codePoint);
    // True only when the font itself has a glyph for the code point.
    bool HasGlyph(uint32_t codePoint);
    float Advance(int glyph, float size);
    float Kerning(int left, int right, float size);

    // Where a rasterised glyph sits in the atlas, in atlas pixels; left/top lead from the pen
    // position on the baseline to the bitmap's top-left corner, in pixels of `pixelSize`.
    struct AtlasGlyph {
        int x = 0, y = 0, width = 0, height = 0;
        float left = 0, top = 0;
    };
    AtlasGlyph Rasterize(int glyph, int pixelSize);
    static int PixelSizeFor(float size);

    const Image2D& Image() const { return image_; }
    const Image2D* Texture() const { return &image_; }
    // Moves on whenever glyphs already handed out changed place (the atlas grew or was wiped),
    // so texture coordinates computed before are stale.
    uint32_t Generation() const { return generation_; }
    size_t GlyphCount() const { return placed_.size(); }

private:
    struct Face;
    void Load();
    bool Place(int width, int height, int& x, int& y);
    void Resize(int size);
    void Wipe();

    std::filesystem::path file_;
    int maxSize_;
    bool triedLoad_ = false;
    std::string error_;
    std::unique_ptr<Face> face_;
    std::unordered_map<uint32_t, int> glyphOf_;
    std::unordered_map<int, int> advance_;        // font units
    std::unordered_map<uint64_t, int> kerning_;   // font units
    std::unordered_map<uint64_t, AtlasGlyph> placed_;
    Image2D image_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t generation_ = 1;
};

} // namespace engine
