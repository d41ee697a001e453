#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Shows a car's health over its roof: the bar object `fill` is stretched along its x axis to
// the value of the slider on this object (0..1), shrinking towards its left end and turning
// from green to red as the car is hit. The bar turns to face the active camera.
class HealthBarDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> fill; // a bar mesh a full bar wide at scale 1
    float fullWidth = 1;                   // metres at a full bar
    bool faceCamera = true;

    void OnLateFrame() override;

private:
    float shown_ = -1;
};
