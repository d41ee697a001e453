#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class SceneObject;
class ComponentIndex;
struct TypeInfo;

// Anything attached to a scene object: colliders, bodies, renderers, UI widgets, behaviours.
class Component : public HandleTarget {
public:
    ~Component() override;

    SceneObject* Owner() const { return owner_; }
    // The reflected type of this component, or null for an unregistered class.
    const TypeInfo* Type() const;
    std::string TypeName() const;

    bool IsPendingDestroy() const { return pendingDestroy_; }

    // Engine components learn here that their object became active in the running world or
    // stopped being so (physics bodies join and leave the simulation this way).
    virtual void OnObjectActivated() {}
    virtual void OnObjectDeactivated() {}

private:
    friend class SceneObject;
    friend class World;
    friend class ComponentIndex;
    friend class ComponentRegistry;
    struct IndexSlot {
        ComponentIndex* index;
        size_t position;
    };
    SceneObject* owner_ = nullptr;
    bool objectActive_ = false; // last state reported through OnObjectActivated/Deactivated
    bool pendingDestroy_ = false;
    bool listed_ = false;                // counted among the world's active components
    std::vector<IndexSlot> indexSlots_; // where the world's indexes of its kinds hold it
};

} // namespace engine
