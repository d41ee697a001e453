/*
 * Finds the ground with a single ray cast and places the object at the hit point plus an offset,
 * or puts it back if the ray meets nothing. The conditional variant only adds a check before the
 * same work.
 */
#include "driving/MoveToGround.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}
} // namespace

void MoveToGround::SetPositionToGround() {
    engine::SceneObject& object = *Owner();
    const engine::Vec3 start = object.WorldPosition();
    const engine::Vec3 raised = start + engine::Vec3::Up();
    object.SetWorldPosition(raised);
    // Direction turns with the object, so a tilted object casts along its own tilted axis rather
    // than straight down.
    const engine::Vec3 direction = object.WorldRotation() * Direction;
    const auto hit = engine::PhysicsWorld::Get().Raycast(raised, direction);
    if (!hit) {
        // Nothing below: an empty hit would put the object at the world's origin.
        object.SetWorldPosition(start);
        engine::Log::Warning("MoveToGround on '" + object.Path() + "': no ground along its direction; it stays where it was");
        return;
    }
    engine::Log::Info("Did hit " + Number(hit->distance));
    // An upright object at height 2 casts from 3; ground at 0.5 gives distance 2.5, and an Ofset
    // of 0.1 upward leaves it at 0.6.
    object.SetWorldPosition(hit->point + Ofset);
}

void MoveToGround::SetPositionToGroundIfActive() {
    if (Owner()->activeSelf()) SetPositionToGround();
}

REFLECT_TYPE(MoveToGround) {
    FIELD(Direction);
    FIELD(Ofset);
    METHOD(SetPositionToGround);
    METHOD(SetPositionToGroundIfActive);
}
