#include "CheckPoint.h"

#include "CheckPointManager.h"
#include "PlayerCar.h"
#include "reflect/TypeRegistry.h"
#include "ui/Image.h"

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
