#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Rigidbody;
}
namespace platform {
class NetworkCarSync;
}

// On every drivable player car. Presses the car onto the road with extra gravity (a little less
// on the mega ramps, so the jumps carry), sets the car up once for single play or online play,
// and holds the car's avatar objects for the rules that bring the player out of the car and
// back in.
class CarGravity : public engine::Behaviour {
public:
    // The share of the car's weight pressed on again as extra gravity.
    static constexpr float kMegaRampGravityShare = 0.87f;
    static constexpr float kGravityShare = 1.0f;

    engine::Ref<engine::Rigidbody> rigidbody; // the car's own, taken when created
    int gameplayType = 0;                     // "GameplayType" as the car first ran
    engine::Ref<engine::SceneObject> PlayerName;            // name tag over the car (a text label)
    engine::Ref<engine::SceneObject> AvatarToHide;          // the driver seated in the car
    engine::Ref<engine::SceneObject> AdventureAvatarToHide; // the walking avatar of this car
    engine::Ref<engine::SceneObject> AdventureAvatarCamera; // the rig whose camera follows it
    engine::Ref<engine::SceneObject> AvatarPlayerName;      // name tag over the walking avatar
    engine::Ref<engine::SceneObject> AvatarSpawnLocation;   // beside the driver's door
    engine::Ref<engine::SceneObject> PoliceMan;             // the walking avatar of the police role
    bool PlayerInCar = true;                                // a scene starts with the player driving
    engine::Ref<engine::SceneObject> ArrowCarObj;           // the direction arrow over the car

    // The police officer becomes the car's walking avatar, and the avatar camera follows him.
    // One way: nothing brings the default avatar back.
    void ChangeToCop();
    // Makes this the car the player drives: registered with the scene, engine started, controls on.
    void SelectVehicle();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

private:
    void ShowOwnersName();

    engine::Ref<platform::NetworkCarSync> sync_; // the car's online sync, looked at every step
    void SetUpForSinglePlay();
};
