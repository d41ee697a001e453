/*
 * Turns prefab names into shared JSON and then into objects. LoadPrefab parses a file when its
 * name is not cached yet; Build runs a SceneBuilder, which comes back to LoadPrefab for the data,
 * and Instantiate hands the finished tree to the current world. The cache and the content folder
 * are guarded by mutex_, which is not recursive, so a method must let go of it before calling
 * another that locks.
 */
#include "engine/scene/ResourceLibrary.h"

#include "engine/core/World.h"
#include "engine/io/TextFile.h"
#include "engine/log/Log.h"
#include "engine/scene/ContentJson.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

// Cached data belongs to the old folder, so it goes too, along with anything AddPrefab registered.
// Trees still held through a shared_ptr stay alive.
void ResourceLibrary::SetContentDirectory(std::filesystem::path dir) {
    std::lock_guard lock(mutex_);
    contentDir_ = std::move(dir);
    cache_.clear();
}

std::filesystem::path ResourceLibrary::PrefabFile(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return contentDir_ / "prefabs" / (name + ".json");
}

// The lock ends before PrefabFile, which takes the same mutex. True means that there is data or a
// file, not that the file parses.
bool ResourceLibrary::HasPrefab(const std::string& name) const {
    {
        std::lock_guard lock(mutex_);
        if (cache_.count(name)) return true;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(PrefabFile(name), ec);
}

// Refusing both slashes and the two dot names keeps the name inside its folder: "Golf-1" passes
// and "../Golf-1" does not. Bytes are compared unsigned, so UTF-8 letters do not count as control
// characters.
bool IsSafeResourceName(const std::string& name) {
    // Names come from data and the network: they name a file in one folder, nothing more.
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    // A control character in a prefab's name is never a typo, and would reach log lines raw.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// The cache is asked before the name is checked, so a name given to AddPrefab need not be fit for
// a file. Reading and parsing run without the lock, to keep other threads from waiting on the
// disk.
std::shared_ptr<const Json> ResourceLibrary::LoadPrefab(const std::string& name, std::string& error) {
    {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(name);
        if (it != cache_.end()) return it->second.data;
    }
    if (!IsSafeResourceName(name)) {
        error = "'" + name + "' is not a valid resource name";
        return nullptr;
    }
    const std::filesystem::path file = PrefabFile(name);
    std::string text;
    if (!ReadTextFile(file, text)) {
        error = "no resource named '" + name + "' (" + file.string() + ")";
        return nullptr;
    }
    Json parsed;
    if (!ParseContentJson(text, file.string(), parsed, error)) return nullptr;
    CachedPrefab cached = Cache(std::move(parsed));
    std::lock_guard lock(mutex_);
    // Two threads may have parsed the same file at once; emplace keeps the first result and both
    // return that one.
    return cache_.emplace(name, std::move(cached)).first->second.data;
}

void ResourceLibrary::AddPrefab(const std::string& name, Json data) {
    std::lock_guard lock(mutex_);
    cache_[name] = Cache(std::move(data));
}

ResourceLibrary::CachedPrefab ResourceLibrary::Cache(Json data) {
    // Counted before the move, which takes the values out of `data`.
    const size_t values = CountJsonValues(data);
    return {std::make_shared<const Json>(std::move(data)), values};
}

size_t ResourceLibrary::PrefabValueCount(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(name);
    return it == cache_.end() ? 0 : it->second.values;
}

void ResourceLibrary::ClearCache() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

// Only a LoadError becomes a logged null; other exceptions pass on to the caller.
std::unique_ptr<SceneObject> ResourceLibrary::Build(const std::string& name) {
    try {
        SceneBuilder builder(*this);
        return builder.BuildPrefab(name);
    } catch (const LoadError& e) {
        Log::Error(std::string("Cannot instantiate '") + name + "': " + e.what());
        return nullptr;
    }
}

SceneObject* ResourceLibrary::Instantiate(const std::string& name, SceneObject* parent) {
    std::unique_ptr<SceneObject> root = Build(name);
    return root ? World::Current().AddToWorld(std::move(root), parent) : nullptr;
}

SceneObject* ResourceLibrary::Instantiate(const std::string& name, const Vec3& position, const Quat& rotation,
                                          SceneObject* parent) {
    std::unique_ptr<SceneObject> root = Build(name);
    if (!root) return nullptr;
    // The pose is given in world space; it is set before the object joins the world so its
    // behaviours see it from their first hook.
    if (parent) {
        // Converts the world pose to the parent's space. With an unrotated, unscaled parent at x =
        // 10, a position of x = 12 becomes a local x of 2.
        root->SetLocalPosition(parent->InverseTransformPoint(position));
        // World rotation is parent times local, so local is the parent's inverse times the wanted
        // rotation; normalizing removes rounding error.
        root->SetLocalRotation((parent->WorldRotation().Inverse() * rotation).Normalized());
    } else {
        root->SetLocalPosition(position);
        root->SetLocalRotation(rotation);
    }
    return World::Current().AddToWorld(std::move(root), parent);
}

} // namespace engine
