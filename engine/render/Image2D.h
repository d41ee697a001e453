#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Pixels in memory (RGBA, 8 bits a channel, rows from the top), shared by whoever draws them:
// generated textures, the font atlas, decoded image files. The renderer uploads an image the
// first time it is drawn and again whenever `version` has moved on.
struct Image2D {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint32_t version = 1;
    bool smooth = true; // linear filtering; false for pixel-exact images

    Image2D() = default;
    Image2D(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 255) {}
    uint8_t* Pixel(int x, int y) { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* Pixel(int x, int y) const { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    void MarkChanged() { ++version; }
};

using ImageRef = std::shared_ptr<Image2D>;

} // namespace engine
