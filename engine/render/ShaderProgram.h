#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/GlApi.h"

namespace engine {

// One vertex and fragment shader pair. The sources are written once in the subset GLSL 3.30
// and GLSL ES 3.00 share; the #version line (and, for ES, default precision) is put in front
// at run time to match the context.
class ShaderProgram {
public:
    static std::string Preamble(GlFlavor flavor);

    bool Build(const GlApi& gl, GlFlavor flavor, const char* name, const char* vertexSource,
               const char* fragmentSource, std::string& error);
    void Destroy(const GlApi& gl);
    GLuint Id() const { return program_; }
    // -1 for a uniform the compiler dropped, which GL ignores when set.
    GLint Uniform(const GlApi& gl, const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace engine
