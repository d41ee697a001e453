#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "platform/vehicle/WheelFrictionCurve.h"

namespace engine {
class Rigidbody;
}

namespace platform {

// A raycast wheel. Its object sits at the top of the suspension; each physics step the wheel
// casts down along the car's up axis, pushes the car up with its spring and damper, and grips
// the ground with its tyre, all as forces on the car's rigid body at the contact point.
class WheelCollider : public engine::Behaviour {
public:
    float radius = 0.34f;               // metres
    float suspensionDistance = 0.2f;    // metres of travel
    SuspensionSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{2.0f, 1.0f, 5.0f, 0.6f, 1.0f};
    WheelFrictionCurve sidewaysFriction{1.5f, 1.0f, 4.0f, 0.75f, 1.0f};
    int groundLayerMask = -1;

    // Set by the car each step.
    float motorTorque = 0;  // N·m, positive drives forward
    float brakeTorque = 0;  // N·m
    float steerAngle = 0;   // degrees, positive to the right
    bool sliding = false;   // a locked wheel (handbrake) grips with the asymptote only
    float sprungMass = 0;   // kg of the car this wheel carries; 0: a quarter of the body
    float holdMass = 0;     // kg this wheel's brake holds still: the car over its braked wheels; 0: sprungMass

    bool isGrounded() const { return grounded_; }
    float rpm() const { return rpm_; }
    // 0 fully extended .. 1 fully compressed.
    float Compression() const { return suspensionDistance > 0 ? compression_ / suspensionDistance : 0; }
    engine::Vec3 ContactPoint() const { return contactPoint_; }
    engine::Vec3 ContactNormal() const { return contactNormal_; }
    engine::SceneObject* GroundObject() const { return groundObject_.Get(); }
    float SidewaysSlip() const { return sidewaysSlip_; } // m/s
    float ForwardSlip() const { return forwardSlip_; }   // m/s

    // Where the wheel's mesh goes: centre and rotation (steer and spin included).
    void GetWorldPose(engine::Vec3& position, engine::Quat& rotation) const;

    void OnCreated() override;
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::Rigidbody> body_;
    bool grounded_ = false;
    float compression_ = 0;      // metres, within the travel
    float squash_ = 0;           // metres, on into the bump stop
    float rpm_ = 0;
    float spinDegrees_ = 0;
    float sidewaysSlip_ = 0, forwardSlip_ = 0;
    engine::Vec3 anchorDrift_;   // metres a braked, stopped tyre has slid since it stopped
    engine::Vec3 contactPoint_, contactNormal_{0, 1, 0};
    engine::Ref<engine::SceneObject> groundObject_;
};

} // namespace platform
