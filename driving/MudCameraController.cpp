#include "driving/MudCameraController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// The player's car is tagged on its root, which carries the body its colliders belong to.
bool IsPlayer(const engine::Collider& c) {
    if (c.Owner()->Tag() == "Player") return true;
    const engine::Rigidbody* body = c.AttachedRigidbody();
    return body && body->Owner()->Tag() == "Player";
}
} // namespace

void MudCameraController::OnFirstFrame() {
    if (mudCamera) mudCamera->SetActive(false);
}

void MudCameraController::OnZoneEnter(engine::Collider& other) {
    if (IsPlayer(other) && mudCamera) mudCamera->SetActive(true);
}

void MudCameraController::OnZoneExit(engine::Collider& other) {
    if (IsPlayer(other) && mudCamera) mudCamera->SetActive(false);
}

REFLECT_TYPE(MudCameraController) { FIELD(mudCamera); }
