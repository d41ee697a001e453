/*
 * Finds the texture for an image by its address and uploads the pixels when the entry is new or
 * the image's version, size or smoothing has changed. Get stamps the entry with the current frame,
 * and EndFrame advances that count and now and then deletes entries with old stamps. The GL
 * context that owns the textures must be current for these calls. An upload changes the bound
 * texture and a cache hit does not, so callers bind the returned texture themselves.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/MipChain.h"

namespace engine {

GLuint TextureCache::Get(const GlApi& gl, const Image2D* image) {
    // The buffer length is checked because GL would read past the end of a short one: a 4 by 4
    // image needs 64 bytes.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < size_t(image->width) * size_t(image->height) * 4) {
        if (!white_) {
            const uint8_t pixel[4] = {255, 255, 255, 255};
            gl.GenTextures(1, &white_);
            gl.BindTexture(GL_TEXTURE_2D, white_);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return white_;
    }
    // A first lookup creates an entry with texture 0, which forces the upload below.
    Entry& entry = entries_[image];
    if (!entry.texture || entry.version != image->version || entry.width != image->width ||
        entry.height != image->height || entry.smooth != image->smooth)
        Upload(gl, entry, *image);
    entry.lastUsedFrame = frame_;
    return entry.texture;
}

void TextureCache::Upload(const GlApi& gl, Entry& entry, const Image2D& image) {
    // A new texture or a new size needs fresh storage; otherwise the base level is overwritten in
    // place.
    const bool resized = !entry.texture || entry.width != image.width || entry.height != image.height;
    if (!entry.texture) gl.GenTextures(1, &entry.texture);
    gl.BindTexture(GL_TEXTURE_2D, entry.texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (resized) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      image.rgba.data());
    } else {
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                         image.rgba.data());
    }
    const bool mipmaps = use_ == Use::Surface && image.smooth;
    if (mipmaps) {
        GLint level = 1;
        for (const Image2D& smaller : MipChain(image)) {
            if (resized) {
                gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA,
                              GL_UNSIGNED_BYTE, smaller.rgba.data());
            } else {
                gl.TexSubImage2D(GL_TEXTURE_2D, level, 0, 0, smaller.width, smaller.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                 smaller.rgba.data());
            }
            ++level;
        }
    }
    const GLint mag = image.smooth ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter is chosen only when the levels were uploaded, since GL treats a texture with
    // missing levels as incomplete.
    const GLint min = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : mag;
    const GLint wrap = use_ == Use::Surface ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = image.version;
    entry.width = image.width;
    entry.height = image.height;
    entry.smooth = image.smooth;
    ++uploads_;
}

void TextureCache::EndFrame(const GlApi& gl, uint32_t keepFrames) {
    ++frame_;
    if (frame_ % 60 != 0) return; // a sweep a second is plenty
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames at 300, an image last used in frame 10 survives the sweep at frame 300
        // (age 290) and goes at frame 360 (age 350).
        if (frame_ - it->second.lastUsedFrame > keepFrames) {
            gl.DeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Destroy(const GlApi& gl) {
    for (auto& [image, entry] : entries_) gl.DeleteTextures(1, &entry.texture);
    entries_.clear();
    if (white_) gl.DeleteTextures(1, &white_);
    // Zero makes a later Get create the white texture again.
    white_ = 0;
}

} // namespace engine
