/*
 * Connects a collider component to the physics world and answers world-space questions about it.
 * Activation adds it to the world and deactivation removes it, while the geometry comes from the
 * derived class through virtual calls.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Defined here because the unique_ptr members need Bullet's complete types, which the header only
// declares.
Collider::Collider() = default;

// The derived part is already destroyed, so the shape virtuals can no longer be called from here.
Collider::~Collider() {
    // Normally gone already through OnObjectDeactivated; this covers an active object torn
    // down without the world's help.
    if (world_) world_->RemoveCollider(*this);
}

int Collider::Layer() const { return Owner() ? Owner()->Layer() : 0; }

Bounds Collider::WorldBounds() const {
    const SceneObject* o = Owner();
    if (!o) return {};
    return ComputeWorldBounds(o->WorldPosition(), o->WorldRotation(), o->WorldScale());
}

Bounds Collider::ComputeWorldBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
    return Bounds::Transformed(LocalBounds(scale), position, rotation);
}

Vec3 Collider::ClosestPoint(const Vec3& worldPoint) const {
    const SceneObject* o = Owner();
    if (!o) return worldPoint;
    const Vec3 position = o->WorldPosition();
    const Quat rotation = o->WorldRotation();
    // Only position and rotation are undone. Scale goes to ClosestPointLocal instead, since
    // dividing it out would distort distances.
    const Vec3 local = rotation.Inverse() * (worldPoint - position);
    return rotation * ClosestPointLocal(local, o->WorldScale()) + position;
}

void Collider::OnObjectActivated() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnObjectDeactivated() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::MarkShapeChanged() {
    if (world_) world_->QueueResolve(*this);
}

REFLECT_TYPE(Collider) { FIELD(isTrigger); }

} // namespace engine
