#pragma once
// Drives the player's car in the real game scene as a player does: the arrow keys for the
// pedals and, with the tilt controls chosen, the device tilted to steer. Courses' bots build
// their route on top of it.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

class DriverBot {
public:
    explicit DriverBot(engine::World& world) : world_(world) {}

    platform::VehicleController* Car() const {
        auto* manager = platform::VehicleSceneManager::Instance();
        return manager ? manager->activePlayerVehicle.Get() : nullptr;
    }
    engine::Vec3 Position() const { return Car()->Owner()->WorldPosition(); }
    float Kmh() const { return Car()->speed; }

    // The tilt controls, as a player chooses them in the settings; call once the driving HUD is up.
    void ChooseTiltControls() const {
        platform::VehicleSceneManager::Instance()->SetMobileController(int(platform::ControlScheme::Gyro));
    }

    // `steer` from -1 (full left) to 1 (full right).
    void Drive(bool gas, bool brake, float steer = 0) const {
        engine::Input& in = world_.input();
        in.QueueKey("up", gas);
        in.QueueKey("down", brake);
        const float sensitivity = platform::MobileHud::Instance()->tiltSensitivity;
        in.SetAcceleration({steer / sensitivity, -1, 0});
    }
    void Reverse(float steer = 0) const { Drive(false, true, steer); }
    void Stop() const { Drive(false, false); }

    // Lifts the car to `at`, facing +Z, standing still, the pedals let go; it settles from there.
    void PutAtRest(const engine::Vec3& at) const {
        Stop();
        engine::SceneObject* car = Car()->Owner();
        car->SetWorldPosition(at);
        car->SetWorldRotation(engine::Quat::Identity());
        if (engine::Rigidbody* body = Car()->Body()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
    }

    // Degrees to turn right to face `target`, on the ground.
    float BearingTo(const engine::Vec3& target) const {
        const engine::Vec3 ahead = Car()->Owner()->Forward();
        const engine::Vec3 d = target - Position();
        return std::atan2(ahead.z * d.x - ahead.x * d.z, ahead.x * d.x + ahead.z * d.z) * 57.2958f;
    }
    float GroundDistanceTo(const engine::Vec3& target) const {
        const engine::Vec3 d = target - Position();
        return std::hypot(d.x, d.z);
    }

    // Heads for `target` holding `kmh`: gas below it, the brakes once `slack` above it.
    void DriveToward(const engine::Vec3& target, float kmh, float slack = 10) const {
        Drive(Kmh() < kmh, Kmh() > kmh + slack, std::clamp(BearingTo(target) / 12.0f, -1.0f, 1.0f));
    }

private:
    engine::World& world_;
};
