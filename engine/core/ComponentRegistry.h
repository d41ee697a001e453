#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentIndex.h"

namespace engine {

class Component;
class World;

// The world's indexes of the component kinds looked for while the game runs (cameras, mesh
// renderers, lights...). A kind gets its index the first time it is asked for, filled by one
// walk over the scene; from then on every component joining or leaving an active object keeps
// it current, so "all active T" costs what it returns instead of a walk over the scene.
class ComponentRegistry {
public:
    explicit ComponentRegistry(World& world) : world_(world) {}

    template <class T>
    const std::vector<T*>& Active() {
        auto it = indexes_.find(typeid(T));
        if (it == indexes_.end()) it = AddIndex(typeid(T), std::make_unique<TypedComponentIndex<T>>(world_));
        return static_cast<TypedComponentIndex<T>&>(*it->second).Items();
    }

    // The component's object became active in the running world, or it joined one that is.
    void Join(Component& component);
    // It left: its object was deactivated, or it is being removed.
    void Leave(Component& component);
    // Listed objects moved in the hierarchy, so the order of every index is to be redone.
    void OrderChanged();

private:
    using IndexMap = std::unordered_map<std::type_index, std::unique_ptr<ComponentIndex>>;
    IndexMap::iterator AddIndex(std::type_index type, std::unique_ptr<ComponentIndex> index);
    const std::vector<ComponentIndex*>& IndexesFor(const Component& component);

    World& world_;
    IndexMap indexes_;
    // For each dynamic type seen, the indexes that hold it: one dynamic_cast per type and kind.
    std::unordered_map<std::type_index, std::vector<ComponentIndex*>> indexesByType_;
};

} // namespace engine
