// The parking mission's start: the player's car is put at the city's or the country's start
// place in turn, and the player gets out there to walk the parked cars.
#include "driving/ExitCarBtn.h"
#include "driving/PlayerVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "world/MissionsData.h"

void MissionsData::GoToParkingMission() {
    activeCarObject = PlayerVehicle::Active();
    platform::VehicleController* car = activeCarObject.Get();
    // Another player's copy of a car follows its owner: only this device's car is moved.
    if (car && !PlayerVehicle::OwnedByAnotherPlayer(car->Owner())) {
        engine::SceneObject* place = (ParkingLocationNbr != 0 ? PoliceParkingSpawnCountry : PoliceParkingSpawnCity).Get();
        if (place) {
            car->Owner()->SetWorldPosition(place->WorldPosition());
            if (engine::Rigidbody* body = car->Body()) body->SetVelocity(engine::Vec3{});
            car->Owner()->SetWorldRotation(place->WorldRotation());
        }
        CallLater("ExitFromCar", 0.2);
        if (engine::SceneObject* message = PoliceParkingMsg.Get()) message->SetActive(true);
    }
    ParkingLocationNbr = ParkingLocationNbr == 1 ? 0 : ParkingLocationNbr + 1;
}

void MissionsData::ExitFromCar() {
    if (ExitCarBtn::instance) ExitCarBtn::instance->ExitAvatarFromCar();
}
