#pragma once

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

// Free ride's activities (quest zones, gifts, cameras, inspections) answer to the car this device
// drives and to nothing else: online, every player's car drives through every zone on every
// screen, and only its owner's device may pay or open a screen for it.
namespace LocalCarTest {

// True for the body collider (tag "Araba") of this device's car: the car root two levels above
// it has its online sync switched off (single play) or owned here.
bool Passes(const engine::Collider& collider);
// The same for a car root itself (the player vehicle's own object).
bool IsLocalCarRoot(const engine::SceneObject* carRoot);

} // namespace LocalCarTest
