#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

class ResourceLibrary;
class SceneObject;
class Component;
struct TypeInfo;

// How much one load may build. Prefabs nest, so a few small files can name millions of
// objects; a load past these fails instead of taking the game's memory and minutes. Far above
// any real scene: the largest builds about 6,000 objects from 105,000 values, and the menu
// paints and builds 10 MB of textures and meshes.
struct SceneBuildLimits {
    size_t objects = 200000;
    // Every value of the scene file and of each prefab, counted once per instance: a prefab
    // can hold long lists as well as many objects.
    size_t values = 4000000;
    // Textures painted and meshes built from descriptions in the data, in bytes.
    size_t generatedBytes = size_t(256) << 20;
};

// Turns scene and prefab data into detached object trees. Nothing runs: no hook is called
// until the caller puts the result into the world, so a load that fails part-way throws a
// LoadError and leaves nothing behind.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation", "scale",
//             "components": [{"type": "X", "enabled": true, <fields>}], "children": [...]}
// A prefab instance: {"prefab": "cell", <object keys>, "components": [...] (patched or added
//             on the instance root), "children": [...], "overrides": [{"path": "A/B", <object
//             keys>, "components": [...]}]}
// Keys starting with "_" are comments.
class SceneBuilder {
public:
    explicit SceneBuilder(ResourceLibrary& resources, SceneBuildLimits limits = {});
    ~SceneBuilder();

    // The root objects of a scene document ({"objects": [...]}).
    std::vector<std::unique_ptr<SceneObject>> BuildScene(const Json& document, const std::string& file);
    // One instance of a prefab by name.
    std::unique_ptr<SceneObject> BuildPrefab(const std::string& name);

private:
    class Scope;
    std::unique_ptr<SceneObject> BuildObject(const Json& data, LoadContext& ctx, int depth);
    std::unique_ptr<SceneObject> BuildPrefabInstance(const Json& data, LoadContext& ctx, int depth);
    void ApplyObjectKeys(SceneObject& object, const Json& data, LoadContext& ctx, bool allowChildren, int depth);
    void ApplyComponent(SceneObject& object, const Json& data, LoadContext& ctx, bool patchExisting);
    void ReadFields(Component& component, const TypeInfo& type, const Json& data, LoadContext& ctx);
    void RunFixups();
    void RunParallelWork();
    void CountObject(const LoadContext& ctx);
    void CountValues(size_t count, const LoadContext& ctx);

    ResourceLibrary& resources_;
    std::vector<std::function<void()>> fixups_;
    std::vector<std::function<void()>> parallelWork_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<std::string> prefabStack_;
    SceneBuildLimits limits_;
    size_t objectsBuilt_ = 0;
    size_t valuesRead_ = 0;
    LoadAllowance allowance_;
};

} // namespace engine
