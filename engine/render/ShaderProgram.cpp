/*
 * Turns a pair of GLSL sources into a linked GL program and remembers where its uniforms are.
 * Build puts the context's preamble in front of both sources, compiles each stage, then links; a
 * failure at any step leaves program_ at 0 and names the shader and the step in error. Uniform
 * asks the program Build made, so it belongs after a successful Build.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

namespace engine {
namespace {

// On success the caller owns the shader; on failure the result is 0, the driver's message is in
// log and the shader object is already deleted.
GLuint Compile(const GlApi& gl, GLenum stage, const std::string& source, std::string& log) {
    GLuint shader = gl.CreateShader(stage);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so an empty log still reads as an empty string.
        std::vector<char> buffer(size_t(length > 1 ? length : 1));
        gl.GetShaderInfoLog(shader, GLsizei(buffer.size()), nullptr, buffer.data());
        log = buffer.data();
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::string ShaderProgram::Preamble(GlFlavor flavor) {
    if (flavor == GlFlavor::Gles30) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

bool ShaderProgram::Build(const GlApi& gl, GlFlavor flavor, const char* name, const char* vertexSource,
                          const char* fragmentSource, std::string& error) {
    // A rebuild also drops the cached locations, which a new link may number differently.
    Destroy(gl);
    const std::string preamble = Preamble(flavor);
    std::string log;
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, preamble + vertexSource, log);
    if (!vs) {
        error = std::string("shader '") + name + "' vertex stage: " + log;
        return false;
    }
    GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, preamble + fragmentSource, log);
    if (!fs) {
        gl.DeleteShader(vs);
        error = std::string("shader '") + name + "' fragment stage: " + log;
        return false;
    }
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vs);
    gl.AttachShader(program_, fs);
    gl.LinkProgram(program_);
    // GL keeps attached shaders alive until the program is deleted, so our handles can go now,
    // whether or not the link worked.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(size_t(length > 1 ? length : 1));
        gl.GetProgramInfoLog(program_, GLsizei(buffer.size()), nullptr, buffer.data());
        error = std::string("shader '") + name + "' link: " + buffer.data();
        Destroy(gl);
        return false;
    }
    return true;
}

void ShaderProgram::Destroy(const GlApi& gl) {
    if (program_ && gl.DeleteProgram) gl.DeleteProgram(program_);
    program_ = 0;
    uniforms_.clear();
}

GLint ShaderProgram::Uniform(const GlApi& gl, const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = gl.GetUniformLocation(program_, name);
    // A -1 is cached too, so a dropped uniform is looked up once.
    uniforms_.emplace(name, location);
    return location;
}

} // namespace engine
