#pragma once
#include "engine/render/GlApi.h"

namespace engine {

// An offscreen colour buffer (RGBA, 8 bits a channel), optionally with depth and stencil and
// multisampling. The renderer draws each frame into one so it can change anti-aliasing
// without remaking the window and can read the last frame back after it was shown.
class FrameTarget {
public:
    // Remakes the buffers only when something changed. False if the driver refuses the format.
    bool Ensure(const GlApi& gl, int width, int height, int samples, bool depthStencil);
    void Destroy(const GlApi& gl);
    void Bind(const GlApi& gl) const { gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    GLuint Framebuffer() const { return fbo_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
    bool depthStencil_ = false;
};

} // namespace engine
