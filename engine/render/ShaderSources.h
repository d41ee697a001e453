#pragma once

namespace engine {

// The renderer's shaders, without their #version line (ShaderProgram adds it).
struct ShaderSources {
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;   // lit and unlit surfaces
    static const char* const kSolidFragment;  // outlines and stencil masks
    static const char* const kBlobFragment;   // soft contact shadows
    static const char* const kDepthVertex;    // shadow casters into the shadow map
    static const char* const kDepthFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    static const char* const kUiVertex;
    static const char* const kUiFragment;
    static const char* const kParticleVertex;   // camera-facing quads built on the CPU
    static const char* const kParticleFragment;
};

} // namespace engine
