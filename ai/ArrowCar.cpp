/*
 * Turns its object each frame to face the target, and offers the arrow created last through a
 * static pointer.
 */
#include "ai/ArrowCar.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

ArrowCar* ArrowCar::instance = nullptr;

void ArrowCar::OnCreated() {
    instance = this;
    if (engine::World::Current().ActiveScene().Name() == "Menu") Owner()->SetActive(false);
}

void ArrowCar::OnDestroyed() {
    // A newer arrow may have taken the pointer over; only its present holder clears it.
    if (instance == this) instance = nullptr;
}

void ArrowCar::OnFrame() {
    const engine::SceneObject* to = target.Get();
    if (!to) return;
    const engine::Vec3 look = to->WorldPosition() - Owner()->WorldPosition();
    // A direction shorter than 0.001 (squared 1e-6) cannot be normalised reliably, so the old
    // rotation stays.
    if (look.LengthSquared() > 1e-6f) Owner()->SetWorldRotation(engine::Quat::LookRotation(look.Normalized()));
}

REFLECT_TYPE(ArrowCar) {
    FIELD(target);
}
