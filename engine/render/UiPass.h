#pragma once
#include <string>

#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Draws the UI's triangles over the frame: pixel coordinates from the top left, one scissor
// rectangle and texture per command, straight alpha.
class UiPass {
public:
    bool Init(const GlApi& gl, GlFlavor flavor, std::string& error);
    void Destroy(const GlApi& gl);
    // `targetWidth` x `targetHeight` pixels are drawn into; a list laid out for another size
    // (screenWidth/screenHeight) is scaled to fit.
    void Draw(const GlApi& gl, const UiDrawList& list, int targetWidth, int targetHeight);
    void EndFrame(const GlApi& gl) { textures_.EndFrame(gl); }
    const TextureCache& Textures() const { return textures_; }
    int LastDrawCalls() const { return drawCalls_; }

private:
    ShaderProgram program_;
    TextureCache textures_{TextureCache::Use::Ui};
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    int drawCalls_ = 0;
};

} // namespace engine
