#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/GlApi.h"
#include "engine/render/Image2D.h"

namespace engine {

// GPU copies of CPU images, found by the image's address and refreshed when its version or
// size moves on. Images not drawn for a while are let go, so an image freed by its owner
// does not hold GPU memory for long.
class TextureCache {
public:
    // Surfaces repeat and get mipmaps; the UI clamps at the edges so atlases do not bleed.
    enum class Use { Surface, Ui };
    explicit TextureCache(Use use) : use_(use) {}

    // The texture for `image` (a plain white one for null or empty images), uploaded if needed.
    GLuint Get(const GlApi& gl, const Image2D* image);
    // Call once a frame: drops textures not used in the last `keepFrames` frames.
    void EndFrame(const GlApi& gl, uint32_t keepFrames = 300);
    void Destroy(const GlApi& gl);
    size_t Size() const { return entries_.size(); }
    uint32_t UploadCount() const { return uploads_; }

private:
    struct Entry {
        GLuint texture = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
        bool smooth = true;
        uint64_t lastUsedFrame = 0;
    };
    void Upload(const GlApi& gl, Entry& entry, const Image2D& image);

    Use use_;
    std::unordered_map<const Image2D*, Entry> entries_;
    GLuint white_ = 0;
    uint64_t frame_ = 0;
    uint32_t uploads_ = 0;
};

} // namespace engine
