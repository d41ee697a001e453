#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "platform/vehicle/WheelCollider.h"

namespace engine {
class Rigidbody;
class AudioSource;
}

namespace platform {

struct DriverControls;

// Which wheels the engine drives.
enum class DriveTrain : int { FWD = 0, RWD = 1, AWD = 2 };

// The car: turns the driver's input into motor, brake and steering on its wheels, with an
// automatic gearbox, a boost bottle and an engine note that follows the revs.
class VehicleController : public engine::Behaviour {
public:
    // Tuning, from the car's data.
    float engineTorque = 220;       // N·m, the engine's peak; the gearbox multiplies it to the wheels
    float maxspeed = 180;           // km/h
    float brakeTorque = 2500;       // N·m per wheel
    float handbrakeTorque = 5000;   // N·m per rear wheel
    float steerAngle = 38;          // degrees at low speed
    float highspeedsteerAngle = 12; // degrees at highspeedsteerAngleAtspeed and above
    float highspeedsteerAngleAtspeed = 120; // km/h
    float steerSpeed = 4;           // how fast the wheels follow the input, per second
    float reverseMaxSpeed = 35;     // km/h
    float nosTorqueMultiplier = 1.6f;
    float nosSpeedBonus = 40;       // km/h over maxspeed while boosting
    float nosCapacity = 3;          // seconds of boost in a full bottle
    float nosRefillRate = 0.25f;    // bottles per second while the boost button is up
    float downforce = 1.5f;         // N per (m/s)² pressing the car onto the road, with its wheels on it
    float airDrag = 0.3f;           // N per (m/s)² against the car's motion through the air
    DriveTrain driveTrain = DriveTrain::RWD;
    std::vector<float> gearRatios{3.2f, 2.2f, 1.6f, 1.25f, 1.0f, 0.82f};
    float finalDriveRatio = 3.4f;
    float engineIdleRpm = 900;
    float engineMaxRpm = 7000;

    engine::Ref<WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider;
    engine::Ref<WheelCollider> RearLeftWheelCollider, RearRightWheelCollider;
    std::vector<engine::Ref<WheelCollider>> allWheelColliders; // filled from the car's wheels
    engine::Ref<engine::AudioSource> engineSound;

    // State the game reads and writes. While the car may be driven from this device (canControl,
    // it is the scene's player car and no other player's copy), its physics steps take the
    // inputs from the driver's controls; otherwise they stay as the game or an AI sets them.
    bool canControl = false;
    bool engineRunning = false;
    float fuelInput = 0;     // 0..1 throttle actually given to the engine
    float throttleInput = 0; // 0..1
    float brakeInput = 0;    // 0..1
    float steerInput = 0;    // -1 left .. 1 right
    float handbrakeInput = 0;
    bool boostInput = false;
    float speed = 0;         // km/h, forward positive
    int currentGear = 0;     // 0-based; -1 reverse
    float engineRpm = 0;
    float nos = 1;           // 0..1 of the bottle
    bool holdingStill = false; // brought to rest: no drive, every brake on, until given control again

    // Starts the engine after a short crank; the car drives once engineRunning turns true.
    void StartEngine();
    void KillEngine();
    // The driver lets go and the brakes stop the car and hold it where it stops (a level is over).
    void BringToRest();
    void SetDriveTrain(int setting) { driveTrain = DriveTrain(setting); }
    int DriveTrainSetting() const { return int(driveTrain); }
    engine::Rigidbody* Body() const;

    bool DrivenFromThisDevice() const;
    // The boost burns: its button held, gas given and something left in the bottle.
    bool Boosting() const { return boostInput && nos > 0 && throttleInput > 0 && engineRunning; }

    void OnCreated() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;
    void OnDeactivated() override;

private:
    void TakeControls(const DriverControls& controls);
    void UpdateGearbox(float wheelRpm);
    bool Drives(const WheelCollider* wheel) const;
    void ReleaseInputs();
    float GripLimitedLock(float kmh) const;
    float FrontSlide() const;
    engine::TimedSequence Crank();

    engine::Ref<engine::Rigidbody> body_;
    float appliedSteer_ = 0;
    float wheelbase_ = 0; // metres between the front and rear axles
};

} // namespace platform
