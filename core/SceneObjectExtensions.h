#pragma once
#include "core/SceneObject.h"

namespace SceneObjectExtensions {

// Whether the object is active in the hierarchy; no object counts as inactive.
inline bool GetActive(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }

} // namespace SceneObjectExtensions
