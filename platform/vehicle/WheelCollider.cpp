#include "platform/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace platform {

using engine::Vec3;

void WheelCollider::OnCreated() { body_ = Owner()->GetComponentInParent<engine::Rigidbody>(); }

void WheelCollider::OnPhysicsStep() {
    engine::Rigidbody* body = body_.Get();
    if (!body) return;
    const float dt = engine::World::Current().time().fixedDeltaTime;
    engine::SceneObject* car = body->Owner();
    const engine::Quat carRotation = car->WorldRotation();
    const Vec3 up = carRotation.Up();
    const Vec3 mount = Owner()->WorldPosition();
    const float reach = suspensionDistance + radius;

    const std::optional<engine::RaycastHit> ray =
        engine::PhysicsWorld::Get().Raycast(mount, -up, reach, uint32_t(groundLayerMask), false);
    const bool wasGrounded = grounded_;
    grounded_ = ray.has_value();
    if (!grounded_) {
        compression_ = squash_ = 0;
        anchorDrift_ = {};
        groundObject_.Reset();
        sidewaysSlip_ = forwardSlip_ = 0;
        // A wheel in the air spins down slowly, or up under power.
        rpm_ += (motorTorque * 0.05f - rpm_ * 0.5f) * dt;
        spinDegrees_ += rpm_ * 6.0f * dt;
        return;
    }
    const engine::RaycastHit& hit = *ray;
    contactPoint_ = hit.point;
    contactNormal_ = hit.normal;
    groundObject_ = hit.collider ? hit.collider->Owner() : nullptr;
    const Vec3 n = hit.normal;
    const Vec3 velocity = body->PointVelocity(hit.point);
    const Vec3 groundVelocity = hit.rigidbody ? hit.rigidbody->PointVelocity(hit.point) : Vec3{};
    // The share of the car this wheel holds.
    const float mass = sprungMass > 0 ? sprungMass : body->mass / 4.0f;

    // Suspension: spring on the compression, damper on its rate of change. The squash goes on
    // past the end of the travel, where the bump stop takes over.
    const float squash = reach - hit.distance;
    compression_ = std::clamp(squash, 0.0f, suspensionDistance);
    float squashSpeed = (squash - squash_) / dt;
    if (!wasGrounded) {
        // Touching down: the wheel meets the ground at the car's closing speed, however far it
        // fell within the step. The suspension only knew it was fully out.
        const float alongRay = std::max(0.1f, engine::Dot(up, n));
        squashSpeed = -engine::Dot(velocity - groundVelocity, n) / alongRay;
    }
    squash_ = squash;
    float load = suspensionSpring.spring * compression_ + suspensionSpring.damper * squashSpeed;
    if (squash > suspensionDistance) {
        // Bottomed out: the bump stop takes the wheel's share of the blow within the step, so a
        // heavy landing is soaked up instead of springing the car back into the air, then lets
        // the car back out gently.
        const float closing = -engine::Dot(velocity - groundVelocity, n);
        const float pushOut = std::min((squash - suspensionDistance) * 5.0f, 0.5f);
        load = std::max(load, mass * (closing + pushOut) / dt);
    }
    load = std::max(0.0f, load);
    // The ground pushes back along its normal: a tilted car resting on flat ground is not shoved
    // sideways by its own springs.
    body->AddForceAtPosition(n * load, hit.point, engine::ForceMode::Force);

    // The tyre's axes on the ground plane.
    Vec3 forward = (carRotation * engine::Quat::AxisAngle(Vec3::Up(), steerAngle)).Forward();
    forward = (forward - n * engine::Dot(forward, n)).Normalized();
    const Vec3 right = engine::Cross(n, forward).Normalized();

    const Vec3 slip = velocity - groundVelocity;
    const float forwardSpeed = engine::Dot(slip, forward);
    const float sideSpeed = engine::Dot(slip, right);
    // Gravity's pull along the tyre, so a braked car on a slope stands still instead of creeping.
    const Vec3 gravity = body->useGravity ? engine::PhysicsWorld::Get().Gravity() : Vec3{};

    // A braked tyre that has stopped stays where it stopped. Cancelling its speed every step is
    // not enough: whatever else pulls on the car (the game's extra gravity, a shove) would move
    // it on by one step's worth each step, and a parked car would creep down a hill. So the
    // tyre also pulls back the distance it has drifted since it stopped.
    constexpr float kAnchorSpeed = 0.3f;    // m/s: slower than this, a braked tyre counts as stopped
    constexpr float kAnchorResponse = 0.2f; // of the drift taken back each step
    const bool anchored = brakeTorque > 0 && !sliding && slip.Length() < kAnchorSpeed;
    anchorDrift_ = anchored ? anchorDrift_ + slip * dt : Vec3{};
    const float anchorPull = anchored ? -kAnchorResponse / (dt * dt) : 0.0f;

    // Sideways: take out half the slip each step, up to the grip the curve allows at that slip.
    // Pushing at the road, below the centre of mass, also rolls the car; cancelling the whole
    // slip at once overshoots on a low, wide car and rocks it from side to side even parked.
    constexpr float kSideResponse = 0.5f;
    sidewaysSlip_ = sideSpeed;
    const float sideNeeded = -sideSpeed * mass * kSideResponse / dt - engine::Dot(gravity, right) * mass +
                             engine::Dot(anchorDrift_, right) * mass * anchorPull;
    const float sideLimit = sidewaysFriction.Grip(sideSpeed) * load;

    // Forward: the motor pushes, the brake holds against motion and against the slope.
    float forwardForce = motorTorque / radius;
    if (brakeTorque > 0) {
        const float held = holdMass > 0 ? holdMass : mass;
        const float hold = -forwardSpeed * held / dt - engine::Dot(gravity, forward) * held +
                           engine::Dot(anchorDrift_, forward) * held * anchorPull;
        const float brake = brakeTorque / radius;
        forwardForce += std::clamp(hold, -brake, brake);
    }
    // Rolling resistance: a steady drag on the move, and enough to keep a car parked on the flat
    // from wandering off on the slightest push.
    const float rolling = 0.015f * load;
    forwardForce += std::clamp(-forwardSpeed * mass / dt, -rolling, rolling);
    const float forwardGrip = sliding ? forwardFriction.asymptoteValue * forwardFriction.stiffness
                                      : forwardFriction.Grip(0);
    const float forwardLimit = forwardGrip * load;
    const float lateralLimit = sliding ? sidewaysFriction.asymptoteValue * sidewaysFriction.stiffness * load : sideLimit;

    // Both directions share one friction circle.
    float longitudinal = forwardForce, lateral = sideNeeded;
    const float usage = std::hypot(forwardLimit > 0 ? longitudinal / forwardLimit : 0.0f,
                                   lateralLimit > 0 ? lateral / lateralLimit : 0.0f);
    if (forwardLimit <= 0 || lateralLimit <= 0) longitudinal = lateral = 0;
    else if (usage > 1) {
        longitudinal /= usage;
        lateral /= usage;
    }
    forwardSlip_ = usage > 1 ? (forwardForce - longitudinal) * dt / std::max(mass, 1.0f) : 0;
    body->AddForceAtPosition(forward * longitudinal + right * lateral, hit.point, engine::ForceMode::Force);

    // The tyre rolls with the ground (or spins with it when sliding under power).
    const float rollingRpm = forwardSpeed / (2 * std::numbers::pi_v<float> * radius) * 60.0f;
    rpm_ = sliding && brakeTorque > 0 ? 0.0f : rollingRpm;
    spinDegrees_ += rpm_ * 6.0f * dt;
    spinDegrees_ = std::fmod(spinDegrees_, 360.0f);
}

void WheelCollider::GetWorldPose(Vec3& position, engine::Quat& rotation) const {
    const engine::SceneObject* car = body_ ? body_->Owner() : Owner();
    const engine::Quat carRotation = car->WorldRotation();
    const float drop = suspensionDistance - compression_;
    position = Owner()->WorldPosition() - carRotation.Up() * drop;
    rotation = carRotation * engine::Quat::AxisAngle(Vec3::Up(), steerAngle) *
               engine::Quat::AxisAngle(Vec3::Right(), spinDegrees_);
}

REFLECT_TYPE(WheelCollider) {
    FIELD(radius);
    FIELD(suspensionDistance);
    FIELD(suspensionSpring);
    FIELD(forwardFriction);
    FIELD(sidewaysFriction);
    FIELD(groundLayerMask);
}

} // namespace platform
