#pragma once
#include "engine/core/SceneObject.h"

namespace SceneObjectExtensions {

// Whether the object is active in the hierarchy; no object counts as inactive.
inline bool GetActive(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }

// Shows or hides an optional scene reference; a reference left empty in the scene is skipped.
inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

} // namespace SceneObjectExtensions
