#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class World;

// The components of one searchable kind on the objects active in the running world, in scene
// order (the active scene's, then the persistent set's, each depth first, an object's own
// components before its children's). Joining and leaving cost next to nothing; the order is
// put right at the next read, so a burst of changes is sorted once.
class ComponentIndex {
public:
    explicit ComponentIndex(World& world) : world_(world) {}
    virtual ~ComponentIndex();
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    // Whether a component of this dynamic type belongs to the kind (asked once per type).
    virtual bool Accepts(const Component& component) const = 0;

    void Add(Component& component);
    void Remove(Component& component);
    // Objects already listed moved in the hierarchy: their places in the order are stale.
    void OrderChanged() { fullSort_ = true; }

protected:
    // Closes the gaps and puts the list in scene order; true when anything changed since the
    // last call.
    bool Refresh();
    const std::vector<Component*>& Entries() const { return entries_; }

private:
    bool Precedes(const Component* a, const Component* b) const;
    void Renumber();

    World& world_;
    std::vector<Component*> entries_; // null where a component left since the last refresh
    size_t sortedCount_ = 0;          // the entries before this are in scene order
    size_t gaps_ = 0;
    bool fullSort_ = false;
};

// The index of the components of type T and of the types derived from it.
template <class T>
class TypedComponentIndex final : public ComponentIndex {
public:
    using ComponentIndex::ComponentIndex;

    bool Accepts(const Component& component) const override { return dynamic_cast<const T*>(&component) != nullptr; }

    const std::vector<T*>& Items() {
        if (Refresh()) {
            items_.clear();
            for (Component* c : Entries()) items_.push_back(static_cast<T*>(c));
        }
        return items_;
    }

private:
    std::vector<T*> items_;
};

} // namespace engine
