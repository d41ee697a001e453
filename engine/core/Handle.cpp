/*
 * Gives each HandleTarget a slot index and a generation while it lives, and turns such a pair back
 * into a pointer. Freed slots are reused, the last freed first, so the generation is what tells an
 * old handle from the slot's new occupant.
 */
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    HandleTarget* target = nullptr;
    uint32_t generation = 1;
};

// Scene objects and components are created and freed on the main thread only.
struct HandleTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

} // namespace

HandleTarget::HandleTarget() {
    HandleTable& t = Table();
    if (!t.freeList.empty()) {
        index_ = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index_ = uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[index_];
    slot.target = this;
    generation_ = slot.generation;
}

HandleTarget::~HandleTarget() {
    HandleTable& t = Table();
    Slot& slot = t.slots[index_];
    slot.target = nullptr;
    // Once slot 5 moves from generation 1 to 2, the handle (5, 1) resolves to null, even after
    // reuse. The wrap skips 0, which Ref keeps for no target.
    if (++slot.generation == 0) slot.generation = 1;
    t.freeList.push_back(index_);
}

HandleTarget* HandleTarget::Resolve(uint32_t index, uint32_t generation) {
    HandleTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.target : nullptr;
}

} // namespace engine
