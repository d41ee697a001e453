#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

class SceneObject;

// A resource or scene name that names one file in its folder and nothing else.
bool IsSafeResourceName(const std::string& name);

// Run-time resources by name: the prefab files of content/prefabs ("Golf-1", "cell"...).
// Prefab data is parsed once and shared; loading threads may ask for it too.
class ResourceLibrary {
public:
    void SetContentDirectory(std::filesystem::path dir);
    const std::filesystem::path& ContentDirectory() const { return contentDir_; }
    std::filesystem::path PrefabFile(const std::string& name) const;
    bool HasPrefab(const std::string& name) const;

    // The parsed prefab, or null with `error` saying why.
    std::shared_ptr<const Json> LoadPrefab(const std::string& name, std::string& error);
    // How many values a loaded prefab holds (0 for one not loaded): counted once, as every
    // instance of it costs a load that many.
    size_t PrefabValueCount(const std::string& name) const;

    // Builds the prefab and puts it into the running world (OnCreated and OnActivated of its
    // behaviours run before this returns). Null, with a logged error, if it cannot be built.
    SceneObject* Instantiate(const std::string& name, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const std::string& name, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);

    // Registers prefab data under a name without a file (tests, generated content).
    void AddPrefab(const std::string& name, Json data);
    void ClearCache();

    // A detached instance, nothing run yet; null with a logged error if it cannot be built.
    std::unique_ptr<SceneObject> Build(const std::string& name);

private:
    mutable std::mutex mutex_;
    std::filesystem::path contentDir_;
    struct CachedPrefab {
        std::shared_ptr<const Json> data;
        size_t values = 0;
    };
    static CachedPrefab Cache(Json data);
    std::unordered_map<std::string, CachedPrefab> cache_;
};

} // namespace engine
