#pragma once

namespace engine {
class Collider;
}

// True when the collider entering a zone is the body of this device's car: tagged "Araba", and
// its car root (the body's parent's parent) has its online sync off (single play) or owns it.
bool IsLocalPlayerCar(const engine::Collider& entering);
