/*
 * Draws a list of 2D triangles over the target in command order, so later commands cover earlier
 * ones. Init builds the program and records the vertex layout once; Draw then streams the list
 * into the same two buffers and issues a draw call for each command that has indices in range and
 * a visible clip area. Init must have succeeded before Draw is called. Depth testing, culling,
 * stencil and depth writes are left off afterwards, so a later pass has to set what it needs, even
 * for clearing depth.
 */
#include "engine/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/Mat4.h"
#include "engine/render/ShaderSources.h"

namespace engine {

bool UiPass::Init(const GlApi& gl, GlFlavor flavor, std::string& error) {
    if (!program_.Build(gl, flavor, "ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment, error)) return false;
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the vertex array, so it is made while vao_ is bound,
    // and Draw need not repeat it. The GL_ARRAY_BUFFER binding is not stored there, which is why
    // Draw binds vbo_ again before filling it.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(UiVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    gl.BindVertexArray(0);
    return true;
}

void UiPass::Destroy(const GlApi& gl) {
    program_.Destroy(gl);
    textures_.Destroy(gl);
    if (vao_) gl.DeleteVertexArrays(1, &vao_);
    if (vbo_) gl.DeleteBuffers(1, &vbo_);
    if (ibo_) gl.DeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
}

void UiPass::Draw(const GlApi& gl, const UiDrawList& list, int targetWidth, int targetHeight) {
    drawCalls_ = 0;
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty() || targetWidth <= 0 || targetHeight <= 0)
        return;
    const float layoutW = list.screenWidth > 0 ? float(list.screenWidth) : float(targetWidth);
    const float layoutH = list.screenHeight > 0 ? float(list.screenHeight) : float(targetHeight);
    // A layout 1280 wide on a target 1920 wide gives sx = 1.5, so a clip edge at 100 lands on
    // pixel 150. A list without a screen size is drawn one to one.
    const float sx = float(targetWidth) / layoutW, sy = float(targetHeight) / layoutH;

    gl.Viewport(0, 0, targetWidth, targetHeight);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_STENCIL_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that blending does not thin out the target's: half-transparent
    // UI over alpha 1 leaves 1, where the colour factors would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Enable(GL_SCISSOR_TEST);

    gl.UseProgram(program_.Id());
    const Mat4 projection = Mat4::OrthoPixels(layoutW, layoutH);
    gl.UniformMatrix4fv(program_.Uniform(gl, "uProjection"), 1, GL_FALSE, projection.m);
    gl.Uniform1i(program_.Uniform(gl, "uTexture"), 0);
    gl.ActiveTexture(GL_TEXTURE0);

    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                  GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
                  GL_STREAM_DRAW);

    for (const UiDrawCommand& cmd : list.commands) {
        // The sum is made in size_t so that it does not wrap at 32 bits on a 64-bit build and let
        // a bad range through.
        if (cmd.indexCount == 0 || size_t(cmd.firstIndex) + cmd.indexCount > list.indices.size()) continue;
        // Clip rectangles are in layout pixels, y down; GL's scissor is in target pixels, y up.
        const float x0 = std::clamp(cmd.clip.x * sx, 0.0f, float(targetWidth));
        const float x1 = std::clamp((cmd.clip.x + cmd.clip.width) * sx, 0.0f, float(targetWidth));
        const float y0 = std::clamp(cmd.clip.y * sy, 0.0f, float(targetHeight));
        const float y1 = std::clamp((cmd.clip.y + cmd.clip.height) * sy, 0.0f, float(targetHeight));
        // Edges round outwards so that partly covered pixels stay. On a target 1080 high, y from
        // 10.4 to 50.2 becomes rows 10 to 51, and the scissor starts at 1080 - 51 = 1029 with
        // height 41.
        const int left = int(std::floor(x0)), right = int(std::ceil(x1));
        const int top = int(std::floor(y0)), bottom = int(std::ceil(y1));
        if (right <= left || bottom <= top) continue;
        gl.Scissor(left, targetHeight - bottom, right - left, bottom - top);
        gl.BindTexture(GL_TEXTURE_2D, textures_.Get(gl, cmd.texture));
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 gives 24.
        gl.DrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(size_t(cmd.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }
    // Unbound so that an index buffer bound later by other code does not replace the one stored in
    // vao_.
    gl.BindVertexArray(0);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
}

} // namespace engine
