/*
 * Wraps one Bullet body per component and turns script calls into state for the physics step.
 * Velocity setters write straight to the Bullet body, while forces, torques and move targets wait
 * in members until the next step takes them. Values to be stored pass through Accepts first, so a
 * NaN or infinity leaves the earlier state standing. Activation hands the body to the physics
 * world, and both deactivation and destruction take it out again through world_.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;

namespace {
constexpr float kMinMass = 1e-3f; // kg; a body cannot be massless
// Bullet's defaults (0.8 m/s, 1 rad/s) would put a slowly rolling car to sleep. These are a
// kinetic energy of about 0.005 J/kg for a one-metre box, and sit above the jitter of a box
// resting on a heightfield.
constexpr float kSleepLinearSpeed = 0.1f;   // m/s
constexpr float kSleepAngularSpeed = 0.25f; // rad/s
} // namespace

Rigidbody::Rigidbody() : emptyShape_(std::make_unique<btEmptyShape>()) {
    // With a null motion state Bullet keeps the pose in the body itself. The mass of 1 matches
    // unitInertia_, which is per kilogram. Bullet holds only a raw pointer to the shape, and body_
    // is declared after the shapes so that it is destroyed before them.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, emptyShape_.get(), ToBt(unitInertia_));
    // Drag is applied by the simulation with its own law, so Bullet's damping stays off.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepLinearSpeed;
    info.m_angularSleepingThreshold = kSleepAngularSpeed;
    body_ = std::make_unique<btRigidBody>(info);
    // Leads from a Bullet object back to this component, so the component must stay at the same
    // address while body_ lives.
    body_->setUserPointer(this);
    body_->setUserIndex(kBodyObject);
}

Rigidbody::~Rigidbody() {
    // Must come before the members are destroyed, because body_ is freed right after this. A null
    // world_ means there is nothing to leave.
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnObjectActivated() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnObjectDeactivated() {
    if (world_) world_->RemoveBody(*this);
}

// The finite test comes first because std::max would pass a NaN through. A mass of 0, -5, NaN or
// infinity gives 0.001 kg.
float Rigidbody::SafeMass() const { return std::isfinite(mass) ? std::max(mass, kMinMass) : kMinMass; }

// Once per body: a script that goes wrong does so every step, and one line says it.
void Rigidbody::ReportNonFinite(const char* what) {
    if (reportedNonFinite_) return;
    reportedNonFinite_ = true;
    const SceneObject* o = Owner();
    Log::Error(std::string("Physics: refused a non-finite ") + what + " for '" + (o ? o->Name() : std::string("?")) +
               "'; the body keeps its last good state");
}

// One multiplier per world axis, 0 for frozen and 1 for free: FreezePositionY alone gives (1, 0,
// 1).
Vec3 Rigidbody::LinearFactor() const {
    return {HasFlag(constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vec3 Rigidbody::AngularFactor() const {
    return {HasFlag(constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

Vec3 Rigidbody::Velocity() const { return FromBt(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (!Accepts("velocity", velocity)) return;
    // Bullet does not apply its axis factors to a velocity set directly, so frozen axes are zeroed
    // here. With Y frozen, (3, 4, 5) becomes (3, 0, 5).
    body_->setLinearVelocity(ToBt(velocity.Scaled(LinearFactor())));
    WakeUp();
}

Vec3 Rigidbody::AngularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (!Accepts("angular velocity", velocity)) return;
    body_->setAngularVelocity(ToBt(velocity.Scaled(AngularFactor())));
    WakeUp();
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    // Bullet's body origin is the centre of mass. Before the body joins, the centre is worked out
    // from the object's pose instead, without its scale.
    if (inBulletWorld_) return FromBt(body_->getCenterOfMassPosition());
    const SceneObject* o = Owner();
    return o ? o->WorldPosition() + o->WorldRotation() * centerOfMass : centerOfMass;
}

Vec3 Rigidbody::PointVelocity(const Vec3& worldPoint) const {
    // Adds the turning part, w x r. Spinning at 2 rad/s about +Y, a point 3 m along +X from the
    // centre gains 6 m/s along -Z.
    return Velocity() + Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Accepts("force", force)) return;
    // Each mode has its own sum because step length and mass enter each one differently. Calls in
    // one mode add up: two forces of 10 N act as 20 N.
    switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Impulse: impulse_ += force; break;
    case ForceMode::Acceleration: acceleration_ += force; break;
    case ForceMode::VelocityChange: velocityChange_ += force; break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!Accepts("torque", torque)) return;
    switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Impulse: angularImpulse_ += torque; break;
    case ForceMode::Acceleration: angularAcceleration_ += torque; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += torque; break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
    // Both arguments are checked before anything is added, so a bad position cannot leave a push
    // without its torque.
    if (!Accepts("force", force) || !Accepts("force position", worldPosition)) return;
    // The mass-free modes become their massive twins here, so the turning part uses the inertia.
    Vec3 f = force;
    // On a 5 kg body an acceleration of 2 becomes 10 N, and a velocity change of 2 becomes 10 N·s.
    // The mass is read at the time of the call.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f = force * SafeMass();
    const bool spread = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    AddForce(f, spread ? ForceMode::Force : ForceMode::Impulse);
    // A push through the centre of mass adds no torque. 10 N along +Y, applied 2 m along +X from
    // it, adds 20 N·m about +Z.
    AddTorque(Cross(worldPosition - WorldCenterOfMass(), f), spread ? ForceMode::Force : ForceMode::Impulse);
}

void Rigidbody::MovePosition(const Vec3& position) {
    // A second call before the step replaces the first target; it does not add to it.
    if (Accepts("position", position)) movePosition_ = position;
}
void Rigidbody::MoveRotation(const Quat& rotation) {
    // Normalised before the check, so a rotation whose normalising yields a NaN is refused too.
    const Quat unit = rotation.Normalized();
    if (Accepts("rotation", unit)) moveRotation_ = unit;
}

bool Rigidbody::IsSleeping() const { return inBulletWorld_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    // Tests the applied state, not isKinematic, since that is what the Bullet body currently is.
    if (!inBulletWorld_ || appliedKinematic_) return;
    // Cleared so that the body does not resume its old motion when something wakes it.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // The true forces activation even for kinematic bodies, which Bullet would otherwise skip, and
    // restarts the sleep timer.
    if (inBulletWorld_) body_->activate(true);
}

REFLECT_TYPE(Rigidbody) {
    FIELD(mass);
    FIELD(drag);
    FIELD(angularDrag);
    FIELD(useGravity);
    FIELD(isKinematic);
    FIELD(interpolation);
    FIELD(constraints);
    FIELD(centerOfMass);
}

} // namespace engine
