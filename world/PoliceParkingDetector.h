#pragma once
#include "engine/core/Behaviour.h"

namespace platform::net {
class NetworkView;
}

// The zone beside a parked car on the parking mission. The player walking in is offered the
// inspection (the HUD's prompt, the car outlined); once inspected, the car ignores the player.
class PoliceParkingDetector : public engine::Behaviour {
public:
    engine::Ref<platform::net::NetworkView> CharacterNetworkView; // the avatar that came in last
    engine::Ref<engine::SceneObject> CarBody; // the parked car's body, with its outline
    bool hasBeenChecked = false;
    bool isParkedCorrectly = false;

    void OnZoneEnter(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;
    // Shows or hides the outline round the parked car.
    void OutlineCar(bool on);

private:
    // True for this device's walking avatar while the car is still to be inspected.
    bool IsLocalAvatar(const engine::Collider& other);
};
