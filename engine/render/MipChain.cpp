/*
 * Builds a picture's smaller levels by halving the last one made until both sides are one pixel.
 * The full-size picture is not in the list, so a 1x1 input gives an empty one.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine {
namespace {

Image2D HalfSize(const Image2D& from) {
    Image2D to(std::max(from.width / 2, 1), std::max(from.height / 2, 1));
    for (int y = 0; y < to.height; ++y) {
        // The clamp matters once a side is down to one pixel: both samples then read that same
        // row.
        const int y0 = std::min(2 * y, from.height - 1), y1 = std::min(2 * y + 1, from.height - 1);
        for (int x = 0; x < to.width; ++x) {
            const int x0 = std::min(2 * x, from.width - 1), x1 = std::min(2 * x + 1, from.width - 1);
            const uint8_t* a = from.Pixel(x0, y0);
            const uint8_t* b = from.Pixel(x1, y0);
            const uint8_t* c = from.Pixel(x0, y1);
            const uint8_t* d = from.Pixel(x1, y1);
            uint8_t* out = to.Pixel(x, y);
            // Across, then down, each halfway step rounded up: the bilinear filter a GPU uses
            // for its own mipmaps gives these values.
            for (int i = 0; i < 4; ++i) {
                // Values 0 and 1 over 0 and 0 give top 1, bottom 0 and a result of 1.
                const int top = (a[i] + b[i] + 1) >> 1, bottom = (c[i] + d[i] + 1) >> 1;
                out[i] = uint8_t((top + bottom + 1) >> 1);
            }
        }
    }
    return to;
}

} // namespace

std::vector<Image2D> MipChain(const Image2D& image) {
    std::vector<Image2D> levels;
    const Image2D* last = &image;
    while (last->width > 1 || last->height > 1) {
        levels.push_back(HalfSize(*last));
        // Taken again after each push_back, which may move the levels already stored.
        last = &levels.back();
    }
    return levels;
}

} // namespace engine
