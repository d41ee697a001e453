/*
 * Drives the car's particle emitters from wheel slip, speed, ground and impacts. Zone events keep
 * a count of dirt zones, and each frame that count and the ground under each rear tyre decide
 * between smoke and dust. The boost flame follows the controller and the mud and water sprays
 * follow their splash objects, while sparks come from impacts alone. Without a car the frame
 * update does nothing, though impacts still spark.
 */
#include "driving/CarEffects.h"

#include <algorithm>
#include <cmath>

#include "driving/DeformableGO.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Terrain.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace {
// Rates rise with how hard the tyre works, up to these (particles a second, full quality).
constexpr float kMaxSmokeRate = 70;
constexpr float kMaxDustRate = 45;

void SetEmitting(engine::ParticleEmitter* e, bool on) {
    if (e) e->emitting = on;
}
} // namespace

void CarEffects::OnActivated() {
    dirtZones_ = 0;
    onDirt = false;
    // With these cleared, a splash object that is already active counts as newly on and gets its
    // burst at the next update.
    mudWasOn_ = waterWasOn_ = false;
    for (engine::ParticleEmitter* e : {smokeLeft.Get(), smokeRight.Get(), dustLeft.Get(), dustRight.Get(),
                                       boostFlame.Get(), mudSpray.Get(), waterSpray.Get()})
        SetEmitting(e, false);
}

void CarEffects::OnZoneEnter(engine::Collider& zone) {
    // A count rather than a flag, so leaving one of two overlapping zones still leaves the car on
    // dirt.
    if (zone.Owner()->GetComponent<DeformableGO>()) ++dirtZones_;
}

void CarEffects::OnZoneExit(engine::Collider& zone) {
    // OnActivated zeroes the count, so an exit can arrive for a zone no longer counted; the clamp
    // keeps that from going negative and cancelling a later entry.
    if (zone.Owner()->GetComponent<DeformableGO>()) dirtZones_ = std::max(0, dirtZones_ - 1);
}

void CarEffects::Tyre(const platform::WheelCollider* wheel, engine::ParticleEmitter* smoke,
                      engine::ParticleEmitter* dust, float speedKmh) {
    const bool grounded = wheel && wheel->isGrounded();
    if (grounded) {
        // From the tyre's patch on the road, wherever the suspension has put it.
        const engine::Vec3 at = wheel->ContactPoint() + wheel->ContactNormal() * 0.12f;
        if (smoke) smoke->Owner()->SetWorldPosition(at);
        if (dust) dust->Owner()->SetWorldPosition(at);
    }
    const bool sand = grounded && wheel->GroundObject() && wheel->GroundObject()->GetComponent<engine::Terrain>();
    const bool dirt = dirtZones_ > 0 || sand;
    // A tyre off the ground reads as no slip, which also keeps the null wheel from being used.
    const float slide = grounded ? std::abs(wheel->SidewaysSlip()) : 0.0f;
    const float spin = grounded ? std::abs(wheel->ForwardSlip()) : 0.0f;
    const bool slipping = slide > smokeSlip || spin > spinSlip;
    // Soft ground throws up dirt rather than burning rubber.
    if (smoke) {
        smoke->emitting = slipping && !dirt;
        const float excess = std::max({0.0f, slide - smokeSlip, spin - spinSlip}); // m/s past the threshold
        // An excess of 3 gives 20 + 24 = 44 particles a second; the cap is reached at 6.25.
        smoke->rate = std::min(kMaxSmokeRate, 20.0f + 8.0f * excess);
    }
    if (dust) {
        const float kmh = std::abs(speedKmh);
        dust->emitting = grounded && dirt && (kmh > dustSpeedKmh || slipping);
        // At 40 km/h with a slide of 1 the rate is 10 + 20 + 6 = 36; without any slide the cap is
        // reached at 70 km/h.
        dust->rate = std::min(kMaxDustRate, 10.0f + 0.5f * kmh + 6.0f * slide);
    }
}

void CarEffects::Spray(engine::ParticleEmitter* spray, const engine::SceneObject* splash, bool& wasOn) {
    const bool on = splash && splash->activeSelf();
    if (spray) {
        spray->emitting = on;
        // The burst belongs to the moment the splash object turns on; after that only the steady
        // emission runs until it has been off for an update.
        if (on && !wasOn) spray->Emit(splashBurst);
    }
    wasOn = on;
}

void CarEffects::OnFrame() {
    platform::VehicleController* controller = car.Get();
    if (!controller) return;
    // Reports the zones only; terrain under a tyre is judged for each wheel in Tyre.
    onDirt = dirtZones_ > 0;
    Tyre(controller->RearLeftWheelCollider.Get(), smokeLeft.Get(), dustLeft.Get(), controller->speed);
    Tyre(controller->RearRightWheelCollider.Get(), smokeRight.Get(), dustRight.Get(), controller->speed);
    SetEmitting(boostFlame.Get(), controller->IsBoosting());
    Spray(mudSpray.Get(), mudSplash.Get(), mudWasOn_);
    Spray(waterSpray.Get(), waterSplash.Get(), waterWasOn_);
}

void CarEffects::OnImpact(const engine::Impact& impact) {
    engine::ParticleEmitter* e = sparks.Get();
    const float closing = impact.relativeVelocity.Length();
    if (!e || closing < sparkSpeed) return;
    engine::SceneObject* at = e->Owner();
    at->SetWorldPosition(impact.point);
    // Off the surface and a little upwards, in the emitter's own frame.
    engine::Vec3 out = impact.normal + engine::Vec3::Up() * 0.5f;
    if (out.Length() < 1e-3f) out = engine::Vec3::Up();
    e->direction = at->WorldRotation().Inverse() * out.Normalized();
    e->startSpeed = std::min(14.0f, 2.0f + closing * 0.5f);
    // A closing speed of 10 throws 30 sparks at a start speed of 7. The count stays within 8 to
    // 60, reaching its top at 20, and the start speed stops rising at 24.
    e->Emit(int(std::clamp(closing * 3.0f, 8.0f, 60.0f)));
}

REFLECT_TYPE(CarEffects) {
    FIELD(car);
    FIELD(smokeLeft);
    FIELD(smokeRight);
    FIELD(dustLeft);
    FIELD(dustRight);
    FIELD(boostFlame);
    FIELD(sparks);
    FIELD(mudSpray);
    FIELD(waterSpray);
    FIELD(mudSplash);
    FIELD(waterSplash);
    FIELD(smokeSlip);
    FIELD(spinSlip);
    FIELD(dustSpeedKmh);
    FIELD(sparkSpeed);
    FIELD(splashBurst);
    FIELD(onDirt);
}
