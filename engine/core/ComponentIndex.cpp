#include "engine/core/ComponentIndex.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

size_t Depth(const SceneObject* o) {
    size_t depth = 0;
    for (; o->Parent(); o = o->Parent()) ++depth;
    return depth;
}

size_t PlaceAmongComponents(const SceneObject& owner, const Component* c) {
    const auto& list = owner.Components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return i;
    return list.size();
}

} // namespace

ComponentIndex::~ComponentIndex() {
    for (Component* c : entries_)
        if (c) std::erase_if(c->indexSlots_, [this](const auto& slot) { return slot.index == this; });
}

void ComponentIndex::Add(Component& component) {
    component.indexSlots_.push_back({this, entries_.size()});
    entries_.push_back(&component);
}

void ComponentIndex::Remove(Component& component) {
    auto& slots = component.indexSlots_;
    auto it = std::find_if(slots.begin(), slots.end(), [this](const auto& slot) { return slot.index == this; });
    if (it == slots.end()) return;
    entries_[it->position] = nullptr;
    slots.erase(it);
    ++gaps_;
}

// Scene order: the active scene before the persistent set, roots in their scene's order, an
// object before its descendants, siblings in their parent's order, and an object's components
// in the order they were added.
bool ComponentIndex::Precedes(const Component* a, const Component* b) const {
    const SceneObject* ownerA = a->Owner();
    const SceneObject* ownerB = b->Owner();
    if (ownerA == ownerB) return PlaceAmongComponents(*ownerA, a) < PlaceAmongComponents(*ownerA, b);
    size_t depthA = Depth(ownerA), depthB = Depth(ownerB);
    const SceneObject* x = ownerA;
    const SceneObject* y = ownerB;
    for (; depthA > depthB; --depthA) x = x->Parent();
    for (; depthB > depthA; --depthB) y = y->Parent();
    if (x == y) return x == ownerA; // one owner is the other's ancestor, and comes first
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    if (!x->Parent() && x->OwnerScene() != y->OwnerScene()) return x->OwnerScene() == &world_.ActiveScene();
    return x->SiblingIndex() < y->SiblingIndex();
}

bool ComponentIndex::Refresh() {
    if (gaps_ == 0 && sortedCount_ == entries_.size() && !fullSort_) return false;
    size_t kept = 0, keptSorted = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]) continue;
        if (i < sortedCount_) ++keptSorted;
        entries_[kept++] = entries_[i];
    }
    entries_.resize(kept);
    auto precedes = [this](const Component* a, const Component* b) { return Precedes(a, b); };
    if (fullSort_) {
        std::sort(entries_.begin(), entries_.end(), precedes);
    } else if (keptSorted < kept) {
        // Objects usually come to life in scene order (a scene load, a car built at the end),
        // so the newcomers mostly sort quickly and land after the rest.
        const auto middle = entries_.begin() + long(keptSorted);
        if (!std::is_sorted(middle, entries_.end(), precedes)) std::sort(middle, entries_.end(), precedes);
        if (keptSorted > 0 && !Precedes(*(middle - 1), *middle))
            std::inplace_merge(entries_.begin(), middle, entries_.end(), precedes);
    }
    sortedCount_ = kept;
    gaps_ = 0;
    fullSort_ = false;
    Renumber();
    return true;
}

void ComponentIndex::Renumber() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        for (auto& slot : entries_[i]->indexSlots_)
            if (slot.index == this) slot.position = i;
    }
}

} // namespace engine
