#include "engine/core/Component.h"

#include "engine/core/ComponentIndex.h"

namespace engine {

// The world takes a component out of its indexes when it leaves an active object; this only
// guards against a path that frees one without saying so first.
Component::~Component() {
    while (!indexSlots_.empty()) indexSlots_.back().index->Remove(*this);
}

} // namespace engine
