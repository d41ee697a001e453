#pragma once
// The one place that knows which GL the platform speaks. Phones get their types from the
// GLES 3 header and try an ES context first; desktops use the core-profile header and try
// desktop GL 3.3 first. Both headers name the function-pointer types PFNGL...PROC alike.
#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#define ENGINE_GL_PREFERS_GLES 1
#else
#include <GL/glcorearb.h>
#define ENGINE_GL_PREFERS_GLES 0
#endif

namespace engine {

enum class GlFlavor { DesktopCore33, Gles30 };

// Context kinds in the order to try them.
inline constexpr GlFlavor kGlTryOrder[2] = {
#if ENGINE_GL_PREFERS_GLES
    GlFlavor::Gles30, GlFlavor::DesktopCore33
#else
    GlFlavor::DesktopCore33, GlFlavor::Gles30
#endif
};

} // namespace engine
