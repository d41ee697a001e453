#include "career/CheckpointWithHide.h"

#include "career/PlayerCar.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "map/ObjectToDrawOnMap.h"

void CheckpointWithHide::OnZoneEnter(engine::Collider& other) {
    if (!PlayerCar::IsThisPlayers(other)) return;
    // Its icon is the map's, not a child of this object: it has to be taken off by name.
    if (auto* icon = Owner()->GetComponent<ObjectToDrawOnMap>()) icon->HideFromMap();
    Owner()->SetActive(false);
}

REFLECT_TYPE(CheckpointWithHide) {}
