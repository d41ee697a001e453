/*
 * Builds detached object trees from scene and prefab JSON. BuildScene and BuildPrefab prepare a
 * LoadContext and descend through BuildObject and BuildPrefabInstance to ReadFields, where the
 * registered field readers run. Work that must wait is queued in fixups_ and parallelWork_ and run
 * once the trees stand, fix-ups first. The code after a ctx.Fail relies on it not returning. The
 * counters belong to the builder and are not reset, so nested prefabs add to the same totals as
 * the scene holding them.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ContentJson.h"
#include "engine/scene/ResourceLibrary.h"

namespace engine {
namespace {
// Children and prefab roots each go one level deeper, so both use up this depth. Depth 256 is
// still built and 257 fails.
constexpr int kMaxDepth = 256;

// Keys starting with an underscore are notes and are skipped. An empty key is not a note, so it
// ends up as an unknown key.
bool IsComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Names the field in the context while it is read, so that an error can say where it happened. A
// read that throws skips the restore, which leaves the failing field's name in place for the
// message BuildObject makes.
template <class T>
T ReadAs(const Json& j, LoadContext& ctx, std::string field) {
    T value{};
    std::string saved = std::exchange(ctx.field, std::move(field));
    FieldCodec<T>::Read(j, value, ctx);
    ctx.field = std::move(saved);
    return value;
}
} // namespace

// Where absolute reference paths start: the roots of a scene, or the root of a prefab.
class SceneBuilder::Scope : public ReferenceScope {
public:
    // Not owned. A root is added only once it is fully built, so a path looked up earlier would
    // not find it; that is why references wait in fixups_.
    std::vector<SceneObject*> roots;
    bool prefab = false;

    // In a prefab the path starts below the root and leaves out its name, so renaming an instance
    // does not break it; a path without parts is the root itself. In a scene the first part names
    // a root.
    SceneObject* ResolveAbsolute(std::string_view path) const override {
        auto parts = SplitPath(path);
        if (prefab) {
            if (roots.empty()) return nullptr;
            SceneObject* node = roots[0];
            for (auto part : parts) {
                node = node->FindChild(part);
                if (!node) return nullptr;
            }
            return node;
        }
        if (parts.empty()) return nullptr;
        // Roots may share a name, so a miss further down moves on to the next one. With two roots
        // called "Car" of which only the second has a "Wheel", "Car/Wheel" finds the second.
        for (SceneObject* root : roots) {
            if (root->Name() != parts[0]) continue;
            SceneObject* node = root;
            for (size_t i = 1; node && i < parts.size(); ++i) node = node->FindChild(parts[i]);
            if (node) return node;
        }
        return nullptr;
    }
};

SceneBuilder::SceneBuilder(ResourceLibrary& resources, SceneBuildLimits limits)
    : resources_(resources), limits_(limits), allowance_{limits.generatedBytes} {}
// A load that failed part-way leaves its work behind: what that work was for is mostly gone by
// now (each piece checks), but anything that outlived the load still gets its pixels.
SceneBuilder::~SceneBuilder() {
    // An exception leaving a destructor would end the program, so the failure is logged. After a
    // load that succeeded the queue is empty and this returns at once.
    try {
        RunParallelWork();
    } catch (const std::exception& e) {
        Log::Error(std::string("A failed load's leftover work failed too: ") + e.what());
    }
}

std::vector<std::unique_ptr<SceneObject>> SceneBuilder::BuildScene(const Json& document, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    ctx.fixups = &fixups_;
    ctx.parallelWork = &parallelWork_;
    ctx.allowance = &allowance_;
    if (!document.is_object()) ctx.Fail("a scene file holds an object with an \"objects\" list");
    for (auto it = document.begin(); it != document.end(); ++it) {
        // Unknown keys fail the load, so a misspelt key is reported instead of being silently
        // dropped.
        if (it.key() != "objects" && !IsComment(it.key())) ctx.Fail("unknown key '" + it.key() + "'");
    }
    const Json* objects = document.contains("objects") ? &document["objects"] : nullptr;
    if (!objects || !objects->is_array()) ctx.Fail("a scene file needs an \"objects\" list");
    // The whole document is counted before its first object is built, so one over the limit fails
    // early.
    CountValues(CountJsonValues(document), ctx);

    // Scopes live on the heap and are kept by the builder: contexts hold plain pointers to them,
    // which must stay good when scopes_ grows and after the function that made the scope returns.
    scopes_.push_back(std::make_unique<Scope>());
    Scope* scope = scopes_.back().get();
    ctx.scope = scope;

    std::vector<std::unique_ptr<SceneObject>> roots;
    for (const Json& item : *objects) {
        ctx.objectPath.clear();
        roots.push_back(BuildObject(item, ctx, 0));
        scope->roots.push_back(roots.back().get());
    }
    // A reference may point to a root further down the list, so references are resolved only after
    // the last root is in the scope.
    RunFixups();
    RunParallelWork();
    return roots;
}

std::unique_ptr<SceneObject> SceneBuilder::BuildPrefab(const std::string& name) {
    LoadContext ctx;
    ctx.file = resources_.PrefabFile(name).string();
    ctx.fixups = &fixups_;
    ctx.parallelWork = &parallelWork_;
    ctx.allowance = &allowance_;
    // Wraps the name as an instance without changes, so a prefab built alone takes the same path
    // as one nested in a scene. Nothing but that name is read through this outer context, so it is
    // given no scope.
    Json instance = {{"prefab", name}};
    auto root = BuildPrefabInstance(instance, ctx, 0);
    RunFixups();
    RunParallelWork();
    return root;
}

void SceneBuilder::CountObject(const LoadContext& ctx) {
    // Counts first and compares after: with a limit of 1000 the 1000th object is built and the
    // 1001st fails.
    if (++objectsBuilt_ > limits_.objects)
        ctx.Fail("the load builds more than " + std::to_string(limits_.objects) +
                 " objects; are prefabs nested into each other too many times?");
}

// Each instance adds its prefab's full count again: 50 instances of a 200-value prefab add 10,000.
// This stops prefabs that multiply, which the depth limit would let through: if each holds two of
// the next, 20 levels make about a million.
void SceneBuilder::CountValues(size_t count, const LoadContext& ctx) {
    valuesRead_ += count;
    if (valuesRead_ > limits_.values)
        ctx.Fail("the load reads more than " + std::to_string(limits_.values) +
                 " values; are prefabs nested into each other too many times?");
}

void SceneBuilder::RunFixups() {
    // Fix-ups may add more (a reference inside a reference list); run until none are left.
    for (size_t i = 0; i < fixups_.size(); ++i) fixups_[i]();
    fixups_.clear();
}

void SceneBuilder::RunParallelWork() {
    if (parallelWork_.empty()) return;
    // Painting the menu's pictures one after another was most of its build time.
    constexpr unsigned kMaxThreads = 8;
    // Taking the whole queue out first means that a failed piece is not run again by the
    // destructor, and gives the threads a list that does not change under them.
    const std::vector<std::function<void()>> work = std::exchange(parallelWork_, {});
    std::atomic<size_t> next{0};
    // A piece that throws on a helper would end the game; the first failure is raised here instead,
    // once every helper is done with `work`.
    std::mutex failedMutex;
    std::exception_ptr failed;
    auto drain = [&] {
        // The atomic counter hands each index to one thread only. Numbers past the end just finish
        // that thread's loop. A failed piece does not stop the others.
        for (size_t i = next++; i < work.size(); i = next++) {
            try {
                work[i]();
            } catch (...) {
                std::lock_guard lock(failedMutex);
                if (!failed) failed = std::current_exception();
            }
        }
    };
    // hardware_concurrency may answer 0, which the clamp raises to 1. Three pieces on a 16-core
    // machine give min(3, 8) = 3 threads.
    const size_t threads = std::min<size_t>(work.size(), std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads));
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread is one of the workers.
    for (size_t i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(drain);
        } catch (const std::system_error&) {
            break; // no more threads to be had: fewer hands do the same work
        }
    }
    drain();
    // The helpers use this function's locals by reference, and destroying an unjoined thread ends
    // the program, so all are joined before returning or rethrowing.
    for (std::thread& helper : helpers) helper.join();
    if (failed) std::rethrow_exception(failed);
}

std::unique_ptr<SceneObject> SceneBuilder::BuildObject(const Json& data, LoadContext& ctx, int depth) {
    if (depth > kMaxDepth) ctx.Fail("objects are nested too deeply");
    if (!data.is_object()) ctx.Fail(std::string("expected an object, found ") + JsonKindName(data));
    try {
        if (data.contains("prefab")) return BuildPrefabInstance(data, ctx, depth);

        std::string name = data.contains("name") ? ReadAs<std::string>(data["name"], ctx, "name") : "Object";
        const std::string parentPath = ctx.objectPath;
        // Set before the keys are read, so errors name this object. On failure it is left as it is
        // for the message; on success the parent's path is put back.
        ctx.objectPath = JoinPath(parentPath, name);
        CountObject(ctx);
        auto object = std::make_unique<SceneObject>(name);
        ApplyObjectKeys(*object, data, ctx, true, depth);
        // ApplyObjectKeys skips this key without a word, so its misuse on a plain object has to be
        // caught here.
        if (data.contains("overrides")) ctx.Fail("\"overrides\" belong to prefab instances");
        ctx.objectPath = parentPath;
        return object;
    } catch (const Json::exception& e) {
        // A value a field reader did not expect; still a fault of this object's data.
        ctx.Fail(std::string("unreadable value: ") + e.what());
    }
}

// Works with two contexts: `inner` reads the prefab's own file, and `outer` reads the instance's
// changes, whose references belong to the file that holds the instance.
std::unique_ptr<SceneObject> SceneBuilder::BuildPrefabInstance(const Json& data, LoadContext& outer, int depth) {
    const std::string prefabName = ReadAs<std::string>(data["prefab"], outer, "prefab");
    // A prefab that cannot be used is the fault of this instance's "prefab" key; name the
    // instance as the scene would (its own name if given), not the object holding it.
    LoadContext at = outer;
    // `at` is a copy used only for error messages, so `outer` keeps its path and field.
    at.objectPath = JoinPath(outer.objectPath, data.contains("name") && data["name"].is_string()
                                                   ? data["name"].get<std::string>()
                                                   : prefabName);
    at.field = "prefab";
    // The stack holds only the prefabs being opened right now. Two wheels side by side are fine,
    // while a car inside a wheel inside a car is refused before it can recurse without end.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefabName) != prefabStack_.end())
        at.Fail("prefab '" + prefabName + "' contains itself");
    std::string error;
    std::shared_ptr<const Json> prefab = resources_.LoadPrefab(prefabName, error);
    if (!prefab) at.Fail(error);

    // The prefab's own data, read in the prefab's file and reference scope.
    prefabStack_.push_back(prefabName);
    // The queues and the allowance are shared with the rest of the load, so a nested prefab draws
    // on the same budget; the file, the scope and the object path are its own.
    LoadContext inner;
    inner.file = resources_.PrefabFile(prefabName).string();
    inner.fixups = &fixups_;
    inner.parallelWork = &parallelWork_;
    inner.allowance = &allowance_;
    scopes_.push_back(std::make_unique<Scope>());
    Scope* scope = scopes_.back().get();
    scope->prefab = true;
    inner.scope = scope;
    if (prefab->contains("prefab")) inner.Fail("a prefab file's root cannot itself be a prefab instance");
    CountValues(resources_.PrefabValueCount(prefabName), inner);
    // Fix-ups from this index on come from this prefab; those before it belong to files still
    // being read and must keep waiting.
    const size_t firstFixup = fixups_.size();
    std::unique_ptr<SceneObject> root = BuildObject(*prefab, inner, depth + 1);
    scope->roots.push_back(root.get());
    // Popped before the instance's changes are applied, since those come from the outer file and
    // may use the same prefab again.
    prefabStack_.pop_back();
    // The prefab's own references point inside this instance, which is complete now. Resolve
    // them before the instance's changes below: an override that sets a list anew frees the
    // elements they would otherwise write to at the end of the load.
    for (size_t i = firstFixup; i < fixups_.size(); ++i) fixups_[i]();
    // Drops what has just run, so RunFixups does not run it a second time.
    fixups_.resize(firstFixup);

    // The instance's changes, read in the outer file's scope.
    const std::string parentPath = outer.objectPath;
    // The name is set before the path is put together, so errors in the changes below use the
    // instance's name.
    if (data.contains("name")) root->SetName(ReadAs<std::string>(data["name"], outer, "name"));
    outer.objectPath = JoinPath(parentPath, root->Name());
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (key == "prefab" || key == "name" || key == "overrides" || IsComment(key)) continue;
        if (key == "components") {
            if (!it->is_array()) outer.Fail("\"components\" must be a list");
            // Patches by type: a component the prefab already has gets only the listed fields
            // changed, and one it lacks is added.
            for (const Json& c : *it) ApplyComponent(*root, c, outer, true);
        } else {
            // Passes one key at a time, because "components" must be patched here while
            // ApplyObjectKeys always adds new ones. Children given here come after the prefab's
            // own.
            ApplyObjectKeys(*root, Json{{key, *it}}, outer, true, depth);
        }
    }
    if (data.contains("overrides")) {
        const Json& overrides = data["overrides"];
        if (!overrides.is_array()) outer.Fail("\"overrides\" must be a list");
        // Overrides run in list order after the instance's own keys, so the last one to set a
        // value wins. Each path is looked up at its turn, so it has to use names changed by
        // earlier overrides.
        for (const Json& o : overrides) {
            if (!o.is_object() || !o.contains("path") || !o["path"].is_string())
                outer.Fail("each override needs a \"path\" inside the prefab");
            const std::string path = o["path"].get<std::string>();
            SceneObject* target = path.empty() ? root.get() : root->FindPath(path);
            if (!target) outer.Fail("override path '" + path + "' is not in prefab '" + prefabName + "'");
            const std::string saved = outer.objectPath;
            outer.objectPath = path.empty() ? saved : saved + "/" + path;
            // Works on a copy, from which each key handled here is removed. "path" would fail as
            // an unknown key in ApplyObjectKeys, and leaving "components" in would apply them
            // twice, the second time as new ones.
            Json keys = o;
            keys.erase("path");
            if (keys.contains("components")) {
                const Json& list = keys["components"];
                if (!list.is_array()) outer.Fail("\"components\" must be a list");
                for (const Json& c : list) ApplyComponent(*target, c, outer, true);
                keys.erase("components");
            }
            // ApplyObjectKeys ignores "name", so renaming has to happen here.
            if (keys.contains("name")) target->SetName(ReadAs<std::string>(keys["name"], outer, "name"));
            keys.erase("name");
            ApplyObjectKeys(*target, keys, outer, true, depth);
            outer.objectPath = saved;
        }
    }
    outer.objectPath = parentPath;
    return root;
}

// Skips "name", "overrides" and "prefab" because the callers deal with them; other keys it does
// not know fail the load.
void SceneBuilder::ApplyObjectKeys(SceneObject& object, const Json& data, LoadContext& ctx, bool allowChildren, int depth) {
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = *it;
        if (IsComment(key) || key == "name" || key == "overrides" || key == "prefab") continue;
        if (key == "tag") object.SetTag(ReadAs<std::string>(value, ctx, "tag"));
        else if (key == "layer") object.SetLayer(ReadAs<int>(value, ctx, "layer"));
        else if (key == "active") object.SetActive(ReadAs<bool>(value, ctx, "active"));
        else if (key == "position") object.SetLocalPosition(ReadAs<Vec3>(value, ctx, "position"));
        else if (key == "rotation") object.SetLocalRotation(ReadAs<Quat>(value, ctx, "rotation"));
        else if (key == "scale") object.SetLocalScale(ReadAs<Vec3>(value, ctx, "scale"));
        else if (key == "components") {
            if (!value.is_array()) ctx.Fail("\"components\" must be a list");
            // Nothing is patched here, so listing a type twice gives the object two components of
            // it.
            for (const Json& c : value) ApplyComponent(object, c, ctx, false);
        } else if (key == "children" && allowChildren) {
            if (!value.is_array()) ctx.Fail("\"children\" must be a list");
            for (const Json& c : value) {
                const std::string saved = ctx.objectPath;
                auto child = BuildObject(c, ctx, depth + 1);
                ctx.objectPath = saved;
                // Detached trees are in no scene yet, so parenting them runs nothing.
                object.AdoptChild(std::move(child), object.ChildCount());
            }
        } else {
            ctx.Fail("unknown key '" + key + "'");
        }
    }
}

void SceneBuilder::ApplyComponent(SceneObject& object, const Json& data, LoadContext& ctx, bool patchExisting) {
    const std::string savedField = ctx.field;
    // Cleared so that an error about the component itself does not name a field read earlier.
    ctx.field.clear();
    if (!data.is_object() || !data.contains("type") || !data["type"].is_string())
        ctx.Fail("each component needs a \"type\"");
    const std::string typeName = data["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) ctx.Fail("unknown component type '" + typeName + "'");

    Component* component = patchExisting ? object.GetComponentByTypeName(typeName) : nullptr;
    if (!component) {
        // Checked only when a new component is needed: a type without a create function can still
        // be patched on an object that has one.
        if (!type->create) ctx.Fail("component type '" + typeName + "' cannot be created from data");
        // Attached before its fields are read, because ReadFields takes the holder from the
        // component's owner.
        component = object.AttachComponent(type->create());
    }
    ReadFields(*component, *type, data, ctx);
    ctx.field = savedField;
}

void SceneBuilder::ReadFields(Component& component, const TypeInfo& type, const Json& data, LoadContext& ctx) {
    // Field readers see the owning object through the context; the previous holder is put back at
    // the end.
    SceneObject* savedHolder = std::exchange(ctx.holder, component.Owner());
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || IsComment(key)) continue;
        // Makes labels such as "Type.key" for errors. ApplyComponent restores the earlier field
        // name afterwards.
        ctx.field = type.name + "." + key;
        // Handled ahead of the registry lookup because the flag is set through Behaviour, not
        // through a registered field; other components refuse it.
        if (key == "enabled") {
            auto* behaviour = dynamic_cast<Behaviour*>(&component);
            if (!behaviour) ctx.Fail("only behaviours have an enabled flag");
            behaviour->SetEnabled(ReadAs<bool>(*it, ctx, type.name + ".enabled"));
            continue;
        }
        const FieldInfo* field = TypeRegistry::Get().FindField(type, key);
        if (!field) ctx.Fail("unknown field");
        field->read(component, *it, ctx);
    }
    ctx.holder = savedHolder;
}

} // namespace engine
