/*
 * Keeps the player's car, its camera and the steering scheme for the current world, reached
 * through Instance. Registering a car does not hand over control: while a manager exists,
 * VehicleController reads the driver's input only if its car is registered here and SetControl has
 * allowed it.
 */
#include "platform/vehicle/VehicleSceneManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

// The scene's manager lives with the scene: a weak handle, so an unloaded scene's manager
// reads as none.
VehicleSceneManager* VehicleSceneManager::Instance() { return engine::CurrentWorldInstance<VehicleSceneManager>(); }

void VehicleSceneManager::OnCreated() { engine::WorldInstance<VehicleSceneManager>() = this; }

void VehicleSceneManager::OnDestroyed() { engine::ForgetWorldInstance(this); }

void VehicleSceneManager::RegisterPlayerVehicle(VehicleController* car) {
    activePlayerVehicle = car;
    // A null car leaves the camera standing where it is; a new one makes it cut there.
    if (VehicleCamera* camera = activePlayerCamera.Get()) camera->SetTarget(car ? car->Owner() : nullptr);
    if (car) engine::Log::Info("Player vehicle: " + car->Owner()->Name());
}

// An object without a VehicleController registers as null, which clears the player's car.
void VehicleSceneManager::RegisterPlayerVehicleObject(engine::SceneObject* car) {
    RegisterPlayerVehicle(car ? car->GetComponent<VehicleController>() : nullptr);
}

void VehicleSceneManager::SetControl(VehicleController* car, bool canControl) {
    if (!car) return;
    car->canControl = canControl;
    // Undoes BringToRest; withdrawing control does not itself brake the car.
    if (canControl) car->holdingStill = false;
}

void VehicleSceneManager::SetMobileController(int scheme) {
    // Out-of-range values fall back to TouchScreen, so 4 becomes 0.
    if (scheme < 0 || scheme > 3) scheme = 0;
    mobileController = ControlScheme(scheme);
    if (MobileHud* hud = MobileHud::Instance()) hud->ShowControlsFor(mobileController);
}

REFLECT_TYPE(VehicleSceneManager) {
    FIELD(activePlayerVehicle);
    FIELD(activePlayerCamera);
    FIELD(mobileController);
    // Exposed under the shorter name, this takes a scene object, not a controller.
    t.Method("RegisterPlayerVehicle", &VehicleSceneManager::RegisterPlayerVehicleObject);
    METHOD(SetMobileController);
}

} // namespace platform
