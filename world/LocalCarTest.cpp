/*
 * Hands the whole question to PlayerCar, which holds the rule.
 */
#include "world/LocalCarTest.h"

#include "career/PlayerCar.h"

bool IsLocalPlayerCar(const engine::Collider& entering) { return PlayerCar::IsThisPlayers(entering); }
