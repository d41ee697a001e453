#include "engine/render/ImageGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// In the order of ImagePattern.
constexpr const char* kPatternNames[] = {"solid", "stripes", "checker", "gradient", "dots",
                                         "chevrons", "flames", "star", "badge", "windows"};

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Colour `i` of the recipe, the last one standing in for any beyond the list.
const Color& Pick(const std::vector<Color>& colors, size_t i) { return colors[std::min(i, colors.size() - 1)]; }

int Wrap(int i, int n) { return ((i % n) + n) % n; }

// Coordinates of a sample: u right, v up, both 0..1 over the picture.
struct Painter {
    const ImageRecipe& r;
    float cosA, sinA;

    explicit Painter(const ImageRecipe& recipe)
        : r(recipe), cosA(std::cos(recipe.angle * kPi / 180)), sinA(std::sin(recipe.angle * kPi / 180)) {}

    // Along the angle's direction, 0..1 across the picture for any angle.
    float Along(float u, float v) const {
        const float span = std::abs(cosA) + std::abs(sinA);
        const float low = std::min(0.0f, cosA) + std::min(0.0f, sinA);
        return (u * cosA + v * sinA - low) / span;
    }
    // Across the angle's direction, centred on the picture's middle.
    float Across(float u, float v) const { return (u - 0.5f) * -sinA + (v - 0.5f) * cosA; }

    Color Sample(float u, float v) const {
        const std::vector<Color>& c = r.colors;
        const int n = int(c.size());
        switch (r.pattern) {
        case ImagePattern::Solid: return c[0];
        case ImagePattern::Stripes: return c[size_t(Wrap(int(std::floor(Along(u, v) * float(r.count))), n))];
        case ImagePattern::Checker: {
            const int x = int(std::floor(u * float(r.count))), y = int(std::floor(v * float(r.count)));
            return c[size_t(Wrap(x + y, n))];
        }
        case ImagePattern::Gradient: {
            if (n == 1) return c[0];
            const float t = std::clamp(Along(u, v), 0.0f, 1.0f) * float(n - 1);
            const int i = std::min(int(t), n - 2);
            return Lerp(c[size_t(i)], c[size_t(i + 1)], t - float(i));
        }
        case ImagePattern::Dots: {
            const float cu = u * float(r.count), cv = v * float(r.count);
            const float du = cu - std::floor(cu) - 0.5f, dv = cv - std::floor(cv) - 0.5f;
            if (du * du + dv * dv > 0.32f * 0.32f) return c[0];
            const int cell = int(std::floor(cu)) + int(std::floor(cv)) * r.count;
            return n == 1 ? c[0] : c[1 + size_t(Wrap(cell, n - 1))];
        }
        case ImagePattern::Chevrons: {
            const float t = Along(u, v) + std::abs(Across(u, v));
            return c[size_t(Wrap(int(std::floor(t * float(r.count))), n))];
        }
        case ImagePattern::Flames: return Flame(u, v);
        case ImagePattern::Star: return InStar(u, v, 0.46f) ? Pick(c, 1) : c[0];
        case ImagePattern::Badge: {
            const float du = u - 0.5f, dv = v - 0.5f;
            const float d = std::sqrt(du * du + dv * dv);
            if (d > 0.47f) return c[0];
            // A thin ring in the text colour frames the badge.
            return d > 0.42f ? Pick(c, 2) : Pick(c, 1);
        }
        case ImagePattern::Windows: return Pane(u, v);
        }
        return c[0];
    }

    // Tongues whose tips sway with the column; each further colour is a smaller flame inside.
    Color Flame(float u, float v) const {
        const std::vector<Color>& c = r.colors;
        const float phase = u * float(r.count) * 2 * kPi;
        const float tongue = 0.5f + 0.5f * std::cos(phase);                        // 1 at a tongue's middle
        const float sway = 0.06f * std::sin(phase * 0.5f + v * 9.0f);               // wavy edges
        const float reach = 0.25f + 0.6f * std::pow(tongue, 1.6f) + sway;           // height of the outer flame
        Color out = c[0];
        const size_t layers = c.size() > 1 ? c.size() - 1 : 0;
        for (size_t i = 0; i < layers; ++i) {
            const float shrink = 1.0f - 0.28f * float(i);
            if (v < reach * shrink) out = c[1 + i];
        }
        return out;
    }

    // One cell per storey and bay: the pane takes the middle of the cell, the wall its rim.
    Color Pane(float u, float v) const {
        const std::vector<Color>& c = r.colors;
        const float cu = u * float(r.count), cv = v * float(r.count);
        const float x = cu - std::floor(cu), y = cv - std::floor(cv);
        if (x > 0.17f && x < 0.83f && y > 0.23f && y <= 0.3f) return Pick(c, 2); // the sill
        if (x > 0.2f && x < 0.8f && y > 0.3f && y < 0.85f) return Lerp(Pick(c, 1), Color::White(), (y - 0.3f) * 0.45f);
        return c[0];
    }

    // A star of `count` points (at least 3) centred on the picture, its tips at `outer`.
    bool InStar(float u, float v, float outer) const {
        const int points = std::max(3, r.count);
        const float inner = outer * 0.45f;
        const float x = u - 0.5f, y = v - 0.5f;
        // The first tip points up; which wedge between a tip and its inner corner holds the sample.
        float a = std::atan2(x, y);
        if (a < 0) a += 2 * kPi;
        const float wedge = kPi / float(points);
        const int k = int(a / wedge);
        const bool fromTip = k % 2 == 0;
        const float a0 = float(k) * wedge, a1 = a0 + wedge;
        const float r0 = fromTip ? outer : inner, r1 = fromTip ? inner : outer;
        const float px0 = std::sin(a0) * r0, py0 = std::cos(a0) * r0;
        const float px1 = std::sin(a1) * r1, py1 = std::cos(a1) * r1;
        // Inside when on the centre's side of the edge from corner 0 to corner 1.
        const float edge = (px1 - px0) * (y - py0) - (py1 - py0) * (x - px0);
        const float centre = (px1 - px0) * (0 - py0) - (py1 - py0) * (0 - px0);
        return (edge >= 0) == (centre >= 0);
    }
};

void Put(Image2D& image, int x, int y, const Color& c) {
    uint8_t* p = image.Pixel(x, y);
    const float channels[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
}

// The badge's text, centred on the picture.
void DrawText(Image2D& image, const ImageRecipe& recipe, FontAtlas& font) {
    if (recipe.text.empty() || !font.Loaded()) return;
    const float side = float(std::min(image.width, image.height));
    auto layOut = [&](float size) {
        return LayoutText(font, recipe.text, TextStyle{size, TextAlignment::MiddleCenter, false, 1}, float(image.width),
                          float(image.height));
    };
    // Half the badge tall, smaller where a longer word would run over its rim.
    float size = side * 0.5f;
    TextLayout layout = layOut(size);
    const float room = side * 0.72f;
    if (layout.width > room) {
        size *= room / layout.width;
        layout = layOut(size);
    }
    const int pixelSize = FontAtlas::PixelSizeFor(size);
    const float perPixel = size / float(pixelSize);
    const Color ink = Pick(recipe.colors, 2);
    for (const TextGlyph& g : layout.glyphs) {
        if (!g.visible) continue;
        const FontAtlas::AtlasGlyph a = font.Rasterize(g.glyph, pixelSize);
        const Image2D& atlas = font.Image();
        const float x0 = g.x + a.left * perPixel;
        const float y0 = layout.lines[size_t(g.line)].baseline + a.top * perPixel;
        // Each picture pixel takes the coverage of the atlas pixel under its centre.
        const int left = int(std::floor(x0)), top = int(std::floor(y0));
        const int right = int(std::ceil(x0 + float(a.width) * perPixel));
        const int bottom = int(std::ceil(y0 + float(a.height) * perPixel));
        for (int y = std::max(0, top); y < std::min(image.height, bottom); ++y) {
            for (int x = std::max(0, left); x < std::min(image.width, right); ++x) {
                const int gx = int((float(x) + 0.5f - x0) / perPixel), gy = int((float(y) + 0.5f - y0) / perPixel);
                if (gx < 0 || gy < 0 || gx >= a.width || gy >= a.height) continue;
                const float coverage = float(atlas.Pixel(a.x + gx, a.y + gy)[3]) / 255.0f;
                if (coverage <= 0) continue;
                uint8_t* p = image.Pixel(x, y);
                const Color under{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
                Put(image, x, y, Lerp(under, ink, coverage * ink.a));
            }
        }
    }
}

} // namespace

ImageRef ImageGenerator::Generate(const ImageRecipe& recipe, FontAtlas* font) {
    auto image = std::make_shared<Image2D>(recipe.width, recipe.height);
    image->smooth = recipe.smooth;
    const Painter painter(recipe);
    // Four samples a pixel keep the edges of bands, dots and stars smooth.
    constexpr float kOffsets[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int y = 0; y < recipe.height; ++y) {
        for (int x = 0; x < recipe.width; ++x) {
            Color sum{0, 0, 0, 0};
            for (const auto& o : kOffsets) {
                const float u = (float(x) + o[0]) / float(recipe.width);
                const float v = 1.0f - (float(y) + o[1]) / float(recipe.height); // rows run from the top
                const Color c = painter.Sample(u, v);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            }
            Put(*image, x, y, {sum.r / 4, sum.g / 4, sum.b / 4, sum.a / 4});
        }
    }
    if (recipe.pattern == ImagePattern::Badge && font) DrawText(*image, recipe, *font);
    return image;
}

const char* ImageGenerator::PatternName(ImagePattern pattern) {
    const size_t i = size_t(pattern);
    return i < std::size(kPatternNames) ? kPatternNames[i] : "solid";
}

bool ImageGenerator::ParsePattern(const std::string& name, ImagePattern& pattern) {
    for (size_t i = 0; i < std::size(kPatternNames); ++i) {
        if (name == kPatternNames[i]) {
            pattern = ImagePattern(i);
            return true;
        }
    }
    return false;
}

std::string ImageGenerator::PatternNames() {
    std::string names;
    for (const char* n : kPatternNames) names += (names.empty() ? "" : ", ") + std::string(n);
    return names;
}

} // namespace engine
