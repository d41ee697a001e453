#include "driving/MudCameraController.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
bool IsPlayer(const engine::Collider& c) { return c.Owner()->Tag() == "Player"; }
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
