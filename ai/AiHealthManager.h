#pragma once
#include "engine/core/Behaviour.h"

// On the collider object of each computer-driven car (tagged "AiCar"): its health, shown by the
// slider of the bar over the car (1 full, 0 caught). Nothing else holds it and it is not saved.
class AiHealthManager : public engine::Behaviour {
public:
    static constexpr float kContactDamage = 0.34f;

    engine::Ref<engine::SceneObject> AiCar;          // the car's root, destroyed when caught
    engine::Ref<engine::SceneObject> HealthBar;      // with a Slider
    engine::Ref<engine::SceneObject> AiCarRigidBody; // carries the car's rigid body

    void OnFirstFrame() override;
    // Shows or hides the bar, and fills it.
    void ShowHealthBar(bool showHealth);
    // One contact's worth off the bar, never below 0.
    void RemoveHealth();
    // The bar's value; -1 without a bar.
    float Health() const;
    // Set once the car has been caught and paid for: a car is caught once.
    bool caught = false;
};
