/*
 * Creates and deletes a framebuffer with renderbuffers for colour and, on request, depth and
 * stencil. Ensure compares the request with the stored size and settings and rebuilds everything
 * on a difference. A zero fbo_ means there is no target yet.
 */
#include "engine/render/FrameTarget.h"

namespace engine {

bool FrameTarget::Ensure(const GlApi& gl, int width, int height, int samples, bool depthStencil) {
    if (fbo_ && width == width_ && height == height_ && samples == samples_ && depthStencil == depthStencil_) return true;
    Destroy(gl);
    width_ = width;
    height_ = height;
    samples_ = samples;
    depthStencil_ = depthStencil;
    // Colour and depth share one sample count, as a framebuffer with mixed counts is incomplete.
    auto storage = [&](GLenum format) {
        if (samples > 1) gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        else gl.RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    gl.GenFramebuffers(1, &fbo_);
    // Rebuilding leaves this framebuffer bound while the early return above binds nothing, so a
    // caller can't count on either.
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.GenRenderbuffers(1, &color_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, color_);
    storage(GL_RGBA8);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    if (depthStencil) {
        gl.GenRenderbuffers(1, &depth_);
        gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
        storage(GL_DEPTH24_STENCIL8);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // This clears fbo_, so the next Ensure tries again even with the same arguments.
    if (!complete) Destroy(gl);
    return complete;
}

void FrameTarget::Destroy(const GlApi& gl) {
    if (fbo_) gl.DeleteFramebuffers(1, &fbo_);
    if (color_) gl.DeleteRenderbuffers(1, &color_);
    if (depth_) gl.DeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    samples_ = -1;
}

} // namespace engine
