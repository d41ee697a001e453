#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace platform::net {
class NetworkView;
}

// The volume at a player car's driver door: the walking avatar is parked under it while the
// player drives and comes out here. When the player's avatar walks up to its car the exit
// button comes up (to get back in); when it walks away on foot the button goes.
class AvatarSpawnLocation : public engine::Behaviour {
public:
    engine::Ref<platform::net::NetworkView> CharacterView; // the avatar that last came or went
    engine::Ref<engine::SceneObject> activeCarObject;      // the car this door belongs to

    void OnZoneEnter(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;

private:
    // The avatar behind this collider is this device's, at this device's car.
    bool IsOwnAvatarAtOwnCar(engine::Collider& other);
};
