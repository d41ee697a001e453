/*
 * Asks PlayerVehicle once, at the first frame, and otherwise leaves the object alone.
 */
#include "driving/HideOnMulti.h"

#include "driving/PlayerVehicle.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

void HideOnMulti::OnFirstFrame() {
    if (!PlayerVehicle::PlayingOnline()) engine::World::Current().Destroy(Owner());
}

REFLECT_TYPE(HideOnMulti) {}
