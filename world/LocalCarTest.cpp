#include "world/LocalCarTest.h"

#include "career/PlayerCar.h"

namespace LocalCarTest {

// The career's zones already recognise the player's car the same way; one definition keeps a
// checkpoint and a quest zone from ever disagreeing about which car is this player's.
bool Passes(const engine::Collider& collider) { return PlayerCar::IsThisPlayers(collider); }

bool IsLocalCarRoot(const engine::SceneObject* carRoot) { return carRoot && PlayerCar::IsThisPlayersRoot(*carRoot); }

} // namespace LocalCarTest
