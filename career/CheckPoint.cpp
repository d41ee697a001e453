/*
 * When the player's car enters the zone, its object becomes the run's respawn target and the tick
 * takes the passed look; other cars change nothing.
 */
#include "career/CheckPoint.h"

#include "career/CheckPointManager.h"
#include "career/PlayerCar.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

void CheckPoint::OnZoneEnter(engine::Collider& other) {
    if (!PlayerCar::IsThisPlayers(other)) return;
    if (CheckPointManager* manager = CheckPointManager::Instance()) manager->checkPointTransform = Owner();
    if (tick && tickImage) {
        tick->sprite = tickImage->sprite;
        tick->color = tickImage->color;
    }
}

REFLECT_TYPE(CheckPoint) {
    FIELD(tick);
    FIELD(tickImage);
}
