/*
 * Entering a zone shows its splash and sets the grip of the wheels, staying in it shows or hides
 * the splash by the car's speed, and leaving hides the splash and restores the grip. Zones are
 * told apart by the tag on the collider's object, and other tags change neither grip nor splash.
 */
#include "driving/SlowDownInMud.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace {
constexpr const char* kMud = "Mud";
constexpr const char* kWater = "Water";

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

void SlowDownInMud::OnActivated() {
    isSlowSpeed = true;
    isInMud = false;
    isInWater = false;
    Show(mudSplash, false);
    Show(waterSplash, false);
}

// The value replaces the old one instead of scaling it, so entering two mud zones in a row gives
// 0.2, not 0.04. Without a car or its controller nothing changes.
void SlowDownInMud::SetGrip(float grip) {
    auto* car = CarObj ? CarObj->GetComponent<platform::VehicleController>() : nullptr;
    if (!car) return;
    for (const auto& wheel : car->allWheelColliders) {
        if (platform::WheelCollider* w = wheel.Get()) {
            w->forwardFriction.extremumValue = grip;
            w->sidewaysFriction.extremumValue = grip;
        }
    }
}

void SlowDownInMud::OnZoneEnter(engine::Collider& zone) {
    const std::string& tag = zone.Owner()->Tag();
    // The flag guards only the splash. Grip is set below on every entry, so driving from water
    // into mud takes it from 0.7 to 0.2.
    if (tag == kMud && !isInMud) {
        Show(mudSplash, true);
        isInMud = true;
    }
    if (tag == kWater && !isInWater) {
        Show(waterSplash, true);
        isInWater = true;
    }
    if (tag == kMud) SetGrip(kMudGrip);
    if (tag == kWater) SetGrip(kWaterGrip);
}

void SlowDownInMud::OnZoneStay(engine::Collider& zone) {
    auto* car = CarObj ? CarObj->GetComponent<platform::VehicleController>() : nullptr;
    if (!car) return;
    // Entry shows the splash at whatever speed, and this check then corrects it: at exactly 5 km/h
    // it is hidden, at 6 it shows.
    const bool moving = car->speed > kSplashSpeedKmh;
    const std::string& tag = zone.Owner()->Tag();
    if (tag == kMud) Show(mudSplash, moving);
    if (tag == kWater) Show(waterSplash, moving);
}

void SlowDownInMud::OnZoneExit(engine::Collider& zone) {
    const std::string& tag = zone.Owner()->Tag();
    if (tag == kMud) Show(mudSplash, false);
    if (tag == kWater) Show(waterSplash, false);
    // Out of either, the tyres grip fully again, even while still in the other.
    if (tag == kMud || tag == kWater) SetGrip(kDryGrip);
    isInMud = false;
    isInWater = false;
}

REFLECT_TYPE(SlowDownInMud) {
    FIELD(mudSplash);
    FIELD(waterSplash);
    FIELD(CarObj);
    FIELD(isInMud);
    FIELD(isInWater);
    FIELD(isSlowSpeed);
}
