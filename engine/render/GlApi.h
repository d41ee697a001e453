/*
 * Keeps one table of GL functions as a macro that applies X to each entry, and builds from it a
 * struct holding one function pointer per entry. Expanding the same table for the members and
 * again in Load keeps the two in step: a function added to the table is declared, looked up and
 * checked without other edits. Load has to succeed before a member is called, since the pointers
 * start out null. Drawing code calls through the struct, as in gl.BindBuffer(...), so a function
 * left out of the table fails to compile there instead of failing at run time.
 */
#pragma once
#include <string>

#include "engine/render/GlPlatform.h"

// Every GL entry point the renderer calls, once. Each entry: the name after "gl" and the same
// in capitals, which is how the PFNGL...PROC type is spelled. Only functions that exist in both
// desktop GL 3.3 core and GLES 3.0 belong here.
#define ENGINE_GL_FUNCTIONS(X)                                       \
    X(ActiveTexture, ACTIVETEXTURE)                                  \
    X(AttachShader, ATTACHSHADER)                                    \
    X(BindAttribLocation, BINDATTRIBLOCATION)                        \
    X(BindBuffer, BINDBUFFER)                                        \
    X(BindFramebuffer, BINDFRAMEBUFFER)                              \
    X(BindRenderbuffer, BINDRENDERBUFFER)                            \
    X(BindTexture, BINDTEXTURE)                                      \
    X(BindVertexArray, BINDVERTEXARRAY)                              \
    X(BlendFuncSeparate, BLENDFUNCSEPARATE)                          \
    X(BlitFramebuffer, BLITFRAMEBUFFER)                              \
    X(BufferData, BUFFERDATA)                                        \
    X(BufferSubData, BUFFERSUBDATA)                                  \
    X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)                \
    X(Clear, CLEAR)                                                  \
    X(ClearColor, CLEARCOLOR)                                        \
    X(ClearStencil, CLEARSTENCIL)                                    \
    X(ColorMask, COLORMASK)                                          \
    X(CompileShader, COMPILESHADER)                                  \
    X(CreateProgram, CREATEPROGRAM)                                  \
    X(CreateShader, CREATESHADER)                                    \
    X(CullFace, CULLFACE)                                            \
    X(DeleteBuffers, DELETEBUFFERS)                                  \
    X(DeleteFramebuffers, DELETEFRAMEBUFFERS)                        \
    X(DeleteProgram, DELETEPROGRAM)                                  \
    X(DeleteRenderbuffers, DELETERENDERBUFFERS)                      \
    X(DeleteShader, DELETESHADER)                                    \
    X(DeleteTextures, DELETETEXTURES)                                \
    X(DeleteVertexArrays, DELETEVERTEXARRAYS)                        \
    X(DepthFunc, DEPTHFUNC)                                          \
    X(DepthMask, DEPTHMASK)                                          \
    X(Disable, DISABLE)                                              \
    X(DisableVertexAttribArray, DISABLEVERTEXATTRIBARRAY)            \
    X(DrawArrays, DRAWARRAYS)                                        \
    X(DrawBuffers, DRAWBUFFERS)                                      \
    X(DrawElements, DRAWELEMENTS)                                    \
    X(Enable, ENABLE)                                                \
    X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY)              \
    X(Finish, FINISH)                                                \
    X(FramebufferRenderbuffer, FRAMEBUFFERRENDERBUFFER)              \
    X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D)                    \
    X(FrontFace, FRONTFACE)                                          \
    X(GenBuffers, GENBUFFERS)                                        \
    X(GenFramebuffers, GENFRAMEBUFFERS)                              \
    X(GenRenderbuffers, GENRENDERBUFFERS)                            \
    X(GenTextures, GENTEXTURES)                                      \
    X(GenVertexArrays, GENVERTEXARRAYS)                              \
    X(GenerateMipmap, GENERATEMIPMAP)                                \
    X(GetError, GETERROR)                                            \
    X(GetIntegerv, GETINTEGERV)                                      \
    X(GetProgramInfoLog, GETPROGRAMINFOLOG)                          \
    X(GetProgramiv, GETPROGRAMIV)                                    \
    X(GetShaderInfoLog, GETSHADERINFOLOG)                            \
    X(GetShaderiv, GETSHADERIV)                                      \
    X(GetString, GETSTRING)                                          \
    X(GetUniformLocation, GETUNIFORMLOCATION)                        \
    X(LinkProgram, LINKPROGRAM)                                      \
    X(PixelStorei, PIXELSTOREI)                                      \
    X(PolygonOffset, POLYGONOFFSET)                                  \
    X(ReadBuffer, READBUFFER)                                        \
    X(ReadPixels, READPIXELS)                                        \
    X(RenderbufferStorage, RENDERBUFFERSTORAGE)                      \
    X(RenderbufferStorageMultisample, RENDERBUFFERSTORAGEMULTISAMPLE) \
    X(Scissor, SCISSOR)                                              \
    X(ShaderSource, SHADERSOURCE)                                    \
    X(StencilFunc, STENCILFUNC)                                      \
    X(StencilMask, STENCILMASK)                                      \
    X(StencilOp, STENCILOP)                                          \
    X(TexImage2D, TEXIMAGE2D)                                        \
    X(TexParameteri, TEXPARAMETERI)                                  \
    X(TexSubImage2D, TEXSUBIMAGE2D)                                  \
    X(Uniform1f, UNIFORM1F)                                          \
    X(Uniform1i, UNIFORM1I)                                          \
    X(Uniform2f, UNIFORM2F)                                          \
    X(Uniform3f, UNIFORM3F)                                          \
    X(Uniform4f, UNIFORM4F)                                          \
    X(UniformMatrix3fv, UNIFORMMATRIX3FV)                            \
    X(UniformMatrix4fv, UNIFORMMATRIX4FV)                            \
    X(UseProgram, USEPROGRAM)                                        \
    X(VertexAttribPointer, VERTEXATTRIBPOINTER)                      \
    X(Viewport, VIEWPORT)

namespace engine {

// The GL entry points of one context, looked up by name. Owned by the renderer and passed to
// whatever draws, so nothing in the program holds GL functions globally.
struct GlApi {
// Turns a table entry into a member: X(Clear, CLEAR) becomes PFNGLCLEARPROC Clear = nullptr. The
// capitals are needed because the preprocessor can paste tokens but can't change their case, so a
// misspelt second column names a type that doesn't exist and stops the build. A misspelt first
// column still compiles here and shows up only when Load asks the driver for that name, or where
// drawing code uses the right one. The null default marks an entry as not loaded, and calling
// through it is undefined behaviour.
#define ENGINE_GL_DECLARE(name, upper) PFNGL##upper##PROC name = nullptr;
    // Each line of the table becomes one public data member, so the struct has no list of its own
    // to keep up to date. The macro is passed by name and expanded here, which is why it must be
    // defined before this line and can be undefined right after. An entry repeated in the table
    // would declare the same member twice and fail to compile. A copy of the struct copies the
    // pointers alone, not the context they came from, and Load overwrites every one of them, with
    // null where the lookup finds nothing.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

    using GetProc = void* (*)(const char* name);
    // Fills every entry from `getProc` (SDL_GL_GetProcAddress); false with the missing names.
    bool Load(GetProc getProc, std::string& error);
};

} // namespace engine
