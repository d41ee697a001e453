#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Image2D.h"

namespace engine {

class FontAtlas;

// The pictures the game draws for itself: liveries, decals, shop icons. Each is painted from a
// short recipe, the same recipe always giving the same pixels.
enum class ImagePattern {
    Solid,    // colors[0] everywhere
    Stripes,  // `count` bands across the picture at `angle`, cycling through the colours
    Checker,  // `count` by `count` cells cycling through the colours
    Gradient, // a blend through the colours along `angle`
    Dots,     // a `count` by `count` grid of round dots in colors[1..] on colors[0]
    Chevrons, // `count` V-shaped bands pointing along `angle`, cycling through the colours
    Flames,   // `count` tongues of flame rising from the bottom, colors[1..] outside in, on colors[0]
    Star,     // one star of `count` points in colors[1] on colors[0]
    Badge,    // a round badge colors[1] on colors[0] carrying `text` in colors[2]
    Windows,  // a facade: `count` by `count` panes in colors[1] (lighter at the top, where the sky
              // shows) on the wall colors[0], each with a sill in colors[2]; tiled over a building
};

struct ImageRecipe {
    ImagePattern pattern = ImagePattern::Solid;
    std::vector<Color> colors; // at least one; patterns that need more repeat the last
    int width = 64;            // pixels
    int height = 64;
    int count = 4;
    float angle = 0; // degrees, anticlockwise from the picture's x axis
    std::string text; // badges only
    bool smooth = true; // linear filtering when drawn
};

class ImageGenerator {
public:
    static constexpr int kMaxSize = 1024;
    static constexpr int kMaxCount = 64;

    // Paints the recipe; `font` is needed for badges with text (none draws the bare badge).
    // The recipe is assumed valid: sizes 1..kMaxSize, count 1..kMaxCount, one colour or more.
    static ImageRef Generate(const ImageRecipe& recipe, FontAtlas* font);

    static const char* PatternName(ImagePattern pattern);
    static bool ParsePattern(const std::string& name, ImagePattern& pattern);
    // "solid, stripes, ..." for error messages.
    static std::string PatternNames();
};

} // namespace engine
