/*
 * Asks for the level's end countdown once a wheel of the player's car is in the zone. Entry by any
 * collider only arms triggeredCheck; OnFrame then tests the wheels each frame until one is inside.
 */
#include "career/CheckPointScript.h"

#include "career/EndLevelScript.h"
#include "career/PlayerCar.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/VehicleController.h"

void CheckPointScript::OnCreated() {
    thisCollider = Owner()->GetComponent<engine::Collider>();
    els = engine::World::Current().FindComponent<EndLevelScript>(true);
}

void CheckPointScript::OnZoneEnter(engine::Collider&) { triggeredCheck = true; }

int CheckPointScript::WheelsInside() const {
    const platform::VehicleController* car = PlayerCar::ActiveVehicle();
    if (!car || !thisCollider) return 0;
    const engine::Bounds zone = thisCollider->WorldBounds();
    int inside = 0;
    // A wheel counts by its object's position, not its radius; empty references are skipped.
    for (const auto& wheel : car->allWheelColliders)
        if (wheel && zone.Contains(wheel->Owner()->WorldPosition())) ++inside;
    return inside;
}

void CheckPointScript::OnFrame() {
    if (!triggeredCheck || !els) return;
    if (WheelsInside() >= 1) {
        els->ResetCount();
        // Disarmed after one request, so a new entry is needed to ask again.
        triggeredCheck = false;
    }
}

REFLECT_TYPE(CheckPointScript) {
    FIELD(thisCollider);
    FIELD(els);
    FIELD(triggeredCheck);
    FIELD(currentRatio);
    FIELD(keepGoing);
    FIELD(routine);
}
