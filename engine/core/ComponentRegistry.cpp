#include "engine/core/ComponentRegistry.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void ComponentRegistry::Join(Component& component) {
    if (component.listed_) return;
    component.listed_ = true;
    for (ComponentIndex* index : IndexesFor(component)) index->Add(component);
}

void ComponentRegistry::Leave(Component& component) {
    if (!component.listed_) return;
    component.listed_ = false;
    while (!component.indexSlots_.empty()) component.indexSlots_.back().index->Remove(component);
}

void ComponentRegistry::OrderChanged() {
    for (auto& [type, index] : indexes_) index->OrderChanged();
}

ComponentRegistry::IndexMap::iterator ComponentRegistry::AddIndex(std::type_index type,
                                                                  std::unique_ptr<ComponentIndex> index) {
    ComponentIndex& fresh = *index;
    auto it = indexes_.emplace(type, std::move(index)).first;
    indexesByType_.clear(); // every type is to be asked about the new kind too
    // The one walk this kind ever costs; the scene order of the walk is the index's order.
    world_.VisitObjects([&fresh](SceneObject& o) {
        for (const auto& c : o.Components())
            if (c->listed_ && fresh.Accepts(*c)) fresh.Add(*c);
    });
    return it;
}

const std::vector<ComponentIndex*>& ComponentRegistry::IndexesFor(const Component& component) {
    auto [it, added] = indexesByType_.try_emplace(typeid(component));
    if (added) {
        for (auto& [type, index] : indexes_)
            if (index->Accepts(component)) it->second.push_back(index.get());
    }
    return it->second;
}

} // namespace engine
