#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// A scene or prefab file that could not be loaded, with where the fault is.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string objectPath, std::string field, std::string message);
    const std::string file, objectPath, field, message;
};

// How references in a file are resolved: "." is the object holding the field, "./A/B" is below
// it, any other path starts at the file's roots (a scene's root objects, or a prefab's root).
class ReferenceScope {
public:
    virtual ~ReferenceScope() = default;
    virtual SceneObject* ResolveAbsolute(std::string_view path) const = 0;
    SceneObject* Resolve(std::string_view path, SceneObject* holder) const;
};

// What one load may still spend on data its field readers make (painted textures, built
// meshes), which a few bytes of description can make megabytes of.
struct LoadAllowance {
    size_t generatedBytesLeft = 0;
};

// State shared by everything that reads one file's data: where we are (for error messages),
// the scope references resolve in, and the fix-ups that run once the whole tree exists.
class LoadContext {
public:
    std::string file;
    std::string objectPath;
    std::string field;
    SceneObject* holder = nullptr;          // object whose component is being read
    const ReferenceScope* scope = nullptr;  // where absolute paths start
    std::vector<std::function<void()>>* fixups = nullptr;
    LoadAllowance* allowance = nullptr;     // none: reads outside a scene load are not limited
    // Work a field reader leaves for the end of the load, which runs it spread over the cores.
    std::vector<std::function<void()>>* parallelWork = nullptr;

    [[noreturn]] void Fail(const std::string& message) const;
    // Takes `bytes` of generated data from the load's allowance; fails once it is spent.
    void SpendGenerated(size_t bytes, const char* what) const;
    // Runs `work` before the load hands out what it built, maybe on another thread alongside
    // other such work (so it may touch only what it alone owns); at once outside a load.
    void DeferParallel(std::function<void()> work) const;
    // Resolves `path` later, once every object of the load exists.
    void DeferResolve(std::string path, std::function<void(SceneObject*, const LoadContext&)> assign) const;
};

} // namespace engine
