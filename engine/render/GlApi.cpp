/*
 * Looks up every GL function in the table by name and reports all the absent ones together, not
 * only the first.
 */
#include "engine/render/GlApi.h"

namespace engine {

bool GlApi::Load(GetProc getProc, std::string& error) {
    std::string missing;
// For Clear this asks for "glClear"; a null result adds that name to the list.
#define ENGINE_GL_LOAD(name, upper)                                              \
    name = reinterpret_cast<PFNGL##upper##PROC>(getProc("gl" #name));           \
    if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    if (missing.empty()) return true;
    error = "the GL driver lacks " + missing;
    return false;
}

} // namespace engine
