#include "PlayerReposition.h"

#include "PlayerCar.h"
#include "reflect/TypeRegistry.h"

void PlayerReposition::OnZoneEnter(engine::Collider& other) {
    if (PlayerCar::IsThisPlayers(other) && canvasFail) canvasFail->SetActive(true);
}

REFLECT_TYPE(PlayerReposition) {
    FIELD(canvasFail);
    FIELD(car);
}
