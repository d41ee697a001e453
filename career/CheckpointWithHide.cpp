#include "career/CheckpointWithHide.h"

#include "career/PlayerCar.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

void CheckpointWithHide::OnZoneEnter(engine::Collider& other) {
    // The map icon sits on this object, so it goes with it.
    if (PlayerCar::IsThisPlayers(other)) Owner()->SetActive(false);
}

REFLECT_TYPE(CheckpointWithHide) {}
