#include "WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/SceneObject.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "reflect/TypeRegistry.h"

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
    grounded_ = ray.has_value();
    if (!grounded_) {
        compression_ = 0;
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

    // Suspension: spring on the compression, damper on its rate of change.
    const float previous = compression_;
    compression_ = std::clamp(reach - hit.distance, 0.0f, suspensionDistance);
    const float compressionSpeed = (compression_ - previous) / dt;
    float load = suspensionSpring.spring * compression_ + suspensionSpring.damper * compressionSpeed;
    // Bottoming out: the bump stop takes what the spring cannot.
    if (reach - hit.distance > suspensionDistance) load += suspensionSpring.spring * 4 * (reach - hit.distance - suspensionDistance);
    load = std::max(0.0f, load);
    body->AddForceAtPosition(up * load, hit.point, engine::ForceMode::Force);

    // The tyre's axes on the ground plane.
    const Vec3 n = hit.normal;
    Vec3 forward = (carRotation * engine::Quat::AxisAngle(Vec3::Up(), steerAngle)).Forward();
    forward = (forward - n * engine::Dot(forward, n)).Normalized();
    const Vec3 right = engine::Cross(n, forward).Normalized();

    const Vec3 velocity = body->PointVelocity(hit.point);
    const float forwardSpeed = engine::Dot(velocity, forward);
    const float sideSpeed = engine::Dot(velocity, right);
    // The share of the car this wheel holds, and gravity's pull along the tyre, so a braked car
    // on a slope stands still instead of creeping.
    const float mass = sprungMass > 0 ? sprungMass : body->mass / 4.0f;
    const Vec3 gravity = body->useGravity ? engine::PhysicsWorld::Get().Gravity() : Vec3{};

    // Sideways: cancel the slip within the step, up to the grip the curve allows at that slip.
    sidewaysSlip_ = sideSpeed;
    const float sideNeeded = -sideSpeed * mass / dt - engine::Dot(gravity, right) * mass;
    const float sideLimit = sidewaysFriction.Grip(sideSpeed) * load;

    // Forward: the motor pushes, the brake holds against motion and against the slope.
    float forwardForce = motorTorque / radius;
    if (brakeTorque > 0) {
        const float hold = -forwardSpeed * mass / dt - engine::Dot(gravity, forward) * mass;
        const float brake = brakeTorque / radius;
        forwardForce += std::clamp(hold, -brake, brake);
    }
    forwardForce -= forwardSpeed * 0.015f * load / std::max(1.0f, std::abs(forwardSpeed)); // rolling resistance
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
