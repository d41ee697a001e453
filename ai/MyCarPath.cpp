/*
 * Fills nodes on creation with the objects below the owner, not the owner itself, replacing any
 * list held before.
 */
#include "ai/MyCarPath.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

void MyCarPath::OnCreated() {
    nodes.clear();
    for (const auto& child : Owner()->Children())
        child->VisitDepthFirst([this](engine::SceneObject& o) { nodes.emplace_back(&o); });
}

REFLECT_TYPE(MyCarPath) {
    FIELD(nodes);
    FIELD(lineColor);
}
