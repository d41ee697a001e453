#pragma once
#include "engine/core/Behaviour.h"

namespace platform {

class VehicleController;
class VehicleCamera;

// How the player steers on a phone.
enum class ControlScheme : int { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

// One per driving scene: which car this device drives and the camera that follows it.
class VehicleSceneManager : public engine::Behaviour {
public:
    engine::Ref<VehicleController> activePlayerVehicle;
    engine::Ref<VehicleCamera> activePlayerCamera;
    ControlScheme mobileController = ControlScheme::TouchScreen;

    // The scene's manager, or null when the scene has none.
    static VehicleSceneManager* Instance();

    void RegisterPlayerVehicle(VehicleController* car);
    void RegisterPlayerVehicleObject(engine::SceneObject* car);
    void SetControl(VehicleController* car, bool canControl);
    void SetMobileController(int scheme);

    void OnCreated() override;
    void OnDestroyed() override;
};

} // namespace platform
