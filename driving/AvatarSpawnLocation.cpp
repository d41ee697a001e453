#include "driving/AvatarSpawnLocation.h"

#include "driving/ExitCarBtn.h"
#include "driving/PlayerVehicle.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/NetworkCarSync.h"

namespace {
constexpr const char* kAvatarBodyTag = "PlayerCollider";
}

bool AvatarSpawnLocation::IsOwnAvatarAtOwnCar(engine::Collider& other) {
    // The avatar's body collider sits two levels under the object that carries its network
    // identity: the car, while the avatar is parked at the door.
    engine::SceneObject* parent = other.Owner()->Parent();
    engine::SceneObject* holder = parent ? parent->Parent() : nullptr;
    CharacterView = holder ? holder->GetComponent<platform::net::NetworkView>() : nullptr;
    platform::NetworkCarSync* sync = PlayerVehicle::SyncOf(activeCarObject.Get());
    const bool carOnline = sync && sync->enabled();
    // An avatar out on foot has left the car and carries no identity of its own: it is this
    // device's, as only this device's avatar ever walks.
    const bool viewOffline = !CharacterView || !CharacterView->enabled();
    return viewOffline || !carOnline || (CharacterView->IsMine() && sync->isMine);
}

void AvatarSpawnLocation::OnZoneEnter(engine::Collider& other) {
    if (other.Owner()->Tag() != kAvatarBodyTag) return;
    if (IsOwnAvatarAtOwnCar(other) && ExitCarBtn::instance) ExitCarBtn::instance->Owner()->SetActive(true);
}

void AvatarSpawnLocation::OnZoneExit(engine::Collider& other) {
    if (other.Owner()->Tag() != kAvatarBodyTag) return;
    if (!IsOwnAvatarAtOwnCar(other)) return;
    // Walking off while driving (the parked avatar leaving with the car's turn) keeps the button.
    if (ExitCarBtn::instance && !ExitCarBtn::instance->AvatarInsideCar) ExitCarBtn::instance->Owner()->SetActive(false);
}

REFLECT_TYPE(AvatarSpawnLocation) {
    FIELD(CharacterView);
    FIELD(activeCarObject);
}
