#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

// How AddForce and friends treat their argument.
enum class ForceMode {
    Force,          // newtons (newton-metres for torque), spread over the step
    Impulse,        // newton-seconds, all at once
    Acceleration,   // m/s² (rad/s² for torque) over the step, whatever the mass
    VelocityChange, // m/s (rad/s) at once, whatever the mass
};

enum class RigidbodyInterpolation { None, Interpolate };

// Axes a body may not move along or turn about, in world axes. Combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (int(set) & int(flag)) == int(flag); }

// A simulated body. Its colliders are the ones on its object and on descendants that have no
// nearer body. After every physics step the body's pose is written to its object; a script that
// moves the object in between teleports the body there (kinematic bodies follow their object).
// Fields may change at any time; the simulation applies them at the next step.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;          // kg
    float drag = 0.0f;          // 1/s: each step the velocity is scaled by 1 / (1 + drag * dt)
    float angularDrag = 0.05f;  // 1/s, the same law for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;   // moved only by its object or MovePosition/MoveRotation
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None; // read by the renderer
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vec3 centerOfMass;          // metres from the object's origin, along its axes (scale ignored)

    Vec3 Velocity() const;              // m/s of the centre of mass
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;       // rad/s about world axes
    void SetAngularVelocity(const Vec3& velocity);
    Vec3 PointVelocity(const Vec3& worldPoint) const;
    Vec3 WorldCenterOfMass() const;

    // Forces are collected and applied at the start of the next physics step, so none is lost
    // when they are added before the body has joined the simulation.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);

    // Where the object goes at the next step. A kinematic body gets there with the velocity that
    // takes, pushing what is in the way; a non-kinematic body is teleported.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    bool InSimulation() const { return world_ != nullptr; }

    void OnObjectActivated() override;
    void OnObjectDeactivated() override;

private:
    friend class PhysicsWorld;
    friend class CollisionFilter;
    friend class Collider;

    Vec3 LinearFactor() const;
    Vec3 AngularFactor() const;
    float SafeMass() const;
    // False (and the first time, a logged error) for a value with a NaN or infinity in it: such a
    // value would spread through the solver to everything the body touches.
    template <class VecOrQuat> bool Accepts(const char* what, const VecOrQuat& value) {
        if (IsFinite(value)) return true;
        ReportNonFinite(what);
        return false;
    }
    void ReportNonFinite(const char* what);
    bool reportedNonFinite_ = false;

    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
    uint32_t serial_ = 0;
    std::unique_ptr<btCollisionShape> emptyShape_; // while it has no solid collider
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    bool inBulletWorld_ = false;

    std::vector<Collider*> members_;  // every collider attached, solid or trigger
    std::vector<Collider*> children_; // compound child index -> collider; null once it left
    bool compoundDirty_ = true;
    Vec3 unitInertia_ = {0.1f, 0.1f, 0.1f}; // kg·m² per kg, principal axes along the object's
    float smallestHalfExtent_ = 0;

    // What the Bullet body was last given.
    float appliedMass_ = -1;
    bool appliedKinematic_ = false;
    bool appliedGravity_ = true;
    RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
    Vec3 appliedCenterOfMass_;
    Vec3 writtenPosition_; // object pose after the last write-back or placement
    Quat writtenRotation_;

    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
    bool moveWrites_ = false; // the object follows a kinematic move after the step

    // Collected until the next step.
    Vec3 force_, impulse_, acceleration_, velocityChange_;
    Vec3 torque_, angularImpulse_, angularAcceleration_, angularVelocityChange_;

    bool activeBeforeStep_ = false;
    // Before the current step, for the relative velocity of impacts.
    Vec3 preStepVelocity_, preStepAngularVelocity_, preStepCenter_;
};

} // namespace engine
