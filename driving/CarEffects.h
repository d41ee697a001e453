#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class ParticleEmitter;
}
namespace platform {
class VehicleController;
class WheelCollider;
}

// On the player's car: the particles that say what its tyres and engine are doing. Smoke from
// a rear tyre that slides or spins, dust behind the wheels on dirt and sand, spray while the
// car's mud or water splash is on (SlowDownInMud switches those), a flame at the exhaust while
// the boost burns, and sparks where the car hits something hard.
class CarEffects : public engine::Behaviour {
public:
    engine::Ref<platform::VehicleController> car;
    engine::Ref<engine::ParticleEmitter> smokeLeft, smokeRight; // at the rear tyres
    engine::Ref<engine::ParticleEmitter> dustLeft, dustRight;
    engine::Ref<engine::ParticleEmitter> boostFlame;
    engine::Ref<engine::ParticleEmitter> sparks;
    engine::Ref<engine::ParticleEmitter> mudSpray, waterSpray;
    engine::Ref<engine::SceneObject> mudSplash, waterSplash; // on while the car splashes through

    float smokeSlip = 2.5f;     // m/s of sideways slide before a tyre smokes (as it marks the road)
    float spinSlip = 5.0f;      // m/s of wheelspin or a locked wheel's slide before it smokes
    float dustSpeedKmh = 8;     // slower than this raises no dust
    float sparkSpeed = 6;       // m/s of closing speed before an impact throws sparks
    int splashBurst = 24;       // thrown as the car drives into mud or water

    bool onDirt = false;        // in a dirt track's zone, or a wheel on sand

    void OnActivated() override;
    void OnFrame() override;
    void OnZoneEnter(engine::Collider& zone) override;
    void OnZoneExit(engine::Collider& zone) override;
    void OnImpact(const engine::Impact& impact) override;

private:
    void Tyre(const platform::WheelCollider* wheel, engine::ParticleEmitter* smoke, engine::ParticleEmitter* dust,
              float speedKmh);
    void Spray(engine::ParticleEmitter* spray, const engine::SceneObject* splash, bool& wasOn);

    int dirtZones_ = 0; // dirt zones the car's colliders are in
    bool mudWasOn_ = false, waterWasOn_ = false;
};
