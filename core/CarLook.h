#pragma once
#include "engine/core/Behaviour.h"

// A car dressed from the player's saved choices for it. The main menu puts the garage's car
// back to those choices when the player leaves the customization, dropping any preview not
// bought; the garage's cars (garage/CarCustomization) are the ones, and the menu reaches them
// through here because core knows nothing of the garage.
class CarLook : public engine::Behaviour {
public:
    // Dresses the car from the saved choices again.
    virtual void RefreshCar() = 0;

    // The car activated most recently, or null when none is alive.
    static CarLook* Current();

protected:
    // Called as the car is activated: it becomes the current one.
    void BecomeCurrent();
    // Called as the car goes: forgets it unless a newer car has taken its place.
    void StopBeingCurrent();
};
