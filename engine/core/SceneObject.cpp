/*
 * Keeps the tree of scene objects: who owns whom, which objects are active, and how they are found
 * by name. Parents own their children and a scene owns its roots, so a move releases the object
 * from one list and adopts it into another, renumbering siblings on both sides. Activation is
 * derived from the object's own flag and its parent's state, and is pushed down the tree by
 * PropagateActivation, which also drives the component hooks. Adopting and releasing do not touch
 * activation, so SetParent runs that walk once the new links are in place.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

void SceneObject::SetName(std::string name) {
    name_ = std::move(name);
    HierarchyChanged();
}

// Counts up on this object and on each ancestor, so a rename, adoption or release anywhere in a
// subtree shows in the version of the object at its top.
void SceneObject::HierarchyChanged() {
    for (SceneObject* o = this; o; o = o->parent_) ++o->hierarchyVersion_;
}

SceneObject::~SceneObject() {
    // Children and components go before the object's own handle slot is released.
    children_.clear();
    components_.clear();
}

// A root has no parent to ask, so it counts as active only while its scene is running.
bool SceneObject::ParentActive() const {
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->IsRunning();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActivation();
}

// Brings every component of this object and its subtree in line with the object's current
// state. Hooks may change the hierarchy while this runs, so each step re-reads the state
// instead of trusting what was true when the walk began.
void SceneObject::PropagateActivation() {
    bool want = activeSelf_ && !tearingDown_ && ParentActive();
    // An unchanged state ends the walk here, because the children depend only on this result.
    // Setting the flag on an object under an inactive parent therefore runs no hooks until the
    // parent becomes active.
    if (want == activeInHierarchy_) return;
    // Stored before any hook or child runs: children read it through ParentActive, and a hook that
    // calls SetActive compares against it.
    activeInHierarchy_ = want;
    if (want) everActive_ = true;
    World* world = World::Exists() ? &World::Current() : nullptr;
    // Listed (or not) before any hook runs, so a hook that looks for components finds the same
    // as a search would.
    if (world) {
        for (auto& c : components_) {
            if (activeInHierarchy_) world->ComponentJoined(*c);
            else world->ComponentLeft(*c);
        }
    }

    // Goes by index and reads the size each time, since a hook may attach components and make the
    // vector reallocate. One attached to an active object has already had its hooks, so reaching
    // it here changes nothing.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (activeInHierarchy_) b->Create();
            if (!world) continue;
            b->UpdateLive(*world);
            // UpdateLive does nothing for a behaviour that was already disabled, so its running
            // sequences are stopped here.
            if (!activeInHierarchy_ && b->sequenceCount_ > 0) world->scheduler().StopAllOf(*b);
        } else if (c->objectActive_ != activeInHierarchy_) {
            c->objectActive_ = activeInHierarchy_;
            if (activeInHierarchy_) c->OnObjectActivated();
            else c->OnObjectDeactivated();
        }
    }
    // Setting i to size_t(-1) makes the loop's increment wrap to 0. The size is tested before the
    // element, as a hook may have shortened the list.
    for (size_t i = 0; i < children_.size(); ++i) {
        SceneObject* child = children_[i].get();
        child->PropagateActivation();
        // A hook that moved a child away shifted the rest; start over so none is skipped (the
        // ones already brought in line return at once).
        if (i >= children_.size() || children_[i].get() != child) i = size_t(-1);
    }
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // On an inactive object the component is only stored; PropagateActivation lists it and runs
    // its hooks when the object becomes active.
    if (!activeInHierarchy_) return raw;
    World::Current().ComponentJoined(*raw);
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        b->Create();
        // Its OnCreated may have deactivated the object or disabled it.
        if (activeInHierarchy_) b->UpdateLive(World::Current());
    } else {
        raw->objectActive_ = true;
        raw->OnObjectActivated();
    }
    return raw;
}

Component* SceneObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (TypeRegistry::Get().IsA(*c, typeName)) return c.get();
    }
    return nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

// Takes the first child of each name and does not go back to try a namesake. An empty path yields
// this object.
SceneObject* SceneObject::FindPath(std::string_view path) {
    SceneObject* node = this;
    for (std::string_view part : SplitPath(path)) {
        if (part == ".") continue;
        node = node->FindChild(part);
        if (!node) return nullptr;
    }
    return node;
}

SceneObject* SceneObject::Root() {
    SceneObject* node = this;
    while (node->parent_) node = node->parent_;
    return node;
}

// Siblings may share a name, so a path need not identify one object.
std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Indexes before `from` are left as they are, so callers pass the first place that shifted: taking
// out index 1 of four moves the old 2 and 3 to 1 and 2.
void SceneObject::NumberSiblings(const std::vector<std::unique_ptr<SceneObject>>& siblings, size_t from) {
    for (size_t i = from; i < siblings.size(); ++i) siblings[i]->siblingIndex_ = i;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, size_t index) {
    child->parent_ = this;
    child->MarkWorldStale();
    child->SetSceneRecursive(scene_);
    // An index past the end means append.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + long(index), std::move(child));
    NumberSiblings(children_, index);
    HierarchyChanged();
}

std::unique_ptr<SceneObject> SceneObject::ReleaseChild(SceneObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    // Computed before the erase, which invalidates the iterator.
    const size_t index = size_t(it - children_.begin());
    children_.erase(it);
    NumberSiblings(children_, index);
    HierarchyChanged();
    owned->parent_ = nullptr;
    owned->MarkWorldStale();
    return owned;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return; // an object cannot move under its own subtree
    // The world pose is read while the old parent is still linked; after the move the same calls
    // would answer for the new parent.
    const Vec3 worldPos = WorldPosition();
    const Quat worldRot = WorldRotation();
    const Vec3 worldScale = WorldScale();
    if (activeInHierarchy_) World::Current().ActiveObjectMoved();

    std::unique_ptr<SceneObject> self;
    if (parent_) self = parent_->ReleaseChild(this);
    else if (scene_) self = scene_->ReleaseRoot(this);
    if (!self) return; // not owned by anything we know: a tree being built is moved by its owner

    if (parent) {
        parent->AdoptChild(std::move(self), parent->children_.size());
    } else {
        // An object that becomes a root stays in its own scene; the active scene is used only when
        // it has none.
        Scene* target = scene_ ? scene_ : &World::Current().ActiveScene();
        target->AdoptRoot(std::move(self), target->roots_.size());
    }
    if (keepWorldPose) {
        SetWorldRotation(worldRot);
        SetWorldPosition(worldPos);
        Vec3 parentScale = parent ? parent->WorldScale() : Vec3::One();
        // World scale 6 under a parent of scale 2 gives local 3. An axis on which the parent's
        // scale is 0 has no such quotient and is set to 0.
        SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0});
    }
    // The active state was carried along unchanged, so a move between two active parents fires no
    // hooks, and one to an inactive parent deactivates the subtree here.
    PropagateActivation();
}

// Scene ---------------------------------------------------------------------------------------

std::vector<std::string_view> SplitPath(std::string_view path) {
    // The parts are views into `path`, so they are valid only as long as its characters are.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Empty parts are dropped: "/a//b/" gives "a" and "b", and "" or "/" gives nothing.
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_)
        if (root->Name() == name) return root.get();
    return nullptr;
}

SceneObject* Scene::FindPath(std::string_view path) const {
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    // Roots may share a name, so when the rest of the path fails under one, the next root of that
    // name is tried. Below the root, the first child of each name is final.
    for (const auto& root : roots_) {
        if (root->Name() != parts[0]) continue;
        SceneObject* node = root.get();
        for (size_t i = 1; node && i < parts.size(); ++i) node = node->FindChild(parts[i]);
        if (node) return node;
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root, size_t index) {
    root->parent_ = nullptr;
    root->MarkWorldStale();
    // Reaches the whole subtree, since each object keeps its own scene pointer.
    root->SetSceneRecursive(this);
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + long(index), std::move(root));
    SceneObject::NumberSiblings(roots_, index);
}

// The caller becomes the owner; dropping the result destroys the object and its subtree. Null
// means this scene does not hold it as a root.
std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    const size_t index = size_t(it - roots_.begin());
    roots_.erase(it);
    SceneObject::NumberSiblings(roots_, index);
    return owned;
}

} // namespace engine
