#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

// A set of root objects that are loaded and unloaded together. The world runs one active scene
// and the persistent set of objects that survive scene loads.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsRunning() const { return running_; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

    SceneObject* FindRoot(std::string_view name) const;
    // "Canvas/Menu/Play": a root by name, then children by name.
    SceneObject* FindPath(std::string_view path) const;

private:
    friend class World;
    friend class SceneObject;
    friend class SceneManager;
    void AdoptRoot(std::unique_ptr<SceneObject> root, size_t index);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* root);

    std::string name_;
    int buildIndex_;
    bool running_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// Splits "a/b/c" into its names; leading and trailing slashes are ignored.
std::vector<std::string_view> SplitPath(std::string_view path);

} // namespace engine
