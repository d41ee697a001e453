/*
 * Answers which object is the player's with the owner of the first active marker, or null without
 * a world or marker.
 */
#include "map/RoutePlayerMarker.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

engine::SceneObject* RoutePlayerMarker::FindPlayer() {
    if (!engine::World::Exists()) return nullptr;
    const auto& markers = engine::World::Current().ActiveComponents<RoutePlayerMarker>();
    return markers.empty() ? nullptr : markers.front()->Owner();
}

REFLECT_TYPE(RoutePlayerMarker) {}
