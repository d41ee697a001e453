#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace platform {

using engine::Vec3;

namespace {
// Share of the engine's torque that reaches the tyres past the gearbox and differential.
constexpr float kDriveEfficiency = 0.9f;
constexpr float kMsToKmh = 3.6f;

// Share of the engine's peak torque across the rev range: soft at idle, peak in the middle.
float TorqueCurve(float rpm, float idle, float max) {
    const float t = std::clamp((rpm - idle) / std::max(1.0f, max - idle), 0.0f, 1.0f);
    return t < 0.6f ? 0.7f + 0.5f * t : 1.0f - 0.5f * (t - 0.6f);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
} // namespace

void VehicleController::OnCreated() {
    // The driver's controls are read at each frame's input turn from the moment a car exists:
    // made on a car's first physics step instead, they would miss that frame's keys.
    DriverInput::Instance();
    body_ = Owner()->GetComponent<engine::Rigidbody>();
    auto add = [this](WheelCollider* w) {
        if (!w) return;
        for (auto& known : allWheelColliders)
            if (known.Get() == w) return;
        allWheelColliders.emplace_back(w);
    };
    for (auto* w : {FrontLeftWheelCollider.Get(), FrontRightWheelCollider.Get(), RearLeftWheelCollider.Get(),
                    RearRightWheelCollider.Get()})
        add(w);
    Owner()->VisitDepthFirst([&](engine::SceneObject& o) {
        for (auto* w : o.GetComponents<WheelCollider>()) add(w);
    });
    auto along = [this](const WheelCollider* w) { return Owner()->InverseTransformPoint(w->Owner()->WorldPosition()).z; };
    const WheelCollider* front = FrontLeftWheelCollider.Get() ? FrontLeftWheelCollider.Get() : FrontRightWheelCollider.Get();
    const WheelCollider* rear = RearLeftWheelCollider.Get() ? RearLeftWheelCollider.Get() : RearRightWheelCollider.Get();
    wheelbase_ = front && rear ? std::abs(along(front) - along(rear)) : 0.0f;
}

engine::Rigidbody* VehicleController::Body() const { return body_.Get(); }

void VehicleController::StartEngine() {
    if (engineRunning) return;
    StartSequence(Crank());
}

engine::TimedSequence VehicleController::Crank() {
    co_await engine::WaitSeconds(0.8);
    engineRunning = true;
}

void VehicleController::KillEngine() {
    engineRunning = false;
    fuelInput = 0;
}

void VehicleController::BringToRest() {
    canControl = false;
    holdingStill = true;
    ReleaseInputs();
}

void VehicleController::ReleaseInputs() {
    throttleInput = brakeInput = steerInput = handbrakeInput = 0;
    boostInput = false;
}

bool VehicleController::Drives(const WheelCollider* wheel) const {
    const bool front = wheel == FrontLeftWheelCollider.Get() || wheel == FrontRightWheelCollider.Get();
    const bool rear = wheel == RearLeftWheelCollider.Get() || wheel == RearRightWheelCollider.Get();
    switch (driveTrain) {
    case DriveTrain::FWD: return front;
    case DriveTrain::RWD: return rear;
    case DriveTrain::AWD: return front || rear;
    }
    return false;
}

bool VehicleController::DrivenFromThisDevice() const {
    if (!canControl) return false;
    // Another player's car: its owner's device drives it.
    if (auto* view = Owner()->GetComponent<net::NetworkView>(); view && !view->IsMine()) return false;
    VehicleSceneManager* scene = VehicleSceneManager::Instance();
    return !scene || scene->activePlayerVehicle.Get() == this;
}

void VehicleController::TakeControls(const DriverControls& controls) {
    throttleInput = controls.throttle;
    brakeInput = controls.brake;
    steerInput = std::clamp(controls.steer, -1.0f, 1.0f);
    handbrakeInput = controls.handbrake;
    boostInput = controls.boost;
}

// The turn the front tyres can hold at this speed: the angle of the tightest circle their grip
// allows, plus the slip angle at which they grip best.
float VehicleController::GripLimitedLock(float kmh) const {
    const WheelCollider* front = FrontLeftWheelCollider.Get() ? FrontLeftWheelCollider.Get() : FrontRightWheelCollider.Get();
    const float v = std::abs(kmh) / kMsToKmh;
    if (!front || wheelbase_ <= 0 || v < 1) return steerAngle;
    const float grip = front->sidewaysFriction.Grip(0) * engine::PhysicsWorld::Get().Gravity().Length();
    const float radians = std::atan(wheelbase_ * grip / (v * v)) + std::atan(front->sidewaysFriction.extremumSlip / v);
    return radians * 180.0f / std::numbers::pi_v<float>;
}

// 0 while the front tyres grip, 1 once they slide sideways at their asymptote.
float VehicleController::FrontSlide() const {
    float slide = 0;
    for (const WheelCollider* w : {FrontLeftWheelCollider.Get(), FrontRightWheelCollider.Get()}) {
        if (!w || !w->isGrounded()) continue;
        const WheelFrictionCurve& curve = w->sidewaysFriction;
        const float span = std::max(0.01f, curve.asymptoteSlip - curve.extremumSlip);
        slide = std::max(slide, std::clamp((std::abs(w->SidewaysSlip()) - curve.extremumSlip) / span, 0.0f, 1.0f));
    }
    return slide;
}

void VehicleController::UpdateGearbox(float wheelRpm) {
    if (currentGear < 0) {
        engineRpm = std::max(engineIdleRpm, std::abs(wheelRpm) * gearRatios.front() * finalDriveRatio);
        return;
    }
    currentGear = std::clamp(currentGear, 0, int(gearRatios.size()) - 1);
    engineRpm = std::max(engineIdleRpm, std::abs(wheelRpm) * gearRatios[size_t(currentGear)] * finalDriveRatio);
    if (engineRpm > engineMaxRpm * 0.85f && currentGear + 1 < int(gearRatios.size())) ++currentGear;
    else if (engineRpm < engineMaxRpm * 0.35f && currentGear > 0) --currentGear;
    engineRpm = std::max(engineIdleRpm, std::abs(wheelRpm) * gearRatios[size_t(currentGear)] * finalDriveRatio);
}

void VehicleController::OnPhysicsStep() {
    engine::Rigidbody* body = body_.Get();
    if (!body || allWheelColliders.empty()) return;
    if (DrivenFromThisDevice()) TakeControls(DriverInput::Instance().Current());
    const float dt = engine::World::Current().time().fixedDeltaTime;
    engine::SceneObject* car = Owner();
    const Vec3 velocity = body->Velocity();
    speed = engine::Dot(velocity, car->Forward()) * kMsToKmh;

    // Boost bottle. It refills only once the button is let go: refilling while it is held would
    // feed an empty bottle a sip every other step and keep the boost going for ever.
    const bool boosting = Boosting();
    if (boosting) nos = std::max(0.0f, nos - dt / std::max(0.1f, nosCapacity));
    else if (!boostInput) nos = std::min(1.0f, nos + nosRefillRate * dt);

    // Forward, brake or reverse: the brake pedal reverses a car that has stopped.
    if (holdingStill) {
        throttleInput = handbrakeInput = 0;
        brakeInput = 1;
        boostInput = false;
        currentGear = std::max(currentGear, 0);
    }
    const bool wantsReverse = !holdingStill && brakeInput > 0.1f && throttleInput <= 0 && speed < 3;
    if (wantsReverse) currentGear = -1;
    else if (currentGear < 0 && (throttleInput > 0 || speed > 3)) currentGear = 0;
    const bool reversing = currentGear < 0;

    float drivenRpm = 0;
    int driven = 0;
    for (auto& ref : allWheelColliders) {
        if (WheelCollider* w = ref.Get()) {
            if (Drives(w)) {
                drivenRpm += w->rpm();
                ++driven;
            }
        }
    }
    UpdateGearbox(driven ? drivenRpm / float(driven) : 0.0f);

    fuelInput = engineRunning ? (reversing ? brakeInput : throttleInput) : 0.0f;
    float torque = 0;
    if (fuelInput > 0) {
        const float gear = reversing ? gearRatios.front() : gearRatios[size_t(currentGear)];
        torque = engineTorque * TorqueCurve(engineRpm, engineIdleRpm, engineMaxRpm) * gear * finalDriveRatio *
                 kDriveEfficiency * fuelInput;
        if (boosting) torque *= nosTorqueMultiplier;
        // Stability control: with the front tyres sliding past their grip sideways, more power
        // only widens the line, so the engine is held back until they bite again.
        torque *= 1.0f - 0.6f * FrontSlide();
        const float limit = reversing ? reverseMaxSpeed : maxspeed + (boosting ? nosSpeedBonus : 0.0f);
        // The limiter, and the rev limiter once the top gear has run out of revs.
        if (std::abs(speed) >= limit || engineRpm >= engineMaxRpm) torque = 0;
        if (reversing) torque = -torque;
    }
    const float brakingForward = reversing ? throttleInput : brakeInput;

    // Steering eases off as the car goes faster, and never turns the front wheels further than
    // their tyres can follow: past that they only scrub, and the car ploughs on wide.
    const float speedFactor = std::clamp(std::abs(speed) / std::max(1.0f, highspeedsteerAngleAtspeed), 0.0f, 1.0f);
    const float lock = std::min(steerAngle + (highspeedsteerAngle - steerAngle) * speedFactor, GripLimitedLock(speed));
    appliedSteer_ = MoveTowards(appliedSteer_, steerInput * lock, steerSpeed * steerAngle * dt);

    auto isRear = [this](const WheelCollider* w) {
        return w == RearLeftWheelCollider.Get() || w == RearRightWheelCollider.Get();
    };
    const bool footBrake = brakeTorque * brakingForward > 0;
    int wheels = 0, braked = 0, grounded = 0;
    for (auto& ref : allWheelColliders) {
        if (WheelCollider* w = ref.Get()) {
            ++wheels;
            if (footBrake || (isRear(w) && handbrakeInput > 0)) ++braked;
            if (w->isGrounded()) ++grounded;
        }
    }
    // Shares of the whole car, not of the wheels that were down last step: a car touching down
    // after a jump would otherwise hit the ground with every wheel carrying all of it.
    const float sprung = body->mass / float(std::max(1, wheels));
    // The braked wheels between them hold the whole car: the handbrake alone must keep a parked
    // car on a hill.
    const float held = body->mass / float(std::max(1, braked));
    for (auto& ref : allWheelColliders) {
        WheelCollider* w = ref.Get();
        if (!w) continue;
        const bool front = w == FrontLeftWheelCollider.Get() || w == FrontRightWheelCollider.Get();
        const bool rear = isRear(w);
        w->sprungMass = sprung;
        w->holdMass = held;
        w->steerAngle = front ? appliedSteer_ : 0.0f;
        w->motorTorque = Drives(w) ? torque / float(driven) : 0.0f;
        w->brakeTorque = brakeTorque * brakingForward;
        w->sliding = false;
        if (rear && handbrakeInput > 0) {
            w->brakeTorque = std::max(w->brakeTorque, handbrakeTorque * handbrakeInput);
            w->motorTorque = 0;
            w->sliding = std::abs(speed) > 5; // a parked car's handbrake holds; a moving one slides
        }
    }
    // Downforce comes from the air flowing between the body and the road: with no wheel on the
    // road there is none, and a car flying off an edge falls as gravity makes it, not faster.
    const float onRoad = float(grounded) / float(std::max(1, wheels));
    body->AddForce(-car->Up() * (downforce * onRoad * velocity.LengthSquared()), engine::ForceMode::Force);
    // Air drag, on the road and in the air: it sets how fast a car can go on the flat and how
    // fast one can fall.
    body->AddForce(-velocity * (airDrag * velocity.Length()), engine::ForceMode::Force);
}

void VehicleController::OnLateFrame() {
    for (auto& ref : allWheelColliders) {
        WheelCollider* w = ref.Get();
        if (!w) continue;
        if (engine::SceneObject* mesh = w->Owner()->FindChild("wheel")) {
            Vec3 position;
            engine::Quat rotation;
            w->GetWorldPose(position, rotation);
            mesh->SetWorldPosition(position);
            mesh->SetWorldRotation(rotation);
        }
    }
    if (engine::AudioSource* sound = engineSound.Get()) {
        const float revs = std::min(1.0f, engineRpm / std::max(1.0f, engineMaxRpm));
        sound->pitch = engineRunning ? 0.55f + 1.3f * revs : 0.4f;
        sound->volume = engineRunning ? 0.35f + 0.45f * fuelInput : 0.0f;
        if (engineRunning && !sound->isPlaying()) sound->Play();
        if (!engineRunning && sound->isPlaying()) sound->Stop();
    }
}

void VehicleController::OnDeactivated() { ReleaseInputs(); }

REFLECT_TYPE(VehicleController) {
    FIELD(engineTorque);
    FIELD(maxspeed);
    FIELD(brakeTorque);
    FIELD(handbrakeTorque);
    FIELD(steerAngle);
    FIELD(highspeedsteerAngle);
    FIELD(highspeedsteerAngleAtspeed);
    FIELD(steerSpeed);
    FIELD(reverseMaxSpeed);
    FIELD(nosTorqueMultiplier);
    FIELD(nosSpeedBonus);
    FIELD(nosCapacity);
    FIELD(nosRefillRate);
    FIELD(downforce);
    FIELD(airDrag);
    FIELD(driveTrain);
    FIELD(gearRatios);
    FIELD(finalDriveRatio);
    FIELD(engineIdleRpm);
    FIELD(engineMaxRpm);
    FIELD(FrontLeftWheelCollider);
    FIELD(FrontRightWheelCollider);
    FIELD(RearLeftWheelCollider);
    FIELD(RearRightWheelCollider);
    FIELD(engineSound);
    FIELD(canControl);
    FIELD(engineRunning);
    FIELD(fuelInput);
    FIELD(speed);
    FIELD(currentGear);
    FIELD(nos);
    FIELD(holdingStill);
    METHOD(StartEngine);
    METHOD(KillEngine);
    METHOD(BringToRest);
    METHOD(SetDriveTrain);
}

} // namespace platform
