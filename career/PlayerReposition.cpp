/*
 * Activates the canvasFail panel, if one is set, when a collider of the player's car enters the
 * zone.
 */
#include "career/PlayerReposition.h"

#include "career/PlayerCar.h"
#include "engine/reflect/TypeRegistry.h"

void PlayerReposition::OnZoneEnter(engine::Collider& other) {
    if (PlayerCar::IsThisPlayers(other) && canvasFail) canvasFail->SetActive(true);
}

REFLECT_TYPE(PlayerReposition) {
    FIELD(canvasFail);
    FIELD(car);
}
