#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class Scene;
class SceneObject;

// Told when an object's world transform changes (its own move, a new parent, an ancestor's
// move), so a cache of world poses can sleep until then instead of polling every object.
class TransformWatcher {
public:
    virtual void OnWorldTransformChanged(SceneObject& object) = 0;

protected:
    ~TransformWatcher() = default;
};

// A node of the scene graph. Objects are owned by their parent, roots by their scene.
class SceneObject final : public HandleTarget {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Active state: own flag, and own flag with every ancestor's (and being in the running world).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    SceneObject* FindChild(std::string_view name) const;
    // Path below this object, e.g. "Colliders/DriverCollider".
    SceneObject* FindPath(std::string_view path);
    // Moves this object under `parent` (null: a root of its scene), keeping its world pose by default.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    SceneObject* Root();
    Scene* OwnerScene() const { return scene_; }
    // Place among the parent's children, or among its scene's roots.
    size_t SiblingIndex() const { return siblingIndex_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }
    std::string Path() const; // "Canvas/Menu/Play"
    // Moves on each time an object is added below this one or taken away from below it, or
    // this one or one below it is renamed: what was found by path below it (an animator's
    // bones) is looked up again only when this has moved.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }

    // Transform: local values are set here; world values come from them and the ancestors',
    // kept until something above or at this object changes, so reading them costs no walk.
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    const Vec3& WorldPosition() const { return CachedWorld().position; }
    const Quat& WorldRotation() const { return CachedWorld().rotation; }
    // Each axis's scale times the ancestors'; exact unless a rotated child sits under a
    // non-uniform scale, where WorldMatrix holds the true (sheared) transform.
    const Vec3& WorldScale() const { return CachedWorld().scale; }
    const Mat4& WorldMatrix() const { return CachedWorld().matrix; }
    void SetWorldPosition(const Vec3& position);
    void SetWorldRotation(const Quat& rotation);
    Vec3 TransformPoint(const Vec3& localPoint) const { return WorldMatrix().TransformPoint(localPoint); }
    Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
    // Moves on each time this object's world transform changes (its own move or an ancestor's),
    // so caches built from world poses can tell that an object moved.
    uint64_t TransformVersion() const { return transformVersion_; }
    // One watcher per object (null: none). It is told at the first change after the world
    // transform was last read, which is each change for a watcher that reads the pose it keeps.
    void SetTransformWatcher(TransformWatcher* watcher) { transformWatcher_ = watcher; }
    TransformWatcher* GetTransformWatcher() const { return transformWatcher_; }
    Vec3 Forward() const { return WorldRotation().Forward(); }
    Vec3 Right() const { return WorldRotation().Right(); }
    Vec3 Up() const { return WorldRotation().Up(); }

    // Components.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByTypeName(std::string_view typeName) const;

    // Visits this object and its descendants depth first, parent before children.
    template <class F>
    void VisitDepthFirst(F&& visit) {
        visit(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->VisitDepthFirst(visit);
    }

private:
    friend class World;
    friend class Scene;
    friend class Behaviour;
    friend class SceneBuilder;
    void PropagateActivation();
    void AdoptChild(std::unique_ptr<SceneObject> child, size_t index);
    std::unique_ptr<SceneObject> ReleaseChild(SceneObject* child);
    void SetSceneRecursive(Scene* scene);
    bool ParentActive() const;
    void HierarchyChanged(); // this object's version and every ancestor's move on
    static void NumberSiblings(const std::vector<std::unique_ptr<SceneObject>>& siblings, size_t from);
    struct WorldTransform {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::One();
        Mat4 matrix;
    };
    const WorldTransform& CachedWorld() const;
    void MarkWorldStale();
    Vec3 InverseTransformPointByLevels(const Vec3& worldPoint) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool everActive_ = false;
    bool pendingDestroy_ = false;
    bool tearingDown_ = false;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    size_t siblingIndex_ = 0;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    mutable WorldTransform world_;
    mutable bool worldStale_ = true;
    uint64_t transformVersion_ = 0;
    TransformWatcher* transformWatcher_ = nullptr;
    uint64_t hierarchyVersion_ = 0;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

} // namespace engine
